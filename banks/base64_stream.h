#pragma once
// Decoding base64 piece by piece straight into a file, so a large embedded picture or sound
// never sits in memory whole. One table checks and decodes each character in a single pass.

#include <cstddef>
#include <cstdio>
#include <string>

namespace vornet {

class Base64FileDecoder {
 public:
  // Creates `path` for writing; check IsOpen.
  explicit Base64FileDecoder(const std::string& path);
  ~Base64FileDecoder();
  Base64FileDecoder(const Base64FileDecoder&) = delete;
  Base64FileDecoder& operator=(const Base64FileDecoder&) = delete;

  bool IsOpen() const { return file_ != nullptr; }
  // Decodes the next piece; white space is skipped. False when a character is not base64 or
  // the file cannot be written.
  bool Feed(const char* data, size_t size);
  // Flushes and closes; false on a write error or when the input stopped inside a group.
  bool Finish();
  unsigned long long BytesWritten() const { return written_; }

 private:
  bool Flush(const unsigned char* bytes, size_t count);

  std::FILE* file_ = nullptr;
  unsigned save_ = 0;  // the sextets of the current group
  unsigned long long written_ = 0;
  bool failed_ = false;
  int groupFill_ = 0;    // characters of the current four-character group seen so far
  bool padded_ = false;  // a '=' was seen: only '=' may complete its group, nothing may follow
};

}  // namespace vornet
