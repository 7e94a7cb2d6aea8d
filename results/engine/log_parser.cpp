#include "results/engine/log_parser.h"

#include <xxhash.h>

#include <cstring>
#include <unordered_map>
#include <utility>

#include "results/engine/cp1251_text.h"

namespace vornet::results {
namespace {

// The log's fixed texts in Windows-1251, as the tester writes them.
constexpr std::string_view kSkipped =
    "\xCF\xF0\xEE\xEF\xF3\xF9\xE5\xED\xEE, \xE2\xF0\xE5\xEC\xFF "
    "\xE8\xF1\xF2\xE5\xEA\xEB\xEE.";  // "Пропущено, время истекло."
constexpr std::string_view kTimeOut =
    "\xD2\xE5\xF1\xF2 \xEE\xEA\xEE\xED\xF7\xE5\xED, \xE2\xF0\xE5"
    "\xEC\xFF \xE8\xF1\xF2\xE5\xEA\xEB\xEE.";  // "Тест окончен, время истекло."
constexpr std::string_view kHours = " \xF7\xE0\xF1\xEE\xE2 ";        // " часов "
constexpr std::string_view kMinutes = " \xEC\xE8\xED\xF3\xF2 ";      // " минут "
constexpr std::string_view kSeconds = " \xF1\xE5\xEA\xF3\xED\xE4.";  // " секунд."
constexpr std::string_view kLasted =
    "\xD2\xE5\xF1\xF2 \xE4\xEB\xE8\xEB\xF1\xFF ";  // "Тест длился "
constexpr std::string_view kShortSeparator = "----";
constexpr size_t kHeaderHyphens = 60;
// A text longer than this many lines is not a report the tester wrote.
constexpr int kMaxTextLines = 4096;

// Problem texts.
constexpr char kForeignText[] = "строка не похожа на отчёт о тестировании, пропущена";
constexpr char kDamagedHeader[] = "повреждён заголовок отчёта, отчёт пропущен";
constexpr char kDamagedRecord[] = "повреждена запись вопроса, отчёт пропущен";
constexpr char kDamagedEnd[] = "повреждён конец отчёта, отчёт пропущен";
constexpr char kCutHeader[] = "заголовок отчёта оборван следующим отчётом, отчёт пропущен";

bool IsHeaderLine(std::string_view text) {
  if (!text.empty() && text.front() == '\n') text.remove_prefix(1);
  return text.size() == kHeaderHyphens && text.find_first_not_of('-') == std::string_view::npos;
}

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t\n") == std::string_view::npos;
}

// A whole decimal number of at most nine digits, with an optional minus.
bool ParseInt(std::string_view text, int& value) {
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  if (text.empty() || text.size() > 9) return false;
  int result = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    result = result * 10 + (c - '0');
  }
  value = negative ? -result : result;
  return true;
}

