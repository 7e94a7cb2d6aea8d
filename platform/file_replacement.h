#pragma once
// Replacing a file only once its new content is complete: the new bytes go to a temporary file
// beside the file, which is renamed over it at the end, so a failed write leaves the old file as
// it was. A symbolic link is followed, so the link stays and its target receives the new bytes.
// The new file keeps the old one's permission bits (and its group, where the user may set it).
// A file without any write permission bit counts as read-only and is refused, whoever the user
// is (root included): a teacher's protected master copy is never replaced.

#include <string>

#include "platform/locked_file.h"

namespace vornet {

class FileReplacement {
 public:
  // Prepares the replacement of `path`; check IsOpen. Fails when the file is read-only, held by
  // another program, or no temporary file can be made beside it.
  explicit FileReplacement(const std::string& path);
  // Removes the temporary file unless Commit succeeded.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  bool IsOpen() const { return file_.IsOpen(); }
  // The temporary file, open for writing.
  LockedFile& File() { return file_; }
  // Puts the written file in place of the old one. False when that fails; the old file stays.
  bool Commit();

  // The file a path names after following its symbolic links (relative links are taken from the
  // folder of the link); the path itself when it is no link.
  static std::string ResolveLinks(const std::string& path);

 private:
  std::string target_;
  std::string temporaryPath_;
  bool targetExists_ = false;
  unsigned mode_ = 0;
  unsigned group_ = 0;
  LockedFile targetLock_;
  LockedFile file_;
  bool committed_ = false;
};

}  // namespace vornet
