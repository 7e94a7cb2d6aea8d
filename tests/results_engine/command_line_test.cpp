// The results command line as a program: collecting a lab, the summary's lines, the CSV files,
// and the exit codes of failures and wrong command lines.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "tests/results_engine/log_fixtures.h"
#include "tests/support/test_files.h"

namespace vornet::testing {
namespace {

// What one run of the program left behind: its exit code, or -1 when it did not exit normally, and
// its standard output and error.
struct Outcome {
  int code = -1;
  std::string out, err;
};

class ResultsCommandLineTest : public ::testing::Test {
 protected:
  // Each test gets its own lab of logs, and its archive file sits inside that lab.
  void SetUp() override { WriteLab(lab_.Path()); }

  // Runs the program with `arguments` (already quoted for the shell) on the test's archive.
  Outcome Run(const std::string& arguments, bool withArchive = true) {
    // Output goes to files in the lab, which are read back after the program exits. With
    // withArchive false, --archive is left out so that a test can pass its own.
    const std::string command = std::string(VORNET_RESULTS_COMMAND_LINE) +
                                (withArchive ? " --archive " + Archive() : "") + " " + arguments +
                                " >" + lab_.File("out") + " 2>" + lab_.File("err");
    Outcome outcome;
    // XDG_DATA_HOME points into the lab, so a run without --archive never touches the user's own
    // data folder.
    const int status = std::system(("XDG_DATA_HOME=" + lab_.File("data") + " " + command).c_str());
    // A run ended by a signal counts as -1, which matches no expected code.
    outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = ReadFileBytes(lab_.File("out"));
    outcome.err = ReadFileBytes(lab_.File("err"));
    return outcome;
  }
  std::string Archive() const { return lab_.File("archive.sqlite"); }
  TempDir lab_;
};

TEST_F(ResultsCommandLineTest, CollectsALabOnceAndPrintsTheSummary) {
  // The whole lab is collected: pc1, pc2 and pc3 give seven new reports from three files.
  Outcome outcome = Run("--collect " + lab_.Path());
  EXPECT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "Новых отчётов: 7; прочитано файлов: 3\n");
  EXPECT_EQ(outcome.err, "");
  // pc3 holds a copy of pc1, so two files are read and nothing is new.
  outcome = Run("--collect " + lab_.File("pc1") + " " + lab_.File("pc3"));
  EXPECT_EQ(outcome.out, "Новых отчётов: 0; прочитано файлов: 2\n");

