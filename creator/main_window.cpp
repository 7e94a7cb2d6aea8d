/*
 * Builds the main frame from a panel template, a menu template and an accelerator table, and binds
 * each command to its handler. `ShowQuestion` and `ShowListsAfterRead` refill the lists from the
 * document and reset the selection indices. `ApplyControlState` then enables the controls from the
 * document and `currentQuestion_`.
 */
#include "creator/main_window.h"

#include <wx/accel.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/panel.h>

#include "creator/command_ids.h"
#include "creator/control_state.h"
#include "creator/creator_resources.h"
#include "creator/parameter_fields.h"
#include "model/document.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/wx_text.h"

namespace vornet {

using namespace creator_ids;

// The style has no resize border or maximise box, so the window keeps the size its panel template
// gives.
CMainDlg::CMainDlg(TestDocument& doc)
    : wxFrame(nullptr, wxID_ANY, "Vornet - Creation", wxDefaultPosition, wxDefaultSize,
              wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX),
      doc_(doc) {
  SetIcons(CreatorIcons());
  // The list pointers and buttons are looked up inside this panel, so it must be loaded before
  // anything below uses them.
  panel_ = LoadPanelTemplate(nullptr, this, RegisterCreatorTemplates, "CMainDlg");
  questionList_ = wxStaticCast(panel_->FindWindow(kQuestionList), wxChoice);
  answerList_ = wxStaticCast(panel_->FindWindow(kAnswerList), wxListBox);
  BuildMenuAndKeys();
  BindCommands();
  // The client area is the size the panel's template gives it.
  SetClientSize(panel_->GetSize());
  // Enter presses question "Добавить".
  SetDefaultItem(Button(kAddQuestion));

  // The test is emptied before its settings are brought into range. `ApplyControlState` then sees
  // no questions and enables only question adding.
  ResetDocument();
  BringSettingsIntoRange(doc_);
  ApplyControlState();
  Centre();
}

CMainDlg::~CMainDlg() {
  help_.Close();
  // Staged media is removed only when the flag says some was staged.
  if (doc_.mediaStaged) doc_.staging.RemoveAll();
}

void CMainDlg::ResetDocument() {
  ResetTest(doc_);
  currentQuestion_ = 0;
}

wxButton* CMainDlg::Button(int id) const { return wxStaticCast(panel_->FindWindow(id), wxButton); }

void CMainDlg::BuildMenuAndKeys() {
  SetMenuBar(LoadMenuBarTemplate(RegisterCreatorTemplates, "menu129"));
  // Esc is bound to a command that nothing handles, so it does nothing here.
  wxAcceleratorEntry keys[] = {
      {wxACCEL_NORMAL, WXK_ESCAPE, kEscape}, {wxACCEL_NORMAL, WXK_F2, kSave},
      {wxACCEL_NORMAL, WXK_F3, kLoad},       {wxACCEL_NORMAL, WXK_F4, kNew},
      {wxACCEL_NORMAL, WXK_F9, kCompile},
  };
  // `WXSIZEOF` gives the entry count, here 5.
  SetAcceleratorTable(wxAcceleratorTable(WXSIZEOF(keys), keys));
}

void CMainDlg::BindCommands() {
  const struct {
    int id;
    void (CMainDlg::*handler)(wxCommandEvent&);
  } menu[] = {
      {kNew, &CMainDlg::OnNew},
      {kLoad, &CMainDlg::OnLoad},
      {kMerge, &CMainDlg::OnMerge},
      {kSave, &CMainDlg::OnSave},
      {kSaveAs, &CMainDlg::OnSaveAs},
      {kImport, &CMainDlg::OnImport},
      {kExport, &CMainDlg::OnExport},
      {kBankImport, &CMainDlg::OnBankImport},
      {kBankExport, &CMainDlg::OnBankExport},
      {kExit, &CMainDlg::OnExit},
      {kCompile, &CMainDlg::OnCompile},
      {kParameters, &CMainDlg::OnParameters},
      {kHelpContents, &CMainDlg::OnHelpContents},
      {kAbout, &CMainDlg::OnAbout},
  };
  // F2, F3, F4 and F9 send `kSave`, `kLoad`, `kNew` and `kCompile`, so these bindings serve both
  // the keys and the menu.
  for (const auto& command : menu) Bind(wxEVT_MENU, command.handler, this, command.id);
  const struct {
    int id;
    void (CMainDlg::*handler)(wxCommandEvent&);
  } buttons[] = {
      {kAddQuestion, &CMainDlg::OnAddQuestion},       {kEditQuestion, &CMainDlg::OnEditQuestion},
      {kDeleteQuestion, &CMainDlg::OnDeleteQuestion}, {kAddAnswer, &CMainDlg::OnAddAnswer},
      {kEditAnswer, &CMainDlg::OnEditAnswer},         {kDeleteAnswer, &CMainDlg::OnDeleteAnswer},
  };
  for (const auto& button : buttons) Bind(wxEVT_BUTTON, button.handler, this, button.id);
  Bind(wxEVT_CHOICE, &CMainDlg::OnQuestionSelected, this, kQuestionList);
  Bind(wxEVT_LISTBOX, &CMainDlg::OnAnswerSelected, this, kAnswerList);
  // A double click edits the variant that `currentAnswer_` names, which the selection binding
  // above keeps up to date.
  Bind(wxEVT_LISTBOX_DCLICK, &CMainDlg::OnEditAnswer, this, kAnswerList);
  // Painting is bound on the panel because the client area is sized to the panel and the panel
  // covers it.
  panel_->Bind(wxEVT_PAINT, &CMainDlg::OnPaint, this);
}

void CMainDlg::ClearLists() {
  questionList_->Clear();
  answerList_->Clear();
}

void CMainDlg::FillAnswerList() {
  answerList_->Clear();
  // `currentQuestion_` must be a valid position, since `QuestionAt` is called unchecked. Callers
  // run this only when the test has questions.
  const Question& question = doc_.QuestionAt(currentQuestion_);
  wxArrayString texts;
  for (int index = 0; index < question.answerCount; ++index) {
    texts.Add(FromAnsi(question.answers[index].text));
  }
  answerList_->Append(texts);
}

// Makes the question at `position` current: its variants are listed and the first is selected.
void CMainDlg::ShowQuestion(int position) {
  currentQuestion_ = position;
  FillAnswerList();
  currentAnswer_ = 0;
  // `currentAnswer_` becomes 0 even for a question without variants. The edit and delete handlers
  // reject it by checking it against `answerCount`.
  if (answerList_->GetCount() > 0) answerList_->SetSelection(0);
}

// After a load or merge: the question list is built from the order, the first question shown.
void CMainDlg::ShowListsAfterRead() {
  ClearLists();
  wxArrayString texts;
  texts.Alloc(doc_.questionCount);
  for (int position = 0; position < doc_.questionCount; ++position) {
    texts.Add(FromAnsi(doc_.QuestionAt(position).text));
  }
  questionList_->Append(texts);
  currentQuestion_ = 0;
  currentAnswer_ = 0;
  // With an empty test both lists stay empty and `currentQuestion_` is 0, which `ControlStateFor`
  // treats as no question.
  if (doc_.questionCount > 0) {
    questionList_->SetSelection(0);
    ShowQuestion(0);
  }
  ApplyControlState();
}

void CMainDlg::ApplyControlState() {
  // `ControlStateFor` checks the position itself, so an out-of-range `currentQuestion_` only turns
  // the question and answer controls off.
  const ControlState state = ControlStateFor(doc_, currentQuestion_);
  questionList_->Enable(state.questionList);
  Button(kAddQuestion)->Enable(state.addQuestion);
  Button(kEditQuestion)->Enable(state.editQuestion);
  Button(kDeleteQuestion)->Enable(state.deleteQuestion);
  answerList_->Enable(state.answerList);
  Button(kAddAnswer)->Enable(state.addAnswer);
  Button(kEditAnswer)->Enable(state.editAnswer);
  Button(kDeleteAnswer)->Enable(state.deleteAnswer);
}

// While minimised the window shows the program icon centred; otherwise painting is the default.
void CMainDlg::OnPaint(wxPaintEvent& event) {
  // `Skip` lets the default painting run when the window is not minimised.
  if (!IsIconized()) {
    event.Skip();
    return;
  }
  wxPaintDC dc(panel_);
  dc.SetBackground(wxBrush(panel_->GetBackgroundColour()));
  dc.Clear();
  const wxIcon icon = CreatorIcons().GetIcon(32);
  const wxSize client = panel_->GetClientSize();
  // Adding 1 before halving rounds the offset up. For example, a client 100 wide with a 32-pixel
  // icon gives (100 - 32 + 1) / 2 = 34.
  dc.DrawIcon(icon, (client.x - icon.GetWidth() + 1) / 2, (client.y - icon.GetHeight() + 1) / 2);
}

}  // namespace vornet
