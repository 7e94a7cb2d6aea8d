/*
 * Decides which runs the table shows, in what order, and with what text. VisibleRuns folds the
 * search text once, keeps the indices that pass the filter, and stable-sorts them with Compare.
 * RunCell gives each cell's text for the list and the report, and also serves Compare for the text
 * columns.
 */
#include "results/runs_view.h"

#include <algorithm>

namespace vornet {
namespace {

using results::RunReport;

constexpr int64_t kSecondsPerDay = 86400;

wxString Utf8(const std::string& text) { return wxString::FromUTF8(text); }

int64_t Day(int64_t seconds) {
  // Rounds down for times before 1970: -1 second is day -1, not 0. 86399 seconds is day 0.
  return seconds >= 0 ? seconds / kSecondsPerDay
                      : -((-seconds + kSecondsPerDay - 1) / kSecondsPerDay);
}

// Lower case without the C library's locale, which may know no Cyrillic letters.
wxString Folded(const wxString& text) {
  wxString folded;
  folded.reserve(text.length());
  for (const wxUniChar c : text) {
    const auto code = c.GetValue();
    // А to Я (0x0410–0x042F) map by +0x20 to а to я. Ё lies outside that block and is handled on
    // its own. Other non-ASCII characters are kept as they are.
    if (code >= 0x0410 && code <= 0x042F) {
      folded += wxUniChar(code + 0x20);
    } else if (code == 0x0401) {
      folded += wxUniChar(0x0451);  // Ё
    } else if (code < 0x80) {
      folded += wxUniChar(code >= 'A' && code <= 'Z' ? code + 0x20 : code);
    } else {
      folded += c;
    }
  }
  return folded;
}

// The test must match exactly. Any day bound excludes runs with no start. `search` must already be
// folded, and it matches anywhere in the folded name.
bool Passes(const RunReport& run, const RunsFilter& filter, const wxString& search) {
  if (filter.test && run.testName != *filter.test) return false;
  if (filter.fromDay || filter.toDay) {
    if (!run.startTime) return false;
    const int64_t day = Day(*run.startTime);
    if (filter.fromDay && day < *filter.fromDay) return false;
    if (filter.toDay && day > *filter.toDay) return false;
  }
  return search.empty() || Folded(Utf8(run.candidate)).Find(search) != wxNOT_FOUND;
}

// Compares by the column's value: numbers as numbers, texts by their letters ignoring case;
// an empty value (no start, no result) sorts first.
int Compare(const RunReport& a, const RunReport& b, int column) {
  auto numbers = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
  switch (column) {
    case kBirthYearColumn:
      return numbers(a.birthYear, b.birthYear);
    case kStartColumn:
      // A run with no start becomes INT64_MIN, so it comes first when ascending.
      return numbers(a.startTime.value_or(INT64_MIN), b.startTime.value_or(INT64_MIN));
    case kDurationColumn:
      return numbers(a.durationSeconds, b.durationSeconds);
    case kResultColumn:
      // Incomplete runs count as -1, below a real 0 %.
      return numbers(a.IsComplete() ? a.resultPercent : -1, b.IsComplete() ? b.resultPercent : -1);
    case kTimedOutColumn:
      return numbers(a.timedOut, b.timedOut);
    case kStateColumn:
      return numbers(a.IsComplete(), b.IsComplete());
    default:
      // Every other column compares by its shown text, ignoring case.
      return RunCell(a, column).CmpNoCase(RunCell(b, column));
  }
}

}  // namespace

const std::vector<wxString>& RunsColumnTitles() {
  static const std::vector<wxString> titles = {
      Utf8("Кандидат"),      Utf8("Год рождения"), Utf8("Тест"),
      Utf8("Начало"),        Utf8("Длительность"), Utf8("Результат, %"),
      Utf8("Время истекло"), Utf8("Состояние"),    Utf8("Источник"),
  };
  return titles;
}

// 3725 seconds gives "1:02:05". Hours do not wrap at 24, so 90000 seconds gives "25:00:00".
wxString FormatDuration(int64_t seconds) {
  if (seconds < 0) return wxString();
  return wxString::Format("%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                          static_cast<long long>(seconds / 60 % 60),
                          static_cast<long long>(seconds % 60));
}

wxString RunCell(const RunReport& run, int column) {
  switch (column) {
    case kCandidateColumn:
      return Utf8(run.candidate);
    case kBirthYearColumn:
      return wxString::Format("%d", run.birthYear);
    case kTestColumn:
      return Utf8(run.testName);
    case kStartColumn:
      return Utf8(results::FormatStart(run));
    case kDurationColumn:
      return run.IsComplete() ? FormatDuration(run.durationSeconds) : wxString();
    case kResultColumn:
      return run.IsComplete() ? wxString::Format("%d", run.resultPercent) : wxString();
    case kTimedOutColumn:
      return run.timedOut ? Utf8("да") : wxString();
    case kStateColumn:
      return Utf8(results::RunStateText(run.state));
    case kSourceColumn:
      return Utf8(run.sourceFile);
    default:
      return wxString();
  }
}

std::vector<size_t> VisibleRuns(const std::vector<RunReport>& runs, const RunsFilter& filter,
                                const RunsOrder& order) {
  const wxString search = Folded(filter.search);
  std::vector<size_t> shown;
  for (size_t k = 0; k < runs.size(); ++k) {
    if (Passes(runs[k], filter, search)) shown.push_back(k);
  }
  // Equal runs compare false in both directions, so descending order also keeps ties in their held
  // order.
  std::stable_sort(shown.begin(), shown.end(), [&](size_t a, size_t b) {
    const int sign = Compare(runs[a], runs[b], order.column);
    return order.ascending ? sign < 0 : sign > 0;
  });
  return shown;
}

}  // namespace vornet
