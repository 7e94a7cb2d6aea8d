#pragma once
// Windows-1251 to UTF-8 for the log reader, through a table of each byte's UTF-8 bytes: the same
// result as Cp1251ToUtf8 (platform/codepage.h), several times faster on a gigabyte of logs.

#include <string>
#include <string_view>

namespace vornet::results {

std::string Cp1251AsUtf8(std::string_view cp1251);
// The same into `out`, replacing its contents and reusing its room.
void AssignCp1251AsUtf8(std::string& out, std::string_view cp1251);

}  // namespace vornet::results
