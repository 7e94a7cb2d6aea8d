#pragma once
// UTF-8 to Windows-1251 for bank texts, counting what is lost: the import reports how many
// characters the code page could not hold (each became '?').

#include <string>
#include <string_view>

namespace vornet {

// Like Utf8ToCp1251; adds to `replaced` one for each character (or malformed sequence) that
// became '?'. A '?' of the text itself is not counted.
std::string Utf8ToCp1251Counting(std::string_view utf8, int& replaced);

}  // namespace vornet
