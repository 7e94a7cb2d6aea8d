/*
 * Builds test-file bytes from question specs and drives a real CTesterDlg under test conditions.
 * SetUp moves into the temporary folder, creates the ModalAnswers queue and then the window, whose
 * player, clocks and end of program all report back to the fixture's fields. The Expect helpers
 * queue answers in the order the open chain shows its dialogs, and StartTest queues the whole
 * chain before calling OpenTest. The mouse helpers hand events to the page's own handler, and
 * PixelAt reads the page's off-screen snapshot.
 */
#include "tests/tester/tester_fixture.h"

#include <wx/textctrl.h>

#include "tester/command_ids.h"
#include "tests/tester/media_bytes.h"

namespace vornet::testing {

// The writes follow the file's layout: the header with eight settings words, a 16-bit question
// count, then for each question its text, picture slot and sound slot, an 8-bit answer count, and
// for each answer its text, accuracy, picture slot and sound slot.
std::string TestFileBytes(const std::string& name, const std::string& description,
                          const std::vector<QuestionSpec>& questions, SettingsSpec s) {
  QbBuilder file;
  file.Header(Ansi(name), Ansi(description), "",
              {s.testTimeLimited, s.questionTimeLimited, s.testMinutes, s.questionMinutes,
               s.shuffleQuestions, s.shuffleAnswers, s.questionsToAsk, s.answersToOffer});
  file.I16(static_cast<int16_t>(questions.size()));
  for (const QuestionSpec& question : questions) {
    file.Str(Ansi(question.text));
    if (question.withPicture) {
      file.Media(BitmapBytes(40, 30, 255, 0, 0));
    } else {
      file.NoMedia();
    }
    if (question.withSound) {
      file.Media(WaveBytes(100, 500));
    } else {
      file.NoMedia();
    }
    file.U8(static_cast<uint8_t>(question.answers.size()));
    for (const AnswerSpec& answer : question.answers) {
      // An answer's picture slot is always written empty; only its sound slot depends on the spec.
      file.Str(Ansi(answer.text)).U8(answer.accuracy).NoMedia();
      if (answer.withSound) {
        file.Media(WaveBytes(100, 700));
      } else {
        file.NoMedia();
      }
    }
  }
  return file.Bytes();
}

void TesterWindowTest::SetUp() {
  inDir = std::make_unique<ScopedWorkingDir>(dir.Path());
  answers = std::make_unique<ModalAnswers>();
  TesterWindowOptions options;
  options.player = MakePlayer();
  // The calendar clock is now shifted by calendarStep, so a test moves time by changing now and a
  // set clock by changing calendarStep; with now at 1000000 and no step it reads 1000000.
  options.clock = [this] { return now + calendarStep; };
  // The steady clock has a different origin (now 1000000 reads 100000), but it moves with now, so
  // a time difference measured on it matches the calendar's.
  options.steadyClock = [this] { return now - 900000; };
  // Ending the program only sets a flag, so the test process keeps running and can check it.
  options.endProgram = [this] { programEnded = true; };
  window = new CTesterDlg(std::move(options));
  window->Show();
  // Pending events run so the window is shown and laid out before the test body.
  RunPendingEvents(100);
}

std::unique_ptr<WavePlayer> TesterWindowTest::MakePlayer() {
  return std::make_unique<RecordingPlayer>(sounds);
}

void TesterWindowTest::TearDown() {
  DestroyWindow();
  answers.reset();
  inDir.reset();
}

void TesterWindowTest::DestroyWindow() {
  // A second call does nothing, so a test may destroy the window itself and TearDown still works.
  if (window == nullptr) return;
  delete window;
  window = nullptr;
  RunPendingEvents(20);
}

std::string TesterWindowTest::WriteTest(const std::string& fileName, const std::string& bytes) {
  const std::string path = dir.File(fileName);
  WriteFileBytes(path, bytes);
  return path;
}

void TesterWindowTest::StartTest(const std::string& path, const std::string& surname) {
  // The answers are queued in the order the dialogs appear: file chooser, description, candidate
  // data.
  answers->ExpectFileChoice(path);
  ExpectDescription(wxID_OK);
  ExpectCandidate(surname, "Пётр", "Сергеевич", "1985");
  window->OpenTest();
  // Stops the test if OpenTest did not use every queued answer.
  ASSERT_TRUE(answers->AllAnswered());
}

void TesterWindowTest::ExpectDescription(int code) {
  answers->Expect([code](wxDialog& dialog) {
    EXPECT_EQ(dialog.GetTitle().utf8_string(), "Описание теста");
    return code;
  });
}

void TesterWindowTest::ExpectCandidate(const std::string& surname, const std::string& firstName,
                                       const std::string& patronymic, const std::string& year) {
  // The typed overload hands the callback the candidate dialog; Confirm must accept the four
  // fields before wxID_OK is returned.
  answers->Expect<CCandidateDlg>(std::function<int(CCandidateDlg&)>([=](CCandidateDlg& dialog) {
    dialog.Field(tester_ids::kSurname)->SetValue(wxString::FromUTF8(surname));
    dialog.Field(tester_ids::kFirstName)->SetValue(wxString::FromUTF8(firstName));
    dialog.Field(tester_ids::kPatronymic)->SetValue(wxString::FromUTF8(patronymic));
    dialog.Field(tester_ids::kBirthYear)->SetValue(year);
    EXPECT_TRUE(dialog.Confirm());
    return wxID_OK;
  }));
}

void TesterWindowTest::ExpectBox(const std::string& text, const std::string& caption, long icon,
                                 int code) {
  answers->Expect([=](wxDialog& dialog) {
    auto* box = dynamic_cast<wxGenericMessageDialog*>(&dialog);
    EXPECT_NE(box, nullptr) << "expected the message \"" << text << "\", got the dialog \""
                            << dialog.GetTitle().utf8_string() << "\"";
    // A dialog of any other kind is reported and dismissed with wxID_CANCEL.
    if (box == nullptr) return static_cast<int>(wxID_CANCEL);
    EXPECT_EQ(box->GetMessage().utf8_string(), text);
    EXPECT_EQ(box->GetTitle().utf8_string(), caption);
    // A bitwise test: it passes when the style holds any bit of icon.
    EXPECT_TRUE(box->GetMessageDialogStyle() & icon) << text;
    return code;
  });
}

int TesterWindowTest::MiddleOfItem(int k) const {
  // at() throws when k is past the last item; with a band from 100 to 140 the result is 120.
  const PlacedItem& item = window->Layout().items.at(static_cast<size_t>(k));
  return (item.bandTop + item.bandBottom) / 2;
}

void TesterWindowTest::SendMouse(wxEventType type, int y, int wheelRotation) {
  wxWindow* page = window->Page();
  wxMouseEvent event(type);
  event.SetEventObject(page);
  event.SetId(page->GetId());
  event.SetPosition(wxPoint(page->GetClientSize().GetWidth() / 2, y));
  if (type == wxEVT_MOUSEWHEEL) {
    event.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
    event.m_wheelRotation = wheelRotation;
    // With a delta of 120, a rotation of 120 is one notch of three lines.
    event.m_wheelDelta = 120;
    event.m_linesPerAction = 3;
  }
  page->ProcessWindowEvent(event);
}

void TesterWindowTest::Click(int y) {
  SendMouse(wxEVT_LEFT_DOWN, y);
  SendMouse(wxEVT_LEFT_UP, y);
}

wxColour TesterWindowTest::PixelAt(int x, int y) const {
  const wxImage image = window->PageSnapshot();
  return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

}  // namespace vornet::testing
