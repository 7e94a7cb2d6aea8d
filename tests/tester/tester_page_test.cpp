// The drawn test page with the real window: highlight and sounds under the pointer, clicks,
// scrolling, the font, the time bars and the timer.

#include <wx/fontdlg.h>

#include "tests/tester/tester_fixture.h"

namespace vornet::testing {
namespace {

// Fixture for the page tests, built on the real tester window. The helpers start a test from a
// file written into the temporary directory, so each test starts from a known question set.
class TesterPageTest : public TesterWindowTest {
 protected:
  // One question with a picture and a sound, and three answers, two of them with sounds.
  void StartSoundTest(SettingsSpec settings = {}) {
    // The second question, with one right answer, is what the page shows once the first question
    // is answered. The click test checks for it as items[0].
    StartTest(WriteTest(
        "sounds.qb", TestFileBytes("Звуки", "",
                                   {{"Какой звук?",
                                     {{"Первый", 0, true}, {"Второй", 100, true}, {"Тишина", 50}},
                                     true,
                                     true},
                                    {"Второй вопрос", {{"Да", 100}}}},
                                   settings)));
  }
  // A page much taller than the window.
  void StartLongTest() {
    // The window is made small and pending events are run first, so the test below is laid out for
    // a 300-pixel-high client and not for the fixture's default size.
    window->SetClientSize(600, 300);
    RunPendingEvents(100);
    std::vector<AnswerSpec> many;
    for (int k = 0; k < 16; ++k) many.push_back({"Вариант " + std::to_string(k + 1), 0});
    // Index 11 is "Вариант 12", the only answer worth 100%. The scrolling test clicks it after
    // scrolling to show that hit-testing follows the scroll offset.
    many[11].accuracy = 100;
    StartTest(WriteTest("long.qb", TestFileBytes("Длинный", "", {{"Вопрос", many, true}})));
  }
  // The sound player records full paths, so expected sounds are built from the same temporary
  // directory.
  std::string Sound(const char* name) const { return dir.File(name); }
};

TEST_F(TesterPageTest, TheHoverItemHighlightsRedrawsAndPlaysOnlyWhenItChanges) {
  StartSoundTest();
  const TestRun& run = window->Run();
  ASSERT_EQ(run.answerCount, 3);
  struct Step {
    const char* what;
    int y;
    int hover;
    bool redraw;
    std::vector<std::string> played;  // sounds played by this move
  };
  // items[3] is the last answer. Three pixels below its band bottom is below every item, where the
  // hover becomes -1.
  const int gapBelowAnswer = window->Layout().items[3].bandBottom + 3;
  // The steps run in order, and each one's expected redraw and sound depend on the hover the step
  // before left. Moving onto the question plays its sound but does not redraw. Moving from an
  // answer to nothing redraws, because the highlight has to be removed. Staying on the same item,
  // or on nothing, neither redraws nor plays.
  const Step steps[] = {
      {"onto the first answer", MiddleOfItem(1), 1, true, {Sound("0$a.wav")}},
      {"within the same answer", MiddleOfItem(1) + 1, 1, false, {}},
      {"onto the question: no redraw, its sound", MiddleOfItem(0), 0, false, {Sound("1$q.wav")}},
      {"onto the second answer", MiddleOfItem(2), 2, true, {Sound("1$a.wav")}},
      {"onto the answer without a sound", MiddleOfItem(3), 3, true, {}},
      {"below every item", gapBelowAnswer, -1, true, {}},
      {"below again", gapBelowAnswer + 1, -1, false, {}},
      {"back onto the second answer: its sound again",
       MiddleOfItem(2),
       2,
       true,
       {Sound("1$a.wav")}},
  };
  // The render count and the length of the played list are taken before each move, so only what
  // this one move caused is compared.
  for (const Step& step : steps) {
    const int renders = window->RenderCount();
    const size_t played = sounds.played.size();
    window->PointerMoved(step.y);
    EXPECT_EQ(window->HoverItem(), step.hover) << step.what;
    EXPECT_EQ(window->RenderCount() - renders, step.redraw ? 1 : 0) << step.what;
    EXPECT_EQ(std::vector<std::string>(sounds.played.begin() + played, sounds.played.end()),
              step.played)
        << step.what;
  }
}

TEST_F(TesterPageTest, TheHoveredAnswerIsDrawnOnGreen) {
  StartSoundTest();
  const PlacedItem second = window->Layout().items[2];
  // The column sits just left of the middle of the page. One pixel below the band top is expected
  // to be background, white before the hover and green after it.
  const int x = window->Page()->GetClientSize().GetWidth() / 2 - 10;
  // Just inside the top of the line, where a letter seldom reaches.
  EXPECT_EQ(PixelAt(x, second.bandTop + 1), *wxWHITE);
  window->PointerMoved(MiddleOfItem(2));
  EXPECT_EQ(PixelAt(x, second.bandTop + 1), wxColour(0, 255, 0));
  // The question's picture (red) sits above its text.
  const PlacedItem& question = window->Layout().items[0];
  ASSERT_TRUE(question.hasPicture);
  // The point 20 right and 15 down from the picture's origin is expected to be red, inside the
  // question's picture.
  EXPECT_EQ(PixelAt(question.pictureX + 20, question.pictureY + 15), wxColour(255, 0, 0));
}

// No test is started here. The hover stays at its starting value 0, nothing is redrawn, and no
// sound plays.
TEST_F(TesterPageTest, PointerMovesAreIgnoredWithoutATest) {
  const int renders = window->RenderCount();
  window->PointerMoved(40);
  window->PointerMoved(10);
  EXPECT_EQ(window->HoverItem(), 0);
  EXPECT_EQ(window->RenderCount(), renders);
  EXPECT_TRUE(sounds.played.empty());
}

TEST_F(TesterPageTest, AClickInsideAnAnswerBandAnswersIt) {
  StartSoundTest();
  const PlacedItem second = window->Layout().items[2];
  // The question, the band edges and the gap between answers answer nothing.
  for (int y : {MiddleOfItem(0), second.bandTop, second.bandBottom, second.bandBottom + 2}) {
    Click(y);
    EXPECT_EQ(window->Run().askedCount, 0) << y;
  }
  // Answering has to stop any sound that is playing, so the number of stops must grow past this
  // value.
  const int stops = sounds.stops;
  Click(second.bandTop + 1);
  const TestRun& run = window->Run();
  EXPECT_EQ(run.askedCount, 1);
  // The second answer is worth 100, and it is the only question answered so far, so the total is
  // 100.
  EXPECT_EQ(run.scoreTotal, 100);
  EXPECT_EQ(run.items[0].text, Ansi("Второй вопрос"));
  EXPECT_GT(sounds.stops, stops);
  EXPECT_FALSE(FileExists(dir.File("1$a.wav")));  // the answered question's sounds are gone
  // The log record holds the answer text, its percentage and the time spent, and ends with "\r".
  // Ansi converts the expected text to the log's encoding before searching.
  EXPECT_NE(ResultsLog().find(Ansi("Второй = 100%  00 часов 00 минут 00 секунд.\r")),
            std::string::npos);
}

TEST_F(TesterPageTest, AReleaseAnswersOnlyAfterAPressOnTheSamePage) {
  // Three questions with the question limit on, each with a right and a wrong answer.
  std::vector<QuestionSpec> questions;
  for (const char* text : {"Первый", "Второй", "Третий"}) {
    questions.push_back({text, {{"Да", 100}, {"Нет", 0}}});
  }
  const std::string path =
      WriteTest("clicks.qb", TestFileBytes("Щелчки", "", questions, SettingsSpec{0, 1, 0, 1}));
  StartTest(path);
  const int onAnswer = MiddleOfItem(1);
  const int offAnswers = window->Layout().items[1].bandBottom + 2;
  // wxEVT_TIMER is never sent as a mouse event here. It only marks a step that moves the clock on
  // by a minute and runs one timer tick, so the current question runs out.
  const wxEventType runOut = wxEVT_TIMER;  // stands for the question's minute running out
  struct Step {
    wxEventType type;
    int y;
  };
  // Each case lists a sequence of events, the number of questions it should leave asked, and how
  // many "Да = 100%" records should reach the log. In the last case the question is skipped by the
  // timer: it counts as asked, but the release that follows on the next page records no answer.
  const struct {
    const char* what;
    std::vector<Step> steps;
    int asked;
    size_t answered;  // records of an answer in the log
  } cases[] = {
      {"a double click as GTK sends it",
       {{wxEVT_LEFT_DOWN, onAnswer},
        {wxEVT_LEFT_UP, onAnswer},
        {wxEVT_LEFT_DCLICK, onAnswer},
        {wxEVT_LEFT_UP, onAnswer}},
       1,
       1},
      {"a double click with its second plain press as well",
       {{wxEVT_LEFT_DOWN, onAnswer},
        {wxEVT_LEFT_UP, onAnswer},
        {wxEVT_LEFT_DOWN, onAnswer},
        {wxEVT_LEFT_DCLICK, onAnswer},
        {wxEVT_LEFT_UP, onAnswer}},
       1,
       1},
      {"a double click whose first click missed",
       {{wxEVT_LEFT_DOWN, offAnswers},
        {wxEVT_LEFT_UP, offAnswers},
        {wxEVT_LEFT_DCLICK, onAnswer},
        {wxEVT_LEFT_UP, onAnswer}},
       1,
       1},
      {"two single clicks",
       {{wxEVT_LEFT_DOWN, onAnswer},
        {wxEVT_LEFT_UP, onAnswer},
        {wxEVT_LEFT_DOWN, onAnswer},
        {wxEVT_LEFT_UP, onAnswer}},
       2,
       2},
      {"pressed beside the answers, released on one",
       {{wxEVT_LEFT_DOWN, offAnswers}, {wxEVT_LEFT_UP, onAnswer}},
       1,
       1},
      {"a release without a press", {{wxEVT_LEFT_UP, onAnswer}}, 0, 0},
      {"two releases after one press",
       {{wxEVT_LEFT_DOWN, onAnswer}, {wxEVT_LEFT_UP, onAnswer}, {wxEVT_LEFT_UP, onAnswer}},
       1,
       1},
      {"the question ran out between press and release",
       {{wxEVT_LEFT_DOWN, onAnswer}, {runOut, 0}, {wxEVT_LEFT_UP, onAnswer}},
       1,
       0},
  };
  // The test is restarted from the same file for every case, so askedCount starts from zero each
  // time. Only the part of the log written after logStart is searched.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartTest(path);
    const size_t logStart = ResultsLog().size();
    for (const Step& step : c.steps) {
      if (step.type == runOut) {
        now += 60;
        window->RunTimerTick();
      } else {
        SendMouse(step.type, step.y);
      }
    }
    EXPECT_EQ(window->Run().askedCount, c.asked);
    const std::string report = ResultsLog().substr(logStart);
    // Each search resumes one character past the last match, so every record is counted once.
    size_t answered = 0;
    for (size_t at = report.find(Ansi("Да = 100%")); at != std::string::npos;
         at = report.find(Ansi("Да = 100%"), at + 1)) {
      ++answered;
    }
    EXPECT_EQ(answered, c.answered);
  }
}

TEST_F(TesterPageTest, ScrollingMovesTheBandsAndClicksStillHitTheRightAnswer) {
  StartLongTest();
  // The content must be more than two pages tall. That way one line plus one page of scrolling
  // stays below the last position and is not clamped.
  ASSERT_GT(window->ContentHeight(), 2 * window->PageHeight());
  const wxScrollBar* bar = window->PageScrollBar();
  EXPECT_TRUE(bar->IsShown());
  // Range and thumb size are in pixels, the content height and the page height. The scroll
  // position is therefore a pixel offset.
  EXPECT_EQ(bar->GetRange(), window->ContentHeight());
  EXPECT_EQ(bar->GetThumbSize(), window->PageHeight());
  const PageLayout top = window->Layout();

  window->Scroll(ScrollCode::LineDown);
  // One line down moves by exactly one font height, and a page down by exactly one page height.
  EXPECT_EQ(window->ScrollPos(), window->FontHeight());
  window->Scroll(ScrollCode::PageDown);
  const int scrolled = window->FontHeight() + window->PageHeight();
  EXPECT_EQ(window->ScrollPos(), scrolled);
  EXPECT_EQ(bar->GetThumbPosition(), scrolled);
  // Every band is drawn shifted up by the scroll offset. Item 12's band top drops by the same
  // number of pixels that were scrolled.
  EXPECT_EQ(window->Layout().items[12].bandTop, top.items[12].bandTop - scrolled);

  // The answer under the pointer now is the one drawn there: "Вариант 12", the right one.
  ExpectBox("Тест завершен.\nВаш результат составил: 100%", "Результат", wxICON_INFORMATION);
  Click(MiddleOfItem(12));
  EXPECT_NE(ResultsLog().find(Ansi("Вариант 12 = 100%")), std::string::npos);
}

TEST_F(TesterPageTest, PageDownStopsAtTheLastPageAndTheWheelMovesOneLine) {
  StartLongTest();
  // last is the largest scroll position: content height minus page height.
  const int last = window->ContentHeight() - window->PageHeight();
  // Page down through the scroll bar, as its arrow and trough send it.
  wxScrollBar* bar = window->PageScrollBar();
  // Ten page-downs are far more than the content needs. Each goes through the scroll bar's own
  // event handling, and the position is clamped at last.
  for (int k = 0; k < 10; ++k) {
    wxScrollEvent pageDown(wxEVT_SCROLL_PAGEDOWN, bar->GetId(), 0, wxVERTICAL);
    pageDown.SetEventObject(bar);
    bar->ProcessWindowEvent(pageDown);
  }
  EXPECT_EQ(window->ScrollPos(), last);
  EXPECT_EQ(bar->GetThumbPosition(), last);
  window->WheelTurned(360);  // away from the user: one line up, whatever the delta
  EXPECT_EQ(window->ScrollPos(), last - window->FontHeight());
  window->WheelTurned(-120);
  EXPECT_EQ(window->ScrollPos(), last);
  // A thumb drag can set any pixel position, such as 5, which is not a whole number of lines. A
  // line up from 5 then stops at 0 rather than going negative.
  window->Scroll(ScrollCode::Thumb, 5);
  EXPECT_EQ(window->ScrollPos(), 5);
  window->Scroll(ScrollCode::LineUp);
  EXPECT_EQ(window->ScrollPos(), 0);
}

TEST_F(TesterPageTest, TheWheelScrollsOneLineByTheSignOfEachTurn) {
  StartLongTest();
  const int line = window->FontHeight();
  // Starting five lines down leaves room for the turns upward in the table without reaching the
  // top.
  window->Scroll(ScrollCode::Thumb, 5 * line);
  // A mouse wheel turns by 120 a notch; a touchpad sends many small turns.
  const struct {
    const char* what;
    int rotation;
    int lines;  // down
  } turns[] = {
      {"touchpad step down", -12, 1},
      {"another touchpad step down", -3, 1},
      {"touchpad step up", 12, -1},
      {"notch down", -120, 1},
      {"notch up", 120, -1},
      {"three notches up: one line", 360, -1},
      {"three notches down: one line", -360, 1},
      {"no turn", 0, 0},
  };
  for (const auto& turn : turns) {
    const int before = window->ScrollPos();
    SendMouse(wxEVT_MOUSEWHEEL, MiddleOfItem(1), turn.rotation);
    EXPECT_EQ(window->ScrollPos() - before, turn.lines * line) << turn.what;
    // After every turn the scroll bar's thumb must match the page's scroll position.
    EXPECT_EQ(window->PageScrollBar()->GetThumbPosition(), window->ScrollPos()) << turn.what;
  }
}

TEST_F(TesterPageTest, AShortPageDoesNotScroll) {
  StartSoundTest();
  // The content is shorter than the page. The scroll bar stays hidden, no wheel turn moves the
  // page, and none of them redraws it.
  ASSERT_LT(window->ContentHeight(), window->PageHeight());
  const int renders = window->RenderCount();
  for (int rotation : {-120, 120, -12, 12, 0}) SendMouse(wxEVT_MOUSEWHEEL, 40, rotation);
  EXPECT_EQ(window->ScrollPos(), 0);
  EXPECT_EQ(window->RenderCount(), renders);
  EXPECT_FALSE(window->PageScrollBar()->IsShown());
}

TEST_F(TesterPageTest, ResizingReturnsThePageToTheTop) {
  StartLongTest();
  window->Scroll(ScrollCode::PageDown);
  ASSERT_GT(window->ScrollPos(), 0);
  // Shrinking the client by 40 by 30 resets the scroll position to 0. The page height is then
  // expected to be the client height less 20.
  window->SetClientSize(window->GetClientSize() + wxSize(-40, -30));
  RunPendingEvents(100);
  EXPECT_EQ(window->ScrollPos(), 0);
  EXPECT_EQ(window->PageHeight(), window->Page()->GetClientSize().GetHeight() - 20);
}

TEST_F(TesterPageTest, TheFontChooserSetsFaceAndHeightAndReturnsToTheTop) {
  StartLongTest();
  window->Scroll(ScrollCode::PageDown);
  // The font dialog is answered by this scripted handler instead of a user. It checks that the
  // dialog starts from Arial, then chooses a bold 40-pixel DejaVu Serif and confirms.
  answers->Expect<wxFontDialog>(std::function<int(wxFontDialog&)>([](wxFontDialog& chooser) {
    // It starts from the page's font.
    EXPECT_EQ(chooser.GetFontData().GetInitialFont().GetFaceName(), "Arial");
    chooser.GetFontData().SetChosenFont(
        wxFont(wxFontInfo(wxSize(0, 40)).FaceName("DejaVu Serif").Bold()));
    return static_cast<int>(wxID_OK);
  }));
  const int renders = window->RenderCount();
  window->ChooseFont();
  EXPECT_EQ(window->FontFace(), "DejaVu Serif");
  // The height is checked within 2 pixels, because the font the system gives may differ slightly
  // from 40.
  EXPECT_NEAR(window->FontHeight(), 40, 2);
  EXPECT_EQ(window->ScrollPos(), 0);
  EXPECT_GT(window->RenderCount(), renders);
}

// No test is started here. Confirming the initial font unchanged must keep Arial at about its
// starting height of 29.
TEST_F(TesterPageTest, ConfirmingTheStartingFontKeepsItsHeight) {
  answers->Expect<wxFontDialog>(std::function<int(wxFontDialog&)>([](wxFontDialog& chooser) {
    chooser.GetFontData().SetChosenFont(chooser.GetFontData().GetInitialFont());
    return static_cast<int>(wxID_OK);
  }));
  window->ChooseFont();
  EXPECT_EQ(window->FontFace(), "Arial");
  EXPECT_NEAR(window->FontHeight(), 29, 1);
}

TEST_F(TesterPageTest, ACancelledFontChooserKeepsTheFontButStillReturnsToTheTop) {
  StartLongTest();
  window->Scroll(ScrollCode::PageDown);
  // The handler picks a different font but returns Cancel. The face and the height of 29 stay, yet
  // the page still scrolls back to the top and redraws.
  answers->Expect<wxFontDialog>(std::function<int(wxFontDialog&)>([](wxFontDialog& chooser) {
    chooser.GetFontData().SetChosenFont(wxFont(wxFontInfo(12).FaceName("DejaVu Serif")));
    return static_cast<int>(wxID_CANCEL);
  }));
  const int renders = window->RenderCount();
  window->ChooseFont();
  EXPECT_EQ(window->FontFace(), "Arial");
  EXPECT_EQ(window->FontHeight(), 29);
  EXPECT_EQ(window->ScrollPos(), 0);
  EXPECT_GT(window->RenderCount(), renders);
}

TEST_F(TesterPageTest, TimeBarsShrinkWithEveryTick) {
  // Only the question limit is on; the test bar is drawn from its own minutes all the same.
  StartSoundTest(SettingsSpec{0, 1, 2, 1});
  ASSERT_TRUE(window->RunTimerRunning());
  const wxSize client = window->Page()->GetClientSize();
  const int w = client.GetWidth();
  const int h = client.GetHeight();
  const wxColour blue(0, 0, 255);
  // Where the blue bar along row y of the page ends.
  auto barEnd = [&](int y) {
    const wxImage page = window->PageSnapshot();
    int x = 0;
    while (x < w && wxColour(page.GetRed(x, y), page.GetGreen(x, y), page.GetBlue(x, y)) == blue) {
      ++x;
    }
    return x;
  };
  // The test bar runs along row h - 2 and the question bar along row h - 6. Row h - 4 between them
  // is white.
  EXPECT_EQ(barEnd(h - 2), w);  // test bar, full
  EXPECT_EQ(barEnd(h - 6), w);  // question bar, full
  EXPECT_EQ(PixelAt(0, h - 4), *wxWHITE);

  now += 30;  // half the question's minute, a quarter of the test's two
  const int renders = window->RenderCount();
  window->RunTimerTick();
  EXPECT_EQ(window->RenderCount() - renders, 1);  // every tick redraws
  // After 30 of 120 seconds the test bar covers (120 - 30) / 120, so 0.75 of the width. After 30
  // of 60 the question bar covers 0.5. Both are truncated to int.
  EXPECT_EQ(barEnd(h - 2), static_cast<int>((120.0 - 30) / 120 * w));
  EXPECT_EQ(barEnd(h - 6), static_cast<int>((60.0 - 30) / 60 * w));

  // At 60 seconds the question's minute is over. The question is skipped, the log records it at 0%
  // with one minute spent, and the second question is shown.
  now += 30;  // the question's minute is over: it is skipped
  window->RunTimerTick();
  EXPECT_EQ(window->Run().askedCount, 1);
  EXPECT_EQ(window->Run().items[0].text, Ansi("Второй вопрос"));
  EXPECT_NE(ResultsLog().find(Ansi("Пропущено, время истекло. = 0%  00 часов 01 минут 00 секунд.")),
            std::string::npos);
}

TEST_F(TesterPageTest, SettingTheCalendarClockMovesNoTimeBarAndEndsNoQuestion) {
  // Limits of 2 minutes for the test and 1 for each question.
  StartSoundTest(SettingsSpec{1, 1, 2, 1});
  const int w = window->Page()->GetClientSize().GetWidth();
  const TestRun& run = window->Run();

  now += 30;
  // calendarStep moves the calendar clock while now moves the steady one. Elapsed time must follow
  // only now, so a jump of an hour forward ends neither the test nor the question.
  calendarStep = 3600;  // the clock is set an hour forward
  window->RunTimerTick();
  EXPECT_TRUE(run.running);
  EXPECT_EQ(run.askedCount, 0);
  EXPECT_EQ(run.testElapsed, 30);
  EXPECT_EQ(RunTimeBars(run, w).test, static_cast<int>((120.0 - 30) / 120 * w));
  EXPECT_EQ(RunTimeBars(run, w).question, static_cast<int>((60.0 - 30) / 60 * w));

  now += 29;
  calendarStep = -3600;  // and then an hour back
  window->RunTimerTick();
  EXPECT_EQ(run.askedCount, 0);
  // After the clock is set back an hour, 30 + 29 steady seconds give 59. The question is still
  // running.
  EXPECT_EQ(run.questionElapsed, 59);

  // The 60th steady second ends the question. The test has also run 60 seconds, which is half of
  // its two minutes.
  now += 1;  // the question's minute is over by the steady clock
  window->RunTimerTick();
  EXPECT_EQ(run.askedCount, 1);
  EXPECT_EQ(run.testElapsed, 60);
  EXPECT_NE(ResultsLog().find(Ansi("Пропущено, время истекло. = 0%  00 часов 01 минут 00 секунд.")),
            std::string::npos);
}

TEST_F(TesterPageTest, ABarWithZeroMinutesIsNotDrawn) {
  StartSoundTest(SettingsSpec{0, 1, 0, 1});
  const wxSize client = window->Page()->GetClientSize();
  // The test bar's limit is 0 minutes, so its row stays white. The question bar's row is blue from
  // the left edge.
  EXPECT_EQ(PixelAt(5, client.GetHeight() - 2), *wxWHITE);             // test bar: 0 minutes
  EXPECT_EQ(PixelAt(5, client.GetHeight() - 6), wxColour(0, 0, 255));  // question bar
}

TEST_F(TesterPageTest, LongTextsWrapAndControlCharactersStartNoLine) {
  std::string longText;
  // Forty words and "конец" make a text far wider than the page, so it has to wrap over several
  // lines.
  for (int k = 0; k < 40; ++k) longText += "слово ";
  StartTest(
      WriteTest("wrap.qb", TestFileBytes("W", "", {{longText + "конец", {{"a\r\nb", 100}}}})));
  const PageLayout& page = window->Layout();
  EXPECT_GT(page.items[0].lines.size(), 1u);
  for (const PlacedLine& line : page.items[0].lines) {
    // A line never begins with a blank. The space at each break is dropped, not carried onto the
    // next line.
    EXPECT_NE(line.text.front(), ' ');  // the blank at a break is not drawn
  }
  // "a\r\nb" stays on one line, so the CR and LF inside it do not start a new line.
  EXPECT_EQ(page.items[1].lines.size(), 1u);
}

}  // namespace
}  // namespace vornet::testing
