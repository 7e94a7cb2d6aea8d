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
  // One pass into a scratch buffer that is reused (three bytes at most per byte), then one
  // string of the exact size, so that a text held for long takes no more than it needs.
  thread_local std::string scratch;
  if (scratch.size() < 3 * cp1251.size() + 3) scratch.resize(3 * cp1251.size() + 3);
  char* to = scratch.data();
  for (unsigned char c : cp1251) {
    if (c < 0x80) {
      *to++ = static_cast<char>(c);
      continue;
    }
    // Copies four bytes (the fourth is overwritten next) and moves on by the length.
    const char* utf8 = table.bytes[c];
    std::memcpy(to, utf8, 4);
    to += utf8[3];
  }
  std::string out(scratch.data(), to - scratch.data());
  if (scratch.size() > (1 << 20)) std::string().swap(scratch);  // a rare long text: not kept
  return out;
}

}  // namespace vornet::results
