// qbconvert: converts a Vornet test or a question bank between the formats the creator reads and
// writes, on the command line. Exits 0 on success, 1 on failure, 2 on a wrong command line.

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "qbconvert/command_line.h"
#include "qbconvert/conversion.h"

int main(int argc, char** argv) {
  using namespace vornet::qbconvert;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string error;
  const auto line = ParseCommandLine(arguments, error);
  if (!line) {
    std::fprintf(stderr, "qbconvert: %s\nПодробнее: qbconvert --help\n", error.c_str());
    return kExitUsage;
  }
  if (line->help) {
    std::fputs(UsageText().c_str(), stdout);
    return kExitOk;
  }
  if (line->version) {
    std::printf("qbconvert (Vornet) %s\n", VORNET_VERSION);
    return kExitOk;
  }
  return RunConversion(*line, stderr, isatty(STDERR_FILENO) == 1);
}
