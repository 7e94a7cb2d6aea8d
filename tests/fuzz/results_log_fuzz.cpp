// Fuzzes the results log's parser. An input is two bytes (little-endian) that say where a reader
// of a growing log would have stopped, then the log's bytes. Whatever the bytes, nothing is read
// outside the input, and reading the log in two pieces (keeping the unfinished rest, as the
// reader does) gives exactly the reports, problems and pending report of one read. The reports
// then go through the statistics, the CSV and the archive's record packing.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "results/engine/archive_backends.h"
#include "results/engine/csv_export.h"
#include "results/engine/log_parser.h"
#include "results/engine/statistics.h"
#include "tests/fuzz/fuzz_scratch.h"

namespace {

using vornet::fuzzing::Check;

using namespace vornet::results;

bool SameProblems(const std::vector<LogProblem>& a, const std::vector<LogProblem>& b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k)
    if (a[k].Message() != b[k].Message()) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::string_view log(reinterpret_cast<const char*>(data + 2), size - 2);
  const size_t split = std::min<size_t>(data[0] | data[1] << 8, log.size());

  PieceContext whole;
  whole.file = "Results.txt";
  whole.endOfData = true;
  const ParsedPiece all = ParseLogPiece(log, whole);
  Check(all.finishedBytes <= log.size());

  // Handed on one by one (each report parsed into the one before, which is kept here by a copy):
  // the same reports, problems and rest.
  std::vector<RunReport> handed;
  const ParsedPiece streamed =
      ParseLogPiece(log, whole, [&](RunReport&& report) { handed.push_back(report); });
  Check(handed == all.reports && streamed.reports.empty());
  Check(SameProblems(streamed.problems, all.problems));
  Check(streamed.finishedBytes == all.finishedBytes && streamed.hasPending == all.hasPending);
  if (all.hasPending) Check(streamed.pending == all.pending);

  PieceContext growing;
  growing.file = "Results.txt";
  const ParsedPiece once = ParseLogPiece(log, growing);
  Check(once.finishedBytes <= log.size());

  const ParsedPiece first = ParseLogPiece(log.substr(0, split), growing);
  Check(first.finishedBytes <= split);
  const std::string rest(log.substr(first.finishedBytes));
  PieceContext next = growing;
  next.firstLine = 1 + first.finishedLines;
  next.skipping = first.skipping;
  const ParsedPiece second = ParseLogPiece(rest, next);

  std::vector<RunReport> pieces = first.reports;
  pieces.insert(pieces.end(), second.reports.begin(), second.reports.end());
  Check(pieces == once.reports);
  std::vector<LogProblem> problems = first.problems;
  problems.insert(problems.end(), second.problems.begin(), second.problems.end());
  Check(SameProblems(problems, once.problems));
  Check(second.hasPending == once.hasPending);
  if (once.hasPending) Check(second.pending == once.pending);
  Check(first.finishedBytes + second.finishedBytes == once.finishedBytes);
  Check(first.finishedLines + second.finishedLines == once.finishedLines);

  for (const RunReport& report : all.reports) {
    Check(report.identity.size() == 32);
    if (report.IsComplete()) {
      Check(report.durationSeconds >= 0);
    } else {
      Check(report.resultPercent == -1 && report.durationSeconds == -1);
    }
    std::vector<StoredRecord> records;
    for (const RunRecord& record : report.records)
      records.push_back({record.number, static_cast<int64_t>(record.question.size()),
                         static_cast<int64_t>(record.answer.size()), record.accuracy,
                         record.skippedByTime, record.seconds});
    std::vector<StoredRecord> back;
    Check(UnpackRecords(PackRecords(records), back));
    Check(back.size() == records.size());
    for (size_t k = 0; k < back.size(); ++k)
      Check(back[k].questionId == records[k].questionId &&
            back[k].accuracy == records[k].accuracy && back[k].seconds == records[k].seconds &&
            back[k].number == records[k].number);
  }
  for (const std::string& name : TestNames(all.reports)) {
    const TestAnalysis analysis = AnalyseTest(all.reports, name);
    QuestionAnalysisCsv(analysis);
  }
  RunsTableCsv(all.reports);
  return 0;
}
