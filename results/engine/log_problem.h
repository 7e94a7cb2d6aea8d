#pragma once
// A damaged or foreign part of a results log, named by file and line. The good reports around
// it are still taken.

#include <string>

namespace vornet::results {

struct LogProblem {
  std::string file;  // the log's path
  int line = 0;      // 1-based line of the first bad line; 0 when the file itself failed
  std::string what;  // Russian, e.g. "непонятная строка в отчёте"

  // "<file>, строка <line>: <what>" (or "<file>: <what>" without a line), UTF-8.
  std::string Message() const;
};

}  // namespace vornet::results
