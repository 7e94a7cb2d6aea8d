// The main window's output: exports, the charts as pictures, and the printed report.

#include <wx/filename.h>
#include <wx/fs_mem.h>
#include <wx/html/htmprint.h>
#include <wx/notebook.h>

#include "platform/ui/file_dialogs.h"
#include "platform/ui/message_box.h"
#include "results/analysis_page.h"
#include "results/chart_panel.h"
#include "results/command_ids.h"
#include "results/engine/csv_export.h"
#include "results/engine/xlsx_export.h"
#include "results/main_window.h"
#include "results/report.h"

namespace vornet {

namespace {

// Turns UTF-8 bytes into a wxString. Every Russian text in this file is a UTF-8 literal that
// passes through here.
wxString Utf8(const std::string& text) { return wxString::FromUTF8(text); }

// Saved pictures have this size whatever the window's.
const wxSize kPictureSize(900, 560);

// The histogram picture is stored under this name in wxWidgets' memory file system. The report's
// HTML refers to it as "memory:" followed by this name.
const char kHistogramFile[] = "vornet_results_histogram.png";

// Compares only the last end.size() characters of text, lowercased, so "Chart.SVG" matches ".svg".
// `end` itself is not lowered and must be given in lower case. Text shorter than `end` returns
// false before substr is reached.
bool EndsWith(const std::string& text, const std::string& end) {
  if (text.size() < end.size()) return false;
  return wxString::FromUTF8(text.substr(text.size() - end.size())).Lower() == Utf8(end);
}

}  // namespace

// Writes the runs the table shows, copied into a vector of values, as a workbook or a CSV. Only
// the workbook also gets the chosen analysis, which may be null. On failure it shows the writer's
// error and returns false.
bool CResultsDlg::ExportRuns(const std::string& path, bool workbook) {
  std::vector<results::RunReport> shown;
  for (const results::RunReport* run : ShownRuns()) shown.push_back(*run);
  std::string error;
  const bool written = workbook
                           ? results::WriteResultsWorkbook(path, shown, ChosenAnalysis(), error)
                           : results::WriteFileBytes(path, results::RunsTableCsv(shown), error);
  if (!written) ShowMessage(this, Utf8(error), kCaptionError, MessageIcon::Stop);
  return written;
}

// A null analysis gives a warning and false. The workbook takes every held run whose test name
// equals the analysis's, not just the shown ones. The CSV holds only the question table.
bool CResultsDlg::ExportQuestions(const std::string& path, bool workbook) {
  const results::TestAnalysis* analysis = ChosenAnalysis();
  if (!analysis) {
    ShowMessage(this, Utf8("Нет теста для анализа: сначала откройте журналы."), kCaptionWarning,
                MessageIcon::Exclamation);
    return false;
  }
  std::string error;
  bool written = false;
  if (workbook) {
    std::vector<results::RunReport> testRuns;
    for (const results::RunReport& run : Runs()) {
      if (run.testName == analysis->testName) testRuns.push_back(run);
    }
    written = results::WriteResultsWorkbook(path, testRuns, analysis, error);
  } else {
    written = results::WriteFileBytes(path, results::QuestionAnalysisCsv(*analysis), error);
  }
  if (!written) ShowMessage(this, Utf8(error), kCaptionError, MessageIcon::Stop);
  return written;
}

void CResultsDlg::OnExport(wxCommandEvent& event) {
  const int id = event.GetId();
  // One handler serves four menu ids, and two flags decode them. For example, kExportItemsXlsx
  // sets both workbook and questions, and kExportRunsCsv sets neither.
  const bool workbook = id == results_ids::kExportRunsXlsx || id == results_ids::kExportItemsXlsx;
  const bool questions = id == results_ids::kExportItemsCsv || id == results_ids::kExportItemsXlsx;
  // This is checked before the file dialog, so no name is asked for when nothing could be written.
  // ExportQuestions repeats the check for its other callers.
  if (questions && !ChosenAnalysis()) {
    ShowMessage(this, Utf8("Нет теста для анализа: сначала откройте журналы."), kCaptionWarning,
                MessageIcon::Exclamation);
    return;
  }
  FileDialogOptions options;
  options.filter = workbook ? Utf8("Книга Excel (*.xlsx)|*.xlsx") : Utf8("Файл CSV (*.csv)|*.csv");
  options.defaultExtension = workbook ? "xlsx" : "csv";
  // The proposed name joins the two flags, e.g. "Анализ вопросов.xlsx" or "Попытки.csv".
  options.initialPath =
      std::string(questions ? "Анализ вопросов" : "Попытки") + (workbook ? ".xlsx" : ".csv");
  std::string path;
  if (!ChooseFileToSave(this, options, path)) return;
  if (questions) {
    ExportQuestions(path, workbook);
  } else {
    ExportRuns(path, workbook);
  }
}

// The answer chart is used only when the analysis page is in front and has bars; otherwise the
// histogram is used. A path ending in ".svg" in any case gives SVG, and anything else gives PNG,
// always at kPictureSize.
bool CResultsDlg::SaveChart(const std::string& path) {
  const bool answers =
      pages_->GetCurrentPage() == analysis_ && !analysis_->AnswerChart().bars.empty();
  const BarChart& chart = answers ? analysis_->AnswerChart() : histogram_->Chart();
  const bool svg = EndsWith(path, ".svg");
  const bool saved =
      svg ? SaveChartSvg(chart, kPictureSize, path) : SaveChartPng(chart, kPictureSize, path);
  if (!saved) {
    ShowMessage(this, Utf8("Не удалось записать файл " + path + "."), kCaptionError,
                MessageIcon::Stop);
  }
  return saved;
}

void CResultsDlg::OnSaveChart(wxCommandEvent&) {
  FileDialogOptions options;
  options.filter = Utf8("Рисунок PNG (*.png)|*.png|Рисунок SVG (*.svg)|*.svg");
  options.defaultExtension = "png";
  options.initialPath = "Диаграмма.png";
  std::string path;
  if (ChooseFileToSave(this, options, path)) SaveChart(path);
}

// A static flag registers the memory handler once per process. The histogram is rendered again at
// every call, at 690 by 369, larger than the 460 by 246 the HTML shows it at. The previous file is
// removed before the new one is added under the same name.
wxString CResultsDlg::ReportPage() {
  static bool handlerAdded = false;
  if (!handlerAdded) {
    wxFileSystem::AddHandler(new wxMemoryFSHandler);
    handlerAdded = true;
  }
  // The histogram goes into the page as a picture kept in memory, replaced at each report.
  static bool imageAdded = false;
  if (imageAdded) wxMemoryFSHandler::RemoveFile(kHistogramFile);
  wxMemoryFSHandler::AddFile(kHistogramFile,
                             RenderChart(histogram_->Chart(), wxSize(690, 369)).ConvertToImage(),
                             wxBITMAP_TYPE_PNG);
  imageAdded = true;
  return ReportHtml(ShownRuns(), ChosenAnalysis(), wxString("memory:") + kHistogramFile);
}

// Preview and print both rebuild the page, so they follow the current filter and chosen test.
void CResultsDlg::OnPreview(wxCommandEvent&) { printer_->PreviewText(ReportPage()); }

void CResultsDlg::OnPrint(wxCommandEvent&) { printer_->PrintText(ReportPage()); }

}  // namespace vornet
