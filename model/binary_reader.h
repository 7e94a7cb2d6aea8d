#pragma once
// Little-endian reading of a test file that never reads past the end: every read checks what is
// left, so a damaged length is found before anything is trusted. It reads through a window that
// starts small after a jump and grows while reading goes on: a walk that jumps over media reads
// a few hundred bytes per record, while a sequential read soon reads whole buffers.

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/locked_file.h"

namespace vornet {

// Media are copied between files through a buffer of this size, never held whole in memory.
constexpr size_t kMediaCopyBufferSize = 16384;

class BinaryReader {
 public:
  // The file must stay open while the reader is used. Reads with pread from `start`, so the
  // file's own position is left alone except by CopyTo.
  explicit BinaryReader(const LockedFile& file, int64_t start = 0);

  int64_t Position() const { return position_; }
  int64_t Remaining() const { return size_ - position_; }
  // False once any read failed; later reads then fail too.
  bool Ok() const { return ok_; }

  // The small reads are inline: a walk over a test file makes tens of thousands of them.
  bool ReadBytes(void* data, size_t count) {
    const int64_t offset = position_ - windowStart_;
    if (ok_ && offset >= 0 && static_cast<uint64_t>(offset) + count <= windowLength_) {
      std::memcpy(data, buffer_ + offset, count);
      position_ += static_cast<int64_t>(count);
      return true;
    }
    return ReadBytesThroughWindow(data, count);
  }
  bool ReadU8(uint8_t& value) { return ReadBytes(&value, 1); }
  bool ReadI16(int16_t& value) {
    unsigned char bytes[2];
    if (!ReadBytes(bytes, 2)) return false;
    value = static_cast<int16_t>(bytes[0] | (bytes[1] << 8));
    return true;
  }
  bool ReadU32(uint32_t& value) {
    unsigned char bytes[4];
    if (!ReadBytes(bytes, 4)) return false;
    value = static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
            (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
    return true;
  }
  // A signed 16-bit length followed by that many bytes; a negative length fails.
  bool ReadString(std::string& text);
  bool Skip(uint64_t count) {
    if (!ok_ || static_cast<uint64_t>(Remaining()) < count) return Fail();
    NoteJump();
    position_ += static_cast<int64_t>(count);
    return true;
  }
  bool SeekTo(int64_t offset);
  // Copies `count` bytes to `out` inside the kernel where it can, otherwise in pieces of at most
  // kMediaCopyBufferSize bytes. False on a short file (the reader fails) or when `out` cannot be
  // written (the reader goes on after the bytes).
  bool CopyTo(LockedFile& out, uint64_t count);

 private:
  // The smallest window read after a jump.
  static constexpr size_t kSmallWindow = 512;
  // Files up to this size are copied through the buffer rather than by the kernel.
  static constexpr uint64_t kSmallCopy = 64 * 1024;

  bool Fail() {
    ok_ = false;
    return false;
  }
  bool ReadBytesThroughWindow(void* data, size_t count);
  // Makes the next byte available in the buffer.
  bool Fill();
  // Records that reading jumps from here on, so the next window is sized afresh.
  void NoteJump() { jumpFrom_ = position_; }

  const LockedFile& file_;
  int64_t size_ = 0;
  int64_t position_ = 0;     // of the next byte to read
  int64_t windowStart_ = 0;  // file offset of buffer_[0]
  size_t windowLength_ = 0;
  size_t nextWindow_ = kSmallWindow;
  int64_t runStart_ = 0;  // where reading landed after the last jump
  int64_t jumpFrom_ = 0;  // where the last jump began
  bool ok_ = true;
  char buffer_[kMediaCopyBufferSize];
};

}  // namespace vornet
