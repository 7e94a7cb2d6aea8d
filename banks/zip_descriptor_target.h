#pragma once
// A new zip archive written by libzip straight into an open file descriptor (the temporary file
// of a FileReplacement), so the archive takes the replacement's way into place: complete or not
// at all, and nothing left behind on failure.

#include <zip.h>

#include <cstdint>

namespace vornet {

class ZipDescriptorTarget {
 public:
  explicit ZipDescriptorTarget(int descriptor);
  ~ZipDescriptorTarget();
  ZipDescriptorTarget(const ZipDescriptorTarget&) = delete;
  ZipDescriptorTarget& operator=(const ZipDescriptorTarget&) = delete;

  // A new, empty archive that zip_close writes into the descriptor; nullptr on failure, with
  // `error` set. The target must outlive the archive.
  zip_t* OpenArchive(zip_error_t* error);

 private:
  static zip_int64_t Callback(void* self, void* data, zip_uint64_t length, zip_source_cmd_t cmd);
  zip_int64_t Handle(void* data, zip_uint64_t length, zip_source_cmd_t cmd);

  int descriptor_;
  zip_error_t error_;
  uint64_t size_ = 0;  // of the committed archive
  uint64_t readOffset_ = 0;
  uint64_t writeOffset_ = 0;
  uint64_t writeEnd_ = 0;
};

}  // namespace vornet
