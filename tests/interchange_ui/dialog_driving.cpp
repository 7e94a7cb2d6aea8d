/*
 * Acts on a modal dialog's controls by window id, as a user would. It reads and sets text fields,
 * sends focus-loss and button events, and runs pending events after each so handlers deferred with
 * CallAfter finish before the step returns. It also checks a generic message box, and creates and
 * destroys the hidden main frame.
 */
#include "tests/interchange_ui/dialog_driving.h"

// The generic message dialog's header needs wx/msgdlg.h first.
// clang-format off
#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>
// clang-format on
#include <wx/button.h>
// The generic box needs the declarations above.
#include <wx/textctrl.h>

#include "tests/interchange/interchange_fixture.h"

namespace vornet::testing {

std::string FieldText(const wxDialog& dialog, int id) {
  return wxStaticCast(dialog.FindWindow(id), wxTextCtrl)->GetValue().utf8_string();
}

void TypeIntoField(wxDialog& dialog, int id, const std::string& utf8) {
  wxStaticCast(dialog.FindWindow(id), wxTextCtrl)->SetValue(wxString::FromUTF8(utf8));
}

void LeaveField(wxDialog& dialog, int id) {
  wxWindow* field = dialog.FindWindow(id);
  // The event is processed by the field's own handler, then pending events run so the dialog's
  // deferred check fires.
  wxFocusEvent lost(wxEVT_KILL_FOCUS, id);
  lost.SetEventObject(field);
  field->GetEventHandler()->ProcessEvent(lost);
  RunPendingEvents();
}

int Click(wxDialog& dialog, int id) {
  wxWindow* button = dialog.FindWindow(id);
  EXPECT_NE(button, nullptr) << "no button " << id;
  if (!button) return wxID_NONE;
  wxCommandEvent click(wxEVT_BUTTON, id);
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
  RunPendingEvents();
  // A dialog that is still modal has not closed, so wxID_NONE is returned instead of a stale
  // return code.
  return dialog.IsModal() ? static_cast<int>(wxID_NONE) : dialog.GetReturnCode();
}

void ExpectMessageBox(ModalAnswers& answers, const std::string& text, const std::string& caption,
                      long icon) {
  answers.Expect<wxGenericMessageDialog>([text, caption, icon](wxGenericMessageDialog& box) {
    EXPECT_EQ(box.GetMessage().utf8_string(), text);
    EXPECT_EQ(box.GetTitle().utf8_string(), caption);
    // Only the icon bits are compared, so other style flags do not affect the check.
    EXPECT_EQ(box.GetMessageDialogStyle() & wxICON_MASK, icon) << text;
    return static_cast<int>(wxID_OK);
  });
}

InterchangeWindowTest::InterchangeWindowTest() : doc_(NewDocument()) {
  mainWindow_ = new wxFrame(nullptr, wxID_ANY, "Vornet - Creation");
}

InterchangeWindowTest::~InterchangeWindowTest() {
  mainWindow_->Destroy();
  // Runs pending events so the frame's deferred destruction completes before the temporary folder
  // is removed.
  RunPendingEvents(0);
}

}  // namespace vornet::testing
