#include <sys/stat.h>

#include "results/engine/archive.h"
#include "results/engine/log_reader.h"

namespace vornet::results {

bool CollectIntoArchive(Archive& archive, const std::vector<std::string>& foldersOrFiles,
                        CollectSummary& summary, std::string& error,
                        const ProgressCallback& progress) {
  summary = CollectSummary();
  ResultsLogReader reader;
  for (const std::string& place : foldersOrFiles) {
    struct stat info;
    if (::stat(place.c_str(), &info) != 0) {
      summary.problems.push_back({place, 0, kMissingPlaceText});
    } else if (S_ISDIR(info.st_mode)) {
      bool ok = true;
      reader.AddFolder(place, &ok);
      if (!ok) summary.problems.push_back({place, 0, "папку не удаётся прочитать"});
    } else {
      reader.AddFile(place);
    }
  }
  if (!archive.Begin(error)) return false;
  bool failed = false;
  const auto sink = [&](RunReport&& report) {
    if (failed) return;
    bool stored = false;
    if (!archive.Store(report, stored, error)) {
      failed = true;
      return;
    }
    ++summary.readReports;
    if (stored) ++summary.newReports;
  };
  const auto watch = [&](uint64_t done, uint64_t total) {
    if (failed) return false;
    return !progress || progress(done, total);
  };
  RefreshSummary read = reader.Refresh(sink, watch);
  summary.files = read.files;
  for (LogProblem& problem : read.problems) summary.problems.push_back(std::move(problem));
  if (failed) {
    archive.Rollback();
    return false;
  }
  if (read.cancelled) {
    archive.Rollback();
    summary.cancelled = true;
    summary.newReports = 0;
    return true;
  }
  if (!archive.Commit(error)) {
    archive.Rollback();
    return false;
  }
  return true;
}

}  // namespace vornet::results
