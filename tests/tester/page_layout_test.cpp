// The page's arithmetic without a display: every byte of a text measures 10 pixels.

#include "tester/engine/page_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vornet {
namespace {

// Makes every width exact: n bytes measure 10·n pixels, so "aa bb" is 50 wide; calls counts the
// measurements made.
class TenPixelsPerByte : public TextMeasurer {
 public:
  int TextWidth(std::string_view cp1251) override {
    ++calls;
    return 10 * static_cast<int>(cp1251.size());
  }
  int calls = 0;
};

// Copies the views BreakLines returns into strings so they compare with LineList; `text` outlives
// the call, so the views stay valid while they are copied.
std::vector<std::string> Lines(const std::string& text, int maxWidth) {
  TenPixelsPerByte measurer;
  std::vector<std::string> lines;
  for (std::string_view line : BreakLines(text, maxWidth, measurer)) lines.emplace_back(line);
  return lines;
}

using LineList = std::vector<std::string>;

struct BreakCase {
  const char* what;
  std::string text;
  int maxWidth;
  LineList lines;
};

TEST(BreakLines, BreaksAtBlanksAsWritten) {
  // Each row gives the text, the width limit and the expected lines; a line must measure less than
  // the limit, and a piece wider than the limit gets a line of its own instead of being cut.
  const BreakCase cases[] = {
      {"fits whole", "aa bb cc", 100, {"aa bb cc"}},
      // "aa bb" is 50 wide: a line must be narrower than the limit, so 50 does not fit in 50.
      {"width equal to the limit breaks", "aa bb", 50, {"aa", "bb"}},
      {"one pixel more fits", "aa bb", 51, {"aa bb"}},
      {"greedy filling", "aa bb cc dd ee", 80, {"aa bb", "cc dd", "ee"}},
      {"wide piece alone in the middle", "aa bbbbbbbbbbbb cc", 60, {"aa", "bbbbbbbbbbbb", "cc"}},
      {"wide piece alone as the last piece", "aa bb cccccccccc", 60, {"aa bb", "cccccccccc"}},
      {"wide piece alone as the only piece", "cccccccccc", 60, {"cccccccccc"}},
      {"wide piece first", "cccccccccc aa bb", 60, {"cccccccccc", "aa bb"}},
      {"empty text is one empty line", "", 60, {""}},
      {"leading blank is no break point", " aaaa bb", 60, {" aaaa", "bb"}},
      {"blank alone", " ", 60, {" "}},
      {"two blanks enclose an empty piece", "aaaa  bb", 60, {"aaaa ", "bb"}},
      {"empty piece takes a line of its own", "aaaa  bbbb", 50, {"aaaa", "", "bbbb"}},
      {"trailing blank stays on the line", "aa ", 60, {"aa "}},
      {"a line feed starts no line", "aa\r\nbb cc", 80, {"aa\r\nbb", "cc"}},
      {"a tab is no break point", "aa\tbb", 30, {"aa\tbb"}},
  };
  for (const BreakCase& c : cases) {
    EXPECT_EQ(Lines(c.text, c.maxWidth), c.lines) << c.what;
  }
}

TEST(BreakLines, LinesPointIntoTheText) {
  const std::string text = "aa bb cc";
  TenPixelsPerByte measurer;
  // At 30 pixels no two pieces fit ("aa bb" is 50), so each gets a line, and the third must start
  // at byte 6 of the original text, not of a copy.
  const auto lines = BreakLines(text, 30, measurer);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2].data(), text.data() + 6);
}

TEST(DrawnText, DecodesCyrillicAndShowsControlCharacters) {
  EXPECT_EQ(DrawnText("\xC0\xE1\xE2 z"), "Абв z");
  // Carriage return and line feed become their visible symbols, so no line is split at them.
  EXPECT_EQ(DrawnText("a\r\nb"), "a\u240D\u240Ab");
  // A string literal would end at the NUL, so the two bytes are given with an explicit length.
  EXPECT_EQ(DrawnText(std::string("\0\x7F", 2)), "\u2400\u2421");
  EXPECT_EQ(DrawnText(""), "");
}

// A page laid out for a 400-pixel-wide client with a 30-pixel font: gap 10, line step 40.
class PageLayoutTest : public ::testing::Test {
 protected:
  PageLayout Layout(int scrollPos, bool runHasQuestions = true) {
    // Each call lays the items out anew with the same measurer, so layouts for different scroll
    // positions can be compared item by item.
    return LayOutPage(items, 400, 30, scrollPos, runHasQuestions, measurer);
  }
  TenPixelsPerByte measurer;
  std::vector<PageItemContent> items;
};

