/*
 * Implements the archive over two back-end primitives, Execute and Query, with every value passed
 * as text. PrepareSchema creates and versions the schema inside one transaction. Store turns a
 * report's question and answer texts into row ids, caching them in known_ for the current
 * transaction, packs the records into one blob and inserts the run row. LoadRuns reads the full
 * question and answer tables into id maps first, then rebuilds each run from its row and its
 * unpacked blob. Begin and Rollback empty the id cache, so ids never outlive the transaction that
 * found them.
 */
#include "results/engine/sql_archive.h"

#include <cstdlib>
#include <unordered_map>

namespace vornet::results {
namespace {

SqlValue Number(long long value) { return std::to_string(value); }

// False for NULL, empty text or trailing characters. `number` is still written on a partial parse:
// "12x" leaves 12 but returns false, so callers act only on a true result.
bool ToNumber(const SqlValue& value, long long& number) {
  if (!value || value->empty()) return false;
  char* end = nullptr;
  number = std::strtoll(value->c_str(), &end, 10);
  return *end == '\0';
}

// PostgreSQL spells booleans and SQLite integers; both are stored as 0 and 1.
bool ToFlag(const SqlValue& value) { return value && (*value == "1" || *value == "t"); }

}  // namespace

// The id cache starts empty for each transaction, so only ids seen inside this one are reused.
bool SqlArchive::Begin(std::string& error) {
  known_.Clear();
  return Execute("BEGIN", {}, nullptr, nullptr, error);
}

bool SqlArchive::Commit(std::string& error) {
  return Execute("COMMIT", {}, nullptr, nullptr, error);
}

// The ROLLBACK error is dropped. The cache is emptied afterwards because question and answer rows
// interned in the undone transaction no longer exist, and their cached ids would point at nothing.
void SqlArchive::Rollback() {
  std::string ignored;
  Execute("ROLLBACK", {}, nullptr, nullptr, ignored);
  known_.Clear();
}

// Runs as one transaction: create statements, read the version, insert it when absent, refuse a
// newer one, raise an older one, commit. Any failure rolls everything back.
bool SqlArchive::PrepareSchema(const std::vector<const char*>& createStatements,
                               std::string& error) {
  if (!Begin(error)) return false;
  for (const char* sql : createStatements) {
    if (!Execute(sql, {}, nullptr, nullptr, error)) {
      Rollback();
      return false;
    }
  }
  long long version = 0;
  bool found = false;
  if (!Query(
          "SELECT version FROM schema_version", {}, -1,
          [&](const SqlRow& row, const std::string&) {
            // Once any row parses as a number, found stays true; a later unreadable row cannot
            // clear it.
            found = ToNumber(row[0], version) || found;
          },
          error)) {
    Rollback();
    return false;
  }
  // An empty schema_version table means a freshly created archive, which takes the current
  // version.
  if (!found) {
    version = kArchiveSchemaVersion;
    if (!Execute("INSERT INTO schema_version(version) VALUES($1)", {Number(version)}, nullptr,
                 nullptr, error)) {
      Rollback();
      return false;
    }
  }
  // The plain kNewerSchemaText is left as the error so OpenSqliteArchive can pass it on without
  // its own prefix.
  if (version > kArchiveSchemaVersion) {
    Rollback();
    error = kNewerSchemaText;
    return false;
  }
  if (version < kArchiveSchemaVersion) {
    // Version 1 named reports by SHA-256, version 2 by XXH3-128; the tables are the same. Runs
    // stored before keep their old identities (the logs' bytes are not kept to name them anew).
    version = kArchiveSchemaVersion;
    if (!Execute("UPDATE schema_version SET version = $1", {Number(version)}, nullptr, nullptr,
                 error)) {
      Rollback();
      return false;
    }
  }
  schemaVersion_ = static_cast<int>(version);
  return Commit(error);
}

// The statement must return the row's id as its first column. Each returned row overwrites
// `found`, so the last row decides; no row or a non-numeric id is reported as an archive failure.
bool SqlArchive::Intern(const char* sql, const SqlRow& params, long long& id, std::string& error) {
  bool found = false;
  if (!Query(
          sql, params, -1,
          [&](const SqlRow& row, const std::string&) { found = ToNumber(row[0], id); }, error))
    return false;
  if (!found) error = ArchiveFailure("нет номера записи");
  return found;
}

// `stored` becomes true only when the insert changed a row, so a run the statement did not insert
// still returns success with stored false.
bool SqlArchive::Store(const RunReport& report, bool& stored, std::string& error) {
  stored = false;
  // Scratch kept between reports: a collect stores thousands.
  std::vector<StoredRecord>& records = scratchRecords_;
  records.clear();
  // Question ids are cached per test because the questions table is unique on (test, text): the
  // same text in two tests gets two ids. Answers share one map across all tests.
  auto& questionsOfTest = known_.questions[report.testName];
  for (const RunRecord& record : report.records) {
    StoredRecord out;
    out.number = record.number;
    out.accuracy = record.accuracy;
    out.seconds = record.seconds;
    out.skippedByTime = record.skippedByTime;
    auto question = questionsOfTest.find(record.question);
    if (question == questionsOfTest.end()) {
      long long id = 0;
      // A failed intern returns at once; the scratch records are half built, but no run row has
      // been written.
      if (!Intern(kInternQuestionSql, {report.testName, record.question}, id, error)) return false;
      question = questionsOfTest.emplace(record.question, id).first;
    }
    out.questionId = question->second;
    // A skipped record interns no answer and leaves answerId at its default.
    if (!record.skippedByTime) {
      auto answer = known_.answers.find(record.answer);
      if (answer == known_.answers.end()) {
        long long id = 0;
        if (!Intern(kInternAnswerSql, {record.answer}, id, error)) return false;
        answer = known_.answers.emplace(record.answer, id).first;
      }
      out.answerId = answer->second;
    }
    records.push_back(out);
  }
  std::string& blob = scratchBlob_;
  PackRecords(records, blob);
  const bool complete = report.IsComplete();
  // The order must match the insert's placeholders and the column order LoadRuns reads back (r[0]
  // to r[12]); the blob follows as the 14th parameter. Incomplete runs store NULL percent and
  // duration, and a missing start time stores NULL.
  const SqlRow params = {report.identity,
                         report.candidate,
                         Number(report.birthYear),
                         report.testName,
                         report.description,
                         report.startText,
                         report.startTime ? Number(*report.startTime) : SqlValue(),
                         Number(report.timedOut ? 1 : 0),
                         Number(complete ? 1 : 0),
                         complete ? Number(report.resultPercent) : SqlValue(),
                         complete ? Number(report.durationSeconds) : SqlValue(),
                         report.sourceFile,
                         Number(report.sourceLine)};
  long long changed = 0;
  if (!Execute(kInsertRunSql, params, &blob, &changed, error)) return false;
  stored = changed > 0;
  return true;
}

// Runs are appended to `runs`, never cleared. A NULL or unparsable number leaves the field's
// default, so an incomplete run keeps -1 for percent and duration.
bool SqlArchive::LoadRuns(const std::optional<std::string>& testName, std::vector<RunReport>& runs,
                          std::string& error) {
  std::unordered_map<long long, std::string> questions, answers;
  auto load = [&](const char* sql, std::unordered_map<long long, std::string>& into) {
    return Query(
        sql, {}, -1,
        [&](const SqlRow& row, const std::string&) {
          long long id = 0;
          // A NULL text becomes an empty string.
          if (ToNumber(row[0], id)) into[id] = row[1].value_or("");
        },
        error);
  };
  if (!load(kSelectQuestionsSql, questions) || !load(kSelectAnswersSql, answers)) return false;
  bool damaged = false;
  std::vector<StoredRecord> stored;
  const auto row = [&](const SqlRow& r, const std::string& blob) {
    RunReport run;
    long long number = 0;
    run.identity = r[0].value_or("");
    run.candidate = r[1].value_or("");
    if (ToNumber(r[2], number)) run.birthYear = static_cast<int>(number);
    run.testName = r[3].value_or("");
    run.description = r[4].value_or("");
    run.startText = r[5].value_or("");
    if (ToNumber(r[6], number)) run.startTime = number;
    run.timedOut = ToFlag(r[7]);
    run.state = ToFlag(r[8]) ? RunState::kComplete : RunState::kIncomplete;
    if (ToNumber(r[9], number)) run.resultPercent = static_cast<int>(number);
    if (ToNumber(r[10], number)) run.durationSeconds = number;
    run.sourceFile = r[11].value_or("");
    if (ToNumber(r[12], number)) run.sourceLine = static_cast<int>(number);
    // A run whose blob cannot be unpacked is dropped, while the remaining rows still load. The
    // whole call then fails after the query, with the runs already appended.
    if (!UnpackRecords(blob, stored)) {
      damaged = true;
      return;
    }
    run.records.reserve(stored.size());
    for (const StoredRecord& s : stored) {
      RunRecord record;
      record.number = s.number;
      record.accuracy = s.accuracy;
      record.seconds = s.seconds;
      record.skippedByTime = s.skippedByTime;
      const auto question = questions.find(s.questionId);
      // An id missing from the map leaves the text empty instead of failing.
      if (question != questions.end()) record.question = question->second;
      if (!s.skippedByTime) {
        const auto answer = answers.find(s.answerId);
        if (answer != answers.end()) record.answer = answer->second;
      }
      run.records.push_back(std::move(record));
    }
    runs.push_back(std::move(run));
  };
  // Column 13 is the records blob, after the thirteen text columns r[0] to r[12].
  const bool ok = testName ? Query(kSelectTestRunsSql, {*testName}, 13, row, error)
                           : Query(kSelectRunsSql, {}, 13, row, error);
  // Damage is only reported when the query itself succeeded, so a query error message wins.
  if (ok && damaged) {
    error = ArchiveFailure("повреждены записи попытки");
    return false;
  }
  return ok;
}

// count stays 0 when no row or no number comes back, though the call still succeeds.
bool SqlArchive::CountRuns(long long& count, std::string& error) {
  count = 0;
  return Query(
      "SELECT COUNT(*) FROM runs", {}, -1,
      [&](const SqlRow& row, const std::string&) { ToNumber(row[0], count); }, error);
}

}  // namespace vornet::results
