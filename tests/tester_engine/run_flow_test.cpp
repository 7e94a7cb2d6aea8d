// A run from the first question to the result: time limits, staged media, sounds and the
// requests made of the window.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/locked_file.h"
#include "tests/tester_engine/run_fixture.h"

namespace vornet::testing {
namespace {

class RunFlowTest : public RunFixture {
 protected:
  // Only the first four settings are given: test limit on, question limit on, test minutes and
  // question minutes. The first question has two variants worth 100 and 0.
  std::string TwoQuestions(std::initializer_list<int16_t> settings) {
    QbBuilder qb;
    qb.Header("T", "", "", settings)
        .I16(2)
        .PlainQuestion("Q1", {{"A", 100}, {"B", 0}})
        .PlainQuestion("Q2", {{"C", 100}});
    return qb.Bytes();
  }
  // The search resumes one byte past each match, so overlapping occurrences are counted too.
  size_t Count(const std::string& text) const {
    size_t count = 0;
    const std::string log = Log();
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
    return count;
  }
  const int64_t t0_ = 1052114707;
};

// With the question limit of 1 minute, nothing is recorded at 59 seconds (" : " appears only in
// record lines). At 60 seconds the question is skipped with a 0% record and the second question's
// steady start becomes t0+60. There is one redraw per tick and one relayout per question shown.
TEST_F(RunFlowTest, QuestionLimitSkipsAtExactlySixtySeconds) {
  services_.clock = t0_;
  ASSERT_EQ(Open(TwoQuestions({0, 1, 0, 1})), FileResult::kOk);
  Start();
  EXPECT_EQ(services_.timerStarts, 1);
  EXPECT_EQ(services_.relayouts, 1);
  TickUntil(t0_ + 59);
  EXPECT_EQ(run_.items[0].text, "Q1");
  EXPECT_EQ(run_.questionElapsed, 59);
  EXPECT_EQ(Count(" : "), 0u);
  TickUntil(t0_ + 60);
  EXPECT_EQ(run_.askedCount, 1);
  EXPECT_EQ(run_.items[0].text, "Q2");
  EXPECT_EQ(run_.questionSteadyStart, t0_ + 60 - FakeRunServices::kSteadyOrigin);
  EXPECT_EQ(run_.scoreTotal, 0);
  EXPECT_EQ(Count(Ansi("1 : Q1\rПропущено, время истекло. = 0%  00 часов 01 минут 00 секунд.\r")),
            1u);
  EXPECT_EQ(services_.redraws, 60);
  EXPECT_EQ(services_.relayouts, 2);
  EXPECT_TRUE(services_.timerRunning);
}

// When both limits run out on the same tick, the test's time-out wins. No skip record is written,
// the timer stops and the score is 0%.
TEST_F(RunFlowTest, BothLimitsAtOneTickEndTheTestWithoutARecord) {
  services_.clock = t0_;
  ASSERT_EQ(Open(TwoQuestions({1, 1, 1, 1})), FileResult::kOk);
  Start();
  TickUntil(t0_ + 60);
  EXPECT_FALSE(run_.running);
  EXPECT_FALSE(services_.timerRunning);
  EXPECT_EQ(Count(" : "), 0u);
  EXPECT_EQ(Count(Ansi("----\rТест окончен, время истекло.\r----\r0%\r")), 1u);
  EXPECT_EQ(services_.messages.back(), "Тест завершен.\r\nВаш результат составил: 0%");
}

// A limit of 0 minutes runs out on the very first tick, in the same second. Negative minutes never
// run out, and minutes with their limit off are ignored. A skipped question shows as a nonzero
// askedCount; an ended test shows as running being false.
TEST_F(RunFlowTest, LimitsThatAreOffOrRunningDoNotEndAnything) {
  struct Case {
    const char* what;
    std::initializer_list<int16_t> settings;
    bool endsAtFirstTick;
  } cases[] = {
      {"test limit of 0 minutes", {1, 0, 0, 0}, true},
      {"question limit of 0 minutes", {0, 1, 0, 0}, true},
      {"minutes set but limits off", {0, 0, 1, 1}, false},
      {"negative minutes never run out", {1, 1, -1, -1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    services_.clock = t0_;
    ASSERT_EQ(Open(TwoQuestions(c.settings)), FileResult::kOk);
    Start();
    TimerTick(run_);  // in the same second
    EXPECT_EQ(run_.askedCount != 0 || !run_.running, c.endsAtFirstTick);
  }
}

// The calendar clock is stepped at t0+10, but the elapsed times still read 20 at t0+20. The bars
// are 600 * 100 / 120 = 500 for the test and 600 * 40 / 60 = 400 for the question. Right after the
// answer, questionElapsed still holds the answered question's 20 until the next tick. The log is
// emptied at the end of each round.
TEST_F(RunFlowTest, ElapsedTimesFollowTheSteadyClockWhateverTheCalendarClockDoes) {
  for (int64_t step : {3600, -3600}) {
    SCOPED_TRACE(step);
    services_.clock = t0_;
    services_.calendarStep = 0;
    // Limits of 2 minutes for the test and 1 for each question.
    ASSERT_EQ(Open(TwoQuestions({1, 1, 2, 1})), FileResult::kOk);
    Start();
    TickUntil(t0_ + 10);
    services_.calendarStep = step;
    TickUntil(t0_ + 20);
    EXPECT_EQ(run_.questionElapsed, 20);
    EXPECT_EQ(run_.testElapsed, 20);
    EXPECT_EQ(run_.askedCount, 0);
    const TimeBars bars = RunTimeBars(run_, 600);
    EXPECT_EQ(bars.test, 500);      // 100 of 120 seconds left
    EXPECT_EQ(bars.question, 400);  // 40 of 60 seconds left
    AnswerChosen(run_, 1);
    EXPECT_EQ(run_.questionElapsed, 20);
    // The second question runs out a minute after it began, by the steady clock.
    TickUntil(t0_ + 79);
    EXPECT_EQ(run_.askedCount, 1);
    EXPECT_EQ(run_.questionElapsed, 59);
    EXPECT_EQ(run_.testElapsed, 79);
    TickUntil(t0_ + 80);
    EXPECT_FALSE(run_.running);
    EXPECT_EQ(Count(Ansi("A = 100%  00 часов 00 минут 20 секунд.\r")), 1u);
    EXPECT_NE(Log().find(Ansi("Пропущено, время истекло. = 0%  00 часов 01 минут 00 секунд.\r----"
                              "\r50%\rТест длился 00 часов 01 минут 20 секунд.\r")),
              std::string::npos);
    WriteFileBytes(dir_.File(kResultsLogName), "");
  }
}

// With both limits off the timer is never started.
TEST_F(RunFlowTest, TimerRunsOnlyWithALimit) {
  ASSERT_EQ(Open(TwoQuestions({})), FileResult::kOk);
  Start();
  EXPECT_EQ(services_.timerStarts, 0);
  // A tick that arrives all the same changes nothing but the elapsed times.
  services_.clock += 3600;
  TimerTick(run_);
  EXPECT_EQ(run_.items[0].text, "Q1");
  EXPECT_EQ(run_.testElapsed, 3600);
}

// Staged names seen here: the question's picture is 0$q.bmp and its sound 1$q.wav. Variant A's
// picture is 0$a.bmp and its sound 0$a.wav, and variant B's sound is 1$a.wav. Picture files are
// decoded and gone from the folder, while sound files stay until the next question.
TEST_F(RunFlowTest, PictureAfterALongTextIsDecodedAndItsFileDeleted) {
  const std::string text(300, 'x');
  const std::string picture = "BM" + PatternBytes(40000, 1);  // more than one copy buffer
  const std::string sound = "RIFF" + PatternBytes(16384 - 4, 2);
  QbBuilder qb;
  qb.Header("T", "", "", {}).I16(2);
  qb.Str(text).Media(picture).Media(sound).U8(2);
  qb.Str("A").U8(100).Media("BMa").Media("RIFFa");
  qb.Str("B").U8(0).NoMedia().Media("");
  qb.PlainQuestion("Q2", {{"C", 0}});
  ASSERT_EQ(Open(qb.Bytes()), FileResult::kOk);
  Start();

  const PageItem& question = run_.items[0];
  EXPECT_EQ(question.text, text);
  ASSERT_TRUE(question.picture);
  EXPECT_EQ(services_.PictureBytes(*question.picture), picture);
  EXPECT_EQ(services_.decodedPaths,
            std::vector<std::string>({dir_.File("0$q.bmp"), dir_.File("0$a.bmp")}));
  EXPECT_EQ(question.soundFile, dir_.File("1$q.wav"));
  EXPECT_EQ(ReadFileBytes(question.soundFile), sound);
  EXPECT_EQ(run_.items[1].soundFile, dir_.File("0$a.wav"));
  // A block of length 0 stages an empty sound file.
  EXPECT_EQ(run_.items[2].soundFile, dir_.File("1$a.wav"));
  EXPECT_EQ(Files(),
            std::vector<std::string>({"0$a.wav", "1$a.wav", "1$q.wav", "Results.txt", "test.qb"}));

  // The next question has no media: nothing of the first one is left.
  const int stops = services_.stopSoundCalls;
  // Moving on stops the sound once, deletes every staged file and drops every picture and sound
  // from the page.
  AnswerChosen(run_, 1);
  EXPECT_EQ(services_.stopSoundCalls, stops + 1);
  EXPECT_EQ(Files(), std::vector<std::string>({"Results.txt", "test.qb"}));
  for (const PageItem& item : run_.items) {
    EXPECT_FALSE(item.picture);
    EXPECT_TRUE(item.soundFile.empty());
  }
  EXPECT_EQ(run_.items[0].text, "Q2");
  EXPECT_EQ(run_.items[1].text, "C");
}

// The fake decoder refuses bytes that do not begin with "BM". The question is then shown without a
// picture or sound, but the following variants still read correctly. The folder in the sound's
// place is left as it was, even after the run ends; B's accuracy of 30 makes the score 30%.
TEST_F(RunFlowTest, MediaThatCannotBeUsedLeaveTheItemWithoutIt) {
  // The question's picture does not decode; its sound cannot be staged, since a folder holds
  // the name. The variants after them are read all the same.
  std::filesystem::create_directory(dir_.File("1$q.wav"));
  QbBuilder qb;
  qb.Header("T", "", "", {}).I16(1);
  qb.Str("Q").Media("not a bitmap").Media(PatternBytes(50000)).U8(2);
  qb.Str("A").U8(100).NoMedia().Media("RIFFa");
  qb.Str("B").U8(30).NoMedia().NoMedia();
  ASSERT_EQ(Open(qb.Bytes()), FileResult::kOk);
  Start();
  EXPECT_FALSE(run_.items[0].picture);
  EXPECT_TRUE(run_.items[0].soundFile.empty());
  EXPECT_EQ(run_.items[1].text, "A");
  EXPECT_EQ(run_.items[1].soundFile, dir_.File("0$a.wav"));
  EXPECT_EQ(run_.items[2].text, "B");
  EXPECT_EQ(run_.items[2].accuracy, 30);
  EXPECT_FALSE(Staged("0$q.bmp"));
  EXPECT_TRUE(std::filesystem::is_directory(dir_.File("1$q.wav")));
  AnswerChosen(run_, 2);
  EXPECT_TRUE(std::filesystem::is_directory(dir_.File("1$q.wav")));
  EXPECT_NE(Log().find("\r----\r30%\r"), std::string::npos);
}

// A symbolic link to a file outside, or a named pipe, already stands at each staging name. The
// media are refused instead of written through it: the outside file keeps "keep" and both entries
// remain as they were.
TEST_F(RunFlowTest, StagingNeverWritesThroughOtherKindsOfFiles) {
  struct Case {
    const char* what;
    void (*make)(const std::string& path, const std::string& target);
  } cases[] = {
      {"symbolic link",
       [](const std::string& path, const std::string& target) {
         std::filesystem::create_symlink(target, path);
       }},
      {"named pipe", [](const std::string& path,
                        const std::string&) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
  };
  QbBuilder qb;
  qb.Header("T", "", "", {}).I16(1).Str("Q").Media("BMq").Media("RIFFq").U8(1);
  qb.Str("A").U8(100).NoMedia().NoMedia();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir outside;
    WriteFileBytes(outside.File("precious"), "keep");
    for (const char* name : {"0$q.bmp", "1$q.wav"})
      c.make(dir_.File(name), outside.File("precious"));
    ASSERT_EQ(Open(qb.Bytes()), FileResult::kOk);
    Start();
    EXPECT_FALSE(run_.items[0].picture);
    EXPECT_TRUE(run_.items[0].soundFile.empty());
    EXPECT_EQ(run_.items[1].text, "A");
    EXPECT_EQ(ReadFileBytes(outside.File("precious")), "keep");
    for (const char* name : {"0$q.bmp", "1$q.wav"}) {
      EXPECT_TRUE(std::filesystem::is_symlink(dir_.File(name)) ||
                  std::filesystem::is_fifo(dir_.File(name)));
      std::filesystem::remove(dir_.File(name));
    }
    DropRun(run_);
  }
}

// After the working folder changes, dropping the run deletes the sounds in the folder where they
// were staged. A same-named file in the new folder is left alone.
TEST_F(RunFlowTest, SoundsAreDeletedWhereTheyWereStagedAfterTheFolderMoves) {
  QbBuilder qb;
  qb.Header("T", "", "", {}).I16(1).Str("Q").NoMedia().Media("RIFFq").U8(1);
  qb.Str("A").U8(100).NoMedia().Media("RIFFa");
  ASSERT_EQ(Open(qb.Bytes()), FileResult::kOk);
  Start();
  TempDir elsewhere;
  ScopedWorkingDir moved(elsewhere.Path());
  WriteFileBytes(elsewhere.File("1$q.wav"), "someone else's");
  // Another test is opened from the new folder: the run is dropped first.
  DropRun(run_);
  EXPECT_FALSE(Staged("1$q.wav"));
  EXPECT_FALSE(Staged("0$a.wav"));
  EXPECT_EQ(ReadFileBytes(elsewhere.File("1$q.wav")), "someone else's");
  EXPECT_FALSE(services_.timerRunning);
}

// Before Start, neither a click nor a tick does anything, not even a redraw. Q0 has no variants,
// so no index counts and only its 1-minute limit moves on, at t0+60. On Q1, index 2 is past its
// one variant and is ignored. Index 1 finishes the run: 100 over two questions is 50%.
TEST_F(RunFlowTest, ClicksCountOnlyOnOfferedAnswersOfARunningTest) {
  QbBuilder qb;
  qb.Header("T", "", "", {0, 1, 0, 1})
      .I16(2)
      .PlainQuestion("Q0", {})
      .PlainQuestion("Q1", {{"A", 100}});
  services_.clock = t0_;
  ASSERT_EQ(Open(qb.Bytes()), FileResult::kOk);
  // Loaded but not started: nothing counts.
  AnswerChosen(run_, 1);
  TimerTick(run_);
  EXPECT_EQ(services_.redraws, 0);
  Start();
  // A question without variants cannot be answered; only its time limit ends it.
  for (int k : {-1, 0, 1, 2, 17}) AnswerChosen(run_, k);
  EXPECT_EQ(run_.askedCount, 0);
  TickUntil(t0_ + 60);
  EXPECT_EQ(run_.items[0].text, "Q1");
  AnswerChosen(run_, 2);
  EXPECT_EQ(run_.askedCount, 1);
  AnswerChosen(run_, 1);
  EXPECT_FALSE(run_.running);
  EXPECT_EQ(services_.messages.back(), "Тест завершен.\r\nВаш результат составил: 50%");
}

TEST_F(RunFlowTest, FinishingResetsTheRunButKeepsTheTestFileOpen) {
  ASSERT_EQ(Open(TwoQuestions({0, 1, 0, 5})), FileResult::kOk);
  Start();
  AnswerChosen(run_, 1);
  const int resets = services_.resets;
  AnswerChosen(run_, 1);
  EXPECT_EQ(services_.resets, resets + 1);
  EXPECT_EQ(run_.questionCount, 0);
  EXPECT_EQ(run_.askedCount, 0);
  EXPECT_EQ(run_.scoreTotal, 0);
  EXPECT_EQ(run_.answerCount, 0);
  EXPECT_TRUE(run_.testInfo.name.empty());
  EXPECT_TRUE(run_.candidateName.empty());
  EXPECT_EQ(run_.testSettings.questionMinutes, 0);
  for (const PageItem& item : run_.items) EXPECT_TRUE(item.text.empty());
  EXPECT_FALSE(services_.timerRunning);
  EXPECT_TRUE(run_.testFile.IsOpen());
  EXPECT_FALSE(LockedFile::LockExisting(dir_.File("test.qb")).IsOpen());
  CloseTestFile(run_);
  EXPECT_TRUE(LockedFile::LockExisting(dir_.File("test.qb")).IsOpen());
}

// Parts are joined by one blank each and are not trimmed, so " " gives two blanks before "B".
TEST(CandidateName, JoinedBySingleBlanks) {
  EXPECT_EQ(JoinCandidateName("A", "B", "C"), "A B C");
  EXPECT_EQ(JoinCandidateName(" ", "B", "C"), "  B C");
}

}  // namespace
}  // namespace vornet::testing
