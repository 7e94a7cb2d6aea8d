// The tester in the exam room with the real window: the keys move the pointer's highlight and
// answer exactly as a click, the page is read aloud, and full screen keeps the page's layout.

#include <wx/menu.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "tester/command_ids.h"
#include "tests/tester/tester_fixture.h"

namespace vornet::testing {
namespace {

using namespace std::chrono_literals;

class TesterKeysTest : public TesterWindowTest {
 protected:
  // One question with a picture and a sound, three answers, two of them with sounds; then a
  // second question.
  void StartSoundTest(SettingsSpec settings = {}) {
    StartTest(WriteTest(
        "sounds.qb", TestFileBytes("Звуки", "",
                                   {{"Какой звук?",
                                     {{"Первый", 0, true}, {"Второй", 100, true}, {"Тишина", 50}},
                                     true,
                                     true},
                                    {"Второй вопрос", {{"Да", 100}, {"Нет", 0}}}},
                                   settings)));
  }
  // A key pressed on the page, as the window system delivers it: the frame sees it first.
  void Key(int code, int modifiers = wxMOD_NONE) {
    wxKeyEvent event(wxEVT_CHAR_HOOK);
    event.m_keyCode = code;
    event.m_shiftDown = (modifiers & wxMOD_SHIFT) != 0;
    event.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
    event.m_altDown = (modifiers & wxMOD_ALT) != 0;
    event.SetEventObject(window->Page());
    window->Page()->ProcessWindowEvent(event);
  }
  // A menu command or an accelerator's.
  void Command(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(window);
    window->ProcessWindowEvent(event);
  }
  std::string Sound(const char* name) const { return dir.File(name); }
  // Lets events run until `count` speeches were handed to the player, or a while.
  bool WaitForSpeech(size_t count) {
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (sounds.spoken.size() < count && std::chrono::steady_clock::now() < end) {
      RunPendingEvents(20);
    }
    return sounds.spoken.size() >= count;
  }
  static double Rms(const std::vector<int16_t>& samples) {
    double sum = 0;
    for (int16_t s : samples) sum += static_cast<double>(s) * s;
    return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
  }
};

TEST_F(TesterKeysTest, KeysMoveTheHighlightAsThePointerDoesAndShareIt) {
  StartSoundTest();
  ASSERT_EQ(window->Run().answerCount, 3);
  EXPECT_EQ(window->HoverItem(), -1) << "a new page has nothing highlighted";
  struct Step {
    const char* what;
    int key;
    int modifiers;
    int hover;
    bool redraw;
    std::vector<std::string> played;
  };
  const Step steps[] = {
      {"down: the first answer, its sound", WXK_DOWN, 0, 1, true, {Sound("0$a.wav")}},
      {"down: the second", WXK_DOWN, 0, 2, true, {Sound("1$a.wav")}},
      {"down: the one without a sound", WXK_DOWN, 0, 3, true, {}},
      {"down at the last: nothing changes", WXK_DOWN, 0, 3, false, {}},
      {"up", WXK_UP, 0, 2, true, {Sound("1$a.wav")}},
      {"1: the first", '1', 0, 1, true, {Sound("0$a.wav")}},
      {"1 again: nothing changes", '1', 0, 1, false, {}},
      {"4: no fourth answer", '4', 0, 1, false, {}},
      {"keypad 3", WXK_NUMPAD3, 0, 3, true, {}},
      {"tab at the last: round to the first", WXK_TAB, 0, 1, true, {Sound("0$a.wav")}},
      {"shift+tab at the first: round to the last", WXK_TAB, wxMOD_SHIFT, 3, true, {}},
      {"shift+tab", WXK_TAB, wxMOD_SHIFT, 2, true, {Sound("1$a.wav")}},
      {"ctrl+1 is no page key", '1', wxMOD_CONTROL, 2, false, {}},
      {"keypad up", WXK_NUMPAD_UP, 0, 1, true, {Sound("0$a.wav")}},
  };
  for (const Step& step : steps) {
    const int renders = window->RenderCount();
    const size_t played = sounds.played.size();
    Key(step.key, step.modifiers);
    EXPECT_EQ(window->HoverItem(), step.hover) << step.what;
    EXPECT_EQ(window->RenderCount() - renders, step.redraw ? 1 : 0) << step.what;
    EXPECT_EQ(std::vector<std::string>(sounds.played.begin() + played, sounds.played.end()),
              step.played)
        << step.what;
  }
  EXPECT_EQ(window->Run().askedCount, 0) << "moving the highlight answers nothing";

  // The pointer takes the highlight over, and the keys go on from where it left it.
  window->PointerMoved(MiddleOfItem(2));
  EXPECT_EQ(window->HoverItem(), 2);
  Key(WXK_DOWN);
  EXPECT_EQ(window->HoverItem(), 3);
  // The highlight is the pointer's green band.
  const PlacedItem third = window->Layout().items[3];
  const int x = window->Page()->GetClientSize().GetWidth() / 2 - 10;
  EXPECT_EQ(PixelAt(x, third.bandTop + 1), wxColour(0, 255, 0));
  EXPECT_EQ(PixelAt(x, window->Layout().items[2].bandTop + 1), *wxWHITE);
}

TEST_F(TesterKeysTest, EnterAndSpaceAnswerAsAClickWithTheSameRecordInTheLog) {
  const std::string path =
      WriteTest("same.qb", TestFileBytes("Запись", "",
                                         {{"Первый", {{"Да", 100}, {"Нет", 0}, {"Может быть", 40}}},
                                          {"Второй", {{"Верно", 100}, {"Неверно", 0}}}},
                                         SettingsSpec{1, 1, 5, 2}));
  const char* result = "Тест завершен.\nВаш результат составил: 70%";
  // By the mouse: the third answer, then the first.
  StartTest(path);
  now += 7;
  Click(MiddleOfItem(3));
  now += 3;
  ExpectBox(result, "Результат", wxICON_INFORMATION);
  Click(MiddleOfItem(1));
  ASSERT_TRUE(answers->AllAnswered());
  const std::string byMouse = ResultsLog();
  ASSERT_NE(byMouse.find(Ansi("Может быть = 40%")), std::string::npos);
  std::remove(dir.File("Results.txt").c_str());

  // By the keys, at the same times: Enter on the third answer, Space on the first.
  now -= 10;
  StartTest(path);
  now += 7;
  Key('3');
  Key(WXK_RETURN);
  EXPECT_EQ(window->Run().askedCount, 1);
  now += 3;
  ExpectBox(result, "Результат", wxICON_INFORMATION);
  Key(WXK_HOME);  // scrolling keys answer nothing
  Key(WXK_DOWN);
  Key(WXK_SPACE);
  ASSERT_TRUE(answers->AllAnswered());
  EXPECT_EQ(ResultsLog(), byMouse);
}

TEST_F(TesterKeysTest, AKeyAnswersOnlyAHighlightedVariantAndNeverTwice) {
  StartSoundTest();
  // Nothing highlighted on a new page: Enter and Space answer nothing.
  Key(WXK_RETURN);
  Key(WXK_SPACE);
  Key(WXK_NUMPAD_ENTER);
  EXPECT_EQ(window->Run().askedCount, 0);
  // The pointer's highlight answers with Enter, while the button is down: its release, on a page
  // that is gone, answers nothing more.
  const int onSecond = MiddleOfItem(2);
  window->PointerMoved(onSecond);
  SendMouse(wxEVT_LEFT_DOWN, onSecond);
  Key(WXK_RETURN);
  EXPECT_EQ(window->Run().askedCount, 1);
  EXPECT_EQ(window->HoverItem(), -1) << "the next page starts with nothing highlighted";
  SendMouse(wxEVT_LEFT_UP, onSecond);
  Key(WXK_RETURN);  // a held key repeats
  EXPECT_EQ(window->Run().askedCount, 1);
  EXPECT_EQ(window->Run().scoreTotal, 100);
  // The pointer over the new page highlights the answer under it, and its sound (none) plays.
  window->PointerMoved(MiddleOfItem(1));
  EXPECT_EQ(window->HoverItem(), 1);
  // Without a test no key does anything.
  ExpectBox("Тест завершен.\nВаш результат составил: 100%", "Результат", wxICON_INFORMATION);
  Key(WXK_SPACE);
  ASSERT_TRUE(answers->AllAnswered());
  const int renders = window->RenderCount();
  for (int code : std::initializer_list<int>{WXK_DOWN, WXK_UP, WXK_TAB, '1', WXK_RETURN, WXK_END}) {
    Key(code);
  }
  EXPECT_EQ(window->RenderCount(), renders);
  EXPECT_EQ(window->HoverItem(), 0);
}

TEST_F(TesterKeysTest, TheHighlightedVariantIsScrolledIntoViewAndTheScrollKeysScroll) {
  window->SetClientSize(600, 300);
  RunPendingEvents(100);
  std::vector<AnswerSpec> many;
  for (int k = 0; k < 16; ++k) many.push_back({"Вариант " + std::to_string(k + 1), 0});
  StartTest(WriteTest("long.qb", TestFileBytes("Длинный", "", {{"Вопрос", many, true}})));
  const int pageHeight = window->PageHeight();
  const int lastPage = window->ContentHeight() - pageHeight;
  ASSERT_GT(lastPage, 0);
  auto inView = [this, pageHeight](int k) {
    const PlacedItem& item = window->Layout().items[k];
    return item.bandTop >= 0 && item.bandBottom <= pageHeight;
  };
  Key('9');
  EXPECT_EQ(window->HoverItem(), 9);
  EXPECT_GT(window->ScrollPos(), 0);
  EXPECT_TRUE(inView(9));
  EXPECT_EQ(window->PageScrollBar()->GetThumbPosition(), window->ScrollPos());
  Key(WXK_UP);
  EXPECT_TRUE(inView(8));
  Key(WXK_TAB, wxMOD_SHIFT);
  Key(WXK_HOME);
  EXPECT_EQ(window->ScrollPos(), 0);
  EXPECT_EQ(window->HoverItem(), 7) << "scrolling keeps the highlight";
  Key(WXK_END);
  EXPECT_EQ(window->ScrollPos(), lastPage);
  Key(WXK_TAB);
  EXPECT_TRUE(inView(8));
  Key(WXK_PAGEUP);
  const int afterPageUp = window->ScrollPos();
  Key(WXK_PAGEDOWN);
  EXPECT_EQ(window->ScrollPos(), std::min(afterPageUp + pageHeight, lastPage));
  Key('1');
  EXPECT_TRUE(inView(1));
  Key(WXK_UP);  // up at the first: stays, the page as it is
  EXPECT_EQ(window->HoverItem(), 1);
  Key(WXK_TAB, wxMOD_SHIFT);  // round to the last
  EXPECT_EQ(window->HoverItem(), 16);
  EXPECT_TRUE(inView(16));
}

TEST_F(TesterKeysTest, ReadingAloudSpeaksTheQuestionAndTheVariantsUnlessTheyHaveSounds) {
  wxMenuBar* bar = window->GetMenuBar();
  ASSERT_NE(bar->FindItem(tester_ids::kReadAloud), nullptr);
  EXPECT_TRUE(bar->FindItem(tester_ids::kReadAloud)->IsCheckable());
  EXPECT_FALSE(bar->IsChecked(tester_ids::kReadAloud));
  Command(tester_ids::kReadAloud);  // F7
  EXPECT_TRUE(window->ReadingAloud());
  EXPECT_TRUE(bar->IsChecked(tester_ids::kReadAloud));

  StartSoundTest();
  ASSERT_TRUE(WaitForSpeech(1)) << "the question is read";
  EXPECT_EQ(window->LastSpokenText(), "Какой звук?");
  const SpeechSound& question = sounds.spoken[0];
  EXPECT_GT(question.sampleRate, 0);
  EXPECT_GT(question.samples.size(), static_cast<size_t>(question.sampleRate) / 4);
  EXPECT_GT(Rms(question.samples), 500.0) << "the speech is not silent";

  // A variant with a sound of its own plays it and is not read.
  Key(WXK_DOWN);
  EXPECT_EQ(sounds.played.back(), Sound("0$a.wav"));
  // One without: its text is read.
  Key('3');
  ASSERT_TRUE(WaitForSpeech(2));
  EXPECT_EQ(window->LastSpokenText(), "Тишина");
  RunPendingEvents(300);
  EXPECT_EQ(sounds.spoken.size(), 2u);
  // Ctrl+R: the question again.
  Command(tester_ids::kReadAgain);
  ASSERT_TRUE(WaitForSpeech(3));
  EXPECT_EQ(window->LastSpokenText(), "Какой звук?");
  // Moving on to a variant with a sound while its text is synthesised: only the sound plays.
  Key('3');
  Key('2');
  RunPendingEvents(500);
  EXPECT_EQ(sounds.spoken.size(), 3u);
  EXPECT_EQ(sounds.played.back(), Sound("1$a.wav"));

  // Off: nothing more is read, and the speech stops.
  Command(tester_ids::kReadAloud);
  EXPECT_FALSE(bar->IsChecked(tester_ids::kReadAloud));
  Key('3');
  Key(WXK_RETURN);
  RunPendingEvents(500);
  EXPECT_EQ(sounds.spoken.size(), 3u);
  // Ctrl+R reads the question all the same.
  Command(tester_ids::kReadAgain);
  ASSERT_TRUE(WaitForSpeech(4));
  EXPECT_EQ(window->LastSpokenText(), "Второй вопрос");
}

TEST_F(TesterKeysTest, TheNextQuestionCutsTheReadingOfTheLastOne) {
  Command(tester_ids::kReadAloud);
  StartSoundTest(SettingsSpec{0, 1, 0, 1});
  ASSERT_TRUE(window->RunTimerRunning());
  // Answered at once, while the first question is still being read: the answer and the timer
  // do not wait for the speech, the reading is cut off, and the next question is read instead.
  const int stops = sounds.stops;
  Key('2');
  Key(WXK_RETURN);
  EXPECT_EQ(window->Run().askedCount, 1);
  EXPECT_GT(sounds.stops, stops);
  ASSERT_TRUE(WaitForSpeech(1));
  RunPendingEvents(300);
  ASSERT_EQ(sounds.spoken.size(), 1u) << "the first question's speech never plays";
  EXPECT_EQ(window->LastSpokenText(), "Второй вопрос");

  // While it plays, the question's minute runs out: the reading stops with the page.
  const int stopsBefore = sounds.stops;
  now += 61;
  ExpectBox("Тест завершен.\nВаш результат составил: 50%", "Результат", wxICON_INFORMATION);
  window->RunTimerTick();
  EXPECT_TRUE(answers->AllAnswered());
  EXPECT_GT(sounds.stops, stopsBefore);
  RunPendingEvents(300);
  EXPECT_EQ(sounds.spoken.size(), 1u);
}

// The real wave player on SDL's "disk" driver, which writes what the device plays into a file:
// truncated when a device opens, growing (with silence after the sound) while it stays open.
class TesterSpeechOnDiskTest : public TesterKeysTest {
 protected:
  void SetUp() override {
    output_ = dir.File("played.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
    TesterKeysTest::SetUp();
  }
  void TearDown() override {
    TesterKeysTest::TearDown();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  std::unique_ptr<WavePlayer> MakePlayer() override { return std::make_unique<WavePlayer>(); }
  std::vector<int16_t> Played() const {
    const std::string bytes = ReadFileBytes(output_);
    std::vector<int16_t> samples(bytes.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i) {
      samples[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                        (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
    }
    return samples;
  }
  std::string output_;
};

TEST_F(TesterSpeechOnDiskTest, TheQuestionIsHeardAndTheNextPageCutsItOff) {
  Command(tester_ids::kReadAloud);
  StartTest(WriteTest("one.qb", TestFileBytes("Один", "",
                                              {{"Сколько будет дважды два? Подумайте хорошо.",
                                                {{"Четыре", 100}, {"Пять", 0}}}})));
  // The device plays in real time: half a second of speech is heard within a few seconds.
  const auto end = std::chrono::steady_clock::now() + 20s;
  while (Rms(Played()) < 300 && std::chrono::steady_clock::now() < end) RunPendingEvents(50);
  EXPECT_GT(Rms(Played()), 300.0) << "the question is heard, not silence";
  // The answer ends the run: the speech stops at once, and the device with it.
  ExpectBox("Тест завершен.\nВаш результат составил: 100%", "Результат", wxICON_INFORMATION);
  Key('1');
  Key(WXK_RETURN);
  ASSERT_TRUE(answers->AllAnswered());
  const size_t length = Played().size();
  RunPendingEvents(400);
  EXPECT_EQ(Played().size(), length) << "nothing plays after the cut";
}

TEST_F(TesterKeysTest, FullScreenKeepsThePageCentredWithTheBarsAlongTheBottom) {
  wxMenuBar* bar = window->GetMenuBar();
  ASSERT_NE(bar->FindItem(tester_ids::kFullScreen), nullptr);
  EXPECT_TRUE(bar->FindItem(tester_ids::kFullScreen)->IsCheckable());
  StartSoundTest(SettingsSpec{1, 1, 10, 2});
  const wxSize before = window->GetSize();
  Command(tester_ids::kFullScreen);  // F11
  RunPendingEvents(500);
  EXPECT_TRUE(window->IsFullScreen());
  EXPECT_TRUE(bar->IsChecked(tester_ids::kFullScreen));
  EXPECT_TRUE(bar->IsShown()) << "the menu stays reachable";

  const wxSize screen = wxGetDisplaySize();
  const wxRect page = window->Page()->GetScreenRect();
  // The page covers the screen under the menu bar, edge to edge. (Without a window manager, as
  // here, GTK sizes the window by itself and may overshoot the screen by a pixel.)
  EXPECT_LE(page.GetLeft(), 0);
  EXPECT_GE(page.GetRight(), screen.GetWidth() - 1);
  EXPECT_GE(page.GetBottom(), screen.GetHeight() - 1) << "the page reaches the screen's bottom";
  EXPECT_LE(page.GetBottom(), screen.GetHeight());
  EXPECT_LE(page.GetTop(), bar->GetSize().GetHeight() + 1);
  const int width = page.GetWidth();
  const int height = page.GetHeight();
  // Every line centred in the page's width.
  for (const PlacedItem& item : window->Layout().items) {
    for (const PlacedLine& line : item.lines) EXPECT_EQ(line.centreX, width / 2 - 10);
  }
  // The question's picture too.
  EXPECT_EQ(window->Layout().items[0].pictureX, (width - 40) / 2 - 10);
  // Both time bars along the bottom edge, at full length.
  const wxColour blue(0, 0, 255);
  for (int y : {height - 1, height - 3, height - 5, height - 7}) {
    EXPECT_EQ(PixelAt(width - 2, y), blue) << y;
  }
  EXPECT_EQ(PixelAt(width - 2, height - 4), *wxWHITE);
  EXPECT_EQ(PixelAt(width - 2, height - 8), *wxWHITE);
  // The keys still answer.
  Key('2');
  Key(WXK_RETURN);
  EXPECT_EQ(window->Run().askedCount, 1);

  Command(tester_ids::kFullScreen);
  RunPendingEvents(500);
  EXPECT_FALSE(window->IsFullScreen());
  EXPECT_FALSE(bar->IsChecked(tester_ids::kFullScreen));
  EXPECT_EQ(window->GetSize(), before);
}

}  // namespace
}  // namespace vornet::testing
