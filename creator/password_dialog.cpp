/*
 * Prompt for the edit password: a single text field, limited to kMaxTextLength characters, whose
 * text is read back as Windows-1251 bytes into entered_ when the dialog's data is transferred.
 */
#include "creator/password_dialog.h"

#include <wx/textctrl.h>

#include "creator/command_ids.h"
#include "creator/parameter_templates.h"
#include "model/document.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/wx_text.h"

namespace vornet {

CPasswordDlg::CPasswordDlg(wxWindow* parent) {
  LoadDialogTemplate(*this, parent, RegisterParameterTemplates, "CPasswordDlg", {},
                     DialogPlacement::Default);
  field_ = dynamic_cast<wxTextCtrl*>(FindWindow(creator_ids::kEnteredPassword));
  wxASSERT_MSG(field_ != nullptr, "password field missing from the dialog template");
  field_->SetMaxLength(kMaxTextLength);
  // Filled at construction like the other dialogs, so the field holds its value before ShowModal.
  TransferDataToWindow();
}

bool CPasswordDlg::TransferDataToWindow() {
  field_->ChangeValue(FromAnsi(entered_));
  return true;
}

bool CPasswordDlg::TransferDataFromWindow() {
  entered_ = ToAnsi(field_->GetValue());
  return true;
}

}  // namespace vornet
