#pragma once
// The "Анализ вопросов" page: for the test chosen in its list, the test's figures, a row per
// question (the questions that need the teacher's attention highlighted), and for the chosen
// question its answers with how often each was chosen, as a list and as a bar chart.

#include <wx/panel.h>

#include <optional>
#include <string>
#include <vector>

#include "results/chart.h"
#include "results/engine/run_report.h"
#include "results/engine/statistics.h"

class wxChoice;
class wxListCtrl;
class wxListEvent;

namespace vornet {

class ChartPanel;
class QuestionsList;

class AnalysisPage : public wxPanel {
 public:
  explicit AnalysisPage(wxWindow* parent);

  // Takes the runs again (after reading or filtering); keeps the chosen test when it is still
  // there, else chooses the first one.
  void SetRuns(const std::vector<results::RunReport>& runs);
  // Chooses a test by name (UTF-8); false when no run has it.
  bool SelectTest(const std::string& testName);
  // Chooses the question in the analysis' row `row`; its answers fill the list and the chart.
  void SelectQuestion(int row);

  // The chosen test's analysis; null when there is no test.
  const results::TestAnalysis* Analysis() const;
  const BarChart& AnswerChart() const;
  wxListCtrl* FiguresList() const { return figures_; }
  wxListCtrl* QuestionsTable() const;
  wxListCtrl* AnswersList() const { return answers_; }
  ChartPanel* AnswerChartPanel() const { return chart_; }

 private:
  void Analyse();
  void OnTestChosen(wxCommandEvent& event);
  void OnQuestionChosen(wxListEvent& event);

  const std::vector<results::RunReport>* runs_ = nullptr;
  std::vector<std::string> testNames_;
  std::optional<results::TestAnalysis> analysis_;
  wxChoice* tests_;
  wxListCtrl* figures_;
  QuestionsList* questions_;
  wxListCtrl* answers_;
  ChartPanel* chart_;
};

// The question table's column titles, short so that a row fits the window and a printed page;
// the help book and the exports give the full names.
const std::vector<wxString>& QuestionColumnTitles();

// The answers of a question as a bar chart: one bar per answer text, the best answers green.
BarChart AnswersChart(const results::QuestionAnalysis& question);

}  // namespace vornet
