#include "platform/file_replacement.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/test_files.h"

namespace vornet {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;

// Replaces the file at `path` with `bytes`; false when the replacement was refused or failed.
bool Replace(const std::string& path, const std::string& bytes) {
  FileReplacement replacement(path);
  if (!replacement.IsOpen()) return false;
  return replacement.File().WriteAll(bytes) && replacement.Commit();
}

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Whatever the user, root included: the mode decides, not access().
TEST(FileReplacement, AFileWithoutAnyWriteBitIsRefusedAndUntouched) {
  TempDir dir;
  for (mode_t mode : {0444, 0400, 0555}) {
    const std::string path = dir.File("master.qb");
    WriteFileBytes(path, "master copy");
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    EXPECT_FALSE(Replace(path, "new")) << std::oct << mode;
    EXPECT_EQ(ReadFileBytes(path), "master copy") << std::oct << mode;
    EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>({"master.qb"}));
    ::chmod(path.c_str(), 0644);
  }
  // One write bit for anybody is enough.
  const std::string groupWritable = dir.File("shared.qb");
  WriteFileBytes(groupWritable, "old");
  ::chmod(groupWritable.c_str(), 0464);
  EXPECT_TRUE(Replace(groupWritable, "new"));
  EXPECT_EQ(ReadFileBytes(groupWritable), "new");
}

TEST(FileReplacement, ALinkStaysALinkAndItsTargetReceivesTheBytes) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("tests"));
  WriteFileBytes(dir.File("tests/exam.qb"), "old");
  // A relative link, taken from the link's folder, and a link to that link.
  std::filesystem::create_symlink("tests/exam.qb", dir.File("exam-link.qb"));
  std::filesystem::create_symlink(dir.File("exam-link.qb"), dir.File("second-link.qb"));
  for (const char* name : {"exam-link.qb", "second-link.qb"}) {
    const std::string link = dir.File(name);
    ASSERT_TRUE(Replace(link, std::string("via ") + name));
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << name;
    EXPECT_EQ(ReadFileBytes(dir.File("tests/exam.qb")), std::string("via ") + name);
  }
  // The temporary file was made in the target's folder and is gone.
  EXPECT_EQ(FilesIn(dir.File("tests")), std::vector<std::string>({"exam.qb"}));
  // A link whose target does not exist yet creates the target.
  std::filesystem::create_symlink("tests/new.qb", dir.File("new-link.qb"));
  ASSERT_TRUE(Replace(dir.File("new-link.qb"), "fresh"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("new-link.qb")));
  EXPECT_EQ(ReadFileBytes(dir.File("tests/new.qb")), "fresh");
}

TEST(FileReplacement, TheNewFileKeepsTheModeAndGroupOfTheOld) {
  TempDir dir;
  const std::string path = dir.File("t.qb");
  for (mode_t mode : {0600, 0640, 0664, 0604}) {
    WriteFileBytes(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    ASSERT_TRUE(Replace(path, "new"));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, mode);
  }
  // A group the user may give (root may give any).
  const group* other = ::getgrnam("nogroup");
  if (other == nullptr || ::chown(path.c_str(), static_cast<uid_t>(-1), other->gr_gid) != 0) {
    GTEST_SKIP() << "this user cannot give a file another group";
  }
  ASSERT_TRUE(Replace(path, "newer"));
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_gid, other->gr_gid);
}

TEST(FileReplacement, NoTemporaryFileBesideTheTargetMeansNoReplacement) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("locked"));
  const std::string path = dir.File("locked/t.qb");
  WriteFileBytes(path, "old");
  ASSERT_EQ(::chmod(dir.File("locked").c_str(), 0555), 0);
  if (::geteuid() == 0) {
    // Root writes into any folder: a missing folder stands in for one that refuses.
    ::chmod(dir.File("locked").c_str(), 0755);
    EXPECT_FALSE(Replace(dir.File("missing/t.qb"), "new"));
  } else {
    EXPECT_FALSE(Replace(path, "new"));
    ::chmod(dir.File("locked").c_str(), 0755);
  }
  EXPECT_EQ(ReadFileBytes(path), "old");
}

TEST(FileReplacement, NothingIsReplacedUntilCommit) {
  TempDir dir;
  const std::string path = dir.File("t.qb");
  WriteFileBytes(path, "old");
  {
    FileReplacement replacement(path);
    ASSERT_TRUE(replacement.IsOpen());
    ASSERT_TRUE(replacement.File().WriteAll(std::string("half")));
  }
  EXPECT_EQ(ReadFileBytes(path), "old");
  EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>({"t.qb"}));
}

}  // namespace
}  // namespace vornet
