#pragma once
// The results archive: every report ever read, kept in a database so that results survive when
// the lab computers' logs are cleaned. Either an SQLite file (the default,
// $XDG_DATA_HOME/vornet/results.sqlite, else ~/.local/share/vornet/results.sqlite) or a
// PostgreSQL database given by a connection URI ("postgresql://..." or "postgres://...").
// Both have the same schema, created on first use and versioned in the table schema_version:
//   schema_version(version)
//   questions(id, test, text)              -- a question is its text within a test name
//   answers(id, text)
//   runs(id, identity UNIQUE, candidate, birth_year, test, description, start_text, start_time,
//        timed_out, complete, result_percent, duration, source_file, source_line, records)
// where runs.records packs the question records (question id, answer id, accuracy, seconds,
// skipped) into a compact blob, so a test of 100 000 runs loads quickly.
// A report is stored once by its content identity: the same report read again, from the same
// log or a copy elsewhere, is not stored again. Each collect is one transaction.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "results/engine/log_problem.h"
#include "results/engine/progress.h"
#include "results/engine/run_report.h"

namespace vornet::results {

class Archive {
 public:
  virtual ~Archive() = default;

  // Opens (creating when missing) the archive at `where`: a file path, or a PostgreSQL URI.
  // An empty `where` is DefaultArchivePath(). Null with a Russian message in `error`.
  static std::unique_ptr<Archive> Open(const std::string& where, std::string& error);

  // One transaction around a collect: nothing is kept unless Commit succeeds.
  virtual bool Begin(std::string& error) = 0;
  virtual bool Commit(std::string& error) = 0;
  virtual void Rollback() = 0;

  // Stores the report unless one of the same identity is stored. True in `stored` when it was
  // new. False with a Russian message on a database failure.
  virtual bool Store(const RunReport& report, bool& stored, std::string& error) = 0;

  // The stored runs, of one test when `testName` is given, in the order they were stored.
  virtual bool LoadRuns(const std::optional<std::string>& testName, std::vector<RunReport>& runs,
                        std::string& error) = 0;
  virtual bool CountRuns(long long& count, std::string& error) = 0;
  virtual int SchemaVersion() const = 0;
};

// The archive's schema version written by this program: 2 since reports are identified by
// XXH3-128 (1 used SHA-256); an archive of version 1 is brought to 2 when opened.
constexpr int kArchiveSchemaVersion = 2;

// $XDG_DATA_HOME/vornet/results.sqlite (else $HOME/.local/share/vornet/results.sqlite); the
// folder is created when the archive is opened.
std::string DefaultArchivePath();
bool IsPostgresUri(const std::string& where);

// The problem text of a folder or file given to a collect that does not exist.
constexpr char kMissingPlaceText[] = "нет такого файла или папки";

struct CollectSummary {
  int files = 0;        // logs read
  int newReports = 0;   // reports stored that were not in the archive
  int readReports = 0;  // finished reports read (stored before or now)
  std::vector<LogProblem> problems;
  bool cancelled = false;
};

// Reads every "Results.txt" below the folders (and any log files given) into the archive in one
// transaction; finished reports only (a report still being written is not stored). False with a
// Russian message when the archive failed (then nothing was stored); damaged logs only add
// problems. Cancelling rolls everything back and returns true with `cancelled`.
bool CollectIntoArchive(Archive& archive, const std::vector<std::string>& foldersOrFiles,
                        CollectSummary& summary, std::string& error,
                        const ProgressCallback& progress = nullptr);

}  // namespace vornet::results
