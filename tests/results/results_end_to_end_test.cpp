// The real programs on a private X display, as a lab uses them: two candidates take a test in the
// real tester, one after the other, in the same folder; then the teacher opens that folder in the
// real results program, and its runs table, exported from the window, holds both runs. The
// program's command line on the same folder gives the same rows.
//
// Set VORNET_SCREENSHOTS to a folder to keep screenshots of the results window's pages.

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <thread>

#include "platform/codepage.h"
#include "tests/support/qb_builder.h"
#include "tests/support/test_files.h"
#include "tests/support/x_session.h"

namespace vornet::testing {
namespace {

using namespace std::chrono_literals;

// The tester's page at its starting font height of 29 pixels: an item begins 29 / 3 pixels below
// the one before, a line takes 4 × 29 / 3.
constexpr int kGap = 9;
constexpr int kLine = 38;

const char kResultsTitle[] = "Vornet - Результаты";

std::string MechanicsTest() {
  QbBuilder file;
  // A test limit of 10 minutes and a question limit of 5: nothing runs out.
  file.Header(Ansi("Механика"), Ansi("Два вопроса"), "", {1, 1, 10, 5, 0, 0, 0, 0});
  file.I16(2);
  file.PlainQuestion(Ansi("Сколько будет 2+2?"), {{"3", 0}, {"4", 100}, {"5", 0}});
  file.PlainQuestion(Ansi("Единица силы?"), {{Ansi("Ньютон"), 100}, {Ansi("Джоуль"), 50}});
  return file.Bytes();
}

// The CSV's rows, fields split at ";" (the test's texts hold no ";" or quotes).
std::vector<std::vector<std::string>> CsvRows(std::string bytes) {
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(bytes);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t end = line.find(';'); end != std::string::npos; end = line.find(';', start)) {
      fields.push_back(line.substr(start, end - start));
      start = end + 1;
    }
    fields.push_back(line.substr(start));
    for (std::string& field : fields) {
      if (field.size() >= 2 && field.front() == '"' && field.back() == '"') {
        field = field.substr(1, field.size() - 2);
      }
    }
    rows.push_back(fields);
  }
  return rows;
}

class ResultsEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x.Ready()) << "no X server (Xvfb) or window manager could be started";
    if (const char* folder = std::getenv("VORNET_SCREENSHOTS"); folder && *folder) shots = folder;
  }

  void Shot(unsigned long window, const std::string& name) {
    if (!shots.empty()) x.Screenshot(window, shots + "/" + name + ".png");
  }

  // Screen y of the tester page's top: the first white rows below the menu bar.
  int PageTop(const WindowGeometry& window) {
    const std::vector<std::string> column = x.Column(window.x + 5, window.y, 120);
    for (size_t row = 0; row + 4 < column.size(); ++row) {
      bool white = true;
      for (size_t k = row; k < row + 4; ++k) white = white && column[k] == "#FFFFFF";
      if (white) return window.y + static_cast<int>(row);
    }
    ADD_FAILURE() << "no page below the menu bar";
    return window.y;
  }

  // One candidate takes the test: `first` and `second` are the answers' lines (1-based).
  void TakeTest(const std::string& testFile, const std::string& surname, int first, int second) {
    ChildProcess& tester =
        x.Start(VORNET_TESTER_PATH, dir.Path(), {"SDL_AUDIODRIVER=dummy"}, dir.File("tester.log"));
    const auto main = x.WaitForWindow("Vornet - Tester", 20s);
    ASSERT_TRUE(main) << ReadFileBytes(dir.File("tester.log"));
    x.Activate(*main);
    x.Key("F3");
    ASSERT_TRUE(x.WaitForWindow("Открыть", 10s));
    x.Key("ctrl+l");
    x.Type(testFile);
    x.Key("Return");
    ASSERT_TRUE(x.WaitForWindow("Описание теста", 10s));
    x.Key("Return");  // "Продолжить"
    ASSERT_TRUE(x.WaitForWindow("Ваши данные", 10s));
    x.FillFields({surname, "Петр", "Сергеевич", "1985"});
    x.Key("Tab Return");  // "Начать..."
    ASSERT_TRUE(x.WaitUntilGone("Ваши данные", 10s)) << "the candidate dialog refused the data";

    const WindowGeometry window = x.Geometry(*main);
    const int top = PageTop(window);
    const int centreX = window.x + window.width / 2 - 10;
    auto answer = [&](int k) { return top + k * (kGap + kLine) + kGap + kLine / 2 - 5; };
    std::this_thread::sleep_for(500ms);
    x.Click(centreX, answer(first));
    std::this_thread::sleep_for(300ms);
    x.Click(centreX + 5, answer(second));
    ASSERT_TRUE(x.WaitForWindow("Результат", 10s));
    x.Key("Return");
    ASSERT_TRUE(x.WaitUntilGone("Результат", 10s));
    x.Activate(*main);
    x.Key("alt+F4");
    ASSERT_TRUE(x.WaitForWindow("Подтверждение", 10s));
    x.Key("Return");
    EXPECT_EQ(tester.WaitForExit(10s), 0);
  }

  TempDir dir;
  XSession x;
  std::string shots;
};

