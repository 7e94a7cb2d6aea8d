#include "results/command_line.h"

namespace vornet::results {

int RunResultsCommandLine(int, char**) { return 1; }

}  // namespace vornet::results

int RunResultsCommandLine(int argc, char** argv) {
  return vornet::results::RunResultsCommandLine(argc, argv);
}
