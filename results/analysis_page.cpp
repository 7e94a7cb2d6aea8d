/*
 * Shows the analysis of one chosen test's runs: its overall figures, a row per question and, for
 * the chosen question, its answers and a bar chart of how often each was picked. SetRuns rebuilds
 * the test choice and calls Analyse, which recomputes the analysis, refills the figures and
 * question lists and selects the first question; SelectQuestion fills the answers list and the
 * chart. The page keeps a pointer to the runs and the question list a pointer to the page's
 * analysis, so the runs must stay valid between calls.
 */
#include "results/analysis_page.h"

#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

#include "results/chart_panel.h"
#include "results/command_ids.h"
#include "results/engine/csv_export.h"
#include "results/engine/figure_rows.h"

namespace vornet {

namespace {

using results::QuestionAnalysis;
using results::TestAnalysis;

wxString Utf8(const std::string& text) { return wxString::FromUTF8(text); }

// A question's text on one line: its CR LF pairs (a question on several lines) become blanks.
wxString OneLine(const std::string& text) {
  wxString line = Utf8(text);
  line.Replace("\r\n", " ");
  line.Replace("\r", " ");
  line.Replace("\n", " ");
  return line;
}

wxString Figure(const std::optional<double>& value) { return Utf8(results::FormatDecimal(value)); }

// A column wide enough for its header and for `sample`, so no Russian header is cut.
int ColumnWidth(wxWindow& list, const wxString& header, const wxString& sample) {
  // The wider of header and sample, plus 24 DIP of margin.
  const int text =
      std::max(list.GetTextExtent(header).GetWidth(), list.GetTextExtent(sample).GetWidth());
  return text + list.FromDIP(24);
}

}  // namespace

// The questions of the analysis, a row each; those that need attention on a warm ground.
class QuestionsList : public wxListCtrl {
 public:
  // A virtual list: rows are not stored but asked for through OnGetItemText and OnGetItemAttr.
  // Column 1, the question text, is left-aligned at 280 DIP; the others hold numbers,
  // right-aligned and sized for "100,00".
  QuestionsList(wxWindow* parent, wxWindowID id)
      : wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize,
                   wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES) {
    const auto& titles = QuestionColumnTitles();
    for (size_t k = 0; k < titles.size(); ++k) {
      const bool text = k == 1;
      AppendColumn(titles[k], text ? wxLIST_FORMAT_LEFT : wxLIST_FORMAT_RIGHT,
                   text ? FromDIP(280) : ColumnWidth(*this, titles[k], "100,00"));
    }
    attention_.SetBackgroundColour(wxColour(0xFF, 0xE0, 0xB0));
  }

  // A null analysis leaves zero rows; Refresh repaints so the visible rows fetch their texts from
  // the new analysis.
  void Show(const TestAnalysis* analysis) {
    analysis_ = analysis;
    SetItemCount(analysis ? static_cast<long>(analysis->questions.size()) : 0);
    Refresh();
  }

  wxString OnGetItemText(long item, long column) const override {
    // Out-of-range rows and a missing analysis show empty cells.
    if (!analysis_ || item < 0 || static_cast<size_t>(item) >= analysis_->questions.size()) {
      return wxString();
    }
    const QuestionAnalysis& q = analysis_->questions[item];
    // The cases follow the order of QuestionColumnTitles, ten columns.
    switch (column) {
      case 0:
        return wxString::Format("%d", q.number);
      case 1:
        return OneLine(q.question);
      case 2:
        return wxString::Format("%d", q.asked);
      case 3:
        return Figure(q.facility);
      case 4:
        return Figure(q.sd);
      case 5:
        return Figure(q.discriminationIndex);
      case 6:
        return Figure(q.discriminativeEfficiency);
      case 7:
        return wxString::Format("%d", q.skippedByTime);
      case 8:
        return Figure(q.meanSeconds);
      case 9:
        return q.attention ? Utf8("да") : wxString();
      default:
        return wxString();
    }
  }

  // Returns a pointer to a member that lives as long as the list; the member is mutable because
  // this const override hands out a non-const pointer.
  wxItemAttr* OnGetItemAttr(long item) const override {
    if (!analysis_ || item < 0 || static_cast<size_t>(item) >= analysis_->questions.size()) {
      return nullptr;
    }
    return analysis_->questions[item].attention ? &attention_ : nullptr;
  }

 private:
  const TestAnalysis* analysis_ = nullptr;
  mutable wxItemAttr attention_;
};

