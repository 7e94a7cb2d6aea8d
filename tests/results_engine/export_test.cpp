// The CSV files byte for byte, and the workbook read back from its zip.

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>

#include "results/engine/csv_export.h"
#include "results/engine/log_reader.h"
#include "results/engine/xlsx_export.h"
#include "tests/results_engine/log_fixtures.h"
#include "tests/support/test_files.h"

namespace vornet::testing {
namespace {

using results::RunReport;

// Two runs that share a test name holding a semicolon and quotes: one finished, one unfinished.
std::vector<RunReport> TwoRuns() {
  RunReport done;
  done.candidate = "Иванов Петр";
  done.birthYear = 2008;
  done.testName = "Физика; часть \"1\"";
  done.startText = "Tuesday, December 01, 2026 09:00:00";
  done.startTime = 1796115600;
  done.state = results::RunState::kComplete;
  done.resultPercent = 66;
  done.durationSeconds = 75;
  done.timedOut = true;
  done.sourceFile = "/lab/pc1/Results.txt";
  // The unfinished run starts as a copy of the finished one, so only the fields changed below
  // differ between them.
  RunReport open = done;
  open.candidate = "Петров Иван";
  // Without startTime, the start column carries startText as it is. A value of -1 for the result
  // and the duration leaves those cells empty.
  open.startTime.reset();
  open.startText = "когда-то";
  open.state = results::RunState::kIncomplete;
  open.resultPercent = -1;
  open.durationSeconds = -1;
  open.timedOut = false;
  return {done, open};
}

TEST(CsvExport, RunsTableByteForByte) {
  // The test name is enclosed in quotes because of its semicolon, and its own quotes are doubled.
  // timedOut is written as да or нет.
  const std::string expected =
      "\xEF\xBB\xBF"
      "Кандидат;Год рождения;Тест;Начало;Длительность, с;Результат, %;Время истекло;Состояние;"
      "Источник\r\n"
      "Иванов Петр;2008;\"Физика; часть \"\"1\"\"\";01.12.2026 09:00:00;75;66;да;завершён;"
      "/lab/pc1/Results.txt\r\n"
      "Петров Иван;2008;\"Физика; часть \"\"1\"\"\";когда-то;;;нет;не завершён;"
      "/lab/pc1/Results.txt\r\n";
  EXPECT_EQ(results::RunsTableCsv(TwoRuns()), expected);
}

std::vector<RunReport> LabRuns(const std::string& root) {
  WriteLab(root);
  // pc3 is removed so that the copy of pc1 is not read a second time and the analysis sees each
  // attempt once.
  std::filesystem::remove_all(root + "/pc3");
  results::ResultsLogReader reader;
  reader.AddFolder(root);
  std::vector<RunReport> runs;
  reader.Refresh([&](RunReport&& run) { runs.push_back(std::move(run)); });
  return runs;
}

// The figures of statistics_test.cpp, two decimals with a comma.
TEST(CsvExport, QuestionAnalysisByteForByte) {
  TempDir lab;
  const results::TestAnalysis analysis = results::AnalyseTest(LabRuns(lab.Path()), "Физика");
  const std::string expected =
      "\xEF\xBB\xBF"
      "№;Вопрос;Задан;Лёгкость, %;Ст. отклонение, %;Индекс дискриминации, %;"
      "Эффективность дискриминации, %;Пропущен по времени;Среднее время, с;Внимание;"
      "Ответ 1;Выбран 1;Ответ 2;Выбран 2\r\n"
      "1;Сколько будет 2+2?;5;80,00;44,72;53,45;100,00;0;16,00;;4;4;5;1\r\n"
      "2;Столица Франции?;5;40,00;54,77;32,73;37,50;1;38,00;;Париж;2;Рим;2\r\n"
      "3;Самая большая планета?;4;50,00;57,74;70,71;100,00;0;32,50;;Юпитер;2;Сатурн;2\r\n";
  EXPECT_EQ(results::QuestionAnalysisCsv(analysis), expected);
}

TEST(CsvExport, DecimalsAndWriteFailures) {
  // Two decimals with a comma, rounded: 2/3 gives 0,67 and -12.345 gives -12,35. A value that
  // rounds to zero loses its minus sign, and no value at all gives an empty string.
  EXPECT_EQ(results::FormatDecimal(2.0 / 3), "0,67");
  EXPECT_EQ(results::FormatDecimal(-0.001), "0,00");
  EXPECT_EQ(results::FormatDecimal(-12.345), "-12,35");
  EXPECT_EQ(results::FormatDecimal(std::nullopt), "");
  std::string error;
  EXPECT_FALSE(results::WriteFileBytes("/nonexistent/a.csv", "x", error));
  EXPECT_EQ(error, "Не удалось записать файл «/nonexistent/a.csv»");
}

// Returns the bytes of one zip entry. It returns an empty string when the file or the entry cannot
// be opened, or when the read comes up short.
std::string ZipEntry(const std::string& path, const std::string& name) {
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
  if (!archive) return "";
  std::string bytes;
  zip_stat_t stat;
  if (zip_stat(archive, name.c_str(), 0, &stat) == 0) {
    zip_file_t* file = zip_fopen(archive, name.c_str(), 0);
    if (file) {
      // The buffer is sized from zip_stat, and anything less than a full read empties it.
      bytes.resize(stat.size);
      if (zip_fread(file, bytes.data(), stat.size) != static_cast<zip_int64_t>(stat.size))
        bytes.clear();
      zip_fclose(file);
    }
  }
  zip_close(archive);
  return bytes;
}

TEST(XlsxExport, TheWorkbookReadsBack) {
  TempDir lab;
  const std::vector<RunReport> runs = LabRuns(lab.Path());
  const results::TestAnalysis analysis = results::AnalyseTest(runs, "Физика");
  const std::string path = lab.File("results.xlsx");
  std::string error;
  ASSERT_TRUE(results::WriteResultsWorkbook(path, runs, &analysis, error)) << error;

  const std::string workbook = ZipEntry(path, "xl/workbook.xml");
  EXPECT_NE(workbook.find("name=\"Попытки\""), std::string::npos) << workbook;
  EXPECT_NE(workbook.find("name=\"Вопросы\""), std::string::npos);
  EXPECT_NE(workbook.find("name=\"Тест\""), std::string::npos);
  const std::string strings = ZipEntry(path, "xl/sharedStrings.xml");
  for (const char* text : {"Кандидат", "Результат, %", "Иванов Петр Сергеевич", "не завершён",
                           "Лёгкость, %", "Столица Франции?", "Альфа Кронбаха, %"})
    EXPECT_NE(strings.find(text), std::string::npos) << text;
  // The first run's row: birth year 2008, result 100 (numbers, not text).
  const std::string runsSheet = ZipEntry(path, "xl/worksheets/sheet1.xml");
  // A cell with no type attribute and a bare value holds a number. Text would be stored in the
  // shared strings instead.
  EXPECT_NE(runsSheet.find("<c r=\"B2\"><v>2008</v></c>"), std::string::npos)
      << runsSheet.substr(0, 2000);
  EXPECT_NE(runsSheet.find("<c r=\"F2\"><v>100</v></c>"), std::string::npos);
  // The figures: alpha 75 on row 8 of the third sheet.
  const std::string figures = ZipEntry(path, "xl/worksheets/sheet3.xml");
  // The figures sheet holds Cronbach's alpha for the physics test as the number 75.
  EXPECT_NE(figures.find("<c r=\"B8\"><v>75</v></c>"), std::string::npos) << figures;

  // The analysis pointer may be null. A path in a folder that does not exist must fail with the
  // same message as a CSV file.
  EXPECT_FALSE(results::WriteResultsWorkbook("/nonexistent/r.xlsx", runs, nullptr, error));
  EXPECT_EQ(error, "Не удалось записать файл «/nonexistent/r.xlsx»");
}

}  // namespace
}  // namespace vornet::testing
