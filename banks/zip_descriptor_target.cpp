/*
 * Adapts an open file descriptor to libzip's source-callback interface: libzip calls the static
 * Callback with a command, which forwards to Handle on the instance passed as userdata. Writes
 * land at writeOffset_ through pwrite, and writeEnd_ tracks the furthest byte written. Only
 * COMMIT_WRITE turns that length into size_ and cuts the file to it, and reads serve those
 * committed bytes. Failures are recorded in error_ and handed back to libzip on ZIP_SOURCE_ERROR.
 */
#include "banks/zip_descriptor_target.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace vornet {

ZipDescriptorTarget::ZipDescriptorTarget(int descriptor) : descriptor_(descriptor) {
  zip_error_init(&error_);
}

ZipDescriptorTarget::~ZipDescriptorTarget() { zip_error_fini(&error_); }

zip_t* ZipDescriptorTarget::OpenArchive(zip_error_t* error) {
  zip_source_t* source = zip_source_function_create(Callback, this, error);
  if (source == nullptr) return nullptr;
  zip_t* archive = zip_open_from_source(source, ZIP_CREATE | ZIP_TRUNCATE, error);
  // zip_open_from_source takes the source over only on success, so a failed open frees it here.
  if (archive == nullptr) zip_source_free(source);
  return archive;
}

zip_int64_t ZipDescriptorTarget::Callback(void* self, void* data, zip_uint64_t length,
                                          zip_source_cmd_t cmd) {
  return static_cast<ZipDescriptorTarget*>(self)->Handle(data, length, cmd);
}

zip_int64_t ZipDescriptorTarget::Handle(void* data, zip_uint64_t length, zip_source_cmd_t cmd) {
  switch (cmd) {
    // Listing the write and seek-write commands is what lets libzip write the archive through this
    // source.
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(
          ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR,
          ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS,
          ZIP_SOURCE_BEGIN_WRITE, ZIP_SOURCE_COMMIT_WRITE, ZIP_SOURCE_ROLLBACK_WRITE,
          ZIP_SOURCE_WRITE, ZIP_SOURCE_SEEK_WRITE, ZIP_SOURCE_TELL_WRITE, ZIP_SOURCE_REMOVE, -1);
    case ZIP_SOURCE_OPEN:
      readOffset_ = 0;
      return 0;
    case ZIP_SOURCE_READ: {
      // Reads serve only the committed bytes: past size_ the count is 0, which libzip takes as the
      // end of the data.
      const uint64_t left = size_ > readOffset_ ? size_ - readOffset_ : 0;
      const ssize_t got = ::pread(descriptor_, data, static_cast<size_t>(std::min(left, length)),
                                  static_cast<off_t>(readOffset_));
      if (got < 0) {
        zip_error_set(&error_, ZIP_ER_READ, errno);
        return -1;
      }
      readOffset_ += static_cast<uint64_t>(got);
      return got;
    }
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
      return 0;
    case ZIP_SOURCE_STAT: {
      auto* stat = static_cast<zip_stat_t*>(data);
      zip_stat_init(stat);
      stat->size = size_;
      stat->valid |= ZIP_STAT_SIZE;
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&error_, data, length);
    case ZIP_SOURCE_SEEK: {
      const zip_int64_t offset =
          zip_source_seek_compute_offset(readOffset_, size_, data, length, &error_);
      if (offset < 0) return -1;
      readOffset_ = static_cast<uint64_t>(offset);
      return 0;
    }
    case ZIP_SOURCE_TELL:
      return static_cast<zip_int64_t>(readOffset_);
    case ZIP_SOURCE_BEGIN_WRITE:
    case ZIP_SOURCE_ROLLBACK_WRITE:
    case ZIP_SOURCE_REMOVE:
      // The file is the replacement's own temporary file: starting over only empties it.
      if (::ftruncate(descriptor_, 0) != 0) {
        zip_error_set(&error_, ZIP_ER_WRITE, errno);
        return -1;
      }
      writeOffset_ = writeEnd_ = 0;
      // Only rollback and remove forget the committed size; after BEGIN_WRITE, size_ keeps its
      // value until COMMIT_WRITE sets it.
      if (cmd != ZIP_SOURCE_BEGIN_WRITE) size_ = 0;
      return 0;
    case ZIP_SOURCE_WRITE: {
      const char* bytes = static_cast<const char*>(data);
      uint64_t done = 0;
      while (done < length) {
        const ssize_t put = ::pwrite(descriptor_, bytes + done, static_cast<size_t>(length - done),
                                     static_cast<off_t>(writeOffset_ + done));
        // Short writes loop and an interrupted call is retried; a zero write or any other error
        // fails the whole request.
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
          zip_error_set(&error_, ZIP_ER_WRITE, errno);
          return -1;
        }
        done += static_cast<uint64_t>(put);
      }
      writeOffset_ += length;
      // A backward seek must not shrink the end: write 100 bytes, seek to 10 and write 20, and
      // writeOffset_ is 30 while writeEnd_ stays 100.
      writeEnd_ = std::max(writeEnd_, writeOffset_);
      return static_cast<zip_int64_t>(length);
    }
    case ZIP_SOURCE_SEEK_WRITE: {
      const zip_int64_t offset =
          zip_source_seek_compute_offset(writeOffset_, writeEnd_, data, length, &error_);
      if (offset < 0) return -1;
      writeOffset_ = static_cast<uint64_t>(offset);
      return 0;
    }
    case ZIP_SOURCE_TELL_WRITE:
      return static_cast<zip_int64_t>(writeOffset_);
    case ZIP_SOURCE_COMMIT_WRITE:
      // Commit cuts the file to exactly the bytes written and makes that length readable as size_.
      if (::ftruncate(descriptor_, static_cast<off_t>(writeEnd_)) != 0) {
        zip_error_set(&error_, ZIP_ER_WRITE, errno);
        return -1;
      }
      size_ = writeEnd_;
      return 0;
    default:
      zip_error_set(&error_, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

}  // namespace vornet
