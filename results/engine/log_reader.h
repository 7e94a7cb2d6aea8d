#pragma once
// Reads "Results.txt" logs incrementally. A log is opened read-only with a plain open(2) and no
// lock of any kind, so a tester that is writing it at that moment is never stopped; nothing here
// ever writes to a log.
//
// For every log the reader remembers how far it has read and the bytes of the report still being
// written at the end (kept in memory, not read again). Refresh() reads only the bytes each log
// gained since the previous call, hands every newly finished report to the sink once, and keeps
// the report still being written as pending ("не завершён") until its end block arrives. A log
// that became shorter or was replaced (another inode) is read again from its start; reports read
// before are then handed again and the archive stores them once by their identity.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "results/engine/log_problem.h"
#include "results/engine/progress.h"
#include "results/engine/run_report.h"

namespace vornet::results {

// Receives each finished report once.
using ReportSink = std::function<void(RunReport&& report)>;

struct RefreshSummary {
  int files = 0;                     // logs looked at
  int newReports = 0;                // reports handed to the sink
  uint64_t bytesRead = 0;            // new bytes read from the logs
  std::vector<LogProblem> problems;  // damaged parts and unreadable logs
  bool cancelled = false;            // the progress callback asked to stop
};

class ResultsLogReader {
 public:
  ResultsLogReader();
  ~ResultsLogReader();
  ResultsLogReader(const ResultsLogReader&) = delete;
  ResultsLogReader& operator=(const ResultsLogReader&) = delete;

  // Adds one log (any file name); a log added twice is read once. Nothing is read yet.
  void AddFile(const std::string& path);
  // Adds every file named "Results.txt" below the folder (any depth, links to folders not
  // followed); returns how many were found. False in `ok` when the folder cannot be listed.
  int AddFolder(const std::string& folder, bool* ok = nullptr);
  std::vector<std::string> Files() const;

  // Reads what every log gained since the last call. Finished reports go to `sink`; problems
  // and counts come back. When cancelled, logs not yet reached keep their old position, and the
  // log being read keeps the position of its last report handed over.
  RefreshSummary Refresh(const ReportSink& sink, const ProgressCallback& progress = nullptr);

  // The reports still being written (at most one per log, at its end) after the last Refresh,
  // each kIncomplete; shown as "не завершён", never counted.
  std::vector<RunReport> PendingReports() const;

  // Forgets every log and position.
  void Clear();

 private:
  struct LogState;
  std::vector<std::unique_ptr<LogState>> logs_;
};

// Every "Results.txt" below a folder, sorted by path.
std::vector<std::string> FindResultsLogs(const std::string& folder, bool* ok = nullptr);

}  // namespace vornet::results
