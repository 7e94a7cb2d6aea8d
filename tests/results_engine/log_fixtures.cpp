/*
 * Writes results logs for the tests through ResultsLog itself. FixtureStart builds header times.
 * AppendRuns turns each FixtureRun into a header, one record per FixtureRecord, an optional
 * time-out line and, for finished runs, an end block. WriteLab lays out three lab folders from
 * these runs.
 */
#include "tests/results_engine/log_fixtures.h"

#include <filesystem>

#include "tester/engine/results_log.h"
#include "tests/support/test_files.h"

namespace vornet::testing {

// Days, hours and minutes come from `minutes` by division; for 30 this gives December 1, 09:30 and
// tm_wday 2. tm_year counts from 1900 and tm_mon from 0, and tm_wday is set by hand because
// nothing here normalises the struct.
std::tm FixtureStart(int minutes) {
  std::tm start{};
  start.tm_year = 126;
  start.tm_mon = 11;
  start.tm_mday = 1 + minutes / (24 * 60);
  start.tm_hour = 9 + minutes / 60 % 24;
  start.tm_min = minutes % 60;
  start.tm_hour %= 24;
  // 2026-12-01 is a Tuesday.
  start.tm_wday = (2 + minutes / (24 * 60)) % 7;
  return start;
}

void AppendRuns(const std::string& folder, const std::vector<FixtureRun>& runs) {
  std::filesystem::create_directories(folder);
  // ResultsLog::Open takes no path, so where each log goes follows this working directory, and
  // every run opens the same file again.
  ScopedWorkingDir inFolder(folder);
  for (const FixtureRun& run : runs) {
    ResultsLog log;
    // A failed open returns at once, so the remaining runs are not written either.
    if (!log.Open()) return;
    TestInfo info;
    info.name = Ansi(run.test);
    info.description = Ansi(run.description);
    log.WriteHeader(Ansi(run.candidate), run.birthYear, info, run.start);
    int score = 0, number = 0;
    for (const FixtureRecord& record : run.records) {
      ++number;
      if (record.skipped) {
        log.WriteSkippedRecord(number, Ansi(record.question), record.seconds);
      } else {
        log.WriteAnswerRecord(number, Ansi(record.question), Ansi(record.answer), record.accuracy,
                              record.seconds);
        score += record.accuracy;
      }
    }
    if (run.timeOut) log.WriteTimeOutLine();
    if (run.finished) {
      // Skipped records count in the divisor but add nothing to the score. Run E in WriteLab gives
      // 200 / 3 = 66 by integer division, and zero questions give 0 rather than a division by
      // zero.
      const int count =
          run.questionCount > 0 ? run.questionCount : static_cast<int>(run.records.size());
      log.WriteEndBlock(count > 0 ? score / count : 0, run.duration);
    }
    log.Close();
  }
}

namespace {

const char kQ1[] = "Сколько будет 2+2?";
const char kQ2[] = "Столица Франции?";
const char kQ3[] = "Самая большая планета?";

FixtureRun Physics(const std::string& candidate, int minutes, std::vector<FixtureRecord> records) {
  FixtureRun run;
  run.candidate = candidate;
  run.birthYear = 2008;
  run.test = "Физика";
  run.description = "Контрольная работа\r\nвариант 1";
  run.start = FixtureStart(minutes);
  run.records = std::move(records);
  run.questionCount = 3;
  int total = 0;
  for (const FixtureRecord& record : run.records) total += record.seconds;
  // For run A, 12 + 20 + 30 + 5 gives the 67 seconds the parser test expects.
  run.duration = total + 5;
  return run;
}

}  // namespace

void WriteLab(const std::string& root) {
  FixtureRun a = Physics("Иванов Петр Сергеевич", 0,
                         {{kQ1, "4", 100, 12}, {kQ2, "Париж", 100, 20}, {kQ3, "Юпитер", 100, 30}});
  FixtureRun b = Physics("Петров Иван Ильич", 10,
                         {{kQ1, "4", 100, 10}, {kQ2, "Рим", 0, 25}, {kQ3, "Юпитер", 100, 15}});
  FixtureRun c = Physics("Сидоров Олег Павлович", 20, {{kQ1, "5", 0, 9}});
  c.finished = false;
  AppendRuns(root + "/pc1", {a, b, c});
  // The next run on pc1 comes after the abandoned one.
  FixtureRun h = Physics("Орлова Анна Петровна", 30, {{kQ1, "4", 100, 7}});
  h.test = "Химия";
  h.description = "";
  h.questionCount = 1;
  AppendRuns(root + "/pc1", {h});

  FixtureRun d = Physics("Кузнецова Мария Олеговна", 0,
                         {{kQ1, "5", 0, 8}, {kQ2, "", 0, 60, true}, {kQ3, "Сатурн", 0, 40}});
  FixtureRun e =
      Physics("Смирнов Андрей Ильич", 10, {{kQ1, "4", 100, 30}, {kQ2, "Париж", 100, 50}});
  e.timeOut = true;
  FixtureRun g = Physics("Волкова Ольга Игоревна", 20,
                         {{kQ1, "4", 100, 20}, {kQ2, "Рим", 0, 35}, {kQ3, "Сатурн", 0, 45}});
  FixtureRun f = Physics("Зайцев Илья Романович", 30, {{kQ1, "4", 100, 11}});
  f.finished = false;
  AppendRuns(root + "/pc2", {d, e, g, f});

  std::filesystem::create_directories(root + "/pc3");
  std::filesystem::copy_file(root + "/pc1/Results.txt", root + "/pc3/Results.txt");
}

}  // namespace vornet::testing
