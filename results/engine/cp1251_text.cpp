#include "results/engine/cp1251_text.h"

#include <cstring>

#include "platform/codepage.h"

namespace vornet::results {
namespace {

struct Utf8Table {
  char bytes[256][4];  // up to three bytes, then the length in bytes[k][3]
  Utf8Table() {
    for (int k = 0; k < 256; ++k) {
      std::string one;
      AppendUtf8(one, Cp1251CharToUnicode(static_cast<unsigned char>(k)));
      std::memcpy(bytes[k], one.data(), one.size());
      bytes[k][3] = static_cast<char>(one.size());
    }
  }
};

}  // namespace

std::string Cp1251AsUtf8(std::string_view cp1251) {
  static const Utf8Table table;
  // The exact size first, so that a text held for long takes no more than it needs.
  size_t size = 0;
  for (unsigned char c : cp1251) size += c < 0x80 ? 1 : table.bytes[c][3];
  std::string out(size, '\0');
  char* to = out.data();
  for (unsigned char c : cp1251) {
    if (c < 0x80) {
      *to++ = static_cast<char>(c);
      continue;
    }
    const char* utf8 = table.bytes[c];
    to[0] = utf8[0];
    to[1] = utf8[1];
    if (utf8[3] == 3) to[2] = utf8[2];
    to += utf8[3];
  }
  return out;
}

}  // namespace vornet::results
