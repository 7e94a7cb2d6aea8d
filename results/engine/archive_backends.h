#pragma once
// The two archive back ends behind Archive::Open, and the packing of a run's records into the
// runs.records blob that both share.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "results/engine/archive.h"

namespace vornet::results {

std::unique_ptr<Archive> OpenSqliteArchive(const std::string& path, std::string& error);
std::unique_ptr<Archive> OpenPostgresArchive(const std::string& uri, std::string& error);

// One record as stored: ids instead of texts.
struct StoredRecord {
  int number = 0;
  int64_t questionId = 0;
  int64_t answerId = 0;  // 0 when skipped by time
  int accuracy = 0;
  bool skippedByTime = false;
  int64_t seconds = 0;
};

std::string PackRecords(const std::vector<StoredRecord>& records);
// The same into `out`, replacing its contents and reusing its room.
void PackRecords(const std::vector<StoredRecord>& records, std::string& out);
// False when the blob is damaged.
bool UnpackRecords(const std::string& blob, std::vector<StoredRecord>& records);

// A quick hash of a text for the maps below (XXH3-64; std::hash is several times slower on the
// long question texts every record looks up).
struct QuickTextHash {
  size_t operator()(const std::string& text) const;
};

// Ids of texts already in the archive during one transaction, so that the texts repeated by
// thousands of runs go to the database once. Forgotten on a rollback.
struct KnownIds {
  // test name, then question text: one look-up of the test per run, one of the text per record
  std::unordered_map<std::string, std::unordered_map<std::string, long long, QuickTextHash>,
                     QuickTextHash>
      questions;
  std::unordered_map<std::string, long long, QuickTextHash> answers;
  void Clear() {
    questions.clear();
    answers.clear();
  }
};

// The SQL both back ends run, with $1.. parameters (SQLite accepts them too).
extern const char* const kInternQuestionSql;
extern const char* const kInternAnswerSql;
extern const char* const kInsertRunSql;
extern const char* const kSelectRunsSql;      // all runs
extern const char* const kSelectTestRunsSql;  // runs of the test $1
extern const char* const kSelectQuestionsSql;
extern const char* const kSelectAnswersSql;

// Messages.
std::string ArchiveFailure(const std::string& detail);  // "Ошибка архива результатов: ..."
constexpr char kNewerSchemaText[] =
    "Архив результатов создан более новой версией программы; обновите программу";

}  // namespace vornet::results
