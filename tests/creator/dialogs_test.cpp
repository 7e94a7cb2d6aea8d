// The editing dialogs' own behaviour (browsing keeps what was typed, the accuracy range), the
// compile dialog, About, help, Exit and what the window leaves behind when it goes.

#include <wx/app.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/html/helpfrm.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/xrc/xmlres.h>

#include <filesystem>

#include "creator/about_dialog.h"
#include "creator/answer_dialog.h"
#include "creator/command_ids.h"
#include "creator/compile_dialog.h"
#include "creator/question_dialog.h"
#include "tests/creator/main_window_fixture.h"
#include "tests/support/qb_builder.h"
#include "tests/support/typing.h"

namespace vornet::testing {
namespace {

using namespace creator_ids;

wxString FieldText(wxDialog& dialog, int id) {
  return wxStaticCast(dialog.FindWindow(id), wxTextCtrl)->GetValue();
}

void Type(wxDialog& dialog, int id, const std::string& utf8) {
  wxStaticCast(dialog.FindWindow(id), wxTextCtrl)->SetValue(wxString::FromUTF8(utf8));
}

void Press(wxDialog& dialog, int buttonId) {
  wxWindow* button = dialog.FindWindow(buttonId);
  wxCommandEvent event(wxEVT_BUTTON, buttonId);
  event.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(event);
}

// A file chooser that must start from `initial` and then picks `chosen`.
ModalAnswers::Answer ChooseStartingFrom(const std::string& initial, const std::string& chosen) {
  return [=](wxDialog& dialog) {
    auto* chooser = dynamic_cast<wxFileDialog*>(&dialog);
    EXPECT_NE(chooser, nullptr);
    if (chooser == nullptr) return static_cast<int>(wxID_CANCEL);
    EXPECT_EQ(chooser->GetDirectory().utf8_string(),
              std::filesystem::path(initial).parent_path().string());
    const wxString wanted = wxString::FromUTF8(chosen);
    chooser->SetPath(wanted);
    for (int k = 0; k < 100 && chooser->GetPath() != wanted; ++k) RunPendingEvents(20);
    return static_cast<int>(wxID_OK);
  };
}

using DialogsTest = MainWindowTest;

// Editing keeps what was typed in every field, even when a browse opens: browsing the picture
// replaces only the picture field, and cancelling the sound chooser leaves the typed sound path as
// it was.
TEST_F(DialogsTest, BrowsingInTheQuestionDialogKeepsWhatWasTyped) {
  const std::string stored = dir_.File("old.bmp");
  const std::string chosen = dir_.File("new.bmp");
  WriteFileBytes(stored, "BM");
  WriteFileBytes(chosen, "BM");
  // The question starts with `stored` as its picture, so the chooser's starting folder can be told
  // apart from the folder of the typed path.
  AddQuestionThroughDialog("Q", stored, "");

  // The answer is queued before the Click, so it is waiting when the edit dialog goes modal.
  answers_.Expect<CQuestionDlg>([&](CQuestionDlg& dialog) {
    Type(dialog, kQuestionText, "набранный текст");
    Type(dialog, kQuestionPicture, dir_.File("typed.bmp"));
    Type(dialog, kQuestionSound, "typed.wav");
    // The chooser starts from the stored path, not from what was typed since.
    answers_.Expect(ChooseStartingFrom(stored, chosen));
    Press(dialog, kQuestionBrowsePicture);
    EXPECT_EQ(FieldText(dialog, kQuestionText).utf8_string(), "набранный текст");
    EXPECT_EQ(FieldText(dialog, kQuestionPicture).utf8_string(), chosen);
    EXPECT_EQ(FieldText(dialog, kQuestionSound), "typed.wav");
    // A cancelled chooser changes nothing.
    answers_.ExpectFileChoice("");
    Press(dialog, kQuestionBrowseSound);
    EXPECT_EQ(FieldText(dialog, kQuestionSound), "typed.wav");
    // OK is reported only if the transfer into the dialog's members succeeds; otherwise the edit
    // is treated as cancelled.
    return dialog.TransferDataFromWindow() ? wxID_OK : wxID_CANCEL;
  });
  Click(kEditQuestion);
  const Question& question = Doc().QuestionAt(0);
  // The model keeps texts in the encoding `Ansi` produces, not UTF-8, so the expected text goes
  // through it.
  EXPECT_EQ(question.text, Ansi("набранный текст"));
  EXPECT_EQ(question.picturePath, chosen);
  EXPECT_EQ(question.soundPath, "typed.wav");
}

// Browsing for the sound while the accuracy field holds an out-of-range value raises the range
// message once, yet the typed 150 stays in the field. Only after it is corrected to 50 does the
// dialog close with OK.
TEST_F(DialogsTest, BrowsingInTheAnswerDialogKeepsWhatWasTypedEvenABadAccuracy) {
  const std::string chosen = dir_.File("s.wav");
  WriteFileBytes(chosen, "RIFF");
  AddQuestionThroughDialog("Q");
  answers_.Expect<CAnswerDlg>([&](CAnswerDlg& dialog) {
    EXPECT_EQ(FieldText(dialog, kAnswerAccuracy), "0") << "a new variant starts at 0";
    Type(dialog, kAnswerText, "вариант");
    Type(dialog, kAnswerPicture, "typed.bmp");
    Type(dialog, kAnswerAccuracy, "150");
    answers_.ExpectFileChoice(chosen);
    // Queued before the press because the browse path checks the accuracy and shows this message.
    answers_.ExpectMessage("Введите целое число от 0 до 100.", "Ошибка");
    Press(dialog, kAnswerBrowseSound);
    EXPECT_EQ(FieldText(dialog, kAnswerText).utf8_string(), "вариант");
    EXPECT_EQ(FieldText(dialog, kAnswerPicture), "typed.bmp");
    EXPECT_EQ(FieldText(dialog, kAnswerSound).utf8_string(), chosen);
    EXPECT_EQ(FieldText(dialog, kAnswerAccuracy), "150");
    Type(dialog, kAnswerAccuracy, "50");
    return dialog.Validate() && dialog.TransferDataFromWindow() ? wxID_OK : wxID_CANCEL;
  });
  Click(kAddAnswer);
  const Answer& answer = Doc().QuestionAt(0).answers[0];
  EXPECT_EQ(answer.text, Ansi("вариант"));
  EXPECT_EQ(answer.picturePath, "typed.bmp");
  EXPECT_EQ(answer.soundPath, chosen);
  EXPECT_EQ(answer.accuracy, 50);
}

// Each refused value shows the range message and leaves Validate false; both bounds are accepted.
TEST_F(DialogsTest, TheAccuracyMustBeAnIntegerFrom0To100) {
  AddQuestionThroughDialog("Q");
  answers_.Expect<CAnswerDlg>([&](CAnswerDlg& dialog) {
    // The empty string is refused like the values past 100.
    for (const char* refused : {"101", "", "1000"}) {
      SCOPED_TRACE(refused);
      Type(dialog, kAnswerAccuracy, refused);
      answers_.ExpectMessage("Введите целое число от 0 до 100.", "Ошибка");
      EXPECT_FALSE(dialog.Validate()) << "the dialog stays open";
    }
    for (const char* accepted : {"0", "100"}) {
      Type(dialog, kAnswerAccuracy, accepted);
      EXPECT_TRUE(dialog.Validate()) << accepted;
    }
    Type(dialog, kAnswerText, "A");
    return dialog.TransferDataFromWindow() ? wxID_OK : wxID_CANCEL;
  });
  Click(kAddAnswer);
  // The last value typed in the loop, 100, is the one stored.
  EXPECT_EQ(Doc().QuestionAt(0).answers[0].accuracy, 100);
}

// wxGTK gives a Cyrillic letter the key code 0: the accuracy field refuses it all the same.
TEST_F(DialogsTest, TheAccuracyFieldKeepsOnlyTheDigitsTypedOrPasted) {
  AddQuestionThroughDialog("Q");
  answers_.Expect<CAnswerDlg>([&](CAnswerDlg& dialog) {
    Type(dialog, kAnswerText, "A");
    auto& accuracy = *wxStaticCast(dialog.FindWindow(kAnswerAccuracy), wxTextCtrl);
    // ChangeValue empties the field without sending a text event, so typing starts from nothing
    // instead of the field's initial "0".
    accuracy.ChangeValue("");
    // The Cyrillic letter is dropped, leaving "5".
    TypeCharacters(accuracy, "5о");
    EXPECT_EQ(FieldText(dialog, kAnswerAccuracy).utf8_string(), "5");
    // The paste goes to the end: only its "0" survives, giving "50".
    accuracy.SetInsertionPointEnd();
    PasteText(accuracy, "о0%");
    EXPECT_EQ(FieldText(dialog, kAnswerAccuracy).utf8_string(), "50");
    return dialog.Validate() && dialog.TransferDataFromWindow() ? wxID_OK : wxID_CANCEL;
  });
  Click(kAddAnswer);
  EXPECT_EQ(Doc().QuestionAt(0).answers[0].accuracy, 50);
}

// compileState becomes 1 on a pass and -1 on a failure, even when the dialog is cancelled rather
// than confirmed.
TEST_F(DialogsTest, TheCompileStateIsSetHoweverTheDialogIsClosed) {
  const auto closeBox = [](wxDialog& dialog) {
    EXPECT_NE(dynamic_cast<CCompileDlg*>(&dialog), nullptr);
    return static_cast<int>(wxID_CANCEL);
  };
  answers_.Expect(closeBox);
  Command(kCompile);
  // With no questions, the check passes.
  EXPECT_EQ(Doc().compileState, 1) << "an empty test passes";
  AddQuestionThroughDialog("Q");
  answers_.Expect(closeBox);
  Command(kCompile);
  // A question without any variant makes the check fail.
  EXPECT_EQ(Doc().compileState, -1);
  // The check itself returns its verdict and leaves the state to the window.
  Doc().compileState = 0;
  answers_.Expect(closeBox);
  // CompileTest returns kFailed but leaves compileState at 0; only the window's command writes it.
  EXPECT_EQ(CompileTest(&Window(), Doc()), CompileVerdict::kFailed);
  EXPECT_EQ(Doc().compileState, 0);
  answers_.Expect(closeBox);
  Command(kCompile);
  EXPECT_EQ(Doc().compileState, -1);
  // The check changes nothing else, and gives the same result again.
  answers_.Expect(AcceptCompileDialog(false, true, true, false));
  Command(kCompile);
  EXPECT_EQ(Doc().compileState, -1);
  EXPECT_EQ(Doc().questionCount, 1);
}

TEST_F(DialogsTest, AboutNamesTheProgramAndItsButtonOpensTheMakersPage) {
  answers_.Expect<CAboutDlg>([](CAboutDlg& about) {
    EXPECT_EQ(about.GetTitle().utf8_string(), "О программе");
    return static_cast<int>(wxID_OK);
  });
  Command(kAbout);

  std::vector<wxString> opened;
  // Built directly with a callback that records each address, so pressing the button adds to
  // `opened` and launches nothing.
  CAboutDlg about(&Window(), [&](const wxString& address) { opened.push_back(address); });
  std::vector<std::string> labels;
  // Only direct children of the dialog are searched for the program's name.
  for (wxWindow* child : about.GetChildren()) {
    if (auto* label = dynamic_cast<wxStaticText*>(child))
      labels.push_back(label->GetLabel().utf8_string());
  }
  EXPECT_NE(std::find(labels.begin(), labels.end(), "Vornet v1.0 - Creation"), labels.end());
  // The address of a page that exists: the first page of the creator's help book.
  const wxString frontPage = FrontPageAddress("creator");
  // The expected address must be a file URL to the creator's index page that exists on disk, or
  // the rest of the test is meaningless and it stops.
  ASSERT_TRUE(frontPage.StartsWith("file://") && frontPage.EndsWith("/creator/index.html"));
  EXPECT_TRUE(wxFileName::FileExists(wxFileName::URLToFileName(frontPage).GetFullPath()));
  auto* address = XRCCTRL(about, "ID_ABOUT_PAGE", wxStaticText);
  EXPECT_TRUE(address->GetLabel().StartsWith("file://")) << address->GetLabel();
  EXPECT_TRUE(address->GetLabel().EndsWith("index.html")) << address->GetLabel();
  // Shortened where needed, it ends before the "^" button.
  EXPECT_LE(address->GetPosition().x + address->GetSize().GetWidth(),
            about.FindWindow(kAboutOpenPage)->GetPosition().x);
  Press(about, kAboutOpenPage);
  // One press opens exactly one address, the front page.
  EXPECT_EQ(opened, std::vector<wxString>{frontPage});
  EXPECT_EQ(wxStaticCast(about.FindWindow(kAboutOpenPage), wxButton)->GetLabel(), "^");
}

TEST_F(DialogsTest, ExitAsksFirstAndEscDoesNothing) {
  // Escape is sent as a command and must not close the window.
  Command(kEscape);
  EXPECT_FALSE(IsClosed());
  // Exit shows a confirmation: cancel keeps the window open, and OK closes it.
  answers_.ExpectMessage("Завершить работу?", "Подтверждение", wxID_CANCEL);
  Command(kExit);
  EXPECT_FALSE(IsClosed());
  answers_.ExpectMessage("Завершить работу?", "Подтверждение", wxID_OK);
  Command(kExit);
  EXPECT_TRUE(IsClosed());
}

// Scans the top-level windows for a help frame that is not already being deleted; a frame queued
// for deletion counts as gone.
bool AnyHelpFrame() {
  for (wxWindow* window : wxTopLevelWindows) {
    if (dynamic_cast<wxHtmlHelpFrame*>(window) && !window->IsBeingDeleted()) return true;
  }
  return false;
}

TEST_F(DialogsTest, HelpOpensAndClosesWithTheWindow) {
  ASSERT_FALSE(Window().Help().FindBook().empty()) << "the help book is installed";
  Command(kHelpContents);
  EXPECT_TRUE(Window().Help().IsOpen());
  EXPECT_TRUE(AnyHelpFrame());
  DestroyWindow();
  // Help frames are deleted during idle processing, so the idle pass has to run before the check.
  wxTheApp->ProcessIdle();
  EXPECT_FALSE(AnyHelpFrame());
}

TEST_F(DialogsTest, DestroyingTheWindowDeletesStagedMediaButNotTheAuthorsFiles) {
  const std::string mine = dir_.File("mine.bmp");
  WriteFileBytes(mine, "BM");
  QbBuilder file;
  // A test file in the builder's layout: the question "Q" carries two embedded media of 30 and 40
  // bytes, and its variant "A", with the byte 100, carries one 50-byte media and none for the
  // second.
  file.Header("T", "", "", {})
      .I16(1)
      .Str("Q")
      .Media(PatternBytes(30))
      .Media(PatternBytes(40))
      .U8(1);
  file.Str("A").U8(100).Media(PatternBytes(50)).NoMedia();
  const std::string path = dir_.File("t.qb");
  WriteFileBytes(path, file.Bytes());
  LoadThroughMenu(path);
  AddQuestionThroughDialog("Mine", mine);
  // Loading places each embedded media in a file and records that file's path in the model; these
  // three paths are the ones checked.
  const std::string staged[] = {Doc().QuestionAt(0).picturePath, Doc().QuestionAt(0).soundPath,
                                Doc().QuestionAt(0).answers[0].picturePath};
  for (const std::string& stagedFile : staged) EXPECT_TRUE(FileExists(stagedFile)) << stagedFile;
  DestroyWindow();
  for (const std::string& stagedFile : staged) EXPECT_FALSE(FileExists(stagedFile)) << stagedFile;
  // The author's own picture and the loaded test file survive the window's destruction.
  EXPECT_TRUE(FileExists(mine));
  EXPECT_TRUE(FileExists(path));
}

}  // namespace
}  // namespace vornet::testing
