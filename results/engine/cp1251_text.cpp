#include "results/engine/cp1251_text.h"

#include <cstring>

#include "platform/codepage.h"

namespace vornet::results {
namespace {

struct Utf8Table {
  char bytes[256][4] = {};  // up to three bytes, then the length in bytes[k][3]
  Utf8Table() {
    for (int k = 0; k < 256; ++k) {
      std::string one;
      AppendUtf8(one, Cp1251CharToUnicode(static_cast<unsigned char>(k)));
      std::memcpy(bytes[k], one.data(), one.size());
      bytes[k][3] = static_cast<char>(one.size());
    }
  }
};

const Utf8Table& Table() {
  static const Utf8Table table;
  return table;
}

}  // namespace

void AssignCp1251AsUtf8(std::string& out, std::string_view cp1251) {
  const Utf8Table& table = Table();
  // Converted into a buffer kept for the next text, then copied: `out` gets the exact size (a
  // text held for long takes no more than it needs) and keeps its room when it had enough. One
  // pass without a branch per byte, as Russian text mixes letters of one and two bytes at random:
  // every byte copies four (the ones past its length are overwritten next).
  thread_local std::string scratch;
  if (scratch.size() < 3 * cp1251.size() + 4) scratch.resize(3 * cp1251.size() + 4);
  char* const begin = scratch.data();
  char* to = begin;
  for (unsigned char c : cp1251) {
    const char* utf8 = table.bytes[c];
    std::memcpy(to, utf8, 4);
    to += static_cast<unsigned char>(utf8[3]);
  }
  out.assign(begin, to - begin);
  if (scratch.size() > (1 << 20)) std::string().swap(scratch);  // a rare long text: not kept
}

std::string Cp1251AsUtf8(std::string_view cp1251) {
  std::string out;
  AssignCp1251AsUtf8(out, cp1251);
  return out;
}

}  // namespace vornet::results
