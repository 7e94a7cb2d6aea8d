/*
 * Encodes fields little-endian into a pending buffer. Once the buffer reaches kMediaCopyBufferSize
 * bytes, Flush writes it to the file or appends it to the string. ok_ keeps the first failure:
 * after that, Flush drops the pending bytes and FileContent does nothing.
 */
#include "model/binary_writer.h"

#include <algorithm>

#include "model/binary_reader.h"

namespace vornet {

void BinaryWriter::I16(int16_t value) {
  const unsigned char bytes[2] = {static_cast<unsigned char>(value & 0xFF),
                                  static_cast<unsigned char>((value >> 8) & 0xFF)};
  Put(bytes, 2);
}

void BinaryWriter::U32(uint32_t value) {
  const unsigned char bytes[4] = {
      static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
      static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
  Put(bytes, 4);
}

void BinaryWriter::Put(const void* data, size_t size) {
  pending_.append(static_cast<const char*>(data), size);
  // For example, with 16380 bytes pending, a 4-byte U32 brings the buffer to 16384 bytes and
  // triggers a flush.
  if (pending_.size() >= kMediaCopyBufferSize) Flush();
}

bool BinaryWriter::Flush() {
  if (ok_ && !pending_.empty()) {
    if (file_ != nullptr) {
      ok_ = file_->WriteAll(pending_);
    } else {
      bytes_->append(pending_);
    }
  }
  pending_.clear();
  return ok_;
}

void BinaryWriter::FileContent(const LockedFile& source, uint64_t size) {
  // Pending bytes must go out before the copied content, so that the output keeps the order of the
  // calls.
  if (!Flush()) return;
  char buffer[kMediaCopyBufferSize];
  if (file_ != nullptr) {
    ok_ = file_->CopyFrom(source, 0, size, buffer, sizeof buffer);
    return;
  }
  for (uint64_t offset = 0; offset < size && ok_;) {
    const size_t piece = static_cast<size_t>(std::min<uint64_t>(sizeof buffer, size - offset));
    const long got = source.ReadAt(buffer, piece, offset);
    ok_ = got > 0;
    if (ok_) bytes_->append(buffer, static_cast<size_t>(got));
    offset += static_cast<uint64_t>(got > 0 ? got : 0);
  }
}

}  // namespace vornet
