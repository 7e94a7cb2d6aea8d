/*
 * Dialog that collects a new test's name, description and password pair. TestInfoControls moves
 * fields_ into and out of the template's controls, and OK closes the dialog only when
 * TakeMatchingPasswords accepts the pair.
 */
#include "creator/new_test_dialog.h"

#include <wx/button.h>

#include "creator/parameter_templates.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/wx_text.h"

namespace vornet {

CNewTestDlg::CNewTestDlg(wxWindow* parent) {
  LoadDialogTemplate(*this, parent, RegisterParameterTemplates, "CNewTestDlg", {},
                     DialogPlacement::Default);
  controls_ = std::make_unique<TestInfoControls>(this);
  // The default name is converted to Windows-1251 bytes so it matches every other stored text.
  fields_.name = ToAnsi(wxString::FromUTF8("Тест"));
  Bind(wxEVT_BUTTON, &CNewTestDlg::OnOk, this, wxID_OK);
  // Filled now, so the fields hold their values even before the dialog is shown.
  TransferDataToWindow();
}

bool CNewTestDlg::TransferDataToWindow() {
  controls_->Show(fields_);
  return true;
}

bool CNewTestDlg::TransferDataFromWindow() {
  fields_ = controls_->Take();
  return true;
}

bool CNewTestDlg::AcceptOk() { return controls_->TakeMatchingPasswords(fields_); }

void CNewTestDlg::OnOk(wxCommandEvent&) {
  if (AcceptOk()) EndModal(wxID_OK);
}

}  // namespace vornet