TEST_F(PageLayoutTest, PlacesPicturesLinesAndBands) {
  const std::string question = "qqqqqqqqqqqqqqqqqqqq qqqq";  // 250 px: fits in 380
  items = {{question, true, 101, 50}, {"a1", false, 0, 0}, {"a2", true, 60, 20}};
  // Traced: the picture sits at y 10 and the text band runs from 10+50+10 = 70 to 70+40−10 = 100;
  // the next item starts 10 lower, at 110, so a1's band runs from 120 to 150, a2's picture sits at
  // 170 and its band runs from 200 to 230; the content ends one font height of 30 below 240.
  const PageLayout page = Layout(0);
  ASSERT_EQ(page.items.size(), 3u);

  const PlacedItem& q = page.items[0];
  EXPECT_TRUE(q.hasPicture);
  // Centred on the 400-pixel client less the gap: (400−101)/2 − 10 = 149 − 10 = 139.
  EXPECT_EQ(q.pictureX, (400 - 101) / 2 - 10);
  EXPECT_EQ(q.pictureY, 10);
  EXPECT_EQ(q.bandTop, 10 + 50 + 10);
  ASSERT_EQ(q.lines.size(), 1u);  // 250 < 380: one line
  // The line is centred on half of the 380-pixel text width.
  EXPECT_EQ(q.lines[0].centreX, 190);
  EXPECT_EQ(q.lines[0].y, 70);
  EXPECT_EQ(q.bandBottom, 70 + 40 - 10);

  const PlacedItem& a1 = page.items[1];
  EXPECT_FALSE(a1.hasPicture);
  EXPECT_EQ(a1.bandTop, 110 + 10);
  EXPECT_EQ(a1.bandBottom, 120 + 40 - 10);

  const PlacedItem& a2 = page.items[2];
  EXPECT_EQ(a2.pictureY, 160 + 10);
  EXPECT_EQ(a2.pictureX, (400 - 60) / 2 - 10);
  EXPECT_EQ(a2.bandTop, 170 + 20 + 10);
  EXPECT_EQ(a2.bandBottom, 200 + 40 - 10);
  EXPECT_EQ(page.contentHeight, 240 + 30);
}

TEST_F(PageLayoutTest, WrappedItemTakesOneStepPerLine) {
  // Three pieces of 300 pixels: no two fit in 380 together.
  const std::string text =
      std::string(30, 'a') + " " + std::string(30, 'b') + " " + std::string(30, 'c');
  items = {{text, false, 0, 0}};
  const PageLayout page = Layout(0);
  ASSERT_EQ(page.items[0].lines.size(), 3u);
  EXPECT_EQ(page.items[0].lines[1].y, 10 + 40);
  EXPECT_EQ(page.items[0].lines[2].y, 10 + 80);
  EXPECT_EQ(page.items[0].bandBottom, 10 + 120 - 10);
}

TEST_F(PageLayoutTest, ScrollingMovesEverythingUpButNotTheContentHeight) {
  items = {{"q", true, 10, 300}, {"a1", false, 0, 0}, {"a2", false, 0, 0}};
  const PageLayout top = Layout(0);
  const PageLayout scrolled = Layout(125);
  for (size_t k = 0; k < items.size(); ++k) {
    EXPECT_EQ(scrolled.items[k].bandTop, top.items[k].bandTop - 125);
    EXPECT_EQ(scrolled.items[k].bandBottom, top.items[k].bandBottom - 125);
  }
  EXPECT_EQ(scrolled.items[0].pictureY, top.items[0].pictureY - 125);
  EXPECT_EQ(scrolled.contentHeight, top.contentHeight);
}

TEST_F(PageLayoutTest, PageOfARunWithoutQuestionsHasNoHeight) {
  items = {{"", false, 0, 0}};
  const PageLayout page = Layout(0, false);
  EXPECT_EQ(page.contentHeight, 0);
  ASSERT_EQ(page.items[0].lines.size(), 1u);  // an empty text still takes its line
}

TEST_F(PageLayoutTest, HitTestsAreStrictAndFollowTheScrolling) {
  items = {{"q", true, 10, 300}, {"a1", false, 0, 0}, {"a2", false, 0, 0}};
  // Scrolled by 200: every band lies 200 above its unscrolled place, and the cases below take
  // their y values from this scrolled layout.
  const PageLayout page = Layout(200);
  const PlacedItem& a1 = page.items[1];
  const PlacedItem& a2 = page.items[2];
  ASSERT_LT(a1.bandTop, 200);  // the bands really moved up
  struct HitCase {
    const char* what;
    int y;
    int item;
  } cases[] = {
      {"on the top edge", a1.bandTop, -1},
      {"just inside the top", a1.bandTop + 1, 1},
      {"just inside the bottom", a1.bandBottom - 1, 1},
      {"on the bottom edge", a1.bandBottom, -1},
      {"between two answers", a1.bandBottom + 3, -1},
      {"second answer", a2.bandTop + 5, 2},
      {"over the question's picture", page.items[0].pictureY + 5, -1},
      {"on the question's text", page.items[0].bandTop + 5, 0},
  };
  // ItemAt takes the first and last index that may be hit, both included, and returns −1 outside
  // every band; band edges and pictures count as outside.
  for (const HitCase& c : cases) EXPECT_EQ(ItemAt(page.items, 0, 2, c.y), c.item) << c.what;
  // Answers only: the question's text is no answer.
  EXPECT_EQ(ItemAt(page.items, 1, 2, page.items[0].bandTop + 5), -1);
  // Items beyond the offered ones are never hit.
  EXPECT_EQ(ItemAt(page.items, 1, 1, a2.bandTop + 5), -1);
}

