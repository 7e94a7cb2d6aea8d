/*
 * Checks IntegerValidator on a real wxDialog with a wxTextCtrl. Validate refuses text that is not
 * a number or is out of range, and a ModalAnswers object expects the Russian error box each
 * refusal raises. TransferDataFromWindow then stores the number only when it was accepted.
 * Separate cases check that typed characters, key events and pasted text reach the field only as
 * ASCII digits, while editing keys and Ctrl shortcuts pass.
 */
#include "platform/ui/integer_validator.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include "tests/support/modal_answers.h"
#include "tests/support/typing.h"

namespace vornet {
namespace {

TEST(IntegerValidator, RefusesWhatIsNoNumberOrOutOfRangeWithARussianMessage) {
  struct Case {
    const char* typed;
    bool accepted;
    const char* message;
    int stored;
  } cases[] = {
      {"0", true, "", 0},
      {"100", true, "", 100},
      {"101", false, "Введите целое число от 0 до 100.", 7},
      {"", false, "Введите целое число от 0 до 100.", 7},
      {"12a", false, "Введите целое число от 0 до 100.", 7},
      {"99999999999", false, "Введите целое число от 0 до 100.", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Each case gets a fresh dialog and value; the dialog, as parent, owns the field made with
    // new.
    wxDialog dialog(nullptr, wxID_ANY, "test");
    int value = 7;
    auto* field = new wxTextCtrl(&dialog, wxID_ANY);
    // The validator holds a pointer to value: TransferDataToWindow shows 7, and only
    // TransferDataFromWindow writes back into it.
    field->SetValidator(IntegerValidator(&value, IntegerValidator::Range{0, 100}));
    dialog.TransferDataToWindow();
    EXPECT_EQ(field->GetValue(), "7");
    // ChangeValue sets the text without sending a text event, so the typed string goes straight to
    // Validate.
    field->ChangeValue(c.typed);
    testing::ModalAnswers answers;
    // A refused case expects one message box with this text and the caption "Ошибка".
    if (!c.accepted) answers.ExpectMessage(c.message, "Ошибка");
    EXPECT_EQ(dialog.Validate(), c.accepted);
    if (c.accepted) dialog.TransferDataFromWindow();
    // A refused value leaves 7 in place, since no transfer is made: "101" is above 100, and
    // "99999999999" is too large for an int.
    EXPECT_EQ(value, c.accepted ? c.stored : 7);
  }
}

TEST(IntegerValidator, WithoutARangeAnyNumberPasses) {
  wxDialog dialog(nullptr, wxID_ANY, "test");
  int value = 0;
  auto* field = new wxTextCtrl(&dialog, wxID_ANY);
  field->SetValidator(IntegerValidator(&value));
  field->ChangeValue("5000");
  EXPECT_TRUE(dialog.Validate());
  dialog.TransferDataFromWindow();
  EXPECT_EQ(value, 5000);
  // Even without a range, an empty field is no number; its message names no bounds.
  field->ChangeValue("");
  testing::ModalAnswers answers;
  answers.ExpectMessage("Введите целое число.", "Ошибка");
  EXPECT_FALSE(dialog.Validate());
}

// A digits-only field in a dialog without a default button (Enter stays with the field).
struct DigitsField {
  // dialog is declared before field, so it is built first and can be the field's parent here.
  DigitsField() : field(new wxTextCtrl(&dialog, wxID_ANY)) {
    field->SetValidator(IntegerValidator(&value));
  }
  wxDialog dialog{nullptr, wxID_ANY, "test"};
  int value = 0;
  wxTextCtrl* field;
};

TEST(IntegerValidator, OfTheCharactersTypedOnlyDigitsReachTheField) {
  const struct {
    const char* typed;
    const char* kept;
  } cases[] = {
      {"1985", "1985"}, {"19г85", "1985"},    // beyond Latin-1: key code 0
      {"Я1ё2Ж", "12"},  {"x1 2-3+é", "123"},  // Latin-1 letters, blanks and signs
      {"١٢", ""},                             // digits of another script are not numbers here
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    DigitsField digits;
    // A character outside the digits is dropped: "19г85" keeps 1985, and Arabic-Indic digits keep
    // nothing.
    testing::TypeCharacters(*digits.field, c.typed);
    EXPECT_EQ(digits.field->GetValue().utf8_string(), c.kept);
  }
}

TEST(IntegerValidator, KeysThatTypeNoCharacterAndShortcutsPass) {
  const struct {
    const char* name;
    int keyCode;
    wxChar unicode;
    int modifiers;
    bool passes;
  } cases[] = {
      {"Backspace", WXK_BACK, WXK_BACK, wxMOD_NONE, true},
      {"Delete", WXK_DELETE, WXK_DELETE, wxMOD_NONE, true},
      {"Delete, no character", WXK_DELETE, WXK_NONE, wxMOD_NONE, true},
      {"Left", WXK_LEFT, WXK_NONE, wxMOD_NONE, true},
      {"Home", WXK_HOME, WXK_NONE, wxMOD_NONE, true},
      {"Tab", WXK_TAB, WXK_TAB, wxMOD_NONE, true},
      {"Enter", WXK_RETURN, WXK_RETURN, wxMOD_NONE, true},
      {"Ctrl+A", 1, 1, wxMOD_CONTROL, true},
      {"Ctrl+C", 3, 3, wxMOD_CONTROL, true},
      {"Ctrl+V", 22, 22, wxMOD_CONTROL, true},
      {"Ctrl+X", 24, 24, wxMOD_CONTROL, true},
      {"Ctrl+V on a Russian layout", WXK_NONE, 0x043C, wxMOD_CONTROL, true},
      {"keypad 5", WXK_NUMPAD5, '5', wxMOD_NONE, true},
      {"keypad +", WXK_NUMPAD_ADD, '+', wxMOD_NONE, false},
      {"г", WXK_NONE, 0x0433, wxMOD_NONE, false},
      {"Shift+Г", WXK_NONE, 0x0413, wxMOD_SHIFT, false},
      {"x", 'x', 'x', wxMOD_NONE, false},
      {"blank", ' ', ' ', wxMOD_NONE, false},
  };
  // One field serves every case. Shortcuts pass on the Ctrl modifier even when the key code is
  // WXK_NONE (a Russian layout), while "г" and Shift+Г are refused. Keypad 5 passes and keypad +
  // does not.
  DigitsField digits;
  for (const auto& c : cases) {
    EXPECT_EQ(testing::CharReachesField(*digits.field, c.keyCode, c.unicode, c.modifiers), c.passes)
        << c.name;
  }
}

TEST(IntegerValidator, APasteBringsOnlyTheDigitsOfTheText) {
  const struct {
    const char* before;
    long from, to;  // the selection; from == to is the caret
    const char* pasted;
    const char* after;
  } cases[] = {
      {"", 0, 0, "19г85", "1985"},
      {"2000", 0, 4, "Год: 1985 г.", "1985"},
      {"12", 1, 1, "3a4", "1342"},
      {"77", 0, 2, "абв", "77"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pasted);
    DigitsField digits;
    digits.dialog.Show();
    digits.field->ChangeValue(wxString::FromUTF8(c.before));
    // The paste replaces the selection. For example, "12" with the caret at 1, pasting "3a4",
    // keeps 3 and 4 and gives "1342".
    digits.field->SetSelection(c.from, c.to);
    // Pasted text without digits, as in the last case, leaves the field unchanged.
    testing::PasteText(*digits.field, c.pasted);
    EXPECT_EQ(digits.field->GetValue().utf8_string(), c.after);
  }
}

}  // namespace
}  // namespace vornet
