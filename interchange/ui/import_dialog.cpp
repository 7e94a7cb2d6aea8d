/*
 * Edits the three import templates on a copy of the settings and checks their quotes. Leaving a
 * field checks that field's template once the focus has moved on. The OK button ("Начать") checks
 * all three and closes the dialog only when every check passes. Each check reads the fields into
 * the copy, runs on it and then shows the copy again. messageOpen_ keeps the focus changes caused
 * by the dialog's own message box from starting more checks.
 */
#include "interchange/ui/import_dialog.h"

#include <wx/textctrl.h>

#include "interchange/template_checks.h"
#include "interchange/ui/interchange_dialog_ids.h"
#include "interchange/ui/template_dialog.h"
#include "platform/ui/message_box.h"

namespace vornet {

using namespace interchange_ids;

CImportDlg::CImportDlg(wxWindow* parent, const InterchangeSettings& templates, HelpBook* help)
    : templates_(templates) {
  LoadTemplateDialog(*this, parent, "CImportDlg", help);
  TransferDataToWindow();
  const struct {
    int id;
    Field field;
  } fields[] = {{kQuestionsTemplate, Field::Questions},
                {kAnswersTemplate, Field::Answers},
                {kRightAnswersTemplate, Field::RightAnswers}};
  // Each kill-focus handler captures its own Field value, so one handler body serves all three
  // fields.
  for (const auto& entry : fields) {
    const Field field = entry.field;
    FindWindow(entry.id)->Bind(
        wxEVT_KILL_FOCUS, [this, field](wxFocusEvent& event) { OnFieldFocusLost(event, field); });
  }
  // This handler does not skip the event, so the default OK handling never runs and the dialog
  // ends only through OnStart.
  Bind(wxEVT_BUTTON, &CImportDlg::OnStart, this, wxID_OK);
}

bool CImportDlg::TransferDataToWindow() {
  WriteTemplateField(*this, kRightAnswersTemplate, templates_.importRightAnswersTemplate);
  WriteTemplateField(*this, kAnswersTemplate, templates_.importAnswerTemplate);
  WriteTemplateField(*this, kQuestionsTemplate, templates_.importQuestionTemplate);
  return true;
}

bool CImportDlg::TransferDataFromWindow() {
  templates_.importRightAnswersTemplate = ReadTemplateField(*this, kRightAnswersTemplate);
  templates_.importAnswerTemplate = ReadTemplateField(*this, kAnswersTemplate);
  templates_.importQuestionTemplate = ReadTemplateField(*this, kQuestionsTemplate);
  return true;
}

void CImportDlg::OnFieldFocusLost(wxFocusEvent& event, Field field) {
  // Skip lets the focus change itself go on as usual.
  event.Skip();
  if (messageOpen_) return;
  // The check may show a message box, which must not open in the middle of a focus change; it
  // runs as soon as the focus has moved on.
  CallAfter([this, field] { CheckField(field); });
}

void CImportDlg::CheckField(Field field) {
  // Nothing to check once the dialog has closed, or while its own message is open.
  if (messageOpen_ || !IsShown()) return;
  TransferDataFromWindow();
  bool passed = true;
  switch (field) {
    case Field::Questions:
      passed = CheckQuestionTemplate(templates_);
      break;
    case Field::Answers:
      passed = CheckAnswerTemplate(templates_);
      break;
    case Field::RightAnswers:
      passed = CheckRightAnswersTemplate(templates_);
      break;
  }
  TransferDataToWindow();
  if (!passed) ShowQuoteCountMessage();
}

void CImportDlg::OnStart(wxCommandEvent&) {
  TransferDataFromWindow();
  const ImportTemplatesCheck check = CheckImportTemplates(templates_);
  TransferDataToWindow();
  // One message is shown for each failed template, before the return, so the author hears of every
  // failure.
  for (int k = 0; k < check.FailureCount(); ++k) ShowQuoteCountMessage();
  if (!check.AllPassed()) return;
  SetReturnCode(wxID_OK);
  EndDialog(wxID_OK);
}

void CImportDlg::ShowQuoteCountMessage() {
  // The flag is held for as long as the modal message is open, so the focus loss that the message
  // causes is ignored by OnFieldFocusLost and CheckField.
  messageOpen_ = true;
  ShowMessage(this, wxString::FromUTF8(kQuoteCountMessage), kCaptionError,
              MessageIcon::Exclamation);
  messageOpen_ = false;
}

}  // namespace vornet