TEST_F(ResultsEndToEnd, TheResultsProgramShowsBothRunsOfTheRealTester) {
  const std::string lab = dir.File("lab");
  const std::string pc = lab + "/pc1";
  ASSERT_EQ(
      std::system(("mkdir -p " + ShellQuote(pc) + " " + ShellQuote(dir.File("data"))).c_str()), 0);
  const std::string testFile = pc + "/mechanics.qb";
  WriteFileBytes(testFile, MechanicsTest());
  TakeTest(testFile, "Иванов", 2, 1);  // "4" 100 %, "Ньютон" 100 %: 100 %
  if (HasFatalFailure()) return;
  TakeTest(testFile, "Петров", 1, 2);  // "3" 0 %, "Джоуль" 50 %: 25 %
  if (HasFatalFailure()) return;
  const std::string log = pc + "/Results.txt";
  ASSERT_TRUE(FileExists(log));
  const std::string logBefore = ReadFileBytes(log);

  // The teacher's program on the folder: Ctrl+Shift+O, the folder typed into the chooser.
  ChildProcess& results = x.Start(VORNET_RESULTS_PATH, dir.Path(),
                                  {"XDG_DATA_HOME=" + dir.File("data")}, dir.File("results.log"));
  const auto main = x.WaitForWindow(kResultsTitle, 20s);
  ASSERT_TRUE(main) << ReadFileBytes(dir.File("results.log"));
  x.Activate(*main);
  x.Key("ctrl+shift+o");
  ASSERT_TRUE(x.WaitForWindow("Папка с журналами Results.txt", 10s));
  x.Key("ctrl+l");
  x.Type(lab);
  // GTK completes the typed folder with its subfolders' common beginning, selected: Delete
  // takes that away again.
  std::this_thread::sleep_for(1s);
  x.Key("Delete");
  x.Key("Return");
  ASSERT_TRUE(x.WaitUntilGone("Папка с журналами Results.txt", 10s));
  x.Activate(*main);
  std::this_thread::sleep_for(1s);
  Shot(*main, "results_end_to_end_main");

  // Ctrl+E: the runs table to CSV, the name typed into the save chooser.
  const std::string exported = dir.File("table.csv");
  x.Key("ctrl+e");
  ASSERT_TRUE(x.WaitForWindow("Сохранить как", 10s));
  x.Key("ctrl+a");
  x.Type(exported);
  x.Key("Return");
  ASSERT_TRUE(x.WaitUntilGone("Сохранить как", 10s));
  for (int k = 0; k < 100 && !FileExists(exported); ++k) std::this_thread::sleep_for(50ms);
  ASSERT_TRUE(FileExists(exported));

  if (!shots.empty()) {
    x.Activate(*main);
    x.Key("ctrl+Page_Down");  // "Анализ вопросов"
    std::this_thread::sleep_for(700ms);
    Shot(*main, "results_end_to_end_analysis");
    x.Key("ctrl+Page_Down");  // "Гистограмма"
    std::this_thread::sleep_for(700ms);
    Shot(*main, "results_end_to_end_histogram");
  }
  x.Activate(*main);
  x.Key("alt+F4");
  EXPECT_EQ(results.WaitForExit(10s), 0);

  const auto rows = CsvRows(ReadFileBytes(exported));
  ASSERT_EQ(rows.size(), 3u) << ReadFileBytes(exported);
  EXPECT_EQ(rows[0][0], "Кандидат");
  EXPECT_EQ(rows[1][0], "Иванов Петр Сергеевич");
  EXPECT_EQ(rows[2][0], "Петров Петр Сергеевич");
  for (size_t k = 1; k < rows.size(); ++k) {
    ASSERT_EQ(rows[k].size(), 9u);
    EXPECT_EQ(rows[k][1], "1985");
    EXPECT_EQ(rows[k][2], "Механика");
    EXPECT_EQ(rows[k][7], "завершён");
    EXPECT_EQ(rows[k][8], log);
  }
  EXPECT_EQ(rows[1][5], "100");
  EXPECT_EQ(rows[2][5], "25");
  // Reading never touches the log.
  EXPECT_EQ(ReadFileBytes(log), logBefore);

  // The command line on the same folder, into its own archive, gives the same rows.
  const std::string archive = dir.File("night.sqlite");
  const std::string program = ShellQuote(VORNET_RESULTS_PATH);
  EXPECT_EQ(std::system((program + " --archive " + ShellQuote(archive) + " --collect " +
                         ShellQuote(lab) + " >/dev/null")
                            .c_str()),
            0);
  const std::string table = dir.File("night.csv");
  EXPECT_EQ(
      std::system(
          (program + " --archive " + ShellQuote(archive) + " --csv " + ShellQuote(table)).c_str()),
      0);
  EXPECT_EQ(CsvRows(ReadFileBytes(table)), rows);
}

}  // namespace
}  // namespace vornet::testing
