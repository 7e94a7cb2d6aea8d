// The log parser on logs written by the tester's own writer: every field of a report, the
// abandoned, timed-out and skipped cases, damaged and foreign lines, and CR LF copies.

#include "results/engine/log_parser.h"

#include <gtest/gtest.h>

#include "tests/results_engine/log_fixtures.h"
#include "tests/support/test_files.h"

namespace vornet::testing {
namespace {

using results::ParsedPiece;
using results::PieceContext;
using results::RunReport;
using results::RunState;

// The file name shows up as each report's sourceFile and at the head of problem messages.
ParsedPiece ParseAll(const std::string& bytes, const std::string& file = "Results.txt") {
  PieceContext context;
  context.file = file;
  context.endOfData = true;
  return results::ParseLogPiece(bytes, context);
}

class LogParserTest : public ::testing::Test {
 protected:
  // Each test gets a fresh lab in its own temporary folder, so appended logs never carry runs from
  // another test.
  void SetUp() override { WriteLab(lab_.Path()); }
  std::string Log(const std::string& pc) {
    return ReadFileBytes(lab_.Path() + "/" + pc + "/Results.txt");
  }
  TempDir lab_;
};

TEST_F(LogParserTest, ReadsEveryFieldOfACompleteReport) {
  const ParsedPiece piece = ParseAll(Log("pc1"));
  ASSERT_EQ(piece.reports.size(), 4u);
  EXPECT_TRUE(piece.problems.empty());
  const RunReport& a = piece.reports[0];
  EXPECT_EQ(a.candidate, "Иванов Петр Сергеевич");
  EXPECT_EQ(a.birthYear, 2008);
  EXPECT_EQ(a.testName, "Физика");
  EXPECT_EQ(a.description, "Контрольная работа\r\nвариант 1");
  EXPECT_EQ(a.startText, "Tuesday, December 01, 2026 09:00:00");
  ASSERT_TRUE(a.startTime.has_value());
  EXPECT_EQ(*a.startTime, 1796115600);  // 2026-12-01 09:00:00 on the same wall clock
  EXPECT_EQ(results::FormatStart(a), "01.12.2026 09:00:00");
  ASSERT_EQ(a.records.size(), 3u);
  EXPECT_EQ(a.records[1].number, 2);
  EXPECT_EQ(a.records[1].question, "Столица Франции?");
  EXPECT_EQ(a.records[1].answer, "Париж");
  EXPECT_EQ(a.records[1].accuracy, 100);
  EXPECT_EQ(a.records[1].seconds, 20);
  EXPECT_FALSE(a.records[1].skippedByTime);
  EXPECT_EQ(a.state, RunState::kComplete);
  EXPECT_EQ(a.resultPercent, 100);
  EXPECT_EQ(a.durationSeconds, 67);
  EXPECT_FALSE(a.timedOut);
  EXPECT_EQ(a.sourceFile, "Results.txt");
  EXPECT_EQ(a.sourceLine, 1);
  // The identity is a 32-character string; the copy test shows it does not depend on the file
  // name.
  EXPECT_EQ(a.identity.size(), 32u);
  // B scores 100 + 0 + 100 over three questions, and 200 / 3 is truncated to 66.
  EXPECT_EQ(piece.reports[1].resultPercent, 66);
  // A takes 16 lines: 60 hyphens, candidate, name, two description lines, start, "----"; three
  // records of two lines; "----", "100%" and the duration.
  EXPECT_EQ(piece.reports[1].sourceLine, 17);
  // All four pc1 reports end with an end block, so every byte counts as finished and nothing is
  // pending.
  EXPECT_EQ(piece.finishedBytes, Log("pc1").size());
  EXPECT_FALSE(piece.hasPending);
}

TEST_F(LogParserTest, AnAbandonedReportEndsAtTheNextHeader) {
  const ParsedPiece piece = ParseAll(Log("pc1"));
  ASSERT_EQ(piece.reports.size(), 4u);
  const RunReport& c = piece.reports[2];
  EXPECT_EQ(c.candidate, "Сидоров Олег Павлович");
  EXPECT_EQ(c.state, RunState::kIncomplete);
  EXPECT_EQ(c.resultPercent, -1);
  EXPECT_EQ(c.durationSeconds, -1);
  ASSERT_EQ(c.records.size(), 1u);
  EXPECT_EQ(c.records[0].answer, "5");
  const RunReport& h = piece.reports[3];
  EXPECT_EQ(h.testName, "Химия");
  EXPECT_EQ(h.description, "");
  EXPECT_EQ(h.state, RunState::kComplete);
  // C has its seven header lines and one two-line record but no end block, so H's header follows
  // nine lines later.
  EXPECT_EQ(h.sourceLine, c.sourceLine + 9);
}

TEST_F(LogParserTest, SkippedQuestionTimeOutAndAReportStillBeingWritten) {
  const ParsedPiece piece = ParseAll(Log("pc2"));
  // F has no end block and is last, so it stays out of reports and is returned as pending instead.
  ASSERT_EQ(piece.reports.size(), 3u);
  const RunReport& d = piece.reports[0];
  EXPECT_TRUE(d.records[1].skippedByTime);
  EXPECT_EQ(d.records[1].answer, "");
  EXPECT_EQ(d.records[1].accuracy, 0);
  EXPECT_EQ(d.records[1].seconds, 60);
  EXPECT_EQ(d.resultPercent, 0);
  const RunReport& e = piece.reports[1];
  EXPECT_TRUE(e.timedOut);
  EXPECT_EQ(e.records.size(), 2u);
  EXPECT_EQ(e.state, RunState::kComplete);
  EXPECT_EQ(e.resultPercent, 66);
  ASSERT_TRUE(piece.hasPending);
  EXPECT_EQ(piece.pending.candidate, "Зайцев Илья Романович");
  EXPECT_EQ(piece.pending.state, RunState::kIncomplete);
  EXPECT_EQ(piece.pending.records.size(), 1u);
  // The finished part ends where F's header begins.
  const std::string log = Log("pc2");
  // rfind lands on F's 60-hyphen header because no description in pc2 holds such a line.
  EXPECT_EQ(piece.finishedBytes, log.rfind(std::string(60, '-')));
}

TEST_F(LogParserTest, TheSameReportHasTheSameIdentityInACopy) {
  const ParsedPiece one = ParseAll(Log("pc1"), "pc1/Results.txt");
  const ParsedPiece copy = ParseAll(Log("pc3"), "pc3/Results.txt");
  ASSERT_EQ(one.reports.size(), copy.reports.size());
  for (size_t k = 0; k < one.reports.size(); ++k)
    EXPECT_EQ(one.reports[k].identity, copy.reports[k].identity);
  // Distinct reports in one file must still get distinct identities.
  EXPECT_NE(one.reports[0].identity, one.reports[1].identity);
}

TEST_F(LogParserTest, DamagedAndForeignLinesAreNamedAndGoodReportsTaken) {
  std::string log = Log("pc1");
  // A foreign line before everything, and B's second record broken.
  const std::string broken = Ansi("2 : Столица Франции?\r");
  // The search starts at B's candidate name so that A's identical second record is passed over;
  // the garbage line then stands where the answer line belongs.
  const size_t second = log.find(broken, log.find(Ansi("Петров")));
  ASSERT_NE(second, std::string::npos);
  log.insert(second + broken.size(), "garbage\r");
  log = "not a report\rstill not\r" + log;
  const ParsedPiece piece = ParseAll(log, "lab/pc1/Results.txt");
  ASSERT_EQ(piece.reports.size(), 3u);  // A, C and H; B dropped
  EXPECT_EQ(piece.reports[0].candidate, "Иванов Петр Сергеевич");
  EXPECT_EQ(piece.reports[0].sourceLine, 3);
  EXPECT_EQ(piece.reports[1].candidate, "Сидоров Олег Павлович");
  ASSERT_EQ(piece.problems.size(), 2u);
  EXPECT_EQ(piece.problems[0].Message(),
            "lab/pc1/Results.txt, строка 1: строка не похожа на отчёт о тестировании, пропущена");
  // B begins on line 19 (two foreign lines before A's 16); its "2 : " record is line 19 + 7 + 2.
  EXPECT_EQ(piece.problems[1].line, 28);
  EXPECT_EQ(piece.problems[1].what, "повреждена запись вопроса, отчёт пропущен");
}

TEST_F(LogParserTest, ACopyWithCrLfLineEndsReadsTheSame) {
  const std::string log = Log("pc1");
  std::string converted;
  for (size_t k = 0; k < log.size(); ++k) {
    converted += log[k];
    // Line ends only: the description's own CR LF pair stays as it is.
    if (log[k] == '\r' && (k + 1 == log.size() || log[k + 1] != '\n')) converted += '\n';
  }
  const ParsedPiece plain = ParseAll(log);
  const ParsedPiece crLf = ParseAll(converted);
  ASSERT_EQ(crLf.reports.size(), plain.reports.size());
  EXPECT_TRUE(crLf.problems.empty());
  for (size_t k = 0; k < plain.reports.size(); ++k) {
    RunReport expected = plain.reports[k];
    RunReport got = crLf.reports[k];
    // Identities are blanked before comparing, so only the parsed fields must agree between the
    // two line-end forms.
    expected.identity = got.identity = "";
    EXPECT_EQ(got, expected) << k;
  }
}

// Handed on one by one, each report is parsed into the one before: a callee that copies them
// gets what the collecting parse gives, longer and shorter reports in turn, with a damaged one
// and one still being written.
TEST_F(LogParserTest, ReportsHandedOnOneByOneEqualTheCollectedOnes) {
  // Each log is the lab log, a foreign line, all of pc1, and its own first 200 bytes; that cut
  // reaches past the 61-byte hyphen line, so a partial header is left pending.
  for (const std::string pc : {"pc1", "pc2"}) {
    const std::string log = Log(pc) + "garbage\r" + Log("pc1") + Log(pc).substr(0, 200);
    PieceContext context;
    context.file = "Results.txt";
    const ParsedPiece collected = results::ParseLogPiece(log, context);
    std::vector<RunReport> handed;
    const ParsedPiece streamed =
        results::ParseLogPiece(log, context, [&](RunReport&& report) { handed.push_back(report); });
    EXPECT_EQ(handed, collected.reports) << pc;
    // With a callback, finished reports go to it alone and reports stays empty; problems,
    // finishedBytes and pending must still match.
    EXPECT_TRUE(streamed.reports.empty());
    EXPECT_EQ(streamed.problems.size(), collected.problems.size());
    EXPECT_EQ(streamed.finishedBytes, collected.finishedBytes);
    ASSERT_TRUE(streamed.hasPending);
    EXPECT_EQ(streamed.pending, collected.pending);
  }
}

TEST(LongDateTime, ParsesTheTestersFormAndRefusesOthers) {
  struct Case {
    const char* text;
    bool ok;
    int64_t seconds;
  };
  // Only the English long form with a zero-padded day and a valid hour is accepted. A foreign
  // month name, an unpadded day, the dotted form and hour 24 are refused.
  const Case cases[] = {
      {"Monday, May 05, 2003 09:05:07", true, 1052125507},
      {"Thursday, January 01, 1970 00:00:00", true, 0},
      {"Sunday, February 29, 2004 23:59:59", true, 1078099199},
      {"Monday, Mai 05, 2003 09:05:07", false, 0},
      {"Monday, May 5, 2003 09:05:07", false, 0},
      {"05.05.2003 09:05:07", false, 0},
      {"Monday, May 05, 2003 24:05:07", false, 0},
  };
  for (const Case& c : cases) {
    int64_t seconds = -1;
    EXPECT_EQ(results::ParseLongDateTime(c.text, seconds), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(seconds, c.seconds) << c.text;
    }
  }
}

}  // namespace
}  // namespace vornet::testing

