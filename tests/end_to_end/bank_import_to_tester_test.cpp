// A question bank taken all the way, as a teacher and a candidate do it with the real programs on
// a private X display: the teacher imports a Moodle XML export with an embedded picture through
// "Файл → Импорт банка вопросов...", reads the report, saves the test; the candidate opens it in
// the tester, sees the question with its picture and answers it. The saved file, the picture on
// the tester's page and the line in "Results.txt" are checked.
//
// Set VORNET_SCREENSHOTS to a folder (docs/screenshots) to keep screenshots of the open menu,
// the report window, the creator after the import and the tester's page.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "platform/codepage.h"
#include "tests/end_to_end/creator_and_tester.h"
#include "tests/support/test_files.h"
#include "tests/support/x_session.h"

namespace vornet::testing {
namespace {

using namespace std::chrono_literals;

const char kReportTitle[] = "Отчёт о переносе вопросов";
const char kQuestion[] = "Какого цвета прямоугольник?";
// The fixture's picture: 64 × 48 pixels of this colour.
const char kPictureColour[] = "#C81E50";
constexpr int kPictureWidth = 64;
constexpr int kPictureHeight = 48;

class BankImportToTester : public CreatorAndTester {
 protected:
  // Pixels of `colour` in the window, counted on a screenshot.
  int CountPixels(unsigned long window, const std::string& colour) {
    const std::string shot = dir.File("page.png");
    x.Screenshot(window, shot);
    const std::string histogram =
        Capture("convert " + ShellQuote(shot) + " -format %c histogram:info:- | grep -i " +
                ShellQuote(colour) + " | sed 's/:.*//'");
    return histogram.empty() ? 0 : std::atoi(histogram.c_str());
  }

  void ImportAndSaveInCreator(const std::string& bank, const std::string& saved);
  void AnswerInTester(const std::string& testFile);
};

void BankImportToTester::ImportAndSaveInCreator(const std::string& bank, const std::string& saved) {
  std::filesystem::create_directory(dir.File("staging"));
  ChildProcess& creator = x.Start(VORNET_CREATOR_EXE, dir.Path(),
                                  {"TMPDIR=" + dir.File("staging"), "SDL_AUDIODRIVER=dummy"});
  ASSERT_TRUE(Window(kCreatorTitle));

  // "Импорт банка вопросов..." is the third item from the bottom of "Файл".
  x.Key("F10 Up Up Up");
  std::this_thread::sleep_for(300ms);
  if (!shots.empty()) {
    // The open menu is a window of its own: the screen over the main window is taken, from the
    // window's absolute corner (xwininfo), the menu bar included.
    const unsigned long id = *x.WaitForWindow(kCreatorTitle, 1s);
    const std::string corner =
        x.Run("xwininfo -id " + std::to_string(id) +
              " | sed -n 's/.*Absolute upper-left [XY]: *//p' | tr '\\n' ' '");
    int left = 0, top = 0;
    std::sscanf(corner.c_str(), "%d %d", &left, &top);
    const WindowGeometry window = x.Geometry(id);
    x.Run("import -window root -crop " + std::to_string(window.width) + "x" +
          std::to_string(window.height) + "+" + std::to_string(left) + "+" + std::to_string(top) +
          " +repage " + ShellQuote(shots + "/creator_bank_menu.png"));
  }
  x.Key("Return");
  ASSERT_TRUE(Window("Открыть"));
  Choose(bank);
  Gone("Открыть");
  ASSERT_TRUE(Window(kReportTitle, "creator_bank_report")) << "no report after the import";
  x.Key("Return");  // "OK"
  Gone(kReportTitle);

  SaveNewTestAndQuit(creator, saved, "creator_bank_imported");
}

void BankImportToTester::AnswerInTester(const std::string& testFile) {
  ChildProcess* tester = nullptr;
  const auto main =
      StartRunInTester(testFile, {"Иванова", "Анна", "Петровна", "1990"}, "", &tester);
  ASSERT_TRUE(main);

  // The page shows the imported picture, pixel for pixel in its colour.
  Window(kTesterTitle);
  std::this_thread::sleep_for(1s);
  EXPECT_EQ(CountPixels(*main, kPictureColour), kPictureWidth * kPictureHeight)
      << "the question's picture is not on the page";
  if (!shots.empty()) x.Screenshot(*main, shots + "/tester_bank_question.png");

  // The first answer, "Малиновый", lies below the picture and the question's line.
  const WindowGeometry window = x.Geometry(*main);
  const int top = PageTop(*main);
  ASSERT_GE(top, 0) << "no page below the menu bar";
  const int firstAnswerY = top + kGap + kPictureHeight + kGap + kLine + kGap + kLine / 2 - 5;
  const int centreX = window.x + window.width / 2 - 10;
  x.MoveMouse(centreX, firstAnswerY);
  std::this_thread::sleep_for(500ms);
  x.Click(centreX, firstAnswerY);

  ASSERT_TRUE(Window("Результат", "", 20s)) << "the one question was not answered";
  x.Key("Return");
  ASSERT_TRUE(x.WaitUntilGone("Результат", 10s));
  QuitTester(*tester);
}

TEST_F(BankImportToTester, AMoodleQuestionWithAPictureIsImportedSavedAndTakenInTheTester) {
  const std::string bank = dir.File("геометрия.xml");
  const std::string saved = dir.File("геометрия.qb");
  WriteFileBytes(bank, ReadFileBytes(VORNET_BANK_FIXTURE));

  ImportAndSaveInCreator(bank, saved);
  if (HasFatalFailure()) return;
  // The saved test carries the question, its picture as a Windows bitmap and both variants.
  const std::string bytes = ReadFileBytes(saved);
  ASSERT_EQ(bytes.rfind("QBv1.0", 0), 0u) << "nothing saved";
  EXPECT_NE(bytes.find(Ansi(kQuestion)), std::string::npos);
  EXPECT_NE(bytes.find("BM"), std::string::npos) << "no bitmap in the saved test";
  EXPECT_NE(bytes.find(Ansi("Малиновый")), std::string::npos);

  AnswerInTester(saved);
  if (HasFatalFailure()) return;
  const std::string log = Cp1251ToUtf8(ReadFileBytes(dir.File("Results.txt")));
  EXPECT_NE(log.find(std::string("1 : ") + kQuestion), std::string::npos) << log;
  EXPECT_NE(log.find("Малиновый = 100%"), std::string::npos) << log;
}

}  // namespace
}  // namespace vornet::testing
