#include "model/binary_reader.h"

#include <algorithm>
#include <cstring>

namespace vornet {

BinaryReader::BinaryReader(const LockedFile& file, int64_t start) : file_(file) {
  size_ = file.IsOpen() ? file.Size() : -1;
  if (size_ < 0 || start < 0 || start > size_) {
    size_ = 0;
    ok_ = false;
    return;
  }
  position_ = windowStart_ = runStart_ = jumpFrom_ = start;
}

bool BinaryReader::Fill() {
  const int64_t windowEnd = windowStart_ + static_cast<int64_t>(windowLength_);
  // A short step past the window (a text that ran over its end) still counts as reading on; a
  // longer one is a jump over media. After a jump the window fits twice what was read between
  // the last two jumps (media tend to come at a steady distance); it doubles while reading on.
  const bool readingOn =
      position_ >= windowStart_ && position_ - windowEnd <= static_cast<int64_t>(nextWindow_);
  if (readingOn) {
    nextWindow_ = std::min(nextWindow_ * 2, sizeof buffer_);
  } else {
    const int64_t lastRun = jumpFrom_ - runStart_;
    nextWindow_ = kSmallWindow;
    while (nextWindow_ < sizeof buffer_ && static_cast<int64_t>(nextWindow_) < 2 * lastRun) {
      nextWindow_ *= 2;
    }
    runStart_ = position_;
  }
  const size_t want = static_cast<size_t>(std::min<int64_t>(nextWindow_, Remaining()));
  size_t got = 0;
  while (got < want) {
    const long piece =
        file_.ReadAt(buffer_ + got, want - got, static_cast<uint64_t>(position_) + got);
    if (piece <= 0) break;
    got += static_cast<size_t>(piece);
  }
  windowStart_ = position_;
  windowLength_ = got;
  return got > 0 || Fail();
}

bool BinaryReader::ReadBytesThroughWindow(void* data, size_t count) {
  if (!ok_ || static_cast<uint64_t>(Remaining()) < count) return Fail();
  char* out = static_cast<char*>(data);
  while (count > 0) {
    const int64_t windowEnd = windowStart_ + static_cast<int64_t>(windowLength_);
    if ((position_ < windowStart_ || position_ >= windowEnd) && !Fill()) return false;
    const size_t offset = static_cast<size_t>(position_ - windowStart_);
    const size_t piece = std::min(count, windowLength_ - offset);
    std::memcpy(out, buffer_ + offset, piece);
    out += piece;
    count -= piece;
    position_ += static_cast<int64_t>(piece);
  }
  return true;
}

bool BinaryReader::ReadString(std::string& text) {
  int16_t length = 0;
  if (!ReadI16(length)) return false;
  if (length < 0 || length > Remaining()) return Fail();
  text.resize(static_cast<size_t>(length));
  return ReadBytes(text.data(), text.size());
}

bool BinaryReader::SeekTo(int64_t offset) {
  if (!ok_ || offset < 0 || offset > size_) return Fail();
  NoteJump();
  position_ = offset;
  return true;
}

bool BinaryReader::CopyTo(LockedFile& out, uint64_t count) {
  if (!ok_ || static_cast<uint64_t>(Remaining()) < count) return Fail();
  // What the window already holds goes first; the rest is copied straight from the file.
  const int64_t windowEnd = windowStart_ + static_cast<int64_t>(windowLength_);
  if (position_ >= windowStart_ && position_ < windowEnd) {
    const size_t offset = static_cast<size_t>(position_ - windowStart_);
    const size_t buffered = static_cast<size_t>(std::min<uint64_t>(count, windowLength_ - offset));
    position_ += static_cast<int64_t>(buffered);
    if (!out.WriteAll(buffer_ + offset, buffered)) {
      position_ += static_cast<int64_t>(count - buffered);
      return false;
    }
    count -= buffered;
  }
  if (count == 0) return true;
  NoteJump();
  // The window is not needed while copying, so the copy may pass through it. A small file goes
  // through it directly: for a few kilobytes the kernel's copy costs more than it saves.
  windowLength_ = 0;
  bool copied = true;
  if (count <= kSmallCopy) {
    for (uint64_t done = 0; copied && done < count;) {
      const size_t piece = static_cast<size_t>(std::min<uint64_t>(count - done, sizeof buffer_));
      const long got = file_.ReadAt(buffer_, piece, static_cast<uint64_t>(position_) + done);
      copied = got > 0 && out.WriteAll(buffer_, static_cast<size_t>(got));
      done += static_cast<uint64_t>(got > 0 ? got : 0);
    }
  } else {
    copied = out.CopyFrom(file_, static_cast<uint64_t>(position_), count, buffer_, sizeof buffer_);
  }
  position_ += static_cast<int64_t>(count);
  return copied;
}

}  // namespace vornet
