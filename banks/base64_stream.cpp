#include "banks/base64_stream.h"

#include <glib.h>

namespace vornet {
namespace {

bool IsBase64Letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '/';
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Characters checked and decoded at a time; bounds the buffers whatever the input's size.
constexpr size_t kPiece = 16 * 1024;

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
  // stray character, a '=' in the wrong place or data after the padding is an error.
  char letters[kPiece];
  unsigned char bytes[kPiece / 4 * 3 + 3];
  size_t done = 0;
  while (done < size) {
    size_t count = 0;
    for (; done < size && count < kPiece; ++done) {
      const char c = data[done];
      if (IsBlank(c)) continue;
      // A '=' may only take the third or fourth place of a group; after it, only '='.
      if (c == '=' ? groupFill_ < 2 : (!IsBase64Letter(c) || padded_)) {
        failed_ = true;
        return false;
      }
      if (c == '=') padded_ = true;
      letters[count++] = c;
      groupFill_ = (groupFill_ + 1) % 4;
    }
    const gsize decoded = g_base64_decode_step(letters, count, bytes, &state_, &save_);
    if (decoded > 0 && std::fwrite(bytes, 1, decoded, file_) != decoded) {
      failed_ = true;
      return false;
    }
    written_ += decoded;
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
