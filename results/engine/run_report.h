#pragma once
// One test run as read from a results log "Results.txt": the report header, the question
// records, the time-out line and the end block, with where it came from and its content identity.
// Every text is UTF-8 (the log's Windows-1251 bytes converted); numbers are as the log wrote them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vornet::results {

// "завершён" when the end block was read; "не завершён" for a report that is still being
// written or was abandoned (no end block). An incomplete run has no result and is left out of
// every statistic.
enum class RunState { kComplete, kIncomplete };

// The state's text as the user sees it: "завершён" or "не завершён".
const char* RunStateText(RunState state);

// One question record: "n : question" and "answer = accuracy%  HH часов MM минут SS секунд.".
struct RunRecord {
  int number = 0;              // n as written (1 for the first question asked)
  std::string question;        // the question's text (may hold CR LF pairs)
  std::string answer;          // the chosen answer's text; empty when skipped by time
  int accuracy = 0;            // the chosen answer's accuracy, 0..100 (0 when skipped)
  bool skippedByTime = false;  // "Пропущено, время истекло." stood for the answer
  int64_t seconds = 0;         // time spent on the question (whole hours modulo 24, as written)

  bool operator==(const RunRecord& other) const;
};

struct RunReport {
  std::string candidate;  // surname, first name and patronymic
  int birthYear = 0;
  std::string testName;
  std::string description;  // may hold CR LF pairs (a description on several lines)
  std::string startText;    // the start line as written: "Monday, May 05, 2003 09:05:07"
  // The start as seconds since 1970-01-01 00:00:00 of the same wall clock (the log's local
  // time read as if it were UTC); empty when the start line is not in the long date form.
  std::optional<int64_t> startTime;
  std::vector<RunRecord> records;
  bool timedOut = false;  // "Тест окончен, время истекло." was written
  RunState state = RunState::kIncomplete;
  int resultPercent = -1;        // the end block's whole percent; -1 when incomplete
  int64_t durationSeconds = -1;  // "Тест длился ..."; -1 when incomplete
  std::string sourceFile;        // the log the report was read from (the first one, in an archive)
  int sourceLine = 0;            // the line of its 60-hyphen header in that log (1-based)
  // Content identity: XXH3-128 (32 lowercase hex digits) of the report's bytes from its
  // 60-hyphen line through its end block (or up to the next report for an abandoned one). The
  // same report read again, from the same log or a copy of it, has the same identity.
  std::string identity;

  bool IsComplete() const { return state == RunState::kComplete; }
  // The total credit T: the sum of accuracy / 100 over the records (skipped ones count 0).
  double TotalCredit() const;
  bool operator==(const RunReport& other) const;  // every field
};

// "05.05.2003 09:05:07" from startTime, or startText when the start was not understood.
std::string FormatStart(const RunReport& run);

}  // namespace vornet::results