const std::vector<wxString>& QuestionColumnTitles() {
  // Built once on the first call; the order must match OnGetItemText's columns.
  static const std::vector<wxString> titles = {
      Utf8("№"),
      Utf8("Вопрос"),
      Utf8("Задан"),
      Utf8("Лёгкость, %"),
      Utf8("Ст. откл., %"),
      Utf8("Дискрим., %"),
      Utf8("Эфф. дискр., %"),
      Utf8("Пропущен"),
      Utf8("Ср. время, с"),
      Utf8("Внимание"),
  };
  return titles;
}

BarChart AnswersChart(const QuestionAnalysis& question) {
  BarChart chart;
  chart.title =
      wxString::Format(wxString::FromUTF8("Вопрос %d: выбранные ответы"), question.number);
  chart.valueCaption = wxString::FromUTF8("Сколько раз выбран");
  chart.direction = BarChart::Direction::Horizontal;
  // The answers with the highest accuracy are the right ones: with 0, 100 and 0 only the 100 bar
  // is marked, and if all are 0 every bar is.
  int best = -1;
  for (const auto& answer : question.answers) best = std::max(best, answer.accuracy);
  for (const auto& answer : question.answers) {
    chart.bars.push_back({wxString::Format("%s (%d%%)", OneLine(answer.text), answer.accuracy),
                          static_cast<double>(answer.chosen), answer.accuracy == best});
  }
  // Time-outs get their own bar, never marked, and only when there were any.
  if (question.skippedByTime > 0) {
    chart.bars.push_back({wxString::FromUTF8("Пропущен по времени"),
                          static_cast<double>(question.skippedByTime), false});
  }
  return chart;
}

AnalysisPage::AnalysisPage(wxWindow* parent) : wxPanel(parent, wxID_ANY) {
  tests_ = new wxChoice(this, results_ids::kAnalysisTest);
  figures_ = new wxListCtrl(this, results_ids::kFigures, wxDefaultPosition, wxDefaultSize,
                            wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES);
  // The name column is sized for a long figure name and the value column for "100,00"; the list's
  // minimum width is both columns plus 24 DIP, so both show in full.
  figures_->AppendColumn(
      wxString::FromUTF8("Показатель"), wxLIST_FORMAT_LEFT,
      ColumnWidth(*figures_, wxString::FromUTF8("Стандартное отклонение, %"), wxString()));
  figures_->AppendColumn(wxString::FromUTF8("Значение"), wxLIST_FORMAT_RIGHT,
                         ColumnWidth(*figures_, wxString::FromUTF8("Значение"), "100,00"));
  figures_->SetMinSize(wxSize(
      figures_->GetColumnWidth(0) + figures_->GetColumnWidth(1) + FromDIP(24), FromDIP(200)));
  questions_ = new QuestionsList(this, results_ids::kItemsList);
  answers_ = new wxListCtrl(this, results_ids::kAnswersList, wxDefaultPosition, wxDefaultSize,
                            wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES);
  answers_->AppendColumn(wxString::FromUTF8("Ответ"), wxLIST_FORMAT_LEFT, FromDIP(160));
  answers_->AppendColumn(wxString::FromUTF8("Балл, %"), wxLIST_FORMAT_RIGHT,
                         ColumnWidth(*answers_, wxString::FromUTF8("Балл, %"), "100"));
  answers_->AppendColumn(wxString::FromUTF8("Выбран"), wxLIST_FORMAT_RIGHT,
                         ColumnWidth(*answers_, wxString::FromUTF8("Выбран"), "100000"));
  answers_->SetMinSize(FromDIP(wxSize(340, 160)));
  chart_ = new ChartPanel(this, results_ids::kAnswerChart);

  // The choice row on top, then the questions list and the lower row sharing the spare height
  // equally; in the lower row, figures and answers keep their own width beside a chart that takes
  // the rest.
  auto* choiceRow = new wxBoxSizer(wxHORIZONTAL);
  choiceRow->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("Тест:")), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(6));
  choiceRow->Add(tests_, 1, wxALIGN_CENTER_VERTICAL);
  auto* lower = new wxBoxSizer(wxHORIZONTAL);
  lower->Add(figures_, 0, wxEXPAND | wxRIGHT, FromDIP(6));
  lower->Add(answers_, 0, wxEXPAND | wxRIGHT, FromDIP(6));
  lower->Add(chart_, 1, wxEXPAND);
  auto* page = new wxBoxSizer(wxVERTICAL);
  page->Add(choiceRow, 0, wxEXPAND | wxALL, FromDIP(6));
  page->Add(questions_, 1, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(6));
  page->Add(lower, 1, wxEXPAND | wxALL, FromDIP(6));
  SetSizer(page);

  tests_->Bind(wxEVT_CHOICE, &AnalysisPage::OnTestChosen, this);
  questions_->Bind(wxEVT_LIST_ITEM_SELECTED, &AnalysisPage::OnQuestionChosen, this);
}

