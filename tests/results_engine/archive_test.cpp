// The archive, SQLite and PostgreSQL alike: created on first use with its schema version, a
// report stored once by its identity (the same log read twice, a copy of it elsewhere), every
// field read back, a collect as one transaction.

#include "results/engine/archive.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <thread>
#include <utility>

#include "results/engine/log_reader.h"
#include "tests/results_engine/log_fixtures.h"
#include "tests/results_engine/postgres_server.h"
#include "tests/support/test_files.h"

namespace vornet::testing {
namespace {

using results::Archive;
using results::CollectSummary;
using results::RunReport;

// Everything the reader hands over for the lab's pc1 and pc2 (the finished reports).
std::vector<RunReport> ReadFinished(const std::vector<std::string>& logs) {
  results::ResultsLogReader reader;
  for (const std::string& log : logs) reader.AddFile(log);
  std::vector<RunReport> runs;
  // Refresh hands each report over as an rvalue, so it is moved into the vector. The round trip
  // later compares stored and read runs index by index, so the archive must return its runs in
  // this same order.
  reader.Refresh([&](RunReport&& run) { runs.push_back(std::move(run)); });
  return runs;
}

// Runs the whole round trip against one archive location, a SQLite file path or a PostgreSQL URI,
// over the lab that WriteLab wrote. The steps depend on each other: each count below includes what
// the earlier collects stored.
void CheckRoundTrip(const std::string& where, const std::string& lab) {
  std::string error;
  std::unique_ptr<Archive> archive = Archive::Open(where, error);
  ASSERT_TRUE(archive) << error;
  // A freshly created archive must report the schema version this code was built with.
  EXPECT_EQ(archive->SchemaVersion(), results::kArchiveSchemaVersion);

  CollectSummary summary;
  ASSERT_TRUE(results::CollectIntoArchive(*archive, {lab + "/pc1", lab + "/pc2"}, summary, error))
      << error;
  // Only pc1 and pc2 on this first collect: two logs, seven finished reports, all of them new to
  // the empty archive.
  EXPECT_EQ(summary.files, 2);
  EXPECT_EQ(summary.readReports, 7);  // pc1: A B C H; pc2: D E G (F is still being written)
  EXPECT_EQ(summary.newReports, 7);
  EXPECT_TRUE(summary.problems.empty());

  // The same logs again and a copy of pc1 elsewhere: nothing new.
  ASSERT_TRUE(results::CollectIntoArchive(*archive, {lab}, summary, error)) << error;
  // Collecting the whole lab reads pc1, pc2 and pc3, the copy of pc1. The counts cover this call
  // alone, not the sum of both calls: 3 files and 7 + 4 = 11 reports read. None of them is new,
  // because each is known by its identity.
  EXPECT_EQ(summary.files, 3);
  EXPECT_EQ(summary.readReports, 11);
  EXPECT_EQ(summary.newReports, 0);

  std::vector<RunReport> stored;
  // std::nullopt asks for the runs of every test. The stored runs must equal, field by field, what
  // the reader makes of the two logs directly.
  ASSERT_TRUE(archive->LoadRuns(std::nullopt, stored, error)) << error;
  const std::vector<RunReport> expected =
      ReadFinished({lab + "/pc1/Results.txt", lab + "/pc2/Results.txt"});
  ASSERT_EQ(stored.size(), expected.size());
  for (size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(stored[k], expected[k]) << k;

  std::vector<RunReport> chemistry;
  // A test name selects only that test's runs, and the lab holds one run of this test.
  ASSERT_TRUE(archive->LoadRuns(std::string("Химия"), chemistry, error)) << error;
  ASSERT_EQ(chemistry.size(), 1u);
  EXPECT_EQ(chemistry[0].candidate, "Орлова Анна Петровна");
  long long count = 0;
  // Seven stored runs after two collects, the same as the seven new reports of the first one.
  ASSERT_TRUE(archive->CountRuns(count, error));
  EXPECT_EQ(count, 7);

  // F's end block comes: the next collect takes F alone.
  {
    // Append mode in binary adds F's closing lines after its open block, with the bytes written as
    // they stand.
    std::FILE* log = std::fopen((lab + "/pc2/Results.txt").c_str(), "ab");
    const std::string end = Ansi("----\r100%\rТест длился 00 часов 00 минут 16 секунд.\r");
    std::fwrite(end.data(), 1, end.size(), log);
    std::fclose(log);
  }
  // Only F is new now, since everything else was stored before. That makes 7 + 1 = 8 runs from
  // here on.
  ASSERT_TRUE(results::CollectIntoArchive(*archive, {lab}, summary, error)) << error;
  EXPECT_EQ(summary.newReports, 1);

  // A cancelled collect keeps nothing.
  AppendRuns(lab + "/pc4", {FixtureRun{"Белов Ян Ильич",
                                       2007,
                                       "Физика",
                                       "",
                                       FixtureStart(5),
                                       {{"Q", "A", 100, 1}},
                                       false,
                                       true,
                                       1,
                                       2}});
  // The callback allows the collect to go on only while done is zero, so the first report of
  // progress past zero cancels it. A cancel is not a failure: the call still returns true.
  ASSERT_TRUE(results::CollectIntoArchive(*archive, {lab + "/pc4"}, summary, error,
                                          [](uint64_t done, uint64_t) { return done == 0; }))
      << error;
  EXPECT_TRUE(summary.cancelled);
  // Still 8: the cancelled collect left the pc4 run out of the archive.
  ASSERT_TRUE(archive->CountRuns(count, error));
  EXPECT_EQ(count, 8);

  // Opened again: the same schema and runs.
  archive.reset();
  archive = Archive::Open(where, error);
  ASSERT_TRUE(archive) << error;
  ASSERT_TRUE(archive->CountRuns(count, error));
  EXPECT_EQ(count, 8);
}

TEST(SqliteArchive, RoundTripStoresEachReportOnce) {
  TempDir lab;
  WriteLab(lab.Path());
  // The shared round trip on a SQLite file placed under the lab folder.
  CheckRoundTrip(lab.Path() + "/archive/results.sqlite", lab.Path());
}

TEST(SqliteArchive, TheDefaultPlaceIsTheUsersDataFolder) {
  TempDir home;
  // With XDG_DATA_HOME set, the default path is vornet/results.sqlite under it. Open with an empty
  // path uses that default and creates the file.
  setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
  EXPECT_EQ(results::DefaultArchivePath(), home.Path() + "/vornet/results.sqlite");
  std::string error;
  EXPECT_TRUE(Archive::Open("", error)) << error;
  EXPECT_TRUE(std::filesystem::exists(home.Path() + "/vornet/results.sqlite"));
  // Without XDG_DATA_HOME, the default falls back to .local/share under HOME.
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", home.Path().c_str(), 1);
  EXPECT_EQ(results::DefaultArchivePath(), home.Path() + "/.local/share/vornet/results.sqlite");
}

TEST(SqliteArchive, RefusesANewerSchemaAndAFileThatIsNoDatabase) {
  TempDir dir;
  const std::string path = dir.File("results.sqlite");
  std::string error;
  ASSERT_TRUE(Archive::Open(path, error)) << error;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // The stored schema version is raised to 99 directly through SQLite, bypassing the archive. Open
  // must then refuse with the message below.
  sqlite3_exec(db, "UPDATE schema_version SET version = 99", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  EXPECT_FALSE(Archive::Open(path, error));
  EXPECT_EQ(error, "Архив результатов создан более новой версией программы; обновите программу");

  // 4096 bytes of text make a file that SQLite cannot read as a database. rfind at position 0 only
  // checks how the error message begins.
  WriteFileBytes(dir.File("text.sqlite"), std::string(4096, 'x'));
  EXPECT_FALSE(Archive::Open(dir.File("text.sqlite"), error));
  EXPECT_EQ(
      error.rfind("Не удалось открыть архив результатов «" + dir.File("text.sqlite") + "»", 0), 0u)
      << error;
}

// The logs are read on a thread of their own; the progress is still reported on the caller's
// thread (a window's progress bar lives there), growing, and ending with every byte done.
TEST(SqliteArchive, CollectReportsProgressOnTheCallersThreadUpToTheEnd) {
  TempDir dir, lab;
  WriteLab(lab.Path());
  std::string error;
  std::unique_ptr<Archive> archive = Archive::Open(dir.File("results.sqlite"), error);
  ASSERT_TRUE(archive) << error;
  const std::thread::id caller = std::this_thread::get_id();
  std::vector<std::pair<uint64_t, uint64_t>> calls;
  bool otherThread = false;
  CollectSummary summary;
  ASSERT_TRUE(results::CollectIntoArchive(*archive, {lab.Path()}, summary, error,
                                          [&](uint64_t done, uint64_t total) {
                                            // The or-assignment keeps the flag set once any call
                                            // has come from another thread.
                                            otherThread |= std::this_thread::get_id() != caller;
                                            calls.emplace_back(done, total);
                                            return true;
                                          }))
      << error;
  EXPECT_FALSE(otherThread);
  ASSERT_FALSE(calls.empty());
  // done must never go down from one call to the next.
  for (size_t k = 1; k < calls.size(); ++k) EXPECT_GE(calls[k].first, calls[k - 1].first);
  EXPECT_GT(calls.back().second, 0u);
  // The last call must report every byte done: done equals a total that is above zero.
  EXPECT_EQ(calls.back().first, calls.back().second);
  EXPECT_EQ(summary.newReports, 7);
}

// An archive that counts what it is asked and fails from a given report on.
class FailingArchive : public Archive {
 public:
  // failAt_ is the 1-based Store call that fails. With -1 no call fails, because stores counts up
  // from 1.
  explicit FailingArchive(int failAt) : failAt_(failAt) {}
  // Begin always succeeds, so a collect on this archive can fail only in Store.
  bool Begin(std::string&) override { return true; }
  bool Commit(std::string&) override {
    ++commits;
    return true;
  }
  void Rollback() override { ++rollbacks; }
  // Every call is counted, the failing one included, so stores tells how many reports reached the
  // archive.
  bool Store(const RunReport& report, bool& stored, std::string& error) override {
    if (++stores == failAt_) {
      error = "отказ";
      return false;
    }
    // A report counts as newly stored whenever it has an identity, and duplicates are not looked
    // for here.
    stored = !report.identity.empty();
    return true;
  }
  bool LoadRuns(const std::optional<std::string>&, std::vector<RunReport>&, std::string&) override {
    return true;
  }
  bool CountRuns(long long& count, std::string&) override {
    count = 0;
    return true;
  }
  int SchemaVersion() const override { return results::kArchiveSchemaVersion; }
  int stores = 0, commits = 0, rollbacks = 0;

 private:
  int failAt_;
};

// A log of 400 reports, more than the reading thread may hand over before the storing one takes
// them: a failure or a cancel in the middle stops both and keeps nothing; all of it is stored
// otherwise.
TEST(Collect, AFailureOrACancelInTheMiddleStopsBothThreads) {
  TempDir lab;
  WriteLab(lab.Path());
  std::string bytes;
  const std::string pc1 = ReadFileBytes(lab.Path() + "/pc1/Results.txt");
  // pc1 holds four finished reports, so a hundred copies of it make a log of 400.
  for (int k = 0; k < 100; ++k) bytes += pc1;
  TempDir big;
  WriteFileBytes(big.File("Results.txt"), bytes);
  std::string error;
  CollectSummary summary;

  FailingArchive all(-1);
  ASSERT_TRUE(results::CollectIntoArchive(all, {big.Path()}, summary, error)) << error;
  // Every report reaches Store, and the whole collect is committed exactly once.
  EXPECT_EQ(all.stores, 400);
  EXPECT_EQ(summary.readReports, 400);
  EXPECT_EQ(all.commits, 1);

  FailingArchive failing(150);
  EXPECT_FALSE(results::CollectIntoArchive(failing, {big.Path()}, summary, error));
  EXPECT_EQ(error, "отказ");
  // Exactly 150 Store calls, so nothing was stored after the failing one. Nothing is committed,
  // the rollback happens once, and the archive's error text reaches the caller unchanged.
  EXPECT_EQ(failing.stores, 150);
  EXPECT_EQ(failing.commits, 0);
  EXPECT_EQ(failing.rollbacks, 1);

  FailingArchive cancelled(-1);
  ASSERT_TRUE(results::CollectIntoArchive(cancelled, {big.Path()}, summary, error,
                                          [](uint64_t, uint64_t) { return false; }));
  EXPECT_TRUE(summary.cancelled);
  EXPECT_EQ(summary.newReports, 0);
  EXPECT_EQ(cancelled.commits, 0);
  EXPECT_EQ(cancelled.rollbacks, 1);
}

TEST(SqliteArchive, BringsAVersionOneArchiveToTheCurrentVersionKeepingItsRuns) {
  TempDir dir, lab;
  WriteLab(lab.Path());
  const std::string path = dir.File("results.sqlite");
  std::string error;
  {
    std::unique_ptr<Archive> archive = Archive::Open(path, error);
    ASSERT_TRUE(archive) << error;
    CollectSummary summary;
    ASSERT_TRUE(results::CollectIntoArchive(*archive, {lab.Path() + "/pc1"}, summary, error))
        << error;
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // The stored version is lowered to 1 through SQLite. Reopening must bring it to 2 and keep pc1's
  // four runs.
  sqlite3_exec(db, "UPDATE schema_version SET version = 1", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  std::unique_ptr<Archive> archive = Archive::Open(path, error);
  ASSERT_TRUE(archive) << error;
  EXPECT_EQ(archive->SchemaVersion(), 2);
  long long count = 0;
  ASSERT_TRUE(archive->CountRuns(count, error)) << error;
  EXPECT_EQ(count, 4);
}

TEST(PostgresArchive, RoundTripStoresEachReportOnce) {
  PostgresServer server;
  std::string why;
  // The test is skipped, not failed, when no PostgreSQL server binaries are found.
  if (PostgresServer::BinaryFolder().empty())
    GTEST_SKIP() << "skipped: the PostgreSQL server binaries are not installed";
  ASSERT_TRUE(server.Start(why)) << why;
  TempDir lab;
  WriteLab(lab.Path());
  // The same round trip as for SQLite, with the started server's URI as the archive location.
  CheckRoundTrip(server.Uri(), lab.Path());
}

TEST(PostgresArchive, AServerThatIsNotThereIsAClearMessage) {
  std::string error;
  // A socket folder that does not exist and port 1 make the connection impossible. The error must
  // begin with the fixed message.
  EXPECT_FALSE(Archive::Open("postgresql:///postgres?host=/nonexistent&port=1", error));
  EXPECT_EQ(error.rfind("Не удалось подключиться к архиву результатов PostgreSQL: ", 0), 0u)
      << error;
}

}  // namespace
}  // namespace vornet::testing
