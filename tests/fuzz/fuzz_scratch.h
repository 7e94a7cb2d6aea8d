#pragma once
// What every fuzz target needs besides its input: a check that turns a broken property into a
// finding, and scratch files of its own. Scratch goes to memory-backed /dev/shm where there is
// one, so millions of inputs do not wear the disk, else to /tmp.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace vornet::fuzzing {

// A property of the code under fuzzing that does not hold is a finding: libFuzzer keeps the
// input that aborted.
inline void Check(bool condition) {
  if (!condition) std::abort();
}

// A path for one scratch file of this process, "vornet-NAME-PID"; the file is made empty.
inline std::string ScratchPath(const std::string& name) {
  for (const char* base : {"/dev/shm", "/tmp"}) {
    std::string path = std::string(base) + "/vornet-" + name + "-" + std::to_string(::getpid());
    if (std::ofstream(path)) return path;
  }
  std::abort();
}

// A scratch folder of this process, "vornet-NAME-PID", made when missing.
inline std::string ScratchFolder(const std::string& name) {
  for (const char* base : {"/dev/shm", "/tmp"}) {
    std::string path = std::string(base) + "/vornet-" + name + "-" + std::to_string(::getpid());
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (!error) return path;
  }
  std::abort();
}

}  // namespace vornet::fuzzing
