#include "banks/base64_stream.h"

#include <glib.h>

#include <algorithm>

namespace vornet {
namespace {

enum CharClass : unsigned char { kInvalid, kLetter, kBlank, kPad };

// The class of every byte, so the check is one look-up per character.
struct CharClasses {
  CharClass of[256] = {};
  CharClasses() {
    for (int c = 'A'; c <= 'Z'; ++c) of[c] = kLetter;
    for (int c = 'a'; c <= 'z'; ++c) of[c] = kLetter;
    for (int c = '0'; c <= '9'; ++c) of[c] = kLetter;
    of[static_cast<unsigned char>('+')] = kLetter;
    of[static_cast<unsigned char>('/')] = kLetter;
    for (char c : {' ', '\t', '\n', '\r', '\f', '\v'}) of[static_cast<unsigned char>(c)] = kBlank;
    of[static_cast<unsigned char>('=')] = kPad;
  }
};

const CharClasses kClasses;

// Bytes decoded at a time; bounds the output buffer whatever the input's size.
constexpr size_t kPiece = 64 * 1024;

}  // namespace

Base64FileDecoder::Base64FileDecoder(const std::string& path) {
  file_ = std::fopen(path.c_str(), "wb");
}

Base64FileDecoder::~Base64FileDecoder() {
  if (file_ != nullptr) std::fclose(file_);
}

bool Base64FileDecoder::Feed(const char* data, size_t size) {
  if (file_ == nullptr || failed_) return false;
  // GLib's decoder skips what it does not know, so the characters are checked here first: a
  // stray character, a '=' in the wrong place or data after the padding is an error. GLib then
  // decodes the same bytes, blanks and all.
  unsigned char bytes[kPiece / 4 * 3 + 3];
  size_t done = 0;
  while (done < size) {
    const size_t count = std::min(kPiece, size - done);
    const auto* piece = reinterpret_cast<const unsigned char*>(data + done);
    // Most pieces hold letters and line breaks only: one pass that the compiler can vectorise
    // tells so. A piece with padding or a stray character is then walked one by one.
    unsigned fill = static_cast<unsigned>(groupFill_);
    bool padded = padded_;
    bool bad = false;
    unsigned char unusual = 0;
    size_t letters = 0;
    for (size_t i = 0; i < count; ++i) {
      const CharClass kind = kClasses.of[piece[i]];
      unusual |= static_cast<unsigned char>(kind == kInvalid || kind == kPad);
      letters += kind == kLetter;
    }
    if (unusual == 0 && (!padded || letters == 0)) {
      fill += static_cast<unsigned>(letters & 3);
    } else {
      for (size_t i = 0; i < count && !bad; ++i) {
        const CharClass kind = kClasses.of[piece[i]];
        if (kind == kLetter) {
          bad = padded;
          ++fill;
        } else if (kind == kPad) {
          // Only the third or fourth place of a group may be padding.
          bad = (fill & 3) < 2;
          padded = true;
          ++fill;
        } else {
          bad = kind == kInvalid;
        }
      }
    }
    groupFill_ = static_cast<int>(fill & 3);
    padded_ = padded;
    if (bad) {
      failed_ = true;
      return false;
    }
    const gsize decoded = g_base64_decode_step(data + done, count, bytes, &state_, &save_);
    if (decoded > 0 && std::fwrite(bytes, 1, decoded, file_) != decoded) {
      failed_ = true;
      return false;
    }
    written_ += decoded;
    done += count;
  }
  return true;
}

bool Base64FileDecoder::Finish() {
  if (file_ == nullptr) return false;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  return closed && !failed_ && groupFill_ == 0;
}

}  // namespace vornet