bool ParseTwoDigits(std::string_view text, int& value) {
  if (text.size() != 2 || text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9')
    return false;
  value = (text[0] - '0') * 10 + (text[1] - '0');
  return true;
}

// "HH часов MM минут SS секунд." at the end of `text`; the span in seconds and where it starts.
bool ParseSpanTail(std::string_view text, int64_t& seconds, size_t& start) {
  // 2 + hours + 2 + minutes + 2 + seconds.
  const size_t length = 6 + kHours.size() + kMinutes.size() + kSeconds.size();
  if (text.size() < length) return false;
  start = text.size() - length;
  std::string_view span = text.substr(start);
  int h = 0, m = 0, s = 0;
  if (!ParseTwoDigits(span.substr(0, 2), h)) return false;
  span.remove_prefix(2);
  if (span.substr(0, kHours.size()) != kHours) return false;
  span.remove_prefix(kHours.size());
  if (!ParseTwoDigits(span.substr(0, 2), m)) return false;
  span.remove_prefix(2);
  if (span.substr(0, kMinutes.size()) != kMinutes) return false;
  span.remove_prefix(kMinutes.size());
  if (!ParseTwoDigits(span.substr(0, 2), s)) return false;
  span.remove_prefix(2);
  if (span != kSeconds) return false;
  seconds = h * 3600 + m * 60 + s;
  return true;
}

// "answer = N%  HH часов MM минут SS секунд." : the answer's text ends at `answerEnd`.
bool ParseAnswerTail(std::string_view text, size_t& answerEnd, int& accuracy, int64_t& seconds) {
  size_t spanStart = 0;
  if (!ParseSpanTail(text, seconds, spanStart)) return false;
  // "%  " before the span, the number before it, " = " before the number.
  if (spanStart < 3 || text.substr(spanStart - 3, 3) != "%  ") return false;
  const size_t numberEnd = spanStart - 3;
  size_t numberStart = numberEnd;
  while (numberStart > 0 && text[numberStart - 1] >= '0' && text[numberStart - 1] <= '9')
    --numberStart;
  if (numberStart > 0 && text[numberStart - 1] == '-') --numberStart;
  if (!ParseInt(text.substr(numberStart, numberEnd - numberStart), accuracy)) return false;
  if (numberStart < 3 || text.substr(numberStart - 3, 3) != " = ") return false;
  answerEnd = numberStart - 3;
  return true;
}

// XXH3-128: an identity only has to tell reports apart, not withstand an attacker, and it costs a
// small part of reading the bytes.
void AssignIdentity(std::string& out, std::string_view bytes) {
  const XXH128_hash_t hash = XXH3_128bits(bytes.data(), bytes.size());
  XXH128_canonical_t canonical;
  XXH128_canonicalFromHash(&canonical, hash);
  static const char kHex[] = "0123456789abcdef";
  out.resize(2 * sizeof canonical.digest);
  for (size_t i = 0; i < sizeof canonical.digest; ++i) {
    out[2 * i] = kHex[canonical.digest[i] >> 4];
    out[2 * i + 1] = kHex[canonical.digest[i] & 15];
  }
}

// Clears a report for the next one to be parsed into it, keeping the room its texts and records
// took: a lab's thousands of reports are parsed into the same one.
void ClearKeepingRoom(RunReport& report) {
  report.candidate.clear();
  report.birthYear = 0;
  report.testName.clear();
  report.description.clear();
  report.startText.clear();
  report.startTime.reset();
  report.timedOut = false;
  report.state = RunState::kIncomplete;
  report.resultPercent = -1;
  report.durationSeconds = -1;
  report.sourceFile.clear();
  report.sourceLine = 0;
  report.identity.clear();
}

struct Line {
  std::string_view text;  // without its CR (and without the LF of a CR LF log)
  size_t begin = 0;
  size_t next = 0;  // the first byte after its CR
};

// Walks the lines of the piece.
class LineCursor {
 public:
  LineCursor(std::string_view bytes, bool endOfData) : bytes_(bytes), endOfData_(endOfData) {}

  // False when no whole line starts at `pos` (the end, or a line whose CR has not come yet).
  bool LineAt(size_t pos, bool crLf, Line& line) const {
    if (pos >= bytes_.size()) return false;
    const void* cr = std::memchr(bytes_.data() + pos, '\r', bytes_.size() - pos);
    size_t end = cr ? static_cast<const char*>(cr) - bytes_.data() : bytes_.size();
    if (!cr && !endOfData_) return false;
    line.begin = pos;
    line.next = cr ? end + 1 : end;
    line.text = bytes_.substr(pos, end - pos);
    if (crLf && !line.text.empty() && line.text.front() == '\n') line.text.remove_prefix(1);
    return true;
  }

  size_t Offset(std::string_view text) const { return text.data() - bytes_.data(); }
  std::string_view Bytes(size_t begin, size_t end) const {
    return bytes_.substr(begin, end - begin);
  }
  size_t Size() const { return bytes_.size(); }

 private:
  std::string_view bytes_;
  bool endOfData_;
};

enum class Outcome { kFinished, kPending, kDamaged };

// How the parse of one report ended; the report itself is in the parser's RunReport.
struct ReportResult {
  Outcome outcome = Outcome::kPending;
  size_t end = 0;  // kFinished: the first byte after the report
  int lines = 0;   // kFinished: lines the report takes
  // kDamaged: the bad line, counted from the report's first line (0), and the problem text; the
  // caller skips from there.
  int badLine = 0;
  size_t badNext = 0;
  const char* what = nullptr;
  bool badIsHeader = false;  // the bad line starts another report
};

// The UTF-8 of the texts met before in the same piece: a lab's thousands of runs repeat a few
// hundred questions, answers and test names, and finding one (a hash and a comparison) costs a
// fraction of converting it. The keys point into the piece.
class TextCache {
 public:
  void Assign(std::string& out, std::string_view cp1251) {
    auto found = texts_.find(cp1251);
    if (found == texts_.end()) {
      if (texts_.size() >= kMostTexts) texts_.clear();
      found = texts_.emplace(cp1251, Cp1251AsUtf8(cp1251)).first;
    }
    out.assign(found->second);
  }

 private:
  static constexpr size_t kMostTexts = 4096;
  struct Hash {
    size_t operator()(std::string_view text) const {
      return static_cast<size_t>(XXH3_64bits(text.data(), text.size()));
    }
  };
  std::unordered_map<std::string_view, std::string, Hash> texts_;
};

class ReportParser {
 public:
  ReportParser(const LineCursor& cursor, size_t start, RunReport& report, TextCache& texts)
      : cursor_(cursor), start_(start), report_(report), texts_(texts) {}

  // Parses into the report given to the constructor, whose old contents are replaced.
  ReportResult Parse() {
    ClearKeepingRoom(report_);
    ReportResult result = ParseReport();
    report_.records.resize(records_);
    return result;
  }

 private:
  ReportResult ParseReport() {
    ReportResult result;
    Line line;
    cursor_.LineAt(start_, false, line);
    // A CR LF log: the LF after the header's CR. Unknown yet when the LF has not come.
    crLf_ = line.next < cursor_.Size() && cursor_.Bytes(line.next, line.next + 1) == "\n";
    pos_ = line.next;
    RunReport& report = report_;

    // "candidate   year"
    if (!Next(line)) return Pending(result);
    if (IsHeaderLine(line.text)) return Damaged(result, line, kCutHeader, true);
    const size_t gap = line.text.rfind("   ");
    if (gap == std::string_view::npos || !ParseInt(line.text.substr(gap + 3), report.birthYear))
      return Damaged(result, line, kDamagedHeader);
    AssignCp1251AsUtf8(report.candidate, line.text.substr(0, gap));

    if (!Next(line)) return Pending(result);
    if (IsHeaderLine(line.text)) return Damaged(result, line, kCutHeader, true);
    texts_.Assign(report.testName, line.text);

    // The description's lines and the start line, up to the short separator.
    const size_t descriptionStart = pos_;
    size_t lastLineStart = 0;
    int count = 0;
    bool previousIsStart = false;
    for (;;) {
      if (!Next(line)) return Pending(result);
      if (IsHeaderLine(line.text)) return Damaged(result, line, kCutHeader, true);
      // A "----" right after the name is a description of that text; one after a start line
      // alone is a header without its description.
      if (line.text == kShortSeparator && (count >= 2 || (count == 1 && previousIsStart))) break;
      if (++count > kMaxTextLines) return Damaged(result, line, kDamagedHeader);
      lastLineStart = cursor_.Offset(line.text);
      int64_t ignored = 0;
      previousIsStart = ParseLongDateTime(line.text, ignored);
    }
    if (count < 2) return Damaged(result, line, kDamagedHeader);
    {
      Line startLine;
      cursor_.LineAt(lastLineStart, crLf_, startLine);
      AssignCp1251AsUtf8(report.startText, startLine.text);
      int64_t seconds = 0;
      if (ParseLongDateTime(startLine.text, seconds)) report.startTime = seconds;
      // The description is every byte before the start line, less its own line end.
      std::string_view description = cursor_.Bytes(descriptionStart, lastLineStart);
      if (crLf_ && !description.empty() && description.front() == '\n')
        description.remove_prefix(1);
      if (crLf_ && description.size() >= 1 && description.back() == '\n')
        description.remove_suffix(1);
      if (!description.empty() && description.back() == '\r') description.remove_suffix(1);
      AssignCp1251AsUtf8(report.description, description);
    }

    // The records, the time-out line and the end block.
    for (;;) {
      if (!Next(line)) return Pending(result);
      if (IsHeaderLine(line.text)) return Abandoned(result, line);
      if (line.text == kShortSeparator) return EndBlock(result, line);
      if (line.text == kTimeOut) {
        if (report.timedOut) return Damaged(result, line, kDamagedRecord);
        report.timedOut = true;
        continue;
      }
      if (report.timedOut) return Damaged(result, line, kDamagedEnd);
      Outcome outcome = Record(result, line);
      if (outcome != Outcome::kFinished) return Result(result, outcome);
    }
  }

 private:
  bool Next(Line& line) {
    if (!cursor_.LineAt(pos_, crLf_, line)) return false;
    pos_ = line.next;
    ++lines_;
    return true;
  }

  // The helpers below hand the result back to be moved into Parse()'s return value, never copied.
  ReportResult&& Result(ReportResult& result, Outcome outcome) {
    result.outcome = outcome;
    return std::move(result);
  }

  ReportResult&& Pending(ReportResult& result) {
    result.outcome = Outcome::kPending;
    AssignIdentity(report_.identity, cursor_.Bytes(start_, cursor_.Size()));
    return std::move(result);
  }

  ReportResult&& Damaged(ReportResult& result, const Line& line, const char* what,
                         bool isHeader = false) {
    result.outcome = Outcome::kDamaged;
    result.badLine = lines_;
    result.badNext = line.next;
    result.what = what;
    result.badIsHeader = isHeader;
    if (isHeader) result.badNext = line.begin;
    return std::move(result);
  }

  ReportResult&& Abandoned(ReportResult& result, const Line& header) {
    result.outcome = Outcome::kFinished;
    report_.state = RunState::kIncomplete;
    result.end = header.begin;
    result.lines = lines_;  // the header line itself belongs to the next report
    AssignIdentity(report_.identity, cursor_.Bytes(start_, header.begin));
    return std::move(result);
  }

  ReportResult&& EndBlock(ReportResult& result, Line line) {
    RunReport& report = report_;
    if (!Next(line)) return Pending(result);
    if (line.text.empty() || line.text.back() != '%' ||
        !ParseInt(line.text.substr(0, line.text.size() - 1), report.resultPercent)) {
      report.resultPercent = -1;
      return Damaged(result, line, kDamagedEnd);
    }
    if (!Next(line)) return Pending(result);
    int64_t seconds = 0;
    size_t spanStart = 0;
    if (line.text.substr(0, kLasted.size()) != kLasted ||
        !ParseSpanTail(line.text, seconds, spanStart) || spanStart != kLasted.size()) {
      report.resultPercent = -1;
      return Damaged(result, line, kDamagedEnd);
    }
    report.durationSeconds = seconds;
    report.state = RunState::kComplete;
    result.outcome = Outcome::kFinished;
    result.end = line.next;
    result.lines = lines_ + 1;
    AssignIdentity(report.identity, cursor_.Bytes(start_, line.next));
    return std::move(result);
  }

  // "n : question" (continued by lines that begin with the LF of a CR LF pair), then the answer's
  // lines up to the one ending in " = N%  HH часов MM минут SS секунд.".
  Outcome Record(ReportResult& result, const Line& first) {
    // The next record's place, reused from an earlier report when there is one; counted only
    // once the record is whole.
    if (records_ == report_.records.size()) report_.records.emplace_back();
    RunRecord& record = report_.records[records_];
    record.number = 0;
    record.question.clear();
    record.answer.clear();
    record.accuracy = 0;
    record.skippedByTime = false;
    record.seconds = 0;
    const size_t colon = first.text.find(" : ");
    if (colon == std::string_view::npos || !ParseInt(first.text.substr(0, colon), record.number) ||
        first.text.front() == '-') {
      Damaged(result, first, kDamagedRecord);
      return Outcome::kDamaged;
    }
    const size_t questionStart = cursor_.Offset(first.text) + colon + 3;
    size_t questionEnd = cursor_.Offset(first.text) + first.text.size();
    const int recordLine = lines_;
    Line line;
    bool answerStarted = false;
    size_t answerStart = 0;
    for (int count = 0;; ++count) {
      if (!Next(line)) return Outcome::kPending;
      if (count > kMaxTextLines || IsHeaderLine(line.text) || line.text == kShortSeparator ||
          line.text == kTimeOut) {
        Damaged(result, line, kDamagedRecord, IsHeaderLine(line.text));
        return Outcome::kDamaged;
      }
      const bool continuation = !crLf_ && !line.text.empty() && line.text.front() == '\n';
      if (!answerStarted && continuation) {
        // Still the question: unless this line is the answer's last line.
        size_t answerEnd = 0;
        int accuracy = 0;
        int64_t seconds = 0;
        if (!ParseAnswerTail(line.text, answerEnd, accuracy, seconds)) {
          questionEnd = cursor_.Offset(line.text) + line.text.size();
          continue;
        }
      }
      if (answerStarted && !crLf_ && !continuation) {
        // In a CR log an answer's later lines begin with the LF of a CR LF pair. The record
        // is named by its first line.
        Damaged(result, line, kDamagedRecord);
        result.badLine = recordLine;
        return Outcome::kDamaged;
      }
      if (!answerStarted) {
        answerStarted = true;
        answerStart = cursor_.Offset(line.text);
      }
      size_t answerEnd = 0;
      if (ParseAnswerTail(line.text, answerEnd, record.accuracy, record.seconds)) {
        const size_t textEnd = cursor_.Offset(line.text) + answerEnd;
        std::string_view answer = cursor_.Bytes(answerStart, textEnd);
        texts_.Assign(record.question, cursor_.Bytes(questionStart, questionEnd));
        if (answer == kSkipped && record.accuracy == 0) {
          record.skippedByTime = true;
        } else {
          texts_.Assign(record.answer, answer);
        }
        ++records_;
        return Outcome::kFinished;
      }
    }
  }

  const LineCursor& cursor_;
  size_t start_;
  RunReport& report_;
  TextCache& texts_;
  size_t records_ = 0;  // whole records in report_
  size_t pos_ = 0;
  int lines_ = 0;  // lines read after the header line
  bool crLf_ = false;
};

}  // namespace