namespace vornet::testing {
namespace {

// Headers the tester may write that look like something else, and headers it never writes.
TEST(LogParserHeaders, UnusualDescriptionsAndDamagedHeaders) {
  struct Case {
    std::string description;  // UTF-8, written by the tester's writer
    std::string expected;
  };
  // Descriptions the writer may produce that resemble parts of the layout: a lone "----" like the
  // header's closing line, an empty one, and one with a "----" line inside.
  const Case cases[] = {{"----", "----"}, {"", ""}, {"a\r\n----\r\nb", "a\r\n----\r\nb"}};
  for (const Case& c : cases) {
    TempDir dir;
    FixtureRun run;
    run.candidate = "Иванов Петр";
    run.test = "Тест";
    run.description = c.description;
    run.start = FixtureStart(0);
    run.records = {{"Q", "A", 100, 1}};
    AppendRuns(dir.Path(), {run});
    PieceContext context;
    const results::ParsedPiece piece =
        results::ParseLogPiece(ReadFileBytes(dir.File("Results.txt")), context);
    ASSERT_EQ(piece.reports.size(), 1u) << c.description;
    EXPECT_EQ(piece.reports[0].description, c.expected);
    EXPECT_TRUE(piece.reports[0].IsComplete());
  }
  const std::string dashes(60, '-');
  // One record and an end block, shared by both damaged headers and the good report after each.
  const std::string end = "1 : Q\rA = 100%  " + Ansi("00 часов 00 минут 01 секунд.") +
                          "\r----\r100%\r" + Ansi("Тест длился 00 часов 00 минут 01 секунд.") +
                          "\r";
  struct Damaged {
    std::string header;
    int line;
  };
  const Damaged damaged[] = {
      {dashes + "\rno year\rT\rD\rMonday, May 05, 2003 09:05:07\r----\r", 2},
      {dashes + "\rI   1990\rT\rMonday, May 05, 2003 09:05:07\r----\r", 5},
  };
  for (const Damaged& d : damaged) {
    PieceContext context;
    context.file = "R";
    const results::ParsedPiece piece =
        results::ParseLogPiece(d.header + end + d.header.substr(0, 61) +
                                   "I   1990\rT\rD\rMonday, May 05, 2003 09:05:07\r----\r" + end,
                               context);
    ASSERT_EQ(piece.reports.size(), 1u) << d.header;
    ASSERT_EQ(piece.problems.size(), 1u) << d.header;
    EXPECT_EQ(piece.problems[0].line, d.line) << d.header;
    EXPECT_EQ(piece.reports[0].description, "D");
  }
}

}  // namespace
}  // namespace vornet::testing
