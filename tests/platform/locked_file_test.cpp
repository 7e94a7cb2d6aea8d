/*
 * Checks LockedFile's locking on real files in a temporary folder. Any number of readers can share
 * a file, and while they hold it every writer-side open (CreateExclusive, OpenForAppend,
 * LockExisting) is refused. An appender keeps out both readers and other appenders. A refused open
 * leaves the content as it was, CreateExclusive empties the file once it succeeds, and appending
 * writes after the bytes already there. Pipes, folders, missing files and missing parent folders
 * are not opened, and a temporary file's name begins with the target's path and a dot.
 */
#include "platform/locked_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/test_files.h"

namespace vornet {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;

TEST(LockedFile, ReadersShareButKeepWritersOut) {
  TempDir dir;
  const std::string path = dir.File("a.qb");
  WriteFileBytes(path, "old");
  LockedFile first = LockedFile::OpenForRead(path);
  LockedFile second = LockedFile::OpenForRead(path);
  ASSERT_TRUE(first.IsOpen());
  EXPECT_TRUE(second.IsOpen());
  EXPECT_FALSE(LockedFile::CreateExclusive(path).IsOpen());
  EXPECT_FALSE(LockedFile::OpenForAppend(path).IsOpen());
  EXPECT_FALSE(LockedFile::LockExisting(path).IsOpen());
  EXPECT_EQ(ReadFileBytes(path), "old");  // a refused writer empties nothing
  first.Close();
  second.Close();
  // Only after both readers close does an exclusive create succeed, and the next check shows that
  // it emptied "old".
  EXPECT_TRUE(LockedFile::CreateExclusive(path).IsOpen());
  EXPECT_EQ(ReadFileBytes(path), "");
}

TEST(LockedFile, AnExclusiveWriterKeepsEveryoneOut) {
  TempDir dir;
  const std::string path = dir.File("Results.txt");
  // Nothing was written to this path first, so OpenForAppend itself creates the file.
  LockedFile log = LockedFile::OpenForAppend(path);
  ASSERT_TRUE(log.IsOpen());
  EXPECT_FALSE(LockedFile::OpenForAppend(path).IsOpen());
  EXPECT_FALSE(LockedFile::OpenForRead(path).IsOpen());
}

TEST(LockedFile, AppendKeepsContent) {
  TempDir dir;
  const std::string path = dir.File("Results.txt");
  WriteFileBytes(path, "one\r");
  {
    // The inner block ends the log's scope before the file is read back.
    LockedFile log = LockedFile::OpenForAppend(path);
    ASSERT_TRUE(log.WriteAll(std::string("two\r")));
  }
  EXPECT_EQ(ReadFileBytes(path), "one\rtwo\r");
}

TEST(LockedFile, MissingFilesFoldersAndPipesAreNotOpened) {
  TempDir dir;
  // mkfifo makes a named pipe, readable and writable by the owner only (0600).
  ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
  EXPECT_FALSE(LockedFile::OpenForRead(dir.File("pipe")).IsOpen());  // and does not wait
  EXPECT_FALSE(LockedFile::OpenForAppend(dir.File("pipe")).IsOpen());
  EXPECT_FALSE(LockedFile::OpenForRead(dir.File("missing")).IsOpen());
  EXPECT_FALSE(LockedFile::OpenForRead(dir.Path()).IsOpen());
  EXPECT_FALSE(LockedFile::CreateExclusive(dir.File("no/such/folder")).IsOpen());
}

TEST(LockedFile, TemporaryFileIsMadeBesideTheTarget) {
  TempDir dir;
  std::string created;
  LockedFile file = LockedFile::CreateTemporaryBeside(dir.File("t.qb"), created);
  ASSERT_TRUE(file.IsOpen());
  // rfind(prefix, 0) returns 0 only when the created name starts with the target path followed by
  // a dot.
  EXPECT_EQ(created.rfind(dir.File("t.qb."), 0), 0u);
  EXPECT_TRUE(testing::FileExists(created));
}

}  // namespace
}  // namespace vornet