ParsedPiece ParseLogPiece(std::string_view bytes, const PieceContext& context) {
  ParsedPiece piece;
  std::vector<RunReport> reports;
  piece = ParseLogPiece(bytes, context,
                        [&](RunReport&& report) { reports.push_back(std::move(report)); });
  piece.reports = std::move(reports);
  return piece;
}

ParsedPiece ParseLogPiece(std::string_view bytes, const PieceContext& context,
                          const std::function<void(RunReport&& report)>& onReport) {
  ParsedPiece piece;
  LineCursor cursor(bytes, context.endOfData);
  bool skipping = context.skipping;
  size_t pos = 0;
  int line = 0;  // lines before `pos`, counted from the piece's first
  Line current;
  RunReport report;  // every report of the piece is parsed into this one
  TextCache texts;
  while (cursor.LineAt(pos, false, current)) {
    if (!IsHeaderLine(current.text)) {
      if (!IsBlank(current.text) && !skipping) {
        piece.problems.push_back({context.file, context.firstLine + line, kForeignText});
        skipping = true;
      }
      pos = current.next;
      ++line;
      piece.finishedBytes = pos;
      piece.finishedLines = line;
      continue;
    }
    skipping = false;
    ReportParser parser(cursor, pos, report, texts);
    const ReportResult result = parser.Parse();
    if (result.outcome == Outcome::kPending) {
      piece.hasPending = true;
      piece.pending = std::move(report);
      piece.pending.state = RunState::kIncomplete;
      piece.pending.resultPercent = -1;
      piece.pending.durationSeconds = -1;
      piece.pending.sourceFile = context.file;
      piece.pending.sourceLine = context.firstLine + line;
      break;
    }
    if (result.outcome == Outcome::kFinished) {
      report.sourceFile.assign(context.file);
      report.sourceLine = context.firstLine + line;
      onReport(std::move(report));
      pos = result.end;
      line += result.lines;
    } else {
      piece.problems.push_back(
          {context.file, context.firstLine + line + result.badLine, result.what});
      pos = result.badNext;
      line += result.badIsHeader ? result.badLine : result.badLine + 1;
      skipping = !result.badIsHeader;
    }
    piece.finishedBytes = pos;
    piece.finishedLines = line;
  }
  piece.skipping = skipping;
  return piece;
}

