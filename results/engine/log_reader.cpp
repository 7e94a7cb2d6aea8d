#include "results/engine/log_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "results/engine/log_parser.h"

namespace vornet::results {
namespace {

constexpr size_t kChunkBytes = 1 << 20;
// How far ahead of the parser the kernel is asked to read (page cache, not this process's memory).
constexpr uint64_t kReadAheadBytes = 8 << 20;
// A report still unfinished beyond this size is not one the tester wrote: it is skipped.
constexpr size_t kMaxPendingBytes = 8 << 20;
constexpr char kUnreadable[] = "файл не удаётся прочитать";
constexpr char kTooLong[] = "отчёт без конца длиннее 8 МБ, пропущен";

bool IsResultsLogName(const std::string& name) {
  if (name.size() != 11) return false;
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower == "results.txt";
}

// A descriptor closed on every way out. Opened without blocking, so that a pipe given as a log
// is refused (it is not a regular file) instead of waiting for a writer.
class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(const std::string& path)
      : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)) {}
  ~ReadOnlyFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

struct ResultsLogReader::LogState {
  std::string path;
  dev_t device = 0;
  ino_t inode = 0;
  uint64_t readOffset = 0;  // bytes read so far
  std::string carry;        // the unfinished bytes at the end of what was read
  int carryLine = 1;        // the line number of carry's first line
  bool skipping = false;
  bool hasPending = false;
  RunReport pending;

  void Reset() {
    readOffset = 0;
    carry.clear();
    carryLine = 1;
    skipping = false;
    hasPending = false;
    pending = RunReport();
  }
};

ResultsLogReader::ResultsLogReader() = default;
ResultsLogReader::~ResultsLogReader() = default;

void ResultsLogReader::AddFile(const std::string& path) {
  for (const auto& log : logs_)
    if (log->path == path) return;
  auto log = std::make_unique<LogState>();
  log->path = path;
  logs_.push_back(std::move(log));
}

int ResultsLogReader::AddFolder(const std::string& folder, bool* ok) {
  const std::vector<std::string> found = FindResultsLogs(folder, ok);
  for (const std::string& path : found) AddFile(path);
  return static_cast<int>(found.size());
}

std::vector<std::string> ResultsLogReader::Files() const {
  std::vector<std::string> files;
  for (const auto& log : logs_) files.push_back(log->path);
  return files;
}

void ResultsLogReader::Clear() { logs_.clear(); }

std::vector<RunReport> ResultsLogReader::PendingReports() const {
  std::vector<RunReport> pending;
  for (const auto& log : logs_)
    if (log->hasPending) pending.push_back(log->pending);
  return pending;
}

RefreshSummary ResultsLogReader::Refresh(const ReportSink& sink, const ProgressCallback& progress) {
  RefreshSummary summary;
  // What there is to read, for the progress.
  uint64_t total = 0, done = 0;
  for (const auto& log : logs_) {
    struct stat info;
    if (::stat(log->path.c_str(), &info) == 0 &&
        static_cast<uint64_t>(info.st_size) > log->readOffset)
      total += info.st_size - log->readOffset;
  }
  if (progress && !progress(0, total)) {
    summary.cancelled = true;
    return summary;
  }
  std::string buffer;
  for (const auto& logPointer : logs_) {
    LogState& log = *logPointer;
    ++summary.files;
    ReadOnlyFile file(log.path);
    struct stat info;
    if (file.fd() < 0 || ::fstat(file.fd(), &info) != 0 || !S_ISREG(info.st_mode)) {
      summary.problems.push_back({log.path, 0, kUnreadable});
      continue;
    }
    const uint64_t size = info.st_size;
    if (info.st_dev != log.device || info.st_ino != log.inode || size < log.readOffset) {
      // A new log, or one cleaned and written anew: read it from its start.
      log.Reset();
      log.device = info.st_dev;
      log.inode = info.st_ino;
    }
    // Read once from front to back: the kernel reads ahead further, and is asked for the next
    // few megabytes at a time so that the disk (or the share) works while the parser does.
    ::posix_fadvise(file.fd(), 0, 0, POSIX_FADV_SEQUENTIAL);
    uint64_t advisedUpTo = log.readOffset;
    while (log.readOffset < size) {
      if (advisedUpTo < size && advisedUpTo < log.readOffset + kReadAheadBytes / 2) {
        const uint64_t upTo = std::min<uint64_t>(size, log.readOffset + kReadAheadBytes);
        ::posix_fadvise(file.fd(), static_cast<off_t>(advisedUpTo),
                        static_cast<off_t>(upTo - advisedUpTo), POSIX_FADV_WILLNEED);
        advisedUpTo = upTo;
      }
      const size_t want =
          static_cast<size_t>(std::min<uint64_t>(kChunkBytes, size - log.readOffset));
      // The kept bytes and the new ones in one buffer shared by all logs; a log keeps only its
      // unfinished rest, so that 200 logs hold no more than their pending reports.
      // Its size only grows (no bytes are cleared for each piece); `bytes` is the piece.
      const size_t kept = log.carry.size();
      if (buffer.size() < kept + want) buffer.resize(kept + want);
      std::memcpy(buffer.data(), log.carry.data(), kept);
      ssize_t got;
      do {
        got = ::pread(file.fd(), buffer.data() + kept, want, static_cast<off_t>(log.readOffset));
      } while (got < 0 && errno == EINTR);
      const std::string_view bytes(buffer.data(), kept + (got > 0 ? got : 0));
      if (got < 0) {
        summary.problems.push_back({log.path, 0, kUnreadable});
        break;
      }
      if (got == 0) break;  // the file shrank meanwhile; the next refresh starts it over
      log.readOffset += got;
      summary.bytesRead += got;
      done += got;

      PieceContext context;
      context.file = log.path;
      context.firstLine = log.carryLine;
      context.skipping = log.skipping;
      ParsedPiece piece = ParseLogPiece(bytes, context, [&](RunReport&& report) {
        ++summary.newReports;
        if (sink) sink(std::move(report));
      });
      for (LogProblem& problem : piece.problems) summary.problems.push_back(std::move(problem));
      log.carryLine += piece.finishedLines;
      log.skipping = piece.skipping;
      log.hasPending = piece.hasPending;
      log.pending = std::move(piece.pending);
      std::string_view rest = bytes.substr(piece.finishedBytes);
      if (rest.size() > kMaxPendingBytes) {
        summary.problems.push_back({log.path, log.carryLine, kTooLong});
        const size_t lastCr = rest.rfind('\r');
        const size_t drop = lastCr == std::string::npos ? rest.size() : lastCr + 1;
        log.carryLine += static_cast<int>(std::count(rest.begin(), rest.begin() + drop, '\r'));
        rest.remove_prefix(drop);
        log.skipping = true;
        log.hasPending = false;
        log.pending = RunReport();
      }
      log.carry.assign(rest);
      log.carry.shrink_to_fit();
      if (progress && !progress(done, total)) {
        summary.cancelled = true;
        return summary;
      }
    }
  }
  return summary;
}

std::vector<std::string> FindResultsLogs(const std::string& folder, bool* ok) {
  namespace fs = std::filesystem;
  std::vector<std::string> found;
  std::error_code error;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
  if (ok) *ok = !error;
  if (error) return found;
  for (const fs::recursive_directory_iterator end; it != end; it.increment(error)) {
    if (error) break;
    std::error_code typeError;
    if (it->is_regular_file(typeError) && IsResultsLogName(it->path().filename().string()))
      found.push_back(it->path().string());
  }
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace vornet::results
