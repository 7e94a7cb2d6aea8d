#pragma once
// The parser of the results log's bytes, without any file: the tester writes Windows-1251 text in
// which every line ends with a single CR (0x0D); a text that holds CR LF pairs (a description on
// several lines) keeps them, so a line end is a CR and an LF after it belongs to the next line's
// text. A log whose lines all end in CR LF (a copy converted by an editor) is read as well.
//
// A report: 60 hyphens / "candidate   year" / test name / description (one or more lines) /
// start "%#c" / "----" / records "n : question" + "answer = N%  HH часов MM минут SS секунд."
// (a skipped one "Пропущено, время истекло. = 0%  ...") / optionally "Тест окончен, время
// истекло." / end block "----", "N%", "Тест длился HH часов MM минут SS секунд.".
//
// The parser is fed a piece of a log that starts at a line start; it returns the finished
// reports and where the finished part ends, so that a caller reading a growing file can keep the
// rest (a report still being written) and parse it again when more bytes arrive.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "results/engine/log_problem.h"
#include "results/engine/run_report.h"

namespace vornet::results {

struct ParsedPiece {
  // Reports whose end is known: complete ones, and abandoned ones followed by another report
  // (state kIncomplete). In the order of the log.
  std::vector<RunReport> reports;
  // Bad lines found in the finished part: the damaged report is dropped, the others are taken.
  std::vector<LogProblem> problems;
  // Bytes of the piece that are finished: everything before this offset never needs parsing
  // again. The rest is a report still being written, or a line without its CR yet.
  size_t finishedBytes = 0;
  // Lines (CRs) within the finished bytes, to continue the line count.
  int finishedLines = 0;
  // The report being written at the end of the piece, parsed as far as it goes (kIncomplete);
  // hasPending is false when the unfinished rest holds no report header.
  bool hasPending = false;
  RunReport pending;
  // True when the finished part ends inside bad lines being skipped: the caller passes it back
  // as `skipping` so that the rest of a damaged report is not reported again.
  bool skipping = false;
};

struct PieceContext {
  std::string file;       // for problems and RunReport::sourceFile
  int firstLine = 1;      // the line number of the piece's first line
  bool skipping = false;  // continue skipping bad lines up to the next report header
  // True when nothing more will come (the whole file was read): a trailing line without a CR is
  // then parsed as a whole line.
  bool endOfData = false;
};

ParsedPiece ParseLogPiece(std::string_view bytes, const PieceContext& context);

// The same, handing each finished report to `onReport` as soon as it is parsed instead of
// collecting them in ParsedPiece::reports (left empty). The reports are parsed into one object
// reused for the next, so a callee that keeps a report moves it out; texts and records it leaves
// keep their room for the next report, which spares most allocations on a large log.
ParsedPiece ParseLogPiece(std::string_view bytes, const PieceContext& context,
                          const std::function<void(RunReport&& report)>& onReport);

// Parses the long date form "Monday, May 05, 2003 09:05:07" into seconds since 1970 of the
// same wall clock; false when the text is not in that form.
bool ParseLongDateTime(std::string_view text, int64_t& seconds);

}  // namespace vornet::results
