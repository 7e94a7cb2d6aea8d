// What the keys do to the test page: the highlight they move, the answer they give and the
// scrolling they ask for, and how far the page scrolls to show the highlighted variant.

#include "tester/engine/keyboard_highlight.h"

#include <gtest/gtest.h>

namespace vornet {
namespace {

// One press of `key` on a page offering `answerCount` variants. The cases use `highlight` 0 for
// the question, -1 for nothing highlighted and 1..answerCount for the variants. An empty
// `expectedAnswer` means the press must give no answer.
struct KeyCase {
  const char* what;
  PageKey key;
  int digit;
  int highlight;  // before
  int answerCount;
  int expectedHighlight;
  std::optional<int> expectedAnswer;
};

// Traced through the cases: from nothing or from the question, Down and Tab go to variant 1, and
// Up and BackTab go to the last variant. Down and Up stop at the ends, while Tab and BackTab wrap
// round. A digit moves the highlight only for 1..9 and only within the offered variants, so 9 of
// 16 works but 10 and 0 change nothing. Enter answers only a highlight in 1..answerCount. With no
// test (answerCount 0), no key moves anything.
TEST(PressKey, MovesTheHighlightAmongTheOfferedVariantsAndAnswersOnlyAHighlightedOne) {
  const KeyCase cases[] = {
      {"down from nothing: the first", PageKey::Down, 0, -1, 3, 1, {}},
      {"down from the question: the first", PageKey::Down, 0, 0, 3, 1, {}},
      {"down", PageKey::Down, 0, 1, 3, 2, {}},
      {"down at the last stays", PageKey::Down, 0, 3, 3, 3, {}},
      {"up from nothing: the last", PageKey::Up, 0, -1, 3, 3, {}},
      {"up from the question: the last", PageKey::Up, 0, 0, 3, 3, {}},
      {"up", PageKey::Up, 0, 3, 3, 2, {}},
      {"up at the first stays", PageKey::Up, 0, 1, 3, 1, {}},
      {"tab from nothing: the first", PageKey::Tab, 0, -1, 3, 1, {}},
      {"tab", PageKey::Tab, 0, 2, 3, 3, {}},
      {"tab at the last: round to the first", PageKey::Tab, 0, 3, 3, 1, {}},
      {"shift+tab from nothing: the last", PageKey::BackTab, 0, -1, 3, 3, {}},
      {"shift+tab", PageKey::BackTab, 0, 2, 3, 1, {}},
      {"shift+tab at the first: round to the last", PageKey::BackTab, 0, 1, 3, 3, {}},
      {"digit 2", PageKey::Digit, 2, -1, 3, 2, {}},
      {"digit of the highlighted variant", PageKey::Digit, 2, 2, 3, 2, {}},
      {"digit past the offered variants", PageKey::Digit, 4, 1, 3, 1, {}},
      {"digit 9 of 16", PageKey::Digit, 9, 0, 16, 9, {}},
      {"no digit 10", PageKey::Digit, 10, 0, 16, 0, {}},
      {"no digit 0", PageKey::Digit, 0, -1, 3, -1, {}},
      {"enter on a variant answers it", PageKey::Answer, 0, 2, 3, 2, 2},
      {"enter on the last variant", PageKey::Answer, 0, 16, 16, 16, 16},
      {"enter with nothing highlighted", PageKey::Answer, 0, -1, 3, -1, {}},
      {"enter on the question", PageKey::Answer, 0, 0, 3, 0, {}},
      {"enter on a highlight beyond the variants", PageKey::Answer, 0, 4, 3, 4, {}},
      {"no test: down", PageKey::Down, 0, 0, 0, 0, {}},
      {"no test: up", PageKey::Up, 0, -1, 0, -1, {}},
      {"no test: digit", PageKey::Digit, 1, -1, 0, -1, {}},
      {"no test: enter", PageKey::Answer, 0, 0, 0, 0, {}},
  };
  // The content (1000) is taller than the page (300), so the page could scroll. None of these keys
  // may ask for a scroll even so.
  for (const KeyCase& c : cases) {
    KeyedPage page;
    page.highlight = c.highlight;
    page.answerCount = c.answerCount;
    page.pageHeight = 300;
    page.contentHeight = 1000;
    const KeyOutcome outcome = PressKey(c.key, page, c.digit);
    EXPECT_EQ(outcome.highlight, c.expectedHighlight) << c.what;
    EXPECT_EQ(outcome.answer, c.expectedAnswer) << c.what;
    EXPECT_FALSE(outcome.scroll.has_value()) << c.what;
  }
}

TEST(PressKey, ScrollingKeysScrollOnlyAPageTallerThanTheWindow) {
  struct ScrollCase {
    const char* what;
    PageKey key;
    int contentHeight;
    std::optional<ScrollCode> scroll;
    int thumbPosition;
  };
  // End puts the thumb at 1000 - 300 = 700, the top of the last page, and Home puts it at 0. A
  // content height of 300 or 120 fits the page of 300, and 0 means no test, so those presses ask
  // for no scroll at all.
  const ScrollCase cases[] = {
      {"home", PageKey::Home, 1000, ScrollCode::Thumb, 0},
      {"end: the last page", PageKey::End, 1000, ScrollCode::Thumb, 700},
      {"page up", PageKey::PageUp, 1000, ScrollCode::PageUp, 0},
      {"page down", PageKey::PageDown, 1000, ScrollCode::PageDown, 0},
      {"page down on a page that fits", PageKey::PageDown, 300, {}, 0},
      {"end on a page that fits", PageKey::End, 120, {}, 0},
      {"home without a test", PageKey::Home, 0, {}, 0},
  };
  for (const ScrollCase& c : cases) {
    KeyedPage page;
    page.highlight = 2;
    page.answerCount = 3;
    page.pageHeight = 300;
    page.contentHeight = c.contentHeight;
    const KeyOutcome outcome = PressKey(c.key, page);
    EXPECT_EQ(outcome.scroll, c.scroll) << c.what;
    EXPECT_EQ(outcome.thumbPosition, c.thumbPosition) << c.what;
    EXPECT_EQ(outcome.highlight, 2) << c.what << ": scrolling keeps the highlight";
    EXPECT_FALSE(outcome.answer.has_value()) << c.what;
  }
}

// Builds a variant's text band and its optional picture position. `hasPicture` records whether
// there is a picture, so the `pictureY` of 0 used when absent is never taken for a real position.
PlacedItem Item(int bandTop, int bandBottom, std::optional<int> pictureY = {}) {
  PlacedItem item;
  item.bandTop = bandTop;
  item.bandBottom = bandBottom;
  item.hasPicture = pictureY.has_value();
  item.pictureY = pictureY.value_or(0);
  return item;
}

TEST(ScrollToShow, BringsTheVariantIntoViewMovingAsLittleAsPossible) {
  // Font height 30 (a margin of 10 above and below), a page of 300 of a page 1000 high.
  struct ShowCase {
    const char* what;
    PlacedItem item;
    int scrollPos;
    int contentHeight;
    int expected;
  };
  // The band coordinates are relative to the current view, with a margin of 10 on each side.
  // Below: 430 + 10 - 300 = 140. Above: 200 + (-60 - 10) = 130. With a picture at -80 the top is
  // min(-20, -80) - 10 = -90, so 200 - 90 = 110. A band taller than the page is shown from its
  // top: 100 - 10 = 90. Results are clamped to 0..1000-300, so 840 becomes 700 and -12 becomes 0.
  // Content that fits the page (290 ≤ 300) always gives 0.
  const ShowCase cases[] = {
      {"in view: unchanged", Item(100, 130), 50, 1000, 50},
      {"just in view at the bottom", Item(250, 290), 0, 1000, 0},
      {"below: its bottom at the page's bottom", Item(400, 430), 0, 1000, 140},
      {"above: its top at the top", Item(-60, -30), 200, 1000, 130},
      {"above, with its picture above its text", Item(-20, 10, -80), 200, 1000, 110},
      {"below, picture and all", Item(380, 410, 320), 0, 1000, 120},
      {"taller than a page: from its top", Item(100, 600), 0, 1000, 90},
      {"never past the last page", Item(1100, 1130), 0, 1000, 700},
      {"never above the top", Item(-5, 20), 3, 1000, 0},
      {"a page that fits never scrolls", Item(400, 430), 0, 290, 0},
  };
  for (const ShowCase& c : cases) {
    EXPECT_EQ(ScrollToShow(c.item, c.scrollPos, 30, 300, c.contentHeight), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace vornet