TEST(TimeBar, ShrinksWithTheElapsedTime) {
  // The full length shrinks with the seconds left of a limit given in minutes: 1 minute with 20 s
  // gone on 600 gives 600·40/60 = 400.
  EXPECT_EQ(TimeBarLength(1, 0, 600), 600);
  EXPECT_EQ(TimeBarLength(1, 20, 600), 400);
  EXPECT_EQ(TimeBarLength(1, 59, 599), 9);  // 9.98 truncated
  EXPECT_EQ(TimeBarLength(1, 60, 600), 0);
  EXPECT_EQ(TimeBarLength(1, 90, 600), 0);  // past its limit: nothing, not a negative length
  EXPECT_EQ(TimeBarLength(0, 10, 600), std::nullopt);  // no bar for 0 minutes
}

struct ScrollCase {
  const char* what;
  ScrollCode code;
  int from;
  int thumb;
  int to;
};

TEST(Scrolling, MovesAndClampsToTheLastPage) {
  // Font 30, page 380, content 1000: the last page starts at 620.
  const ScrollCase cases[] = {
      {"line down", ScrollCode::LineDown, 100, 0, 130},
      {"line up", ScrollCode::LineUp, 100, 0, 70},
      {"line up at the top", ScrollCode::LineUp, 10, 0, 0},
      {"page down", ScrollCode::PageDown, 100, 0, 480},
      {"page down at the end", ScrollCode::PageDown, 480, 0, 620},
      {"page up", ScrollCode::PageUp, 500, 0, 120},
      {"page up near the top", ScrollCode::PageUp, 300, 0, 0},
      {"thumb", ScrollCode::Thumb, 0, 333, 333},
      {"thumb beyond the end", ScrollCode::Thumb, 0, 900, 620},
      {"other codes leave it", ScrollCode::Other, 250, 0, 250},
  };
  // A line moves by the font height of 30 and a page by 380; the result is clamped to 0 and to
  // 1000 − 380 = 620, and Thumb takes the thumb position, e.g. 900 becomes 620.
  for (const ScrollCase& c : cases) {
    EXPECT_EQ(ScrollTarget(c.code, c.from, c.thumb, 30, 380, 1000), c.to) << c.what;
  }
}

TEST(Scrolling, WheelScrollsOneLineByTheSignOfTheTurn) {
  // Page 380 high. A mouse wheel turns by 120 a notch; a touchpad by small fractions of it.
  const struct {
    const char* what;
    int delta;
    int contentHeight;
    std::optional<ScrollCode> scroll;
  } cases[] = {
      {"notch down, page fits", -120, 379, std::nullopt},
      {"notch up, page fits", 120, 379, std::nullopt},
      {"touchpad step down, page fits", -12, 379, std::nullopt},
      {"notch down, page just as tall", -120, 380, ScrollCode::LineDown},
      {"notch down", -120, 1000, ScrollCode::LineDown},
      {"notch up", 120, 1000, ScrollCode::LineUp},
      {"three notches down: one line", -360, 1000, ScrollCode::LineDown},
      {"three notches up: one line", 360, 1000, ScrollCode::LineUp},
      {"touchpad step down", -12, 1000, ScrollCode::LineDown},
      {"half a notch down", -60, 1000, ScrollCode::LineDown},
      {"smallest step down", -1, 1000, ScrollCode::LineDown},
      {"touchpad step up", 12, 1000, ScrollCode::LineUp},
      {"smallest step up", 1, 1000, ScrollCode::LineUp},
      {"no turn", 0, 1000, std::nullopt},
  };
  // Only the sign of the delta counts, so any turn scrolls exactly one line; nothing scrolls when
  // the content is shorter than the 380-pixel page or the delta is 0.
  for (const auto& c : cases) {
    EXPECT_EQ(WheelScroll(c.delta, 380, c.contentHeight), c.scroll) << c.what;
  }
}

}  // namespace
}  // namespace vornet
