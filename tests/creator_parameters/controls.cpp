/*
 * Helpers that the parameter-dialog tests use to read, type into and click controls of a wxWidgets
 * window, looked up by id, and to check the error box such dialogs show. Every lookup but
 * IsEnabled's goes through Find. Find records a test failure and throws when the id is missing or
 * names another kind of control, so a test stops at the first absent control and never
 * dereferences null.
 */
#include "tests/creator_parameters/controls.h"

#include <gtest/gtest.h>
// The generic message dialog's header needs wx/msgdlg.h first.
// clang-format off
#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>
// clang-format on
#include <wx/checkbox.h>
#include <wx/textctrl.h>
// clang-format off
#include <wx/msgdlg.h>  // before the generic box, which builds on it
// clang-format on

#include <stdexcept>

namespace vornet::testing {

namespace {

template <class Control>
Control& Find(wxWindow& window, int id) {
  // The dynamic_cast also catches an id that exists but belongs to a different kind of control.
  auto* control = dynamic_cast<Control*>(window.FindWindow(id));
  if (control == nullptr) {
    ADD_FAILURE() << "no control " << id;
    // Throwing ends the caller's body, where ADD_FAILURE alone would let it go on with a bad
    // reference.
    throw std::runtime_error("missing control");
  }
  return *control;
}

}  // namespace

std::string FieldText(wxWindow& window, int id) {
  return Find<wxTextCtrl>(window, id).GetValue().utf8_string();
}

void TypeInto(wxWindow& window, int id, const std::string& utf8) {
  Find<wxTextCtrl>(window, id).SetValue(wxString::FromUTF8(utf8));
}

bool IsEnabled(wxWindow& window, int id) {
  wxWindow* control = window.FindWindow(id);
  // Unlike Find, a missing control is a non-fatal failure and simply reads as disabled.
  EXPECT_NE(control, nullptr) << "no control " << id;
  return control != nullptr && control->IsEnabled();
}

void ClickCheckBox(wxWindow& window, int id) {
  auto& box = Find<wxCheckBox>(window, id);
  // The value is flipped before the event is sent, as a real click does, so the page's handler
  // reads the new state.
  box.SetValue(!box.GetValue());
  wxCommandEvent click(wxEVT_CHECKBOX, id);
  click.SetEventObject(&box);
  click.SetInt(box.GetValue() ? 1 : 0);
  box.GetEventHandler()->ProcessEvent(click);
}

bool IsTicked(wxWindow& window, int id) { return Find<wxCheckBox>(window, id).GetValue(); }

void ExpectStopMessage(ModalAnswers& answers, const std::string& text) {
  // The answer is queued for the next box of this type; when it shows, its text, error title and
  // icon are checked and it is closed with OK.
  answers.Expect<wxGenericMessageDialog>([text](wxGenericMessageDialog& box) {
    EXPECT_EQ(box.GetMessage().utf8_string(), text);
    EXPECT_EQ(box.GetTitle().utf8_string(), "Ошибка");
    EXPECT_TRUE(box.GetMessageDialogStyle() & wxICON_ERROR);
    return wxID_OK;
  });
}

}  // namespace vornet::testing
