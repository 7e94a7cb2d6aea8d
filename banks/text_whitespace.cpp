#include "banks/text_whitespace.h"

namespace vornet {
namespace {

// The length of the white space at text[i] (a no-break space is two bytes in UTF-8), or 0.
size_t WhitespaceAt(std::string_view text, size_t i) {
  const char c = text[i];
  if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') return 1;
  if (c == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xA0') return 2;
  return 0;
}

}  // namespace

std::string CollapseWhitespace(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  bool pendingBlank = false;
  size_t i = 0;
  while (i < utf8.size()) {
    const size_t blank = WhitespaceAt(utf8, i);
    if (blank > 0) {
      pendingBlank = !out.empty();
      i += blank;
      continue;
    }
    if (pendingBlank) out += ' ';
    pendingBlank = false;
    out += utf8[i++];
  }
  return out;
}

}  // namespace vornet
