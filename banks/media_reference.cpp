/*
 * Undoes percent escapes in media links and decides by extension whether a link names a sound. The
 * Markdown reader uses both to pull link targets out of text.
 */
#include "banks/media_reference.h"

#include <cctype>

namespace vornet {
namespace {

// Gives -1 for a non-hex character, so UrlDecode can test both digits before converting.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Only `text` is lowered, so `suffix` must be given in lower case.
bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  const std::string_view tail = text.substr(text.size() - suffix.size());
  for (size_t i = 0; i < suffix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(tail[i])) != suffix[i]) return false;
  }
  return true;
}

}  // namespace

std::string UrlDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // "i + 2 < size" ensures both digits exist. Example: "a%20b" gives "a b", while "50%" and
    // "%zz" stay as they are. A '+' is not turned into a space.
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
        HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

bool NamesSound(std::string_view reference) {
  // The query and fragment are cut first, so "song.MP3?time=5" still counts as a sound.
  const size_t end = reference.find_first_of("?#");
  const std::string_view name = reference.substr(0, end);
  for (const char* extension : {".mp3", ".ogg", ".oga", ".flac", ".wav"}) {
    if (EndsWithNoCase(name, extension)) return true;
  }
  return false;
}

}  // namespace vornet
