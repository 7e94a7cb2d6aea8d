#include "platform/file_replacement.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

namespace vornet {
namespace {

// More links than this in a row are taken as a loop.
constexpr int kMaxLinkDepth = 40;

mode_t CurrentUmask() {
  const mode_t value = ::umask(0);
  ::umask(value);
  return value;
}

}  // namespace

std::string FileReplacement::ResolveLinks(const std::string& path) {
  std::string current = path;
  for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
    struct stat info {};
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    std::vector<char> buffer(static_cast<size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
    const ssize_t length = ::readlink(current.c_str(), buffer.data(), buffer.size());
    if (length <= 0 || static_cast<size_t>(length) >= buffer.size()) return current;
    const std::string link(buffer.data(), static_cast<size_t>(length));
    const size_t slash = current.rfind('/');
    current = link.front() == '/' || slash == std::string::npos
                  ? link
                  : current.substr(0, slash + 1) + link;
  }
  return current;
}

FileReplacement::FileReplacement(const std::string& path) : target_(ResolveLinks(path)) {
  if (target_.empty()) return;
  struct stat info {};
  targetExists_ = ::stat(target_.c_str(), &info) == 0;
  if (targetExists_) {
    if ((info.st_mode & 0222) == 0) return;  // read-only
    // Held exclusively, so a test that another program has open is not replaced under it.
    targetLock_ = LockedFile::LockExisting(target_);
    if (!targetLock_.IsOpen()) return;
    mode_ = info.st_mode & 07777;
    group_ = info.st_gid;
  } else {
    mode_ = 0666 & ~CurrentUmask();
  }
  file_ = LockedFile::CreateTemporaryBeside(target_, temporaryPath_);
}

FileReplacement::~FileReplacement() {
  if (committed_ || temporaryPath_.empty()) return;
  file_.Close();
  ::unlink(temporaryPath_.c_str());
}

bool FileReplacement::Commit() {
  if (!file_.IsOpen()) return false;
  // Only the owner's own groups may be given; elsewhere the new file keeps the user's group. The
  // mode comes after the group, which may clear the set-id bits.
  if (targetExists_) {
    [[maybe_unused]] const int ignored =
        ::fchown(file_.Descriptor(), static_cast<uid_t>(-1), static_cast<gid_t>(group_));
  }
  ::fchmod(file_.Descriptor(), static_cast<mode_t>(mode_));
  if (!file_.Close()) return false;
  committed_ = std::rename(temporaryPath_.c_str(), target_.c_str()) == 0;
  return committed_;
}

}  // namespace vornet