bool ParseLongDateTime(std::string_view text, int64_t& seconds) {
  static constexpr std::string_view kWeekdays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                    "Thursday", "Friday", "Saturday"};
  static constexpr std::string_view kMonths[12] = {"January",   "February", "March",    "April",
                                                   "May",       "June",     "July",     "August",
                                                   "September", "October",  "November", "December"};
  const size_t comma = text.find(", ");
  if (comma == std::string_view::npos) return false;
  bool weekday = false;
  for (std::string_view name : kWeekdays) weekday = weekday || text.substr(0, comma) == name;
  if (!weekday) return false;
  text.remove_prefix(comma + 2);
  const size_t blank = text.find(' ');
  if (blank == std::string_view::npos) return false;
  int month = 0;
  for (int k = 0; k < 12; ++k)
    if (text.substr(0, blank) == kMonths[k]) month = k + 1;
  if (month == 0) return false;
  text.remove_prefix(blank + 1);
  // "DD, YYYY HH:MM:SS"
  if (text.size() != 17 || text.substr(2, 2) != ", " || text[8] != ' ' || text[11] != ':' ||
      text[14] != ':')
    return false;
  int day = 0, yearHigh = 0, yearLow = 0, hour = 0, minute = 0, second = 0;
  if (!ParseTwoDigits(text.substr(0, 2), day) || !ParseTwoDigits(text.substr(4, 2), yearHigh) ||
      !ParseTwoDigits(text.substr(6, 2), yearLow) || !ParseTwoDigits(text.substr(9, 2), hour) ||
      !ParseTwoDigits(text.substr(12, 2), minute) || !ParseTwoDigits(text.substr(15, 2), second))
    return false;
  if (day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) return false;
  // Days since 1970 from a civil date (Howard Hinnant's algorithm).
  const int64_t year = yearHigh * 100 + yearLow - (month <= 2 ? 1 : 0);
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  const int64_t days = era * 146097 + dayOfEra - 719468;
  seconds = days * 86400 + hour * 3600 + minute * 60 + second;
  return true;
}

}  // namespace vornet::results