  // The figures worked out by hand in statistics_test.cpp.
  outcome = Run("--summary --test Физика");
  // Every figure is printed with two decimals and a decimal comma.
  EXPECT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_EQ(outcome.out,
            "Попыток: 5\n"
            "Среднее, %: 53,33\n"
            "Медиана, %: 66,67\n"
            "Стандартное отклонение, %: 38,01\n"
            "Асимметрия: -0,40\n"
            "Эксцесс: -0,18\n"
            "Альфа Кронбаха, %: 75,00\n"
            "Коэффициент ошибки, %: 50,00\n"
            "Стандартная ошибка, %: 19,00\n");
  // With a single attempt, only the mean and the median get a value, and every other figure is a
  // dash.
  outcome = Run("--summary --test Химия");
  EXPECT_EQ(outcome.out,
            "Попыток: 1\nСреднее, %: 100,00\nМедиана, %: 100,00\nСтандартное отклонение, %: —\n"
            "Асимметрия: —\nЭксцесс: —\nАльфа Кронбаха, %: —\nКоэффициент ошибки, %: —\n"
            "Стандартная ошибка, %: —\n");
}

TEST_F(ResultsCommandLineTest, WritesTheRunsTableAndTheQuestionAnalysis) {
  ASSERT_EQ(Run("--collect " + lab_.Path()).code, 0);
  Outcome outcome = Run("--csv " + lab_.File("runs.csv"));
  EXPECT_EQ(outcome.code, 0) << outcome.err;
  const std::string runs = ReadFileBytes(lab_.File("runs.csv"));
  // The file starts with the UTF-8 byte order mark, followed by the semicolon-separated column
  // names.
  EXPECT_EQ(runs.rfind("\xEF\xBB\xBFКандидат;Год рождения;Тест;", 0), 0u);
  size_t lines = 0;
  // Counts CRLF line endings, resuming the search two bytes past each one found.
  for (size_t at = runs.find("\r\n"); at != std::string::npos; at = runs.find("\r\n", at + 2))
    ++lines;
  EXPECT_EQ(lines, 8u);  // the column names and seven runs
  // An unfinished run leaves the duration and result cells empty and is marked as not finished.
  // The source column holds the log's full path.
  EXPECT_NE(runs.find("Сидоров Олег Павлович;2008;Физика;01.12.2026 09:20:00;;;нет;не завершён;" +
                      lab_.File("pc1/Results.txt") + "\r\n"),
            std::string::npos)
      << runs;

  // --test keeps only that test's runs, so the file holds the header and one row.
  outcome = Run("--csv " + lab_.File("chemistry.csv") + " --test Химия");
  EXPECT_EQ(outcome.code, 0);
  EXPECT_EQ(ReadFileBytes(lab_.File("chemistry.csv")),
            "\xEF\xBB\xBFКандидат;Год рождения;Тест;Начало;Длительность, с;Результат, %;"
            "Время истекло;Состояние;Источник\r\n"
            "Орлова Анна Петровна;2008;Химия;01.12.2026 09:30:00;12;100;нет;завершён;" +
                lab_.File("pc1/Results.txt") + "\r\n");

  outcome = Run("--items " + lab_.File("items.csv") + " --test Физика");
  EXPECT_EQ(outcome.code, 0) << outcome.err;
  const std::string items = ReadFileBytes(lab_.File("items.csv"));
  // Question 2's row of the analysis, with its two answers and how many times each was chosen.
  EXPECT_NE(
      items.find("\r\n2;Столица Франции?;5;40,00;54,77;32,73;37,50;1;38,00;;Париж;2;Рим;2\r\n"),
      std::string::npos)
      << items;

  outcome = Run("--xlsx " + lab_.File("runs.xlsx") + " --test Физика");
  EXPECT_EQ(outcome.code, 0) << outcome.err;
  // An .xlsx file is a zip archive, so it begins with the zip signature PK.
  EXPECT_EQ(ReadFileBytes(lab_.File("runs.xlsx")).substr(0, 2), "PK");
}

TEST_F(ResultsCommandLineTest, ADamagedLogIsReportedAndItsGoodReportsTaken) {
  FixtureRun run;
  run.candidate = "Белов Ян Ильич";
  run.test = "История";
  run.start = FixtureStart(3);
  run.records = {{"Когда?", "Тогда", 100, 4}};
  AppendRuns(lab_.File("pc5"), {run});
  const std::string log = ReadFileBytes(lab_.File("pc5/Results.txt"));
  WriteFileBytes(lab_.File("pc5/Results.txt"), "мусор\r" + log);
  const Outcome outcome = Run("--collect " + lab_.File("pc5"));
  EXPECT_EQ(outcome.code, 0);
  EXPECT_EQ(outcome.out, "Новых отчётов: 1; прочитано файлов: 1\n");
  EXPECT_EQ(outcome.err, lab_.File("pc5/Results.txt") +
                             ", строка 1: строка не похожа на отчёт о тестировании, пропущена\n");
}

// Exit code 1 marks a failure while running, and 2 marks a wrong command line.
TEST_F(ResultsCommandLineTest, FailuresAndWrongCommandLines) {
  struct Case {
    std::string arguments;
    int code;
    std::string firstLine;  // of standard error
  };
  // The lab is collected first, so the unknown-test cases fail for lack of that test's attempts,
  // not because the archive is empty.
  ASSERT_EQ(Run("--collect " + lab_.Path()).code, 0);
  WriteFileBytes(lab_.File("plain"), "x");
  const Case cases[] = {
      {"--summary --test Нет", 1, "В архиве нет попыток теста «Нет»"},
      {"--items " + lab_.File("i.csv") + " --test Нет", 1, "В архиве нет попыток теста «Нет»"},
      {"--collect " + lab_.File("missing"), 1,
       lab_.File("missing") + ": нет такого файла или папки"},
      {"--csv /nonexistent/runs.csv", 1, "Не удалось записать файл «/nonexistent/runs.csv»"},
      {"", 2, "Не указано действие"},
      {"--summary", 2, "Для --items и --summary нужен --test ТЕСТ"},
      {"--collect", 2, "После --collect нужна хотя бы одна папка"},
      {"--csv", 2, "После --csv нужно значение"},
      {"--summary --test Физика --csv x.csv", 2,
       "Укажите одно действие: --collect, --csv, --xlsx, --items или --summary"},
      {"--frobnicate", 2, "Непонятный параметр: --frobnicate"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = Run(c.arguments);
    EXPECT_EQ(outcome.code, c.code) << c.arguments;
    // Only the first line of standard error is compared. With no newline, find returns npos and
    // the whole text is used.
    EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n')), c.firstLine) << c.arguments;
  }
  const Outcome badArchive =
      Run("--archive " + lab_.File("plain") + "/a.sqlite --summary --test Физика", false);
  EXPECT_EQ(badArchive.code, 1);
  EXPECT_EQ(badArchive.err.rfind(
                "Не удалось открыть архив результатов «" + lab_.File("plain") + "/a.sqlite»", 0),
            0u)
      << badArchive.err;
}

}  // namespace
}  // namespace vornet::testing
