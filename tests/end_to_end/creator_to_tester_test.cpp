// Both real programs on a private X display, as a teacher and a candidate use them. The teacher
// builds a two-question test in the creator (a picture and a sound on the first question, a
// question time limit of one minute) and saves it; the candidate takes it in the tester, answers
// the first question right and lets the second one run out of time. The report in "Results.txt"
// is then checked line by line.
//
// The question limit runs on the tester's own clock, so the test waits a real minute.
// Set VORNET_SCREENSHOTS to a folder to keep a screenshot of the main steps.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <thread>

#include "platform/codepage.h"
#include "tests/end_to_end/creator_and_tester.h"
#include "tests/support/qb_builder.h"
#include "tests/support/test_files.h"
#include "tests/support/x_session.h"
#include "tests/tester/media_bytes.h"

namespace vornet::testing {
namespace {

using namespace std::chrono_literals;

const char kTestName[] = "Геометрия";
const char kDescription[] = "Две задачи";
const char kFirstQuestion[] = "Какая фигура на рисунке?";
const char kSecondQuestion[] = "Сумма углов треугольника?";

constexpr int kPictureWidth = 64;
constexpr int kPictureHeight = 48;

// A small picture: a dark disc on white.
std::string Picture() {
  return BitmapBytesOf(kPictureWidth, kPictureHeight, [](int x, int y) {
    const int dx = x - kPictureWidth / 2, dy = y - kPictureHeight / 2;
    return dx * dx + dy * dy < 20 * 20 ? Rgb{20, 60, 160} : Rgb{255, 255, 255};
  });
}

std::string Sound() { return WaveBytes(2000, 300); }

// The text as a regular expression matching only itself.
std::string Literal(const std::string& text) {
  static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
  return std::regex_replace(text, special, R"(\$&)");
}

// "Results.txt" as UTF-8 lines; every line of the file ends with a lone carriage return.
std::vector<std::string> LogLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end = bytes.find('\r'); end != std::string::npos; end = bytes.find('\r', start)) {
    lines.push_back(Cp1251ToUtf8(bytes.substr(start, end - start)));
    start = end + 1;
  }
  if (start < bytes.size()) lines.push_back(Cp1251ToUtf8(bytes.substr(start)));
  return lines;
}

class CreatorToTester : public CreatorAndTester {
 protected:
  // The answer dialog: its text, then the accuracy field five tabs on.
  void Answer(const std::string& text, const std::string& accuracy) {
    Window("Вариант ответа");
    x.Type(text);
    if (!accuracy.empty()) {
      x.Key("Tab Tab Tab Tab Tab ctrl+a");
      x.Type(accuracy);
    }
    x.Key("Return");
    Gone("Вариант ответа");
    Window(kCreatorTitle);
  }

  void BuildAndSaveInCreator(const std::string& picture, const std::string& sound,
                             const std::string& saved);
  void TakeInTester(const std::string& testFile);
};

void CreatorToTester::BuildAndSaveInCreator(const std::string& picture, const std::string& sound,
                                            const std::string& saved) {
  std::filesystem::create_directory(dir.File("staging"));
  ChildProcess& creator = x.Start(VORNET_CREATOR_EXE, dir.Path(),
                                  {"TMPDIR=" + dir.File("staging"), "SDL_AUDIODRIVER=dummy"});
  ASSERT_TRUE(Window(kCreatorTitle));

  // F4: a new test with its name and description; Enter in the password field confirms.
  x.Key("F4");
  ASSERT_TRUE(Window("Новый Тест"));
  x.Key("ctrl+a");
  x.Type(kTestName);
  x.Key("Tab");
  x.Type(kDescription);
  x.Key("Tab");
  Window("Новый Тест", "new_test");
  x.Key("Return");
  Gone("Новый Тест");

  // The first question with a picture chosen in the file chooser and a sound typed in.
  Window(kCreatorTitle);
  x.Key("Return");  // question "Добавить", the default button
  Window("Вопрос");
  x.Type(kFirstQuestion);
  x.Key("Tab Tab Return");  // the picture's "Выбрать"
  Window("Открыть");
  Choose(picture);
  Gone("Открыть");
  Window("Вопрос");
  x.Key("Tab");
  x.Type(sound);
  x.Key("Return");
  Gone("Вопрос");
  Window(kCreatorTitle);
  x.Key("Tab Tab Tab Return");  // answer "Добавить"
  Answer("Круг", "100");
  x.Key("Return");  // answer "Добавить" keeps the focus
  Answer("Квадрат", "");

  // The second question, back on question "Добавить".
  x.Key("shift+Tab shift+Tab shift+Tab shift+Tab Return");
  Window("Вопрос");
  x.Type(kSecondQuestion);
  x.Key("Return");
  Gone("Вопрос");
  Window(kCreatorTitle);
  x.Key("Tab Tab Tab Return");
  Answer("180", "100");
  x.Key("Return");
  Answer("90", "");

  // "&Параметры..." of menu "&Тест": on "Другие", "Учет времени вопроса" with 1 minute.
  x.Key("F10 Right Up Return");
  ASSERT_TRUE(Window("Параметры теста"));
  x.Key("ctrl+Page_Down");  // the focus lands on "Учет времени теста"
  x.Key("Tab space Tab ctrl+a");
  x.Type("1");
  Window("Параметры теста", "parameters");
  x.Key("Return");
  Gone("Параметры теста");

  SaveNewTestAndQuit(creator, saved, "creator");
}

