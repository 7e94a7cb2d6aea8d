#pragma once
// A results window over a small lab: two computers' folders, each with its "Results.txt". The
// test "Арифметика" has three complete runs worked out by hand and one abandoned run; "Физика"
// has one run. The window's archive is a scratch file.

#include <gtest/gtest.h>
#include <wx/dirdlg.h>
#include <wx/menu.h>

#include <memory>
#include <string>
#include <vector>

#include "results/main_window.h"
#include "results/runs_list.h"
#include "tests/results/results_log_builder.h"
#include "tests/support/modal_answers.h"
#include "tests/support/test_files.h"

namespace vornet::testing {

// Q1 "Сколько будет 2+2?" ("4" 100 %, "5" 0 %), Q2 "Столица России?" ("Москва" 100 %,
// "Париж" 0 %). Иванов answers both right (100 %), Петров the first (50 %), Сидоров neither
// (0 %); Кузнецов left after the first question.
inline LoggedRun ArithmeticRun(const std::string& candidate, const std::string& day,
                               bool firstRight, bool secondRight, int percent) {
  LoggedRun run;
  run.candidate = candidate;
  run.start = day + " 09:05:07";
  run.answers = {{"Сколько будет 2+2?", firstRight ? "4" : "5", firstRight ? 100 : 0, 4},
                 {"Столица России?", secondRight ? "Москва" : "Париж", secondRight ? 100 : 0, 8}};
  run.resultPercent = percent;
  return run;
}

class ResultsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CResultsDlg::archiveLocation = dir.File("archive.sqlite");
    lab = dir.File("lab");
    MakeFolder(lab + "/pc1");
    MakeFolder(lab + "/pc2");
    WriteFileBytes(
        FirstLog(),
        LogBytes(std::vector<LoggedRun>{
            ArithmeticRun("Иванов Петр Сергеевич", "Monday, May 05, 2003", true, true, 100),
            ArithmeticRun("Петров Иван Ильич", "Tuesday, May 06, 2003", true, false, 50),
        }));
    LoggedRun physics;
    physics.candidate = "Смирнова Анна Павловна";
    physics.birthYear = 1990;
    physics.test = "Физика";
    physics.start = "Wednesday, May 07, 2003 11:00:00";
    physics.answers = {{"Единица силы?", "Ньютон", 100, 3}};
    physics.resultPercent = 100;
    physics.durationSeconds = 3;
    LoggedRun abandoned =
        ArithmeticRun("Кузнецов Олег Ильич", "Thursday, May 08, 2003", true, true, 0);
    abandoned.answers.resize(1);
    abandoned.finished = false;
    WriteFileBytes(
        SecondLog(),
        LogBytes(std::vector<LoggedRun>{
            ArithmeticRun("Сидоров Олег Петрович", "Wednesday, May 07, 2003", false, false, 0),
            physics,
            abandoned,
        }));
    window = new CResultsDlg();
    window->Show();
  }
  void TearDown() override {
    window->Destroy();
    RunPendingEvents(20);
    CResultsDlg::archiveLocation.clear();
  }

  static void MakeFolder(const std::string& path) {
    ASSERT_EQ(std::system(("mkdir -p '" + path + "'").c_str()), 0);
  }
  std::string FirstLog() const { return lab + "/pc1/Results.txt"; }
  std::string SecondLog() const { return lab + "/pc2/Results.txt"; }

  void Command(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
  }

  // Answers GTK's folder chooser with the lab as a user's "Выбрать" would.
  int ChooseFolder(wxDirDialog& chooser) {
    const wxString wanted = wxString::FromUTF8(lab);
    chooser.SetPath(wanted);
    for (int k = 0; k < 100 && chooser.GetPath() != wanted; ++k) {
      RunPendingEvents(20);
      chooser.GTKOnAccept();
    }
    EXPECT_EQ(chooser.GetPath(), wanted);
    return wxID_OK;
  }

  // "Открыть папку..." on the lab, the folder chooser answered.
  void OpenLab() {
    ModalAnswers answers;
    answers.Expect<wxDirDialog>([this](wxDirDialog& chooser) { return ChooseFolder(chooser); });
    window->SetStartFolder(lab);
    Command(14002);
  }

  // The table's column as shown, top to bottom.
  std::vector<std::string> Column(int column) const {
    std::vector<std::string> cells;
    RunsList* list = window->RunsTable();
    for (long row = 0; row < list->GetItemCount(); ++row) {
      cells.push_back(list->Cell(row, column).utf8_string());
    }
    return cells;
  }
  // The first word of each candidate shown.
  std::vector<std::string> Surnames() const {
    std::vector<std::string> names;
    for (const std::string& name : Column(kCandidateColumn))
      names.push_back(name.substr(0, name.find(' ')));
    return names;
  }

  TempDir dir;
  std::string lab;
  CResultsDlg* window = nullptr;
};

}  // namespace vornet::testing
