#pragma once
// Runs a program to its end with its standard output and error captured, as a shell would.

#include <string>
#include <vector>

namespace vornet::testing {

struct ProgramRun {
  int exitCode = -1;  // 128 + signal when killed
  std::string out;
  std::string err;
};

// `argv[0]` is the program's path; stdin is /dev/null, stdout and stderr go to files in
// `scratchDir`.
ProgramRun RunProgram(const std::vector<std::string>& argv, const std::string& scratchDir);

}  // namespace vornet::testing
