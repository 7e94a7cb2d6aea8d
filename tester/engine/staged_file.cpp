/*
 * Opens a staged media file for writing and keeps its descriptor only when every check passes;
 * otherwise fd_ stays -1 and IsOpen is false.
 */
#include "tester/engine/staged_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace vornet {

StagedFile::StagedFile(const std::string& path) {
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return;
  struct stat info {};
  // The exclusive lock is taken before truncating, so a file someone else holds locked is left
  // intact, and an empty file is not truncated at all.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0 ||
      (info.st_size > 0 && ::ftruncate(fd, 0) != 0)) {
    ::close(fd);
    return;
  }
  fd_ = fd;
}

StagedFile::~StagedFile() { Close(); }

bool StagedFile::WriteAll(const char* data, size_t size) {
  while (size > 0) {
    const ssize_t put = ::write(fd_, data, size);
    // A write interrupted by a signal is retried, while zero bytes written counts as a failure so
    // the loop cannot spin forever.
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    data += put;
    size -= static_cast<size_t>(put);
  }
  return true;
}

bool StagedFile::Close() {
  if (fd_ < 0) return true;
  // fd_ becomes -1 before the close, so a later Close, or the destructor, returns true without
  // closing again.
  return ::close(std::exchange(fd_, -1)) == 0;
}

}  // namespace vornet
