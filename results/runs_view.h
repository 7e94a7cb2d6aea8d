#pragma once
// What the runs table shows: its columns' texts for a run, and which runs it shows in which order
// for a filter (test, days of the start, part of the candidate's name) and a sort column.

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "results/engine/run_report.h"

namespace vornet {

enum RunsColumn {
  kCandidateColumn,
  kBirthYearColumn,
  kTestColumn,
  kStartColumn,
  kDurationColumn,
  kResultColumn,
  kTimedOutColumn,
  kStateColumn,
  kSourceColumn,
  kRunsColumnCount
};

// The headers, in column order.
const std::vector<wxString>& RunsColumnTitles();

// A cell's text: the start as "05.05.2003 09:05:07", the duration as "0:05:12", the result
// empty for a run that is not complete, "да" or empty for a time-out.
wxString RunCell(const results::RunReport& run, int column);

// "0:05:12" for 312 seconds; empty for a negative span.
wxString FormatDuration(int64_t seconds);

struct RunsFilter {
  std::optional<std::string> test;  // UTF-8, exactly the test's name
  // Whole days since 1970-01-01 of the start's wall clock, both ends included. A run whose
  // start was not understood is left out when either end is given.
  std::optional<int64_t> fromDay;
  std::optional<int64_t> toDay;
  wxString search;  // part of the candidate's name, any letter case; empty for all
};

struct RunsOrder {
  int column = kStartColumn;
  bool ascending = true;
};

// Indices of the runs that pass `filter`, in `order` (ties keep the runs' own order).
std::vector<size_t> VisibleRuns(const std::vector<results::RunReport>& runs,
                                const RunsFilter& filter, const RunsOrder& order);

}  // namespace vornet
