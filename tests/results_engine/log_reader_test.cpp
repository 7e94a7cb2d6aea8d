// The incremental reader: folders, growing logs read only once, pending reports, replaced logs.

#include "results/engine/log_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "tests/results_engine/log_fixtures.h"
#include "tests/support/test_files.h"

namespace vornet::testing {
namespace {

using results::ResultsLogReader;
using results::RunReport;

void Append(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::app);
  out << bytes;
}

TEST(LogReader, FindsEveryLogBelowAFolder) {
  TempDir lab;
  WriteLab(lab.Path());
  WriteFileBytes(lab.File("pc1/notes.txt"), "x");
  ResultsLogReader reader;
  EXPECT_EQ(reader.AddFolder(lab.Path()), 3);
  EXPECT_EQ(reader.AddFolder(lab.Path()), 3);  // added once
  ASSERT_EQ(reader.Files().size(), 3u);
  EXPECT_EQ(reader.Files()[0], lab.Path() + "/pc1/Results.txt");
  std::vector<RunReport> runs;
  const auto summary = reader.Refresh([&](RunReport&& run) { runs.push_back(std::move(run)); });
  EXPECT_EQ(summary.files, 3);
  EXPECT_EQ(summary.newReports, 11);  // 4 + 3 + 4
  EXPECT_EQ(runs.size(), 11u);
  EXPECT_TRUE(summary.problems.empty());
  ASSERT_EQ(reader.PendingReports().size(), 1u);
  EXPECT_EQ(reader.PendingReports()[0].candidate, "Зайцев Илья Романович");
  EXPECT_EQ(reader.PendingReports()[0].sourceFile, lab.Path() + "/pc2/Results.txt");
  bool ok = true;
  EXPECT_EQ(reader.AddFolder(lab.Path() + "/missing", &ok), 0);
  EXPECT_FALSE(ok);
}

// The log grows a few bytes at a time, the way a tester writes it: every refresh reads only the
// new bytes, a report is pending until its end block's last line has come, and the reports
// handed over are the same as those of one whole read.
TEST(LogReader, AGrowingLogIsReadOnceAndAReportIsPendingUntilItsEnd) {
  TempDir lab;
  WriteLab(lab.Path());
  const std::string whole = ReadFileBytes(lab.File("pc2/Results.txt"));
  const std::string path = lab.File("growing/Results.txt");
  std::filesystem::create_directories(lab.File("growing"));
  WriteFileBytes(path, "");
  ResultsLogReader reader;
  reader.AddFile(path);
  std::vector<RunReport> runs;
  uint64_t bytesRead = 0;
  size_t written = 0;
  const size_t firstEnd = whole.find(Ansi("секунд.\r"), whole.find("0%\r")) + 8;  // D's end
  const size_t steps[] = {1, 7, 60, 333, 5, 2};
  for (size_t k = 0; written < whole.size(); ++k) {
    const size_t n = std::min(steps[k % 6], whole.size() - written);
    Append(path, whole.substr(written, n));
    written += n;
    const auto summary = reader.Refresh([&](RunReport&& run) { runs.push_back(std::move(run)); });
    bytesRead += summary.bytesRead;
    EXPECT_EQ(summary.bytesRead, n);
    // Before D's last line is whole, D is pending and not handed over.
    if (written < firstEnd) {
      EXPECT_TRUE(runs.empty());
      if (written > 61) {
        EXPECT_EQ(reader.PendingReports().size(), 1u) << written;
      }
    }
    if (written >= firstEnd && written < firstEnd + 61) {
      EXPECT_EQ(runs.size(), 1u) << written;
    }
  }
  const auto last = reader.Refresh([&](RunReport&& run) { runs.push_back(std::move(run)); });
  EXPECT_EQ(last.bytesRead, 0u);
  // Every byte was read once.
  EXPECT_EQ(bytesRead, whole.size());
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].candidate, "Кузнецова Мария Олеговна");
  EXPECT_EQ(runs[2].candidate, "Волкова Ольга Игоревна");

  // One whole read gives the same reports.
  ResultsLogReader once;
  once.AddFile(path);
  std::vector<RunReport> onceRuns;
  once.Refresh([&](RunReport&& run) { onceRuns.push_back(std::move(run)); });
  EXPECT_EQ(onceRuns, runs);
  EXPECT_EQ(once.PendingReports().size(), 1u);

  // F's end block arrives: only those bytes are read and F is handed over.
  const std::string endBlock = Ansi("----\r100%\rТест длился 00 часов 00 минут 16 секунд.\r");
  Append(path, endBlock);
  std::vector<RunReport> more;
  const auto summary = reader.Refresh([&](RunReport&& run) { more.push_back(std::move(run)); });
  EXPECT_EQ(summary.bytesRead, endBlock.size());
  ASSERT_EQ(more.size(), 1u);
  EXPECT_EQ(more[0].candidate, "Зайцев Илья Романович");
  EXPECT_TRUE(more[0].IsComplete());
  EXPECT_TRUE(reader.PendingReports().empty());
}

TEST(LogReader, ALogCleanedAndWrittenAnewIsReadFromItsStart) {
  TempDir lab;
  WriteLab(lab.Path());
  const std::string path = lab.File("pc1/Results.txt");
  ResultsLogReader reader;
  reader.AddFile(path);
  int count = 0;
  reader.Refresh([&](RunReport&&) { ++count; });
  EXPECT_EQ(count, 4);
  std::filesystem::remove(path);
  AppendRuns(lab.File("pc1"), {});
  FixtureRun run;
  run.candidate = "Новиков Лев Ильич";
  run.test = "Физика";
  run.start = FixtureStart(100);
  run.records = {{"Q", "A", 100, 3}};
  AppendRuns(lab.File("pc1"), {run});
  std::vector<RunReport> runs;
  reader.Refresh([&](RunReport&& r) { runs.push_back(std::move(r)); });
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].candidate, "Новиков Лев Ильич");
  EXPECT_EQ(runs[0].sourceLine, 1);
}

TEST(LogReader, AnUnreadableLogIsAProblemAndCancelStops) {
  TempDir lab;
  WriteLab(lab.Path());
  ResultsLogReader reader;
  reader.AddFile(lab.File("nowhere/Results.txt"));
  reader.AddFolder(lab.Path());
  int count = 0;
  auto summary =
      reader.Refresh([&](RunReport&&) { ++count; }, [](uint64_t, uint64_t) { return false; });
  EXPECT_TRUE(summary.cancelled);
  EXPECT_EQ(count, 0);
  summary = reader.Refresh([&](RunReport&&) { ++count; });
  EXPECT_EQ(count, 11);
  ASSERT_EQ(summary.problems.size(), 1u);
  EXPECT_EQ(summary.problems[0].Message(),
            lab.File("nowhere/Results.txt") + ": файл не удаётся прочитать");
}

}  // namespace
}  // namespace vornet::testing

namespace vornet::testing {
namespace {

TEST(LogReader, APipeNamedLikeALogIsRefusedWithoutWaiting) {
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.File("Results.txt").c_str(), 0600), 0);
  results::ResultsLogReader reader;
  reader.AddFile(dir.File("Results.txt"));
  const auto summary = reader.Refresh(nullptr);
  ASSERT_EQ(summary.problems.size(), 1u);
  EXPECT_EQ(summary.problems[0].what, "файл не удаётся прочитать");
}

}  // namespace
}  // namespace vornet::testing
