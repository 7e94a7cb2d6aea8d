/*
 * Gives tests temporary folders removed with all their contents, a change of working directory
 * undone when the guard goes out of scope, whole-file binary reading and writing, an existence
 * check, deterministic filler bytes and UTF-8 to CP1251 conversion.
 */
#include "tests/support/test_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "platform/codepage.h"

namespace vornet::testing {

// mkdtemp rewrites the trailing XXXXXX in place, so it needs a writable, NUL-terminated buffer;
// TMPDIR counts only when set and non-empty.
TempDir::TempDir() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vornet-test-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (::mkdtemp(buffer.data()) == nullptr) ADD_FAILURE() << "cannot create a temporary folder";
  path_ = buffer.data();
}

TempDir::~TempDir() {
  // The error_code overloads keep the destructor from throwing when the folder is already gone.
  std::error_code error;
  // Restore write permission first, so folders a test made read-only can be removed.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, error);
  std::filesystem::remove_all(path_, error);
}

ScopedWorkingDir::ScopedWorkingDir(const std::string& path) {
  previous_ = std::filesystem::current_path().string();
  // Throws std::filesystem::filesystem_error when `path` cannot be entered.
  std::filesystem::current_path(path);
}

ScopedWorkingDir::~ScopedWorkingDir() {
  std::error_code error;
  std::filesystem::current_path(previous_, error);
}

// A missing or unreadable file gives an empty string, not an error.
std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool FileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

// For seed 1, bytes 0 and 1 are 13 and 20; the i / 251 term shifts every later block of 251 bytes
// by one.
std::string PatternBytes(size_t length, int seed) {
  std::string bytes(length, '\0');
  for (size_t i = 0; i < length; ++i)
    bytes[i] = static_cast<char>((i * 7 + seed * 13 + i / 251) & 0xFF);
  return bytes;
}

std::string Ansi(const std::string& utf8) { return Utf8ToCp1251(utf8); }

}  // namespace vornet::testing
