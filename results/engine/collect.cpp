#include <sys/stat.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "results/engine/archive.h"
#include "results/engine/log_reader.h"

namespace vornet::results {
namespace {

// Reports on their way from the reading thread to the storing one, in batches (one lock per
// batch, not per report), and the stored batches on their way back: a report given back keeps
// the room of its texts and records, and the reader parses the next one into it (by a swap), so
// the two threads allocate almost nothing between them. At most kMostWaiting batches wait, which
// bounds the memory whatever the logs' size.
struct ReportBatch {
  std::vector<RunReport> reports;  // the first `count` are filled; the rest are spares
  size_t count = 0;
};

class ReportHandOver {
 public:
  static constexpr size_t kBatchSize = 32;
  static constexpr size_t kMostWaiting = 4;

  // Reading thread: hands the batch over and leaves a used one (or an empty one) in its place.
  // False when the storing side has stopped.
  bool Give(ReportBatch& batch) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return waiting_.size() < kMostWaiting || stopped_; });
    if (stopped_) return false;
    waiting_.push_back(std::move(batch));
    batch = ReportBatch();
    if (!spare_.empty()) {
      batch = std::move(spare_.back());
      spare_.pop_back();
    }
    batch.count = 0;
    changed_.notify_all();
    return true;
  }

  // Reading thread: nothing more comes.
  void Finish() {
    std::lock_guard<std::mutex> lock(mutex_);
    finished_ = true;
    changed_.notify_all();
  }

  // Storing thread: the next batch into `batch` (its old one goes back as a spare). Wakes now and
  // then (`tick`) so that the caller can report progress.
  enum class Take { kBatch, kNothingYet, kEnd };
  Take Next(ReportBatch& batch, std::chrono::milliseconds tick) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, tick, [&] { return !waiting_.empty() || finished_; });
    if (waiting_.empty()) return finished_ ? Take::kEnd : Take::kNothingYet;
    if (!batch.reports.empty()) spare_.push_back(std::move(batch));
    batch = std::move(waiting_.front());
    waiting_.pop_front();
    changed_.notify_all();
    return Take::kBatch;
  }

  // Storing thread: no more reports are wanted (a failure or a cancel).
  void Stop() {
    std::lock_guard<std::mutex> lock(mutex_);
    stopped_ = true;
    waiting_.clear();
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<ReportBatch> waiting_;
  std::vector<ReportBatch> spare_;
  bool finished_ = false;
  bool stopped_ = false;
};

}  // namespace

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

  // The logs are read and parsed on a thread of their own while this one stores the reports:
  // on two cores the two halves of the work overlap. The progress callback and the archive are
  // used on this thread only.
  ReportHandOver handOver;
  std::mutex progressMutex;
  uint64_t doneBytes = 0, totalBytes = 0;
  bool progressKnown = false, stopReading = false;
  RefreshSummary read;
  std::thread reading([&] {
    ReportBatch batch;
    bool storing = true;
    read = reader.Refresh(
        [&](RunReport&& report) {
          if (!storing) return;
          if (batch.count == batch.reports.size()) batch.reports.emplace_back();
          std::swap(batch.reports[batch.count++], report);
          if (batch.count == ReportHandOver::kBatchSize) storing = handOver.Give(batch);
        },
        [&](uint64_t done, uint64_t total) {
          std::lock_guard<std::mutex> lock(progressMutex);
          doneBytes = done;
          totalBytes = total;
          progressKnown = true;
          return !stopReading;
        });
    if (storing && batch.count > 0) handOver.Give(batch);
    handOver.Finish();
  });

  bool failed = false, cancelled = false;
  uint64_t shownDone = UINT64_MAX;
  ReportBatch batch;
  for (;;) {
    const ReportHandOver::Take take = handOver.Next(batch, std::chrono::milliseconds(50));
    if (take == ReportHandOver::Take::kBatch) {
      for (size_t k = 0; k < batch.count && !failed; ++k) {
        bool stored = false;
        if (!archive.Store(batch.reports[k], stored, error)) {
          failed = true;
        } else {
          ++summary.readReports;
          if (stored) ++summary.newReports;
        }
      }
    }
    if (progress && !failed && !cancelled) {
      uint64_t done = 0, total = 0;
      bool known = false;
      {
        std::lock_guard<std::mutex> lock(progressMutex);
        done = doneBytes;
        total = totalBytes;
        known = progressKnown;
      }
      if (known && done != shownDone) {
        shownDone = done;
        cancelled = !progress(done, total);
      }
    }
    if (failed || cancelled) {
      {
        std::lock_guard<std::mutex> lock(progressMutex);
        stopReading = true;
      }
      handOver.Stop();
    }
    if (take == ReportHandOver::Take::kEnd || failed || cancelled) break;
  }
  reading.join();

  summary.files = read.files;
  for (LogProblem& problem : read.problems) summary.problems.push_back(std::move(problem));
  if (failed) {
    archive.Rollback();
    return false;
  }
  if (cancelled || read.cancelled) {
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
