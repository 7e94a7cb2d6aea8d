#pragma once
// Little-endian writing of a test file: small fields are collected and written in blocks, the
// bytes of media files go straight from file to file. Writes into a file, or into a string for
// tools and tests that build a file's bytes in memory.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/locked_file.h"

namespace vornet {

class BinaryWriter {
 public:
  // The file must stay open while the writer is used.
  explicit BinaryWriter(LockedFile& file) : file_(&file) {}
  explicit BinaryWriter(std::string& bytes) : bytes_(&bytes) {}
  ~BinaryWriter() { Flush(); }
  BinaryWriter(const BinaryWriter&) = delete;
  BinaryWriter& operator=(const BinaryWriter&) = delete;

  void U8(uint8_t value) { Put(&value, 1); }
  void I16(int16_t value);
  void U32(uint32_t value);
  void Bytes(std::string_view bytes) { Put(bytes.data(), bytes.size()); }
  // Appends the first `size` bytes of `source`; the writer fails when they cannot be read.
  void FileContent(const LockedFile& source, uint64_t size);
  // Writes what is collected; false once anything failed.
  bool Flush();
  bool Ok() const { return ok_; }
  void SetFailed() { ok_ = false; }

 private:
  void Put(const void* data, size_t size);

  LockedFile* file_ = nullptr;
  std::string* bytes_ = nullptr;
  std::string pending_;
  bool ok_ = true;
};

}  // namespace vornet
