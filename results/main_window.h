#pragma once
// The results program's main window "Vornet - Результаты": the runs read from the tester's logs
// (and from the archive) in a table with its filter, the question analysis of one test, and the
// histogram of results. Every run read is also stored in the archive; when the archive fails
// the runs stay in the window and are stored at the next reading.

#include <wx/frame.h>

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/ui/help_book.h"
#include "results/chart.h"
#include "results/engine/archive.h"
#include "results/engine/log_reader.h"
#include "results/engine/run_report.h"
#include "results/engine/statistics.h"
#include "results/runs_view.h"

class wxCheckBox;
class wxChoice;
class wxDatePickerCtrl;
class wxHtmlEasyPrinting;
class wxListEvent;
class wxNotebook;
class wxTextCtrl;

namespace vornet {

class AnalysisPage;
class ChartPanel;
class RunsList;

class CResultsDlg : public wxFrame {
 public:
  CResultsDlg();
  ~CResultsDlg() override;

  // Where the archive is: a file path or a PostgreSQL URI; empty for the default file in the
  // user's data folder. Set from the program's settings at start-up; tests point it at a
  // scratch file.
  static std::string archiveLocation;
  // The settings' key for it (in wxConfig: ~/.config/vornet-results.conf).
  static const char kArchiveSetting[];

  // "Где хранить архив...": asks for the place, keeps it in the settings; false when cancelled.
  bool ChangeArchiveLocation();

  // What the menu commands do once their choosers are answered.
  void OpenFiles(const std::vector<std::string>& paths);
  void OpenFolder(const std::string& folder);
  void RefreshLogs();
  void ShowArchive();
  // False (after a message) when the file could not be written.
  bool ExportRuns(const std::string& path, bool workbook);
  bool ExportQuestions(const std::string& path, bool workbook);
  // The chart of the page shown (the answers of the chosen question on the analysis page, else
  // the histogram), as PNG or, for a name ending in ".svg", SVG.
  bool SaveChart(const std::string& path);
  // The report that "Печать..." prints.
  wxString ReportPage();

  // The folder that the folder chooser starts in; the last one chosen.
  void SetStartFolder(const std::string& folder) { lastFolder_ = folder; }

  // For the tests: the window's parts and what they show.
  const std::vector<results::RunReport>& Runs() const { return runs_; }
  RunsList* RunsTable() const { return runsList_; }
  AnalysisPage* Analysis() const { return analysis_; }
  ChartPanel* Histogram() const { return histogram_; }
  wxNotebook* Pages() const { return pages_; }
  wxChoice* TestFilter() const { return testFilter_; }
  wxCheckBox* FromEnabled() const { return fromEnabled_; }
  wxCheckBox* ToEnabled() const { return toEnabled_; }
  wxDatePickerCtrl* FromDate() const { return fromDate_; }
  wxDatePickerCtrl* ToDate() const { return toDate_; }
  wxTextCtrl* Search() const { return search_; }
  const RunsOrder& Order() const { return order_; }
  // Sorts by a column as a click on its header does: again on the same column reverses.
  void SortBy(int column);
  // Applies the filter controls' state to the table (their events do this too).
  void ApplyFilter();

 private:
  void BuildMenu();
  void BuildPages();
  // Reads what the logs gained, adds the new runs and stores them in the archive.
  void ReadLogs(const wxString& progressTitle);
  void AddRuns(std::vector<results::RunReport> runs);
  void StoreInArchive();
  results::Archive* OpenArchive();
  void ShowProblems(const std::vector<results::LogProblem>& problems);
  void UpdateTestFilter();
  void UpdateViews();
  std::vector<const results::RunReport*> ShownRuns() const;
  const results::TestAnalysis* ChosenAnalysis() const;

  void OnOpen(wxCommandEvent& event);
  void OnOpenFolder(wxCommandEvent& event);
  void OnRefresh(wxCommandEvent& event);
  void OnArchive(wxCommandEvent& event);
  void OnExport(wxCommandEvent& event);
  void OnSaveChart(wxCommandEvent& event);
  void OnPreview(wxCommandEvent& event);
  void OnPrint(wxCommandEvent& event);
  void OnExit(wxCommandEvent& event);
  void OnHelp(wxCommandEvent& event);
  void OnAbout(wxCommandEvent& event);
  void OnArchiveSettings(wxCommandEvent& event);
  void OnColumnClick(wxListEvent& event);
  void OnClose(wxCloseEvent& event);

  results::ResultsLogReader reader_;
  std::unique_ptr<results::Archive> archive_;
  // Finished runs read or loaded, each once by identity, then the logs' runs still being written.
  std::vector<results::RunReport> runs_;
  size_t finishedCount_ = 0;
  std::unordered_set<std::string> identities_;
  // Runs read but not yet stored because the archive failed; tried again at the next reading.
  std::vector<results::RunReport> unarchived_;
  RunsOrder order_;
  std::vector<std::string> filterTests_;
  std::string lastFolder_;

  wxNotebook* pages_ = nullptr;
  RunsList* runsList_ = nullptr;
  wxChoice* testFilter_ = nullptr;
  wxCheckBox* fromEnabled_ = nullptr;
  wxCheckBox* toEnabled_ = nullptr;
  wxDatePickerCtrl* fromDate_ = nullptr;
  wxDatePickerCtrl* toDate_ = nullptr;
  wxTextCtrl* search_ = nullptr;
  AnalysisPage* analysis_ = nullptr;
  ChartPanel* histogram_ = nullptr;
  HelpBook help_{"results"};
  std::unique_ptr<wxHtmlEasyPrinting> printer_;
};

// Whole days since 1970-01-01 of a calendar date.
int64_t DaysSinceEpoch(int year, int month, int day);

}  // namespace vornet
