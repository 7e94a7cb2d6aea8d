/*
 * Drives a test run held in TestRun. StartRun puts the first question on the page. Each question
 * then ends either through AnswerChosen or through TimerTick when a limit runs out; both count it,
 * log it and call NextQuestionOrFinish. That either stages the question at index askedCount or
 * calls FinishTest, which writes the end block, shows the result and resets every count and the
 * running flag. BeginReport must open the log before StartRun, or the records are dropped.
 */
#include "tester/engine/run.h"

#include <unistd.h>

#include <algorithm>
#include <utility>

#include "tester/engine/page_layout.h"
#include "tester/engine/run_random.h"

namespace vornet {
namespace {

// A limit of `limitSeconds` has run out after `elapsed` seconds. A limit of 0 is out at once.
bool LimitOver(int limitSeconds, int64_t elapsed) {
  // Returning here keeps the division below from dividing by zero.
  if (limitSeconds == 0) return true;
  // For a positive limit only the sign counts: a limit of 120 with 120 seconds elapsed gives 0,
  // which is over, and with 119 seconds it gives 1/120, which is not.
  return static_cast<double>(limitSeconds - elapsed) / limitSeconds <= 0.0;
}

// After a question ended: the next one on the page, or the end of the run.
void NextQuestionOrFinish(TestRun& run) {
  if (run.askedCount < run.questionCount) {
    // The previous question's texts are emptied before the next record is read into the items.
    for (PageItem& item : run.items) item.text.clear();
    SeekQuestion(run, run.askedCount);
    PrepareQuestion(run);
    // The question's clock starts after its media are staged, so the staging time is not charged
    // to the candidate.
    run.questionSteadyStart = run.services.SteadyNow();
  } else {
    FinishTest(run);
  }
}

}  // namespace

void ResetRun(TestRun& run) {
  run.testInfo = TestInfo();
  for (PageItem& item : run.items) ClearPageContent(item);
  run.services.DropPictures();
  run.answerCount = 0;
  run.scoreTotal = 0;
  run.askedCount = 0;
  run.questionCount = 0;
  run.testSettings = TestSettings();
  run.testElapsed = 0;
  run.questionElapsed = 0;
  run.running = false;
  run.candidateName.clear();
  run.services.RunWasReset();
}

void AnswerChosen(TestRun& run, int k) {
  // Item 0 is the question, so only items 1..answerCount count as answers, and only while the run
  // is going.
  if (!run.running || k < 1 || k > run.answerCount) return;
  StopAndClearSounds(run);
  const PageItem& answer = run.items[k];
  // scoreTotal sums accuracy percentages; ResultPercent later divides it by questionCount.
  run.scoreTotal += answer.accuracy;
  // The count goes up before the record is written, so the log numbers questions from 1.
  ++run.askedCount;
  run.questionElapsed = run.services.SteadyNow() - run.questionSteadyStart;
  run.resultsLog.WriteAnswerRecord(run.askedCount, run.items[0].text, answer.text, answer.accuracy,
                                   run.questionElapsed);
  NextQuestionOrFinish(run);
  run.services.RequestRelayout();
}

void TimerTick(TestRun& run) {
  if (!run.running) return;
  const int64_t now = run.services.SteadyNow();
  run.questionElapsed = now - run.questionSteadyStart;
  run.testElapsed = now - run.testSteadyStart;
  const TestSettings& settings = run.testSettings;
  // Minutes become seconds here. When both limits run out on the same tick, the test limit is the
  // one applied.
  const bool testOver =
      settings.testTimeLimited != 0 && LimitOver(60 * settings.testMinutes, run.testElapsed);
  const bool questionOver = settings.questionTimeLimited != 0 &&
                            LimitOver(60 * settings.questionMinutes, run.questionElapsed);
  if (testOver || questionOver) {
    StopAndClearSounds(run);
    if (testOver) {
      // Jumping askedCount to questionCount makes NextQuestionOrFinish finish the run. The
      // question on the page gets only the time-out line, not a skipped record.
      run.askedCount = run.questionCount;
      run.resultsLog.WriteTimeOutLine();
    } else {
      ++run.askedCount;
      run.questionElapsed = run.services.SteadyNow() - run.questionSteadyStart;
      run.resultsLog.WriteSkippedRecord(run.askedCount, run.items[0].text, run.questionElapsed);
    }
    NextQuestionOrFinish(run);
    run.services.RequestRelayout();
  }
  // The page is redrawn on every tick, even without a change, so the time bars advance each
  // second.
  run.services.RequestRedraw();
}

void StopAndClearSounds(TestRun& run) {
  run.services.StopSound();
  for (const PageItem& item : run.items) {
    if (!item.soundFile.empty()) ::unlink(item.soundFile.c_str());
  }
}

void FinishTest(TestRun& run) {
  run.services.StopTimer();
  run.running = false;
  // The percent is taken before ResetRun sets scoreTotal and questionCount back to zero.
  const int percent = ResultPercent(run);
  run.testElapsed = run.services.SteadyNow() - run.testSteadyStart;
  run.resultsLog.WriteEndBlock(percent, run.testElapsed);
  run.services.ShowResultMessage(ResultMessageText(percent));
  // ShowResultMessage returns only when the message is dismissed, so the run is reset after that.
  ResetRun(run);
}

void DropRun(TestRun& run) {
  StopAndClearSounds(run);
  ResetRun(run);
  run.services.StopTimer();
}

bool BeginReport(TestRun& run, const std::string& candidateName, int birthYear) {
  run.candidateName = candidateName;
  if (!run.resultsLog.Open()) {
    run.services.ResultsLogUnavailable();
    return false;
  }
  run.testStart = run.services.Now();
  run.testSteadyStart = run.services.SteadyNow();
  run.resultsLog.WriteHeader(candidateName, birthYear, run.testInfo,
                             run.services.LocalTime(run.testStart));
  return true;
}

void StartRun(TestRun& run) {
  run.running = true;
  // A file with no questions goes straight to FinishTest, which reports 0 %.
  if (run.questionCount <= 0) {
    FinishTest(run);
    run.services.RequestRelayout();
    return;
  }
  SeekQuestion(run, 0);
  PrepareQuestion(run);
  run.services.RequestRelayout();
  // Without a limit the timer never ticks, so the elapsed times change only when a question ends.
  if (HasTimeLimit(run.testSettings)) run.services.StartTimer();
  run.questionSteadyStart = run.services.SteadyNow();
}

std::string JoinCandidateName(const std::string& surname, const std::string& firstName,
                              const std::string& patronymic) {
  return surname + " " + firstName + " " + patronymic;
}

bool HasTimeLimit(const TestSettings& settings) {
  return settings.testTimeLimited != 0 || settings.questionTimeLimited != 0;
}

int ResultPercent(const TestRun& run) {
  // Integer division truncates: a total of 250 over 3 questions gives 83.
  return run.questionCount > 0 ? run.scoreTotal / run.questionCount : 0;
}

TimeBars RunTimeBars(const TestRun& run, int clientWidth) {
  const TestSettings& settings = run.testSettings;
  // With neither limit set, neither bar has a value.
  if (!HasTimeLimit(settings)) return TimeBars();
  return TimeBars{TimeBarLength(settings.testMinutes, run.testElapsed, clientWidth),
                  TimeBarLength(settings.questionMinutes, run.questionElapsed, clientWidth)};
}

}  // namespace vornet
