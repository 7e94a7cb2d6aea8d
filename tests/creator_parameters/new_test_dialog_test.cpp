/*
 * Tests of the New-test dialog: the values it opens with, how AcceptOk treats mismatched
 * passwords, the encoding and line-break conversion RunNewTestDialog applies to the texts it hands
 * back, Cancel, and the length cap on each field. Some tests build the dialog directly and call
 * AcceptOk. The others go through RunNewTestDialog, whose modal run is replaced by a callback
 * registered on ModalAnswers before the call; that callback's return value ends the dialog.
 */
#include "creator/new_test_dialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/textctrl.h>

#include "creator/command_ids.h"
#include "creator/parameter_dialogs.h"
#include "model/document.h"
#include "tests/creator_parameters/controls.h"
#include "tests/support/test_files.h"

namespace vornet {
namespace {

namespace ids = creator_ids;
using testing::Ansi;
using testing::FieldText;
using testing::TypeInto;

TEST(NewTestDialog, OpensWithTheNameTestAndEverythingElseEmpty) {
  CNewTestDlg dialog(nullptr);
  EXPECT_EQ(dialog.GetTitle().utf8_string(), "Новый Тест");
  EXPECT_EQ(FieldText(dialog, ids::kName), "Тест");
  EXPECT_EQ(FieldText(dialog, ids::kDescription), "");
  EXPECT_EQ(FieldText(dialog, ids::kPassword), "");
  EXPECT_EQ(FieldText(dialog, ids::kConfirmation), "");
  auto* ok = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_OK));
  auto* cancel = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_CANCEL));
  ASSERT_NE(ok, nullptr);
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(ok->GetLabel(), "OK");
  EXPECT_EQ(cancel->GetLabel(), "Cancel");
  EXPECT_EQ(dialog.GetDefaultItem(), ok);
}

TEST(NewTestDialog, MismatchedPasswordsAreEmptiedThenTwoEmptyFieldsAreAccepted) {
  testing::ModalAnswers answers;
  // The callback works in the live dialog in place of the modal loop, and its return value becomes
  // the dialog's result.
  answers.Expect<CNewTestDlg>([&answers](CNewTestDlg& dialog) {
    TypeInto(dialog, ids::kPassword, "секрет1");
    TypeInto(dialog, ids::kConfirmation, "секрет2");
    // The stop message must be queued before AcceptOk, which shows it while refusing.
    testing::ExpectStopMessage(answers, "Пароли не совпадают.");
    EXPECT_FALSE(dialog.AcceptOk());
    // AllAnswered proves that the queued message was actually shown, not merely expected.
    EXPECT_TRUE(answers.AllAnswered());
    EXPECT_EQ(FieldText(dialog, ids::kPassword), "");
    EXPECT_EQ(FieldText(dialog, ids::kConfirmation), "");
    EXPECT_EQ(FieldText(dialog, ids::kName), "Тест");
    // Pressed again with both fields left empty: a test without a password.
    return dialog.AcceptOk() ? wxID_OK : wxID_CANCEL;
  });
  NewTestData data;
  // RunNewTestDialog returns true and fills `data` only when the dialog ends with OK.
  ASSERT_TRUE(RunNewTestDialog(nullptr, data));
  EXPECT_EQ(data.name, Ansi("Тест"));
  EXPECT_EQ(data.description, "");
  EXPECT_EQ(data.password, "");
}

TEST(NewTestDialog, GivesTheTextsAsWindows1251WithCarriageReturnLineFeed) {
  testing::ModalAnswers answers;
  answers.Expect<CNewTestDlg>([](CNewTestDlg& dialog) {
    TypeInto(dialog, ids::kName, "Физика, 9 класс");
    // The window holds a bare LF here; the data handed back must carry CR LF instead.
    TypeInto(dialog, ids::kDescription, "Механика\nОптика");
    TypeInto(dialog, ids::kPassword, "Ключ");
    TypeInto(dialog, ids::kConfirmation, "Ключ");
    return dialog.AcceptOk() ? wxID_OK : wxID_CANCEL;
  });
  NewTestData data;
  ASSERT_TRUE(RunNewTestDialog(nullptr, data));
  EXPECT_EQ(data.name, Ansi("Физика, 9 класс"));
  // The name and password come back converted the same way as the description, and the
  // description's LF becomes CR LF.
  EXPECT_EQ(data.description, Ansi("Механика\r\nОптика"));
  EXPECT_EQ(data.password, Ansi("Ключ"));
}

TEST(NewTestDialog, PasswordsThatDifferOnlyInCaseDoNotMatch) {
  CNewTestDlg dialog(nullptr);
  TypeInto(dialog, ids::kPassword, "Пароль");
  TypeInto(dialog, ids::kConfirmation, "пароль");
  testing::ModalAnswers answers;
  // Queued even though the dialog is not run modally, because AcceptOk shows the message itself.
  testing::ExpectStopMessage(answers, "Пароли не совпадают.");
  EXPECT_FALSE(dialog.AcceptOk());
}

TEST(NewTestDialog, CancelLeavesTheDataAlone) {
  testing::ModalAnswers answers;
  answers.Expect<CNewTestDlg>([](CNewTestDlg& dialog) {
    TypeInto(dialog, ids::kName, "Другое");
    // The cast makes the lambda return int, like the callbacks that return the result of a
    // conditional.
    return static_cast<int>(wxID_CANCEL);
  });
  // The members are name, description and password, in that order, as the checks below read them.
  NewTestData data{"old", "text", "pw"};
  EXPECT_FALSE(RunNewTestDialog(nullptr, data));
  EXPECT_EQ(data.name, "old");
  EXPECT_EQ(data.description, "text");
  EXPECT_EQ(data.password, "pw");
}

TEST(NewTestDialog, FieldsTakeNoMoreThanATestFileCanHold) {
  CNewTestDlg dialog(nullptr);
  // A text exactly at the cap must fit whole in each of the four fields.
  const std::string full(kMaxTextLength, 'x');
  for (int id : {ids::kName, ids::kDescription, ids::kPassword, ids::kConfirmation}) {
    SCOPED_TRACE(id);
    auto* field = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id));
    ASSERT_NE(field, nullptr);
    TypeInto(dialog, id, full);
    EXPECT_EQ(FieldText(dialog, id).size(), kMaxTextLength);
    field->AppendText("y");
    // Pending events are run so that any handler reacting to the append has acted before the text
    // is checked.
    testing::RunPendingEvents();
    EXPECT_EQ(FieldText(dialog, id), full);
  }
}

TEST(NewTestDialog, ADescriptionAtTheCapLosesOnlyWhatWasJustTyped) {
  CNewTestDlg dialog(nullptr);
  auto* field = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(ids::kDescription));
  ASSERT_NE(field, nullptr);
  // The length is 4 + (kMaxTextLength − 8) + 4, exactly the cap; with a cap of 100 that is 4 + 92
  // + 4.
  const std::string full = "head" + std::string(kMaxTextLength - 8, '-') + "tail";
  TypeInto(dialog, ids::kDescription, full);
  // Inserting after "head" into a full field must drop only "new", keeping the tail rather than
  // pushing it off the end.
  field->SetInsertionPoint(4);
  field->WriteText("new");
  testing::RunPendingEvents();
  EXPECT_EQ(FieldText(dialog, ids::kDescription), full);
}

}  // namespace
}  // namespace vornet
