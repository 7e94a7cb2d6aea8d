#include "banks/base64_stream.h"

#include <algorithm>

namespace vornet {
namespace {

// The value of every byte: 0..63 for base64's letters, then blanks, padding and the rest. One
// table both checks and decodes, so each character is looked at once.
constexpr unsigned char kBlank = 64;
constexpr unsigned char kPad = 65;
constexpr unsigned char kInvalid = 255;

struct Values {
  unsigned char of[256];
  Values() {
    for (unsigned char& value : of) value = kInvalid;
    const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i)
      of[static_cast<unsigned char>(letters[i])] = static_cast<unsigned char>(i);
    for (char c : {' ', '\t', '\n', '\r', '\f', '\v'}) of[static_cast<unsigned char>(c)] = kBlank;
    of[static_cast<unsigned char>('=')] = kPad;
  }
};

const Values kValues;

// Bytes decoded before they are written; bounds the output buffer whatever the input's size.
constexpr size_t kPiece = 48 * 1024;

}  // namespace

Base64FileDecoder::Base64FileDecoder(const std::string& path) {
  file_ = std::fopen(path.c_str(), "wb");
  // Decoded bytes are written in large pieces of their own: a stream buffer would only copy them.
  if (file_ != nullptr) std::setvbuf(file_, nullptr, _IONBF, 0);
}

Base64FileDecoder::~Base64FileDecoder() {
  if (file_ != nullptr) std::fclose(file_);
}

bool Base64FileDecoder::Flush(const unsigned char* bytes, size_t count) {
  if (count > 0 && std::fwrite(bytes, 1, count, file_) != count) {
    failed_ = true;
    return false;
  }
  written_ += count;
  return true;
}

// Whole groups of four letters, the usual case, are decoded four characters at a time; blanks,
// padding and a group cut between two pieces go one character at a time. A stray character, a
// '=' anywhere but the third or fourth place of a group, or a letter after the padding is an
// error.
bool Base64FileDecoder::Feed(const char* data, size_t size) {
  if (file_ == nullptr || failed_) return false;
  unsigned char bytes[kPiece + 3];
  size_t n = 0;
  const auto* p = reinterpret_cast<const unsigned char*>(data);
  const unsigned char* const end = p + size;
  const unsigned char* const of = kValues.of;
  while (p < end) {
    if (n + 3 > kPiece) {
      if (!Flush(bytes, n)) return false;
      n = 0;
    }
    if (groupFill_ == 0 && !padded_) {
      const size_t room = (kPiece - n) / 3;
      const size_t groups = std::min(room, static_cast<size_t>(end - p) / 4);
      size_t g = 0;
      for (; g < groups; ++g, p += 4) {
        const unsigned a = of[p[0]], b = of[p[1]], c = of[p[2]], d = of[p[3]];
        if (((a | b | c | d) & 0xC0) != 0) break;
        const unsigned v = a << 18 | b << 12 | c << 6 | d;
        bytes[n] = static_cast<unsigned char>(v >> 16);
        bytes[n + 1] = static_cast<unsigned char>(v >> 8);
        bytes[n + 2] = static_cast<unsigned char>(v);
        n += 3;
      }
      if (g == room || p == end) continue;
    }
    const unsigned value = of[*p++];
    if (value < 64) {
      if (padded_) {
        failed_ = true;
        return false;
      }
      save_ = save_ << 6 | value;
      if (++groupFill_ == 4) {
        bytes[n] = static_cast<unsigned char>(save_ >> 16);
        bytes[n + 1] = static_cast<unsigned char>(save_ >> 8);
        bytes[n + 2] = static_cast<unsigned char>(save_);
        n += 3;
        groupFill_ = 0;
        save_ = 0;
      }
    } else if (value == kPad) {
      if (groupFill_ < 2) {
        failed_ = true;
        return false;
      }
      if (groupFill_ == 2) {
        bytes[n++] = static_cast<unsigned char>(save_ >> 4);  // "xy==": one byte
        groupFill_ = 3;
      } else {
        if (!padded_) {  // "xyz=": two bytes
          bytes[n] = static_cast<unsigned char>(save_ >> 10);
          bytes[n + 1] = static_cast<unsigned char>(save_ >> 2);
          n += 2;
        }
        groupFill_ = 0;
      }
      save_ = 0;
      padded_ = true;
    } else if (value == kInvalid) {
      failed_ = true;
      return false;
    }
  }
  return Flush(bytes, n);
}

bool Base64FileDecoder::Finish() {
  if (file_ == nullptr) return false;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  return closed && !failed_ && groupFill_ == 0;
}

}  // namespace vornet