void CreatorToTester::TakeInTester(const std::string& testFile) {
  ChildProcess* tester = nullptr;
  const auto main =
      StartRunInTester(testFile, {"Иванов", "Петр", "Сергеевич", "1985"}, "description", &tester);
  ASSERT_TRUE(main);

  // The first page: the question's picture, its text, then the answers a line each. The page
  // begins at the first white rows below the menu bar.
  Window(kTesterTitle);
  const WindowGeometry window = x.Geometry(*main);
  const int top = PageTop(*main);
  ASSERT_GE(top, 0) << "no page below the menu bar";
  const int firstAnswerY = top + kGap + kPictureHeight + kGap + kLine + kGap + kLine / 2 - 5;
  const int centreX = window.x + window.width / 2 - 10;
  x.MoveMouse(centreX, firstAnswerY);
  std::this_thread::sleep_for(1s);
  if (!shots.empty()) x.Screenshot(*main, shots + "/first_question.png");
  x.Click(centreX, firstAnswerY);  // "Круг", 100 %

  // The second question is left alone until its minute is over.
  std::this_thread::sleep_for(2s);
  if (!shots.empty()) x.Screenshot(*main, shots + "/second_question.png");
  ASSERT_TRUE(Window("Результат", "result", 75s)) << "the question limit never ran out";
  x.Key("Return");
  ASSERT_TRUE(x.WaitUntilGone("Результат", 10s));

  QuitTester(*tester);
}

TEST_F(CreatorToTester, ATestBuiltInTheCreatorIsTakenInTheTesterWithOneAnswerRightAndOneTimedOut) {
  const std::string picture = dir.File("picture.bmp");
  const std::string sound = dir.File("sound.wav");
  const std::string saved = dir.File("geometry.qb");
  WriteFileBytes(picture, Picture());
  WriteFileBytes(sound, Sound());

  BuildAndSaveInCreator(picture, sound, saved);
  if (HasFatalFailure()) return;
  // The question limit on with 1 minute; opening the sheet raised the questions asked to 1.
  QbBuilder expected;
  expected.Header(Ansi(kTestName), Ansi(kDescription), "", {0, 1, 0, 1, 0, 0, 1, 1}).I16(2);
  expected.Str(Ansi(kFirstQuestion)).Media(Picture()).Media(Sound()).U8(2);
  expected.Str(Ansi("Круг")).U8(100).NoMedia().NoMedia();
  expected.Str(Ansi("Квадрат")).U8(0).NoMedia().NoMedia();
  expected.PlainQuestion(Ansi(kSecondQuestion), {{"180", 100}, {"90", 0}});
  ASSERT_EQ(ReadFileBytes(saved), expected.Bytes()) << "the creator saved another test";

  TakeInTester(saved);
  if (HasFatalFailure()) return;

  // The report lies beside the test file, where the chooser left the working folder.
  const std::string bytes = ReadFileBytes(dir.File("Results.txt"));
  EXPECT_EQ(bytes.find('\n'), std::string::npos) << "lines end with a lone carriage return";
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.back(), '\r');
  const std::vector<std::string> expectedLines = {
      std::string(60, '-'),
      Literal("Иванов Петр Сергеевич   1985"),
      Literal(kTestName),
      Literal(kDescription),
      R"([A-Z][a-z]+day, [A-Z][a-z]+ \d\d, \d{4} \d\d:\d\d:\d\d)",
      "----",
      Literal(std::string("1 : ") + kFirstQuestion),
      R"(Круг = 100%  00 часов 00 минут \d\d секунд\.)",
      Literal(std::string("2 : ") + kSecondQuestion),
      Literal("Пропущено, время истекло. = 0%  00 часов 01 минут 00 секунд."),
      "----",
      "50%",
      R"(Тест длился 00 часов 01 минут \d\d секунд\.)",
  };
  const std::vector<std::string> lines = LogLines(bytes);
  ASSERT_EQ(lines.size(), expectedLines.size()) << Cp1251ToUtf8(bytes);
  for (size_t k = 0; k < lines.size(); ++k) {
    EXPECT_TRUE(std::regex_match(lines[k], std::regex(expectedLines[k])))
        << "line " << k + 1 << ": \"" << lines[k] << "\", expected /" << expectedLines[k] << "/";
  }
}

}  // namespace
}  // namespace vornet::testing
