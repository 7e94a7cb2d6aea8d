#include "creator/answer_dialog.h"

#include <wx/button.h>
#include <wx/textctrl.h>

#include "creator/command_ids.h"
#include "creator/creator_resources.h"
#include "model/document.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/integer_validator.h"
#include "platform/ui/wx_text.h"

namespace vornet {

using namespace creator_ids;

CAnswerDlg::CAnswerDlg(wxWindow* parent, const AnswerFields& fields) : fields_(fields) {
  LoadDialogTemplate(*this, parent, RegisterCreatorTemplates, "CAnswerDlg");
  Field(kAnswerText)->SetMaxLength(kMaxTextLength);
  Field(kAnswerAccuracy)
      ->SetValidator(IntegerValidator(&fields_.accuracy, IntegerValidator::Range{0, 100}));
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { Browse(MediaKind::kPicture); }, kAnswerBrowsePicture);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { Browse(MediaKind::kSound); }, kAnswerBrowseSound);
  // The fields are filled now, not only when the dialog is shown, so that whoever handles the
  // dialog before it appears sees them.
  TransferDataToWindow();
}

wxTextCtrl* CAnswerDlg::Field(int id) const { return wxStaticCast(FindWindow(id), wxTextCtrl); }

bool CAnswerDlg::TransferDataToWindow() {
  Field(kAnswerText)->ChangeValue(FromAnsi(fields_.text));
  Field(kAnswerPicture)->ChangeValue(FromPath(fields_.picturePath));
  Field(kAnswerSound)->ChangeValue(FromPath(fields_.soundPath));
  return wxDialog::TransferDataToWindow();  // the accuracy, through its validator
}

void CAnswerDlg::TakeTexts() {
  fields_.picturePath = ToPath(Field(kAnswerPicture)->GetValue());
  fields_.text = CapText(ToAnsi(Field(kAnswerText)->GetValue()));
  fields_.soundPath = ToPath(Field(kAnswerSound)->GetValue());
}

bool CAnswerDlg::TransferDataFromWindow() {
  if (!wxDialog::TransferDataFromWindow()) return false;  // the accuracy
  TakeTexts();
  return true;
}

void CAnswerDlg::Browse(MediaKind kind) {
  std::string& stored = kind == MediaKind::kPicture ? fields_.picturePath : fields_.soundPath;
  std::string chosen;
  if (!BrowseForMedia(this, kind, stored, chosen)) return;
  // What was typed so far is kept. An accuracy out of range is reported as OK would report it,
  // and stays in its field as typed rather than being overwritten.
  wxTextCtrl* accuracy = Field(kAnswerAccuracy);
  if (accuracy->GetValidator()->Validate(this)) accuracy->GetValidator()->TransferFromWindow();
  TakeTexts();
  const int pathId = kind == MediaKind::kPicture ? kAnswerPicture : kAnswerSound;
  (kind == MediaKind::kPicture ? fields_.picturePath : fields_.soundPath) = chosen;
  Field(pathId)->ChangeValue(FromPath(chosen));
}

}  // namespace vornet
