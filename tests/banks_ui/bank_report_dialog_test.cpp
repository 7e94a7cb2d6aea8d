// The report window: the report's text read-only, "OK" and "Сохранить...", the saved file
// exactly the text in UTF-8, and a layout in which nothing is clipped.

#include "banks/ui/bank_report_dialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/textctrl.h>

#include "banks/ui/bank_dialog_ids.h"
#include "tests/support/modal_answers.h"
#include "tests/support/test_files.h"

namespace vornet::testing {
namespace {

// Two entries, one skipped question and three replaced characters give the report both kinds of
// content. The save test looks for "Вопрос 2 «Эссе»: пропущен" in the saved text, so the first
// Add's number, title and message must match that expectation.
BankReport SampleReport() {
  BankReport report;
  report.questionsDone = 2;
  report.questionsSkipped = 1;
  report.charactersReplaced = 3;
  report.Add(2, "Эссе", "пропущен: тип «essay» не поддерживается");
  report.Add(3, "Дроби", "оценка 33,3 % округлена до 33 %");
  return report;
}

// Each test gets a fresh temporary folder that is also the working folder, and ModalAnswers
// answers the modal dialogs the dialog under test opens. dir_ is declared before workingDir_ so
// the folder exists when workingDir_ is built from its path. Members are destroyed in reverse
// order, so the working folder is restored before the temporary one goes.
class BankReportDialogTest : public ::testing::Test {
 protected:
  TempDir dir_;
  ScopedWorkingDir workingDir_{dir_.Path()};
  ModalAnswers answers_;
};

TEST_F(BankReportDialogTest, ShowsTheReportReadOnlyWithOkAndSave) {
  const BankReport report = SampleReport();
  CBankReportDlg dialog(nullptr, report);
  EXPECT_EQ(dialog.GetTitle().utf8_string(), "Отчёт о переносе вопросов");
  auto* text = wxDynamicCast(dialog.FindWindow(bank_ids::kReportText), wxTextCtrl);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetValue().utf8_string(), report.Text());
  EXPECT_FALSE(text->IsEditable());
  EXPECT_TRUE(text->IsMultiLine());
  auto* ok = wxDynamicCast(dialog.FindWindow(wxID_OK), wxButton);
  auto* save = wxDynamicCast(dialog.FindWindow(bank_ids::kSaveReport), wxButton);
  ASSERT_NE(ok, nullptr);
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(ok->GetLabel().utf8_string(), "OK");
  EXPECT_EQ(save->GetLabel().utf8_string(), "Сохранить...");
}

TEST_F(BankReportDialogTest, NothingIsClippedOrOverlapping) {
  CBankReportDlg dialog(nullptr, SampleReport());
  // The dialog is shown and pending events are run so that its sizers have placed and sized the
  // controls before any rectangle is read.
  dialog.Show();
  RunPendingEvents();
  const wxRect client(wxPoint(0, 0), dialog.GetClientSize());
  wxWindow* text = dialog.FindWindow(bank_ids::kReportText);
  wxWindow* buttons[] = {dialog.FindWindow(wxID_OK), dialog.FindWindow(bank_ids::kSaveReport)};
  EXPECT_TRUE(client.Contains(text->GetRect())) << "the text leaves the window";
  EXPECT_GE(text->GetSize().x, 400);
  EXPECT_GE(text->GetSize().y, 200);
  for (wxWindow* button : buttons) {
    EXPECT_TRUE(client.Contains(button->GetRect())) << button->GetLabel();
    EXPECT_FALSE(button->GetRect().Intersects(text->GetRect())) << button->GetLabel();
    // A button narrower or lower than its best size would cut its label, so each size is checked
    // against the best size in both directions.
    EXPECT_GE(button->GetSize().x, button->GetBestSize().x) << button->GetLabel() << " clipped";
    EXPECT_GE(button->GetSize().y, button->GetBestSize().y) << button->GetLabel() << " clipped";
  }
  EXPECT_FALSE(buttons[0]->GetRect().Intersects(buttons[1]->GetRect()));
  dialog.Hide();
}

TEST_F(BankReportDialogTest, SaveWritesTheReportAsUtf8Text) {
  const BankReport report = SampleReport();
  CBankReportDlg dialog(nullptr, report);
  const std::string path = dir_.File("отчёт.txt");
  // The Save button's file chooser is answered with a Cyrillic file name, so writing must cope
  // with a non-ASCII path. ProcessEvent handles the press before returning, so the file is already
  // written when it is read on the following lines.
  answers_.ExpectFileChoice(path);
  wxCommandEvent press(wxEVT_BUTTON, bank_ids::kSaveReport);
  dialog.GetEventHandler()->ProcessEvent(press);
  EXPECT_EQ(ReadFileBytes(path), report.Text());
  EXPECT_NE(ReadFileBytes(path).find("Вопрос 2 «Эссе»: пропущен"), std::string::npos);

  // A file in a folder that does not exist cannot be written.
  EXPECT_FALSE(WriteReportFile(dir_.File("нет/отчёт.txt"), report.Text()));
}

}  // namespace
}  // namespace vornet::testing
