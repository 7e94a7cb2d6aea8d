/*
 * Writes the runs table and, when an analysis is given, the question analysis and the test figures
 * into an .xlsx workbook through libxlsxwriter. WriteResultsWorkbook first checks that the path
 * can be opened for appending, then creates the workbook, one bold format shared by every header,
 * and the sheets. Each sheet is filled through a Sheet wrapper that skips empty strings and empty
 * optionals, so those cells stay blank. The workbook is written to disk at workbook_close, and
 * that close is the last failure reported.
 */
#include "results/engine/xlsx_export.h"

#include <xlsxwriter.h>

#include <cstdio>

#include "results/engine/csv_export.h"
#include "results/engine/figure_rows.h"

namespace vornet::results {
namespace {

// Wraps one worksheet together with the workbook's bold format. sheet_ is null when
// workbook_add_worksheet fails, and callers check ok() before writing anything.
class Sheet {
 public:
  Sheet(lxw_workbook* workbook, const char* name, lxw_format* bold)
      : sheet_(workbook_add_worksheet(workbook, name)), bold_(bold) {}
  bool ok() const { return sheet_ != nullptr; }

  void Header(lxw_row_t row, const std::vector<std::string>& names) {
    for (size_t k = 0; k < names.size(); ++k)
      worksheet_write_string(sheet_, row, static_cast<lxw_col_t>(k), names[k].c_str(), bold_);
  }
  // An empty text writes nothing, so the cell stays blank instead of holding an empty string.
  void Text(lxw_row_t row, lxw_col_t col, const std::string& text) {
    if (!text.empty()) worksheet_write_string(sheet_, row, col, text.c_str(), nullptr);
  }
  // An empty optional leaves the cell blank. An int argument such as a count converts to an
  // engaged optional, so counts are always written, zero included.
  void Number(lxw_row_t row, lxw_col_t col, const std::optional<double>& value) {
    if (value) worksheet_write_number(sheet_, row, col, *value, nullptr);
  }
  void Width(lxw_col_t first, lxw_col_t last, double width) {
    worksheet_set_column(sheet_, first, last, width, nullptr);
  }

 private:
  lxw_worksheet* sheet_;
  lxw_format* bold_;
};

// Writes one row per run starting at row 1, with columns in the order of RunsTableColumns.
// Duration and result are written only for complete runs, so an incomplete run has blanks in
// columns 4 and 5.
void WriteRuns(Sheet& sheet, const std::vector<RunReport>& runs) {
  sheet.Header(0, RunsTableColumns());
  sheet.Width(0, 0, 32);
  sheet.Width(2, 3, 20);
  sheet.Width(8, 8, 40);
  lxw_row_t row = 1;
  for (const RunReport& run : runs) {
    const bool complete = run.IsComplete();
    sheet.Text(row, 0, run.candidate);
    sheet.Number(row, 1, run.birthYear);
    sheet.Text(row, 2, run.testName);
    sheet.Text(row, 3, FormatStart(run));
    if (complete) {
      sheet.Number(row, 4, static_cast<double>(run.durationSeconds));
      sheet.Number(row, 5, run.resultPercent);
    }
    sheet.Text(row, 6, run.timedOut ? "да" : "нет");
    sheet.Text(row, 7, RunStateText(run.state));
    sheet.Text(row, 8, run.sourceFile);
    ++row;
  }
}

// Columns 0–9 hold the fixed figures, and from column 10 each answer takes a text/chosen pair. The
// header gets as many pairs as the question with the most answers. For example, questions with 3
// and 5 answers give pairs 1..5 in columns 10..19, and the shorter row leaves its last four cells
// blank.
void WriteQuestions(Sheet& sheet, const TestAnalysis& analysis) {
  size_t pairs = 0;
  for (const QuestionAnalysis& item : analysis.questions)
    pairs = std::max(pairs, item.answers.size());
  std::vector<std::string> header = QuestionAnalysisColumns();
  for (size_t k = 1; k <= pairs; ++k) {
    header.push_back("Ответ " + std::to_string(k));
    header.push_back("Выбран " + std::to_string(k));
  }
  sheet.Header(0, header);
  sheet.Width(1, 1, 40);
  lxw_row_t row = 1;
  for (const QuestionAnalysis& item : analysis.questions) {
    sheet.Number(row, 0, item.number);
    sheet.Text(row, 1, item.question);
    sheet.Number(row, 2, item.asked);
    // Facility and mean time are left blank for a question that no complete run asked, so their
    // default 0 is not shown as a figure.
    if (item.asked > 0) sheet.Number(row, 3, item.facility);
    sheet.Number(row, 4, item.sd);
    sheet.Number(row, 5, item.discriminationIndex);
    sheet.Number(row, 6, item.discriminativeEfficiency);
    sheet.Number(row, 7, item.skippedByTime);
    if (item.asked > 0) sheet.Number(row, 8, item.meanSeconds);
    if (item.attention) sheet.Text(row, 9, "да");
    lxw_col_t col = 10;
    for (const AnswerChoice& answer : item.answers) {
      sheet.Text(row, col++, answer.text);
      sheet.Number(row, col++, answer.chosen);
    }
    ++row;
  }
}

// Row 0 names the test. Each figure row from TestFigureRows follows, with its name in column 0 and
// its value in column 1, blank when the figure is empty.
void WriteFigures(Sheet& sheet, const TestAnalysis& analysis) {
  sheet.Width(0, 0, 30);
  sheet.Text(0, 0, "Тест");
  sheet.Text(0, 1, analysis.testName);
  lxw_row_t row = 1;
  for (const FigureRow& figure : TestFigureRows(analysis.figures)) {
    sheet.Text(row, 0, figure.name);
    sheet.Number(row, 1, figure.value);
    ++row;
  }
}

}  // namespace

bool WriteResultsWorkbook(const std::string& path, const std::vector<RunReport>& runs,
                          const TestAnalysis* analysis, std::string& error) {
  // The library prints its own English message when it cannot create the file: find out first.
  if (std::FILE* probe = std::fopen(path.c_str(), "ab")) {
    // Opening with "ab" tests that the file can be written without truncating an existing one.
    std::fclose(probe);
  } else {
    error = "Не удалось записать файл «" + path + "»";
    return false;
  }
  lxw_workbook* workbook = workbook_new(path.c_str());
  if (!workbook) {
    error = "Не удалось записать файл «" + path + "»";
    return false;
  }
  lxw_format* bold = workbook_add_format(workbook);
  format_set_bold(bold);
  // The runs sheet is written even when analysis is null. A sheet the library could not add is
  // skipped without a message; only the file checks report errors.
  Sheet runsSheet(workbook, "Попытки", bold);
  if (runsSheet.ok()) WriteRuns(runsSheet, runs);
  if (analysis) {
    Sheet questions(workbook, "Вопросы", bold);
    if (questions.ok()) WriteQuestions(questions, *analysis);
    Sheet figures(workbook, "Тест", bold);
    if (figures.ok()) WriteFigures(figures, *analysis);
  }
  // A failure here gives the same message as a file that cannot be created.
  if (workbook_close(workbook) != LXW_NO_ERROR) {
    error = "Не удалось записать файл «" + path + "»";
    return false;
  }
  return true;
}

}  // namespace vornet::results
