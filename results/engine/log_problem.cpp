/*
 * Formats a log problem as one message naming its file and, when known, its line.
 */
#include "results/engine/log_problem.h"

namespace vornet::results {

std::string LogProblem::Message() const {
  // A line of zero or below means the whole file failed, so no line is named.
  if (line <= 0) return file + ": " + what;
  return file + ", строка " + std::to_string(line) + ": " + what;
}

}  // namespace vornet::results
