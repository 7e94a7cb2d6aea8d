// The open command and its dialogs, the exit question and the results log that cannot be opened,
// with the real tester window.

#include <sys/stat.h>
#include <unistd.h>
#include <wx/accel.h>
#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/menu.h>

#include "tester/command_ids.h"
#include "tests/tester/tester_fixture.h"

namespace vornet::testing {
namespace {

// Checks the tester window's open chain end to end: each test queues the replies that the file
// chooser, the test description dialog, the candidate form and the message boxes are to get, in
// the order they appear, then calls OpenTest, clicks or closes, and inspects the run, the drawn
// layout, the timer, the staged sound files and the results log. AllAnswered tells whether every
// queued reply was used. kTwoQuestions gives 0 and 100 percent to the first question's answers and
// 100 and 0 to the second's, so answering "4" and then "Лион" scores 50%.
const std::vector<QuestionSpec> kTwoQuestions = {
    {"Сколько будет 2+2?", {{"3", 0, true}, {"4", 100, true}}, false, true},
    {"Столица Франции?", {{"Париж", 100}, {"Лион", 0}}},
};

class OpenChainTest : public TesterWindowTest {
 protected:
  // Its settings set a question time limit, so a run of this file starts the timer; the same
  // questions written without settings start none, as ATestWithoutTimeLimitsRunsNoTimer checks.
  std::string physics() {
    return WriteTest("physics.qb", TestFileBytes("Физика", "Контрольная работа", kTwoQuestions,
                                                 SettingsSpec{0, 1, 0, 1}));
  }
  // Reports which of the three sound files that opening this test stages in the test directory
  // exist; an empty result means they were removed, as after a new file or the window's
  // destruction.
  std::vector<std::string> StagedSounds() const {
    std::vector<std::string> found;
    for (const char* name : {"1$q.wav", "0$a.wav", "1$a.wav"}) {
      if (FileExists(dir.File(name))) found.push_back(name);
    }
    return found;
  }
};

TEST_F(OpenChainTest, OpensATestAndPutsTheFirstQuestionOnThePage) {
  const std::string path = physics();
  // The replies are queued in the order the chain shows its windows: file chooser, description
  // answered with OK, candidate form; OpenTest then runs the whole chain at once.
  answers->ExpectFileChoice(path);
  answers->Expect([](wxDialog& dialog) {
    EXPECT_EQ(dialog.GetTitle().utf8_string(), "Описание теста");
    auto label = [&](int id) { return dialog.FindWindow(id)->GetLabel().utf8_string(); };
    EXPECT_EQ(label(tester_ids::kTestName), "Физика");
    EXPECT_EQ(label(tester_ids::kTestDescription), "Контрольная работа");
    return static_cast<int>(wxID_OK);
  });
  // The four candidate replies reappear as one line of the results log header.
  ExpectCandidate("Иванов", "Петр", "Сергеевич", "1985");
  window->OpenTest();

  const TestRun& run = window->Run();
  EXPECT_TRUE(run.running);
  EXPECT_EQ(run.askedCount, 0);
  EXPECT_EQ(run.items[0].text, Ansi("Сколько будет 2+2?"));
  EXPECT_EQ(run.answerCount, 2);
  EXPECT_EQ(window->Layout().items.size(), 3u);  // drawn: the question and its two answers
  EXPECT_TRUE(window->RunTimerRunning());        // a question limit is set
  EXPECT_EQ(StagedSounds(), (std::vector<std::string>{"1$q.wav", "0$a.wav", "1$a.wav"}));
  // The report opens with a rule of 60 dashes ended by a bare carriage return, so the first 61
  // bytes are compared.
  EXPECT_EQ(ResultsLog().substr(0, 61), std::string(60, '-') + "\r");
  EXPECT_NE(ResultsLog().find(Ansi("Иванов Петр Сергеевич   1985\r")), std::string::npos);
}

TEST_F(OpenChainTest, ATestWithoutTimeLimitsRunsNoTimer) {
  StartTest(WriteTest("plain.qb", TestFileBytes("T", "", kTwoQuestions)));
  EXPECT_TRUE(window->Run().running);
  EXPECT_FALSE(window->RunTimerRunning());
}

TEST_F(OpenChainTest, CancelledFileChoiceDuringATestLeavesItRunning) {
  StartTest(physics());
  // The log is compared byte for byte afterwards, so cancelling may neither start a new report nor
  // end the running one.
  const std::string logBefore = ResultsLog();
  answers->ExpectFileChoice("");  // F3, then Cancel
  window->OpenTest();
  const TestRun& run = window->Run();
  EXPECT_TRUE(run.running);
  EXPECT_EQ(run.items[0].text, Ansi("Сколько будет 2+2?"));
  EXPECT_TRUE(window->RunTimerRunning());
  EXPECT_EQ(StagedSounds().size(), 3u);
  EXPECT_EQ(ResultsLog(), logBefore);
}

TEST_F(OpenChainTest, ANewFileDropsTheRunningTest) {
  StartTest(physics(), "Первый");
  const std::string other =
      WriteTest("other.qb", TestFileBytes("Другой", "", {{"Вопрос?", {{"Да", 100}, {"Нет", 0}}}}));
  StartTest(other, "Второй");

  EXPECT_EQ(window->Run().items[0].text, Ansi("Вопрос?"));
  EXPECT_TRUE(StagedSounds().empty());  // the old question's sounds are gone
  EXPECT_FALSE(window->RunTimerRunning());
  // The first report stays without an end block; the second follows it.
  const std::string log = ResultsLog();
  // Searching from offset 1 skips the rule that opens the first report, so this finds the rule
  // that opens the second.
  const size_t second = log.find(std::string(60, '-'), 1);
  ASSERT_NE(second, std::string::npos);
  const std::string first = log.substr(0, second);
  EXPECT_NE(first.find(Ansi("Первый")), std::string::npos);
  EXPECT_TRUE(first.size() > 5 && first.substr(first.size() - 5) == "----\r");  // header only
  EXPECT_EQ(first.find(Ansi("Тест длился")), std::string::npos);
  EXPECT_NE(log.find(Ansi("Второй"), second), std::string::npos);
}

TEST_F(OpenChainTest, AFileWithoutTheMagicIsRefusedAndThePageIsEmpty) {
  StartTest(physics());
  // The content lacks the magic the reader checks, so opening fails, and the previously running
  // test is not kept either.
  const std::string bad = WriteTest("bad.qb", "QBv0.9 not a test file");
  answers->ExpectFileChoice(bad);
  ExpectBox("Неверный формат файла", "Ошибка", wxICON_ERROR);
  window->OpenTest();

  const TestRun& run = window->Run();
  EXPECT_FALSE(run.running);
  EXPECT_EQ(run.questionCount, 0);
  EXPECT_EQ(window->ContentHeight(), 0);
  EXPECT_FALSE(window->RunTimerRunning());
  // Nothing but white is drawn.
  window->Redraw();
  const wxImage page = window->PageSnapshot();
  const unsigned char* rgb = page.GetData();
  // A white pixel has all three bytes at 255, so the page is blank exactly when the count of 255
  // bytes equals width × height × 3.
  const size_t bytes = static_cast<size_t>(page.GetWidth()) * page.GetHeight() * 3;
  EXPECT_EQ(std::count(rgb, rgb + bytes, 255), static_cast<long>(bytes));
}

TEST_F(OpenChainTest, AFileThatCannotBeOpenedIsReported) {
  const std::string path = physics();
  // Another program holds the file for writing.
  const LockedFile holder = LockedFile::LockExisting(path);
  ASSERT_TRUE(holder.IsOpen());
  answers->ExpectFileChoice(path);
  ExpectBox("Нет доступа к файлу", "Ошибка", wxICON_ERROR);
  window->OpenTest();
  EXPECT_EQ(window->Run().questionCount, 0);
}

TEST_F(OpenChainTest, LoadNewThenCancelStartsNothing) {
  const std::string path = physics();
  answers->ExpectFileChoice(path);
  ExpectDescription(wxID_CANCEL);  // "Загрузить новый"
  answers->Expect([&](wxDialog& dialog) {
    // The second file dialog starts from the file just loaded.
    auto* chooser = dynamic_cast<wxFileDialog*>(&dialog);
    EXPECT_NE(chooser, nullptr);
    if (chooser) {
      EXPECT_EQ(chooser->GetFilename().utf8_string(), "physics.qb");
    }
    return static_cast<int>(wxID_CANCEL);
  });
  window->OpenTest();

  const TestRun& run = window->Run();
  EXPECT_FALSE(run.running);
  // Nothing was started: the first item's text stays empty, and as no candidate form came, no
  // results log was created.
  EXPECT_EQ(run.items[0].text, "");
  EXPECT_FALSE(FileExists(dir.File("Results.txt")));
  EXPECT_FALSE(window->RunTimerRunning());
  // A later F3 starts over.
  StartTest(path);
  EXPECT_TRUE(window->Run().running);
}

TEST_F(OpenChainTest, LoadNewThenAnotherFileGoesOnWithIt) {
  const std::string first = physics();
  const std::string second =
      WriteTest("other.qb", TestFileBytes("Другой", "", {{"Вопрос?", {{"Да", 100}}}}));
  // Cancel on the description sends the chain back to the file chooser, so the second file, its
  // description and the candidate replies follow in that order.
  answers->ExpectFileChoice(first);
  ExpectDescription(wxID_CANCEL);
  answers->ExpectFileChoice(second);
  answers->Expect([](wxDialog& dialog) {
    EXPECT_EQ(dialog.FindWindow(tester_ids::kTestName)->GetLabel().utf8_string(), "Другой");
    return static_cast<int>(wxID_OK);
  });
  ExpectCandidate("Иванов", "Петр", "Сергеевич", "1985");
  window->OpenTest();
  EXPECT_EQ(window->Run().items[0].text, Ansi("Вопрос?"));
}

TEST_F(OpenChainTest, AResultsLogThatCannotBeOpenedEndsTheProgram) {
  const std::string path = physics();
  ::mkdir(dir.File("Results.txt").c_str(), 0755);  // a folder where the log should be
  answers->ExpectFileChoice(path);
  ExpectDescription(wxID_OK);
  ExpectCandidate("Иванов", "Петр", "Сергеевич", "1985");
  // This box comes after the candidate form, when the log is opened; the program is then ended
  // instead of the run being started.
  ExpectBox("Нет доступа к файлу результатов", "Ошибка", wxICON_ERROR);
  window->OpenTest();
  EXPECT_TRUE(programEnded);
  EXPECT_FALSE(window->Run().running);
}

TEST_F(OpenChainTest, TheLastAnswerShowsTheResultAndEmptiesThePage) {
  StartTest(WriteTest("plain.qb", TestFileBytes("T", "", kTwoQuestions)));
  // Item 0 is the question, so item 2 is the second answer.
  Click(MiddleOfItem(2));  // "4", 100 %
  // Queued before the second click, since the result box appears during the click that answers the
  // last question.
  ExpectBox("Тест завершен.\nВаш результат составил: 50%", "Результат", wxICON_INFORMATION);
  Click(MiddleOfItem(2));  // "Лион", 0 %
  EXPECT_TRUE(answers->AllAnswered());
  EXPECT_FALSE(window->Run().running);
  EXPECT_EQ(window->ContentHeight(), 0);
  // The emptied page keeps a single item and has no content height.
  EXPECT_EQ(window->Layout().items.size(), 1u);
  const std::string log = ResultsLog();
  EXPECT_NE(log.find("----\r50%\r"), std::string::npos);
}

TEST_F(OpenChainTest, ClosingAsksFirst) {
  ExpectBox("Завершить работу?", "Подтверждение", wxICON_QUESTION, wxID_CANCEL);
  // Close returns false when the question is answered with Cancel, and the window stays shown.
  EXPECT_FALSE(window->Close());
  EXPECT_TRUE(window->IsShown());
  // The menu's exit takes the same path.
  ExpectBox("Завершить работу?", "Подтверждение", wxICON_QUESTION, wxID_CANCEL);
  wxCommandEvent exit(wxEVT_MENU, tester_ids::kExit);
  window->ProcessWindowEvent(exit);
  EXPECT_TRUE(window->IsShown());
  ExpectBox("Завершить работу?", "Подтверждение", wxICON_QUESTION, wxID_OK);
  EXPECT_TRUE(window->Close());
  EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(window));
  // With OK, wxWidgets schedules the window for deletion and running pending events performs it,
  // so the pointer is cleared to keep the fixture from touching it.
  RunPendingEvents(50);
  window = nullptr;  // wxWidgets deleted it
}

TEST_F(OpenChainTest, EscapeAndEnterDoNothingInTheWindow) {
  StartTest(physics());
  const wxAcceleratorTable* keys = window->GetAcceleratorTable();
  ASSERT_TRUE(keys && keys->IsOk());
  for (int key : {WXK_ESCAPE, WXK_RETURN}) {
    wxKeyEvent press(wxEVT_KEY_DOWN);
    press.m_keyCode = key;
    // GetCommand gives -1 when no accelerator is bound to the key; only a bound command is
    // dispatched, and the raw key also goes to the page.
    const int command = keys->GetCommand(press);
    if (command != -1) {
      wxCommandEvent event(wxEVT_MENU, command);
      window->ProcessWindowEvent(event);  // no dialog may come, nothing may change
    }
    window->Page()->ProcessWindowEvent(press);
  }
  EXPECT_TRUE(window->IsShown());
  EXPECT_TRUE(window->Run().running);
  EXPECT_EQ(window->Run().askedCount, 0);
  // F3 is the open command.
  wxKeyEvent f3(wxEVT_KEY_DOWN);
  f3.m_keyCode = WXK_F3;
  EXPECT_EQ(keys->GetCommand(f3), tester_ids::kOpen);
}

TEST_F(OpenChainTest, TheMenuHasItsCommandsAndHelpAtTheRight) {
  wxMenuBar* bar = window->GetMenuBar();
  ASSERT_EQ(bar->GetMenuCount(), 3u);
  EXPECT_EQ(bar->GetMenuLabel(0).utf8_string(), "&Файл");
  EXPECT_EQ(bar->GetMenuLabel(1).utf8_string(), "&Настройки");
  EXPECT_EQ(bar->GetMenuLabel(2).utf8_string(), "&Справка");
  auto label = [&](int id) { return bar->FindItem(id)->GetItemLabel().utf8_string(); };
  EXPECT_EQ(label(tester_ids::kOpen), "&Открыть...\tF3");
  EXPECT_EQ(label(tester_ids::kExit), "&Выход");
  EXPECT_EQ(label(tester_ids::kFont), "&Шрифт...");
  EXPECT_EQ(label(tester_ids::kHelpContents), "&Содержание\tF1");
  EXPECT_EQ(label(tester_ids::kAbout), "О &Программе");
  EXPECT_EQ(window->GetTitle().utf8_string(), "Vornet - Tester");
  EXPECT_EQ(window->GetIcons().GetIconCount(), 3u);
}

TEST_F(OpenChainTest, DestroyingTheWindowClearsUp) {
  StartTest(physics());
  window->ShowHelp();
  // Help may fail to open when no help book is found; either state is accepted.
  ASSERT_TRUE(window->Help().IsOpen() || window->Help().FindBook().empty());
  // Counting stops before destruction shows that destroying the window stops the sound.
  const int stopsBefore = sounds.stops;
  DestroyWindow();
  // Destroying the window removes the staged sounds and closes both the test file and the results
  // log it held.
  EXPECT_TRUE(StagedSounds().empty());
  EXPECT_GT(sounds.stops, stopsBefore);
  // The test file is closed: another program may write it now.
  EXPECT_TRUE(LockedFile::LockExisting(dir.File("physics.qb")).IsOpen());
  // So is the results log.
  EXPECT_TRUE(LockedFile::OpenForAppend(dir.File("Results.txt")).IsOpen());
}

}  // namespace
}  // namespace vornet::testing
