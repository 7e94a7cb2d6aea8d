#pragma once
// What the keys do to the test page, without a window: which answer variant a key highlights,
// whether it answers, and how far the page scrolls so that the highlighted variant shows. The
// pointer and the keys share one highlight: the page's hover item (-1 none, 0 the question,
// 1..answerCount a variant).

#include <optional>

#include "tester/engine/page_layout.h"

namespace vornet {

enum class PageKey {
  Up,        // the previous variant; from nothing, the last one
  Down,      // the next variant; from nothing or the question, the first one
  Tab,       // as Down, and from the last variant round to the first
  BackTab,   // Shift+Tab: as Up, and from the first variant round to the last
  Digit,     // 1..9: the n-th offered variant
  Answer,    // Enter or Space: answers the highlighted variant
  Home,      // the top of the page
  End,       // the bottom of the page
  PageUp,    // one page up
  PageDown,  // one page down
};

struct KeyOutcome {
  // The hover item after the key; the same as before when the key leaves it.
  int highlight = -1;
  // The variant (1..answerCount) to answer; no value when the key answers nothing.
  std::optional<int> answer;
  // How the page scrolls by itself for the key (Home, End, Page Up, Page Down).
  std::optional<ScrollCode> scroll;
  int thumbPosition = 0;  // with ScrollCode::Thumb
};

// The page as a key finds it.
struct KeyedPage {
  int highlight = -1;     // the hover item
  int answerCount = 0;    // variants offered; 0 without a test
  int pageHeight = 0;     // one scroll page (PageHeightFor)
  int contentHeight = 0;  // the whole page's height as last drawn
};

// What `key` does to `page`; `digit` is the number pressed with PageKey::Digit. Nothing is
// answered unless a variant is highlighted; on a page without variants no key highlights
// anything. The scrolling keys scroll only a page taller than the window, as the wheel does.
KeyOutcome PressKey(PageKey key, const KeyedPage& page, int digit = 0);

// The scroll position that brings the item placed as `item` (with its picture, when it has one)
// into the part of the page one scroll page high (`pageHeight`) at the top of the client area,
// moving as little as possible; unchanged when it is already in view. A variant taller than a
// page shows from its top. The result is clamped as every scroll is (ScrollTarget).
int ScrollToShow(const PlacedItem& item, int scrollPos, int fontHeight, int pageHeight,
                 int contentHeight);

}  // namespace vornet