wxListCtrl* AnalysisPage::QuestionsTable() const { return questions_; }

// Null while no test is analysed.
const TestAnalysis* AnalysisPage::Analysis() const { return analysis_ ? &*analysis_ : nullptr; }

const BarChart& AnalysisPage::AnswerChart() const { return chart_->Chart(); }

// Only a pointer to `runs` is kept; Analyse reads it later.
void AnalysisPage::SetRuns(const std::vector<results::RunReport>& runs) {
  runs_ = &runs;
  // The chosen name is read before Clear, which empties the selection; the same test is chosen
  // again if it still exists, else the first.
  const int chosen = tests_->GetSelection();
  const std::string previous = chosen >= 0 && static_cast<size_t>(chosen) < testNames_.size()
                                   ? testNames_[chosen]
                                   : std::string();
  testNames_ = results::TestNames(runs);
  tests_->Clear();
  for (const std::string& name : testNames_) tests_->Append(Utf8(name));
  // With no tests there is no selection, so Analyse clears the page.
  if (testNames_.empty()) {
    Analyse();
    return;
  }
  const auto found = std::find(testNames_.begin(), testNames_.end(), previous);
  tests_->SetSelection(found != testNames_.end() ? static_cast<int>(found - testNames_.begin())
                                                 : 0);
  Analyse();
}

// An unknown name returns false and changes nothing.
bool AnalysisPage::SelectTest(const std::string& testName) {
  const auto found = std::find(testNames_.begin(), testNames_.end(), testName);
  if (found == testNames_.end()) return false;
  tests_->SetSelection(static_cast<int>(found - testNames_.begin()));
  Analyse();
  return true;
}

void AnalysisPage::Analyse() {
  const int chosen = tests_->GetSelection();
  // No runs or no valid selection resets the analysis, which empties every list and the chart
  // below.
  if (!runs_ || chosen < 0 || static_cast<size_t>(chosen) >= testNames_.size()) {
    analysis_.reset();
  } else {
    analysis_ = results::AnalyseTest(*runs_, testNames_[chosen]);
  }
  figures_->DeleteAllItems();
  if (analysis_) {
    // Each row holds the figure's name and, in the second column, its formatted value.
    for (const results::FigureRow& figure : results::TestFigureRows(analysis_->figures)) {
      const long row = figures_->InsertItem(figures_->GetItemCount(), Utf8(figure.name));
      figures_->SetItem(row, 1, Utf8(results::FormatFigure(figure)));
    }
  }
  // The question list is told again each time, since its row count and contents follow the new
  // analysis.
  questions_->Show(Analysis());
  // The first question is selected at once, so the answers and chart never stay from the previous
  // test; -1 clears them.
  SelectQuestion(analysis_ && !analysis_->questions.empty() ? 0 : -1);
}

void AnalysisPage::SelectQuestion(int row) {
  answers_->DeleteAllItems();
  if (!analysis_ || row < 0 || static_cast<size_t>(row) >= analysis_->questions.size()) {
    chart_->SetChart(BarChart());
    return;
  }
  const QuestionAnalysis& question = analysis_->questions[row];
  // `best` starts below any accuracy, so every answer at the top score is coloured green, as in
  // the chart.
  int best = -1;
  for (const auto& answer : question.answers) best = std::max(best, answer.accuracy);
  for (const auto& answer : question.answers) {
    const long item = answers_->InsertItem(answers_->GetItemCount(), OneLine(answer.text));
    answers_->SetItem(item, 1, wxString::Format("%d", answer.accuracy));
    answers_->SetItem(item, 2, wxString::Format("%d", answer.chosen));
    if (answer.accuracy == best) answers_->SetItemTextColour(item, wxColour(0x1E, 0x7E, 0x2A));
  }
  chart_->SetChart(AnswersChart(question));
  // A row already selected, as after a click, is left alone; after Analyse the row is selected
  // here so the list shows which question the answers belong to.
  if (questions_->GetItemState(row, wxLIST_STATE_SELECTED) == 0) {
    questions_->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  }
}

void AnalysisPage::OnTestChosen(wxCommandEvent&) { Analyse(); }

// The selected row's index is the question's index in the analysis.
void AnalysisPage::OnQuestionChosen(wxListEvent& event) {
  SelectQuestion(static_cast<int>(event.GetIndex()));
}

}  // namespace vornet
