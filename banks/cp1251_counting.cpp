#include "banks/cp1251_counting.h"

#include <unordered_map>

#include "platform/codepage.h"

namespace vornet {
namespace {

// The code page's upper half by character, made once from the platform's table.
const std::unordered_map<char32_t, char>& UpperHalf() {
  static const std::unordered_map<char32_t, char> table = [] {
    std::unordered_map<char32_t, char> map;
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
      map.emplace(Cp1251CharToUnicode(static_cast<unsigned char>(byte)), static_cast<char>(byte));
    }
    return map;
  }();
  return table;
}

// The next code point at text[i], advancing i; false for a malformed sequence (i moves on by one
// byte so that the rest is still read).
bool NextCodePoint(std::string_view text, size_t& i, char32_t& c) {
  const auto lead = static_cast<unsigned char>(text[i]);
  int extra = 0;
  if (lead < 0x80) {
    c = lead;
  } else if ((lead & 0xE0) == 0xC0 && lead >= 0xC2) {
    extra = 1;
    c = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    c = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0 && lead <= 0xF4) {
    extra = 3;
    c = lead & 0x07;
  } else {
    ++i;
    return false;
  }
  if (i + extra >= text.size()) {
    ++i;
    return false;
  }
  for (int k = 1; k <= extra; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) {
      ++i;
      return false;
    }
    c = (c << 6) | (next & 0x3F);
  }
  i += 1 + extra;
  return true;
}

}  // namespace

std::string Utf8ToCp1251Counting(std::string_view utf8, int& replaced) {
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    char32_t c = 0;
    if (!NextCodePoint(utf8, i, c)) {
      out += '?';
      ++replaced;
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      const auto found = UpperHalf().find(c);
      if (found != UpperHalf().end()) {
        out += found->second;
      } else {
        out += '?';
        ++replaced;
      }
    }
  }
  return out;
}

}  // namespace vornet
