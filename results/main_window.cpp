/*
 * Builds the results window's menu, its three notebook pages (the runs table under its filter row,
 * the question analysis, the histogram) and the print setup, and keeps them in step with runs_.
 * UpdateViews refreshes the test choice and hands the runs to the analysis page, then calls
 * ApplyFilter. ApplyFilter is where the filter controls and order_ become the visible table, the
 * analysis's chosen test, the histogram and the status line. Every filter control event and every
 * header click ends in ApplyFilter, so the table, histogram and status line are rebuilt from the
 * same shown runs.
 */
#include "results/main_window.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/html/htmprint.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/ui/dialog_template.h"
#include "results/about_dialog.h"
#include "results/analysis_page.h"
#include "results/chart_panel.h"
#include "results/command_ids.h"
#include "results/results_resources.h"
#include "results/runs_list.h"

namespace vornet {

using namespace results_ids;

std::string CResultsDlg::archiveLocation;

int64_t DaysSinceEpoch(int year, int month, int day) {
  // Days from civil (H. Hinnant's algorithm), valid for any Gregorian date.
  year -= month <= 2;
  // For negative years the era rounds toward minus infinity, so yearOfEra stays within 0..399. The
  // year is counted from March, which puts the leap day last. Worked example: 1970-01-01 becomes
  // year 1969, era 4, yearOfEra 369, dayOfYear 306 and dayOfEra 135080. Then 4 * 146097 + 135080 =
  // 719468, and subtracting 719468 gives 0.
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

namespace {

int64_t DayOf(const wxDatePickerCtrl& picker) {
  const wxDateTime date = picker.GetValue();
  // wxDateTime numbers months from 0, hence the + 1.
  return DaysSinceEpoch(date.GetYear(), date.GetMonth() + 1, date.GetDay());
}

}  // namespace

// The order of steps matters: the pages and the status bar must exist before UpdateViews, because
// ApplyFilter reads the controls and writes the status text.
CResultsDlg::CResultsDlg()
    : wxFrame(nullptr, wxID_ANY, wxString::FromUTF8("Vornet - Результаты"), wxDefaultPosition,
              wxDefaultSize) {
  SetIcons(ResultsIcons());
  BuildMenu();
  BuildPages();
  CreateStatusBar();
  printer_ = std::make_unique<wxHtmlEasyPrinting>(wxString::FromUTF8("Отчёт Vornet"), this);
  // A landscape page and a small face: the tables' rows are wide.
  printer_->GetPrintData()->SetOrientation(wxLANDSCAPE);
  printer_->SetStandardFonts(8);
  printer_->SetHeader(wxString::FromUTF8("Vornet - Результаты"));
  printer_->SetFooter(wxString::FromUTF8("<p align=\"right\">стр. @PAGENUM@ из @PAGESCNT@</p>"));
  // Room for the whole table where the screen has it.
  const wxRect display = wxGetClientDisplayRect();
  // The preferred size is scaled from DIPs, then shrunk separately in width and height to the
  // display's free area where that is smaller.
  wxSize size = FromDIP(wxSize(1260, 780));
  size.DecTo(display.GetSize());
  SetSize(size);
  Centre();
  UpdateViews();
  Bind(wxEVT_CLOSE_WINDOW, &CResultsDlg::OnClose, this);
}

CResultsDlg::~CResultsDlg() = default;

void CResultsDlg::BuildMenu() {
  SetMenuBar(LoadMenuBarTemplate(RegisterResultsTemplates, "results_menu"));
  Bind(wxEVT_MENU, &CResultsDlg::OnOpen, this, kOpen);
  Bind(wxEVT_MENU, &CResultsDlg::OnOpenFolder, this, kOpenFolder);
  Bind(wxEVT_MENU, &CResultsDlg::OnRefresh, this, kRefresh);
  Bind(wxEVT_MENU, &CResultsDlg::OnArchive, this, kArchive);
  // Every menu id from kExportRunsCsv through kExportItemsXlsx goes to the single OnExport
  // handler.
  Bind(wxEVT_MENU, &CResultsDlg::OnExport, this, kExportRunsCsv, kExportItemsXlsx);
  Bind(wxEVT_MENU, &CResultsDlg::OnSaveChart, this, kSaveChart);
  Bind(wxEVT_MENU, &CResultsDlg::OnPreview, this, kPreview);
  Bind(wxEVT_MENU, &CResultsDlg::OnPrint, this, kPrint);
  Bind(wxEVT_MENU, &CResultsDlg::OnExit, this, kExit);
  Bind(wxEVT_MENU, &CResultsDlg::OnHelp, this, kHelpContents);
  Bind(wxEVT_MENU, &CResultsDlg::OnAbout, this, kAbout);
  Bind(wxEVT_MENU, &CResultsDlg::OnArchiveSettings, this, kArchiveSettings);
}

void CResultsDlg::BuildPages() {
  pages_ = new wxNotebook(this, kNotebook);

  // "Попытки": the filter row over the table.
  auto* runsPage = new wxPanel(pages_);
  testFilter_ = new wxChoice(runsPage, kTestFilter);
  testFilter_->SetMinSize(wxSize(FromDIP(220), -1));
  fromEnabled_ = new wxCheckBox(runsPage, wxID_ANY, wxString::FromUTF8("С"));
  fromDate_ = new wxDatePickerCtrl(runsPage, kDateFrom, wxDefaultDateTime, wxDefaultPosition,
                                   wxDefaultSize, wxDP_DROPDOWN | wxDP_SHOWCENTURY);
  toEnabled_ = new wxCheckBox(runsPage, wxID_ANY, wxString::FromUTF8("По"));
  toDate_ = new wxDatePickerCtrl(runsPage, kDateTo, wxDefaultDateTime, wxDefaultPosition,
                                 wxDefaultSize, wxDP_DROPDOWN | wxDP_SHOWCENTURY);
  search_ = new wxTextCtrl(runsPage, kSearch);
  search_->SetHint(wxString::FromUTF8("фамилия, имя"));
  search_->SetMinSize(wxSize(FromDIP(200), -1));
  runsList_ = new RunsList(runsPage, kRunsList);

  auto* filterRow = new wxBoxSizer(wxHORIZONTAL);
  auto label = [&](const char* text) {
    filterRow->Add(new wxStaticText(runsPage, wxID_ANY, wxString::FromUTF8(text)), 0,
                   wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(4));
  };
  label("Тест:");
  filterRow->Add(testFilter_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(12));
  filterRow->Add(fromEnabled_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(4));
  filterRow->Add(fromDate_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(12));
  filterRow->Add(toEnabled_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(4));
  filterRow->Add(toDate_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(12));
  label("Поиск:");
  filterRow->Add(search_, 1, wxALIGN_CENTER_VERTICAL);
  auto* runsSizer = new wxBoxSizer(wxVERTICAL);
  runsSizer->Add(filterRow, 0, wxEXPAND | wxALL, FromDIP(6));
  runsSizer->Add(runsList_, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(6));
  runsPage->SetSizer(runsSizer);

  analysis_ = new AnalysisPage(pages_);

  auto* histogramPage = new wxPanel(pages_);
  histogram_ = new ChartPanel(histogramPage, kHistogram);
  auto* histogramSizer = new wxBoxSizer(wxVERTICAL);
  histogramSizer->Add(histogram_, 1, wxEXPAND | wxALL, FromDIP(6));
  histogramPage->SetSizer(histogramSizer);

  pages_->AddPage(runsPage, wxString::FromUTF8("Попытки"));
  pages_->AddPage(analysis_, wxString::FromUTF8("Анализ вопросов"));
  pages_->AddPage(histogramPage, wxString::FromUTF8("Гистограмма"));

  // Each filter control rebuilds the whole view through ApplyFilter. wxEVT_TEXT fires on every
  // change, so the search filters as the user types.
  auto refilter = [this](wxCommandEvent&) { ApplyFilter(); };
  testFilter_->Bind(wxEVT_CHOICE, refilter);
  fromEnabled_->Bind(wxEVT_CHECKBOX, refilter);
  toEnabled_->Bind(wxEVT_CHECKBOX, refilter);
  search_->Bind(wxEVT_TEXT, refilter);
  // Date pickers send wxDateEvent, so they need a lambda with that parameter type.
  auto redate = [this](wxDateEvent&) { ApplyFilter(); };
  fromDate_->Bind(wxEVT_DATE_CHANGED, redate);
  toDate_->Bind(wxEVT_DATE_CHANGED, redate);
  runsList_->Bind(wxEVT_LIST_COL_CLICK, &CResultsDlg::OnColumnClick, this);
}

// Rebuilds the choice from the current runs and keeps the previous test selected by name. Entry 0
// is "Все тесты", so choice index k maps to filterTests_[k - 1]. The previous name must be read
// before filterTests_ is replaced. Example: with old tests {A, B} and B chosen (index 2), new
// tests {0, A, B} select index 3. A test that is gone, or no valid choice, falls back to 0.
void CResultsDlg::UpdateTestFilter() {
  const int chosen = testFilter_->GetSelection();
  const std::string previous = chosen > 0 && static_cast<size_t>(chosen) <= filterTests_.size()
                                   ? filterTests_[chosen - 1]
                                   : std::string();
  filterTests_ = results::TestNames(runs_);
  testFilter_->Clear();
  testFilter_->Append(wxString::FromUTF8("Все тесты"));
  int select = 0;
  for (size_t k = 0; k < filterTests_.size(); ++k) {
    testFilter_->Append(wxString::FromUTF8(filterTests_[k]));
    if (filterTests_[k] == previous) select = static_cast<int>(k) + 1;
  }
  testFilter_->SetSelection(select);
}

void CResultsDlg::ApplyFilter() {
  RunsFilter filter;
  const int chosen = testFilter_->GetSelection();
  if (chosen > 0 && static_cast<size_t>(chosen) <= filterTests_.size()) {
    filter.test = filterTests_[chosen - 1];
  }
  // An unchecked box both disables its picker and leaves that day bound empty.
  fromDate_->Enable(fromEnabled_->GetValue());
  toDate_->Enable(toEnabled_->GetValue());
  if (fromEnabled_->GetValue()) filter.fromDay = DayOf(*fromDate_);
  if (toEnabled_->GetValue()) filter.toDay = DayOf(*toDate_);
  // Spaces at either end of the search text are stripped before matching.
  filter.search = search_->GetValue().Strip(wxString::both);
  // The table keeps a pointer to runs_ along with the indices it shows; ShownRuns later reads
  // those same indices.
  runsList_->Show(&runs_, VisibleRuns(runs_, filter, order_));
  runsList_->MarkSortColumn(order_);
  // The analysis follows the test chosen here.
  if (filter.test) analysis_->SelectTest(*filter.test);

  // The histogram takes only the complete runs among the shown ones.
  std::vector<double> percents;
  for (const results::RunReport* run : ShownRuns()) {
    if (run->IsComplete()) percents.push_back(run->resultPercent);
  }
  const wxString title = filter.test ? wxString::FromUTF8("Результаты теста «" + *filter.test + "»")
                                     : wxString::FromUTF8("Результаты всех тестов");
  histogram_->SetChart(ResultsHistogram(percents, title));

  // The suffix appears only when at least one shown run is incomplete. For example: "Показано
  // попыток: 12 из 40, не завершено: 2".
  size_t incomplete = 0;
  for (const results::RunReport* run : ShownRuns()) incomplete += run->IsComplete() ? 0 : 1;
  SetStatusText(wxString::Format(wxString::FromUTF8("Показано попыток: %zu из %zu"),
                                 runsList_->Shown().size(), runs_.size()) +
                (incomplete
                     ? wxString::Format(wxString::FromUTF8(", не завершено: %zu"), incomplete)
                     : wxString()));
}

// The test choice is refreshed first, so ApplyFilter reads an up-to-date selection. The analysis
// page receives the runs before ApplyFilter calls SelectTest on it.
void CResultsDlg::UpdateViews() {
  UpdateTestFilter();
  analysis_->SetRuns(runs_);
  ApplyFilter();
}

// Returns pointers into runs_ in the table's order. They become invalid if runs_ reallocates.
std::vector<const results::RunReport*> CResultsDlg::ShownRuns() const {
  std::vector<const results::RunReport*> shown;
  for (size_t index : runsList_->Shown()) shown.push_back(&runs_[index]);
  return shown;
}

const results::TestAnalysis* CResultsDlg::ChosenAnalysis() const { return analysis_->Analysis(); }

// Clicking the same column again flips the direction, and a new column starts ascending. For
// example, clicking column 2 twice gives ascending, then descending.
void CResultsDlg::SortBy(int column) {
  order_.ascending = order_.column == column ? !order_.ascending : true;
  order_.column = column;
  ApplyFilter();
}

void CResultsDlg::OnColumnClick(wxListEvent& event) {
  // Negative column numbers are ignored.
  if (event.GetColumn() >= 0) SortBy(event.GetColumn());
}

void CResultsDlg::OnExit(wxCommandEvent&) { Close(); }

void CResultsDlg::OnHelp(wxCommandEvent&) { help_.Display(this); }

void CResultsDlg::OnAbout(wxCommandEvent&) {
  CResultsAboutDlg about(this);
  about.ShowModal();
}

void CResultsDlg::OnClose(wxCloseEvent& event) {
  // Closes the help window first; Skip then lets the default handling destroy the frame.
  help_.Close();
  event.Skip();
}

}  // namespace vornet
