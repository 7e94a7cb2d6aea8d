#include "creator/question_dialog.h"

#include <wx/button.h>
#include <wx/textctrl.h>

#include "creator/command_ids.h"
#include "creator/creator_resources.h"
#include "model/document.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/wx_text.h"

namespace vornet {

using namespace creator_ids;

CQuestionDlg::CQuestionDlg(wxWindow* parent, const QuestionFields& fields) : fields_(fields) {
  LoadDialogTemplate(*this, parent, RegisterCreatorTemplates, "CQuestionDlg");
  Field(kQuestionText)->SetMaxLength(kMaxTextLength);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { Browse(MediaKind::kPicture); },
      kQuestionBrowsePicture);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { Browse(MediaKind::kSound); }, kQuestionBrowseSound);
  // The fields are filled now, not only when the dialog is shown, so that whoever handles the
  // dialog before it appears sees them.
  TransferDataToWindow();
}

wxTextCtrl* CQuestionDlg::Field(int id) const { return wxStaticCast(FindWindow(id), wxTextCtrl); }

bool CQuestionDlg::TransferDataToWindow() {
  Field(kQuestionText)->ChangeValue(FromAnsi(fields_.text));
  Field(kQuestionPicture)->ChangeValue(FromPath(fields_.picturePath));
  Field(kQuestionSound)->ChangeValue(FromPath(fields_.soundPath));
  return wxDialog::TransferDataToWindow();
}

bool CQuestionDlg::TransferDataFromWindow() {
  fields_.text = CapText(ToAnsi(Field(kQuestionText)->GetValue()));
  fields_.picturePath = ToPath(Field(kQuestionPicture)->GetValue());
  fields_.soundPath = ToPath(Field(kQuestionSound)->GetValue());
  return wxDialog::TransferDataFromWindow();
}

void CQuestionDlg::Browse(MediaKind kind) {
  std::string& stored = kind == MediaKind::kPicture ? fields_.picturePath : fields_.soundPath;
  std::string chosen;
  if (!BrowseForMedia(this, kind, stored, chosen)) return;
  // What was typed so far is kept: the controls go into the fields first.
  TransferDataFromWindow();
  (kind == MediaKind::kPicture ? fields_.picturePath : fields_.soundPath) = chosen;
  TransferDataToWindow();
}

}  // namespace vornet
