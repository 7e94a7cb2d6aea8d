// The generic message dialog's header needs wx/msgdlg.h first.
// clang-format off
#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>
// clang-format on
#include "platform/ui/message_box.h"

#include <gtest/gtest.h>

#include "tests/support/modal_answers.h"

namespace vornet {
namespace {

TEST(MessageBox, ShowsTheTextCaptionIconAndRussianButtons) {
  testing::ModalAnswers answers;
  // The question box with OK and Cancel is a wxGenericMessageDialog. The callback checks its text,
  // caption, icon, Cancel style and Russian button labels, then answers Cancel.
  answers.Expect<wxGenericMessageDialog>([](wxGenericMessageDialog& box) {
    EXPECT_EQ(box.GetMessage().utf8_string(), "Завершить работу?");
    EXPECT_EQ(box.GetTitle().utf8_string(), "Подтверждение");
    EXPECT_TRUE(box.GetMessageDialogStyle() & wxICON_QUESTION);
    EXPECT_TRUE(box.GetMessageDialogStyle() & wxCANCEL);
    EXPECT_EQ(box.GetOKLabel().utf8_string(), "ОК");
    EXPECT_EQ(box.GetCancelLabel().utf8_string(), "Отмена");
    return wxID_CANCEL;
  });
  // ShowMessage returns the answer the box was given.
  EXPECT_EQ(ShowMessage(nullptr, wxString::FromUTF8("Завершить работу?"), kCaptionConfirmation,
                        MessageIcon::Question, MessageButtons::OkCancel),
            wxID_CANCEL);
  // The second call leaves out the buttons argument and is expected to return wxID_OK.
  answers.ExpectMessage("Файл недоступен.", "Ошибка");
  EXPECT_EQ(ShowMessage(nullptr, wxString::FromUTF8("Файл недоступен."), kCaptionError,
                        MessageIcon::Stop),
            wxID_OK);
}

}  // namespace
}  // namespace vornet
