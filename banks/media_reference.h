#pragma once
// References to media inside bank texts: links are URL-encoded ("a%20b.png"), and a link names a
// sound when its file name ends in one of the sound extensions the import decodes.

#include <string>
#include <string_view>

namespace vornet {

// Decodes %XX escapes; a '%' not followed by two hex digits stays as it is.
std::string UrlDecode(std::string_view text);
// True when the file name (before any '?' or '#') ends in .mp3, .ogg, .oga, .flac or .wav, in
// any letter case.
bool NamesSound(std::string_view reference);

}  // namespace vornet
