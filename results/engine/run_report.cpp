/*
 * Turns report values into what the user sees and compares: the state's text, the total credit
 * from record accuracies, field-by-field equality of records and reports, and the start as a
 * day-first date and clock. FormatStart falls back to the start line as written when no start time
 * was parsed.
 */
#include "results/engine/run_report.h"

#include <cstdio>

namespace vornet::results {

const char* RunStateText(RunState state) {
  return state == RunState::kComplete ? "завершён" : "не завершён";
}

bool RunRecord::operator==(const RunRecord& other) const {
  return number == other.number && question == other.question && answer == other.answer &&
         accuracy == other.accuracy && skippedByTime == other.skippedByTime &&
         seconds == other.seconds;
}

// Accuracies are whole percents, summed as integers and divided once, so records of 100, 50 and 0
// give 150 and a credit of 1.5; skipped records add their 0.
double RunReport::TotalCredit() const {
  int sum = 0;
  for (const RunRecord& record : records) sum += record.accuracy;
  return sum / 100.0;
}

// Source file, source line and identity take part too, so the same run read from two different
// logs compares unequal.
bool RunReport::operator==(const RunReport& other) const {
  return candidate == other.candidate && birthYear == other.birthYear &&
         testName == other.testName && description == other.description &&
         startText == other.startText && startTime == other.startTime && records == other.records &&
         timedOut == other.timedOut && state == other.state &&
         resultPercent == other.resultPercent && durationSeconds == other.durationSeconds &&
         sourceFile == other.sourceFile && sourceLine == other.sourceLine &&
         identity == other.identity;
}

std::string FormatStart(const RunReport& run) {
  if (!run.startTime) return run.startText;
  // Days since 1970 to a civil date (Howard Hinnant's algorithm).
  const int64_t seconds = *run.startTime;
  // Floor division, so times before 1970 land on the previous day: -1 second gives days -1 and
  // secondOfDay 86399, which prints as 31.12.1969 23:59:59.
  int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
  const int64_t secondOfDay = seconds - days * 86400;
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t dayOfEra = days - era * 146097;
  const int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t mp = (5 * dayOfYear + 2) / 153;
  const int64_t day = dayOfYear - (153 * mp + 2) / 5 + 1;
  const int64_t month = mp < 10 ? mp + 3 : mp - 9;
  const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  char text[64];
  std::snprintf(text, sizeof text, "%02d.%02d.%04lld %02d:%02d:%02d", static_cast<int>(day),
                static_cast<int>(month), static_cast<long long>(year),
                static_cast<int>(secondOfDay / 3600), static_cast<int>(secondOfDay / 60 % 60),
                static_cast<int>(secondOfDay % 60));
  return text;
}

}  // namespace vornet::results
