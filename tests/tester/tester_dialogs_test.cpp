// The tester's own dialogs with real controls: the candidate's data checks and the dialog that
// cannot be left without them, the description, and About.

#include <wx/filename.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/ui/about_box.h"
#include "tester/about_dialog.h"
#include "tester/candidate_dialog.h"
#include "tester/command_ids.h"
#include "tester/description_dialog.h"
#include "tests/support/modal_answers.h"
#include "tests/support/test_files.h"
#include "tests/support/typing.h"

namespace vornet {
namespace {

using testing::Ansi;
using testing::ModalAnswers;

// One row of the candidate table: the four field texts in UTF-8, and whether Confirm should accept
// them.
struct CandidateCase {
  const char* surname;
  const char* firstName;
  const char* patronymic;
  const char* year;
  bool accepted;
};

// The names are converted from UTF-8 so that Cyrillic survives; the year holds only ASCII digits
// or nothing.
void Fill(CCandidateDlg& dialog, const CandidateCase& c) {
  dialog.Field(tester_ids::kSurname)->SetValue(wxString::FromUTF8(c.surname));
  dialog.Field(tester_ids::kFirstName)->SetValue(wxString::FromUTF8(c.firstName));
  dialog.Field(tester_ids::kPatronymic)->SetValue(wxString::FromUTF8(c.patronymic));
  dialog.Field(tester_ids::kBirthYear)->SetValue(c.year);
}

TEST(CandidateDialog, ChecksTheNamesAndTheYear) {
  // The rows pin the bounds: 1901 and 2099 pass, while 1900 and 2100 are refused. A missing
  // surname, first name or patronymic is refused too.
  const CandidateCase cases[] = {
      {"Иванов", "Петр", "Сергеевич", "1901", true},
      {"Иванов", "Петр", "Сергеевич", "2099", true},
      {"Иванов", "Петр", "Сергеевич", "1900", false},
      {"Иванов", "Петр", "Сергеевич", "2100", false},
      {"Иванов", "Петр", "", "1985", false},
      {"", "Петр", "Сергеевич", "1985", false},
      {"Иванов", "", "Сергеевич", "1985", false},
      {" ", " ", " ", "1985", true},  // blanks count as given
  };
  for (const CandidateCase& c : cases) {
    CCandidateDlg dialog(nullptr);
    Fill(dialog, c);
    ModalAnswers answers;
    // Only a refused row expects the message box; an accepted row queues no dialog at all.
    if (!c.accepted) answers.ExpectMessage("Введите все данные", "Ошибка");
    // The patronymic and year printed on failure show which row broke.
    EXPECT_EQ(dialog.Confirm(), c.accepted) << c.patronymic << " " << c.year;
    if (c.accepted) {
      // On acceptance Confirm also ends the dialog with wxID_OK.
      EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
      // Data holds the names converted by Ansi, and the year as a number, so "2099" becomes 2099.
      EXPECT_EQ(dialog.Data().surname, Ansi(c.surname));
      EXPECT_EQ(dialog.Data().patronymic, Ansi(c.patronymic));
      EXPECT_EQ(dialog.Data().birthYear, std::stoi(c.year));
    }
  }
}

// The number's message comes before the data's, and a refused year leaves the last parsed year in
// place.
TEST(CandidateDialog, AnEmptyYearIsRefusedTwiceAndKeepsTheYearItHad) {
  CCandidateDlg dialog(nullptr);
  ModalAnswers answers;
  // First attempt: no year at all. The number is refused, then the data.
  Fill(dialog, {"Иванов", "Петр", "", "", false});
  answers.ExpectMessage("Введите целое число.", "Ошибка");
  answers.ExpectMessage("Введите все данные", "Ошибка");
  EXPECT_FALSE(dialog.Confirm());
  // No year was ever parsed, so Data still holds 0.
  EXPECT_EQ(dialog.Data().birthYear, 0);
  // A valid year with a missing patronymic is remembered...
  Fill(dialog, {"Иванов", "Петр", "", "1985", false});
  answers.ExpectMessage("Введите все данные", "Ошибка");
  EXPECT_FALSE(dialog.Confirm());
  // ...and an emptied year field keeps it: the data are complete after the number's message.
  Fill(dialog, {"Иванов", "Петр", "Сергеевич", "", false});
  answers.ExpectMessage("Введите целое число.", "Ошибка");
  // The patronymic is now given, so only the number's message shows and Confirm accepts with the
  // 1985 kept from the second attempt.
  EXPECT_TRUE(dialog.Confirm());
  EXPECT_EQ(dialog.Data().birthYear, 1985);
}

// The dialog is created on the heap and shown modelessly, so it is ended with Destroy rather than
// by leaving scope.
TEST(CandidateDialog, EscapeAndTheCloseBoxLeaveItOpen) {
  auto* dialog = new CCandidateDlg(nullptr);
  dialog->Show();
  testing::RunPendingEvents(50);
  wxKeyEvent escape(wxEVT_CHAR_HOOK);
  escape.m_keyCode = WXK_ESCAPE;
  escape.SetEventObject(dialog);
  dialog->ProcessWindowEvent(escape);
  testing::RunPendingEvents(50);
  EXPECT_TRUE(dialog->IsShown());
  // Close returns false when the close request is vetoed, so the dialog stays shown.
  EXPECT_FALSE(dialog->Close());  // the close box
  testing::RunPendingEvents(50);
  EXPECT_TRUE(dialog->IsShown());
  EXPECT_EQ(dialog->GetEscapeId(), wxID_NONE);
  dialog->Destroy();
  // Destroy defers the deletion, and these events let it finish before the test ends.
  testing::RunPendingEvents(20);
}

// This checks the validator alone: a key passes when ProcessEvent leaves it unhandled or skips it.
// Here '1' and '9' pass and 'x' is stopped.
TEST(CandidateDialog, TheYearFieldTakesDigitsOnly) {
  CCandidateDlg dialog(nullptr);
  wxTextCtrl* year = dialog.Field(tester_ids::kBirthYear);
  for (int key : {'1', 'x', '9'}) {
    wxKeyEvent typed(wxEVT_CHAR);
    typed.m_keyCode = key;
    typed.m_uniChar = static_cast<wxChar>(key);
    typed.SetEventObject(year);
    // The validator lets a key through by skipping the event.
    EXPECT_EQ(!year->GetValidator()->ProcessEvent(typed) || typed.GetSkipped(), key != 'x')
        << static_cast<char>(key);
  }
}

// wxGTK gives a Cyrillic letter the key code 0. Typed or pasted into the year, it must stay out,
// so that complete data pass without the number's message and then "Введите все данные".
TEST(CandidateDialog, TheYearFieldKeepsOnlyTheDigitsTypedOrPasted) {
  for (bool pasted : {false, true}) {
    SCOPED_TRACE(pasted ? "pasted" : "typed");
    CCandidateDlg dialog(nullptr);
    dialog.Show();
    // The year is left empty, so the field holds only what is typed or pasted next.
    Fill(dialog, {"Иванов", "Петр", "Сергеевич", "", true});
    wxTextCtrl& year = *dialog.Field(tester_ids::kBirthYear);
    if (pasted) {
      testing::PasteText(year, "19г85");
    } else {
      testing::TypeCharacters(year, "19г85");
    }
    // "19г85" becomes "1985": the letter is dropped and the digits stay in order.
    EXPECT_EQ(year.GetValue().utf8_string(), "1985");
    // Nothing is queued, so any message box from Confirm fails the test.
    ModalAnswers answers;  // no message
    EXPECT_TRUE(dialog.Confirm());
    EXPECT_EQ(dialog.Data().birthYear, 1985);
  }
}

TEST(DescriptionDialog, ShowsTheNameAndTheDescriptionOnItsLines) {
  TestInfo info;
  info.name = Ansi("Физика & химия");
  // The CRLF pair must show as a single line break in the label.
  info.description = Ansi("Первая строка\r\nВторая строка");
  CDescriptionDlg dialog(nullptr, info);
  EXPECT_EQ(dialog.GetTitle().utf8_string(), "Описание теста");
  auto* name = wxDynamicCast(dialog.FindWindow(tester_ids::kTestName), wxStaticText);
  auto* description = wxDynamicCast(dialog.FindWindow(tester_ids::kTestDescription), wxStaticText);
  ASSERT_TRUE(name && description);
  // GetLabelText drops mnemonic markers, so this holds only if the ampersand is shown as plain
  // text.
  EXPECT_EQ(name->GetLabelText().utf8_string(), "Физика & химия");
  EXPECT_EQ(description->GetLabelText().utf8_string(), "Первая строка\nВторая строка");
  // The OK button continues the test; Cancel goes back to loading another file.
  EXPECT_EQ(dialog.FindWindow(wxID_OK)->GetLabel().utf8_string(), "Продолжить");
  EXPECT_EQ(dialog.FindWindow(wxID_CANCEL)->GetLabel().utf8_string(), "Загрузить новый");
}

TEST(AboutDialog, TheCaretButtonOpensTheFrontPageInTheBrowser) {
  std::vector<wxString> opened;
  // openWebPage is a replaceable static hook; it is put back before any ASSERT, so a failure
  // cannot leave it pointing to a lambda that holds the local vector.
  const auto previous = CTesterAboutDlg::openWebPage;
  CTesterAboutDlg::openWebPage = [&](const wxString& address) {
    opened.push_back(address);
    return true;
  };
  CTesterAboutDlg dialog(nullptr);
  EXPECT_EQ(dialog.GetTitle().utf8_string(), "О программе");
  wxCommandEvent click(wxEVT_BUTTON, tester_ids::kOpenFrontPage);
  click.SetEventObject(dialog.FindWindow(tester_ids::kOpenFrontPage));
  // The click goes through the button's own handler, as a real press would.
  dialog.FindWindow(tester_ids::kOpenFrontPage)->ProcessWindowEvent(click);
  CTesterAboutDlg::openWebPage = previous;
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], FrontPageAddress("tester"));
  EXPECT_TRUE(opened[0].StartsWith("file://") && opened[0].EndsWith("/tester/index.html"));
  // The URL must name a file that exists on disk.
  EXPECT_TRUE(wxFileName::FileExists(wxFileName::URLToFileName(opened[0]).GetFullPath()));
}

}  // namespace
}  // namespace vornet
