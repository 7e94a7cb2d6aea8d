/*
 * Turns a key press into a new highlight, an answer or a scroll request, and works out the scroll
 * that brings an item into view, all from plain numbers without a window. PressKey starts from the
 * page's own highlight and changes only what the key touches.
 */
#include "tester/engine/keyboard_highlight.h"

#include <algorithm>

namespace vornet {
namespace {

bool IsVariant(int item, int answerCount) { return item >= 1 && item <= answerCount; }

}  // namespace

KeyOutcome PressKey(PageKey key, const KeyedPage& page, int digit) {
  KeyOutcome outcome;
  outcome.highlight = page.highlight;
  const int count = page.answerCount;
  // The question (0) and no item (-1) are not variants, so Down from either goes to variant 1 and
  // Up goes to the last.
  const bool onVariant = IsVariant(page.highlight, count);
  const bool scrollable = page.contentHeight > page.pageHeight;
  switch (key) {
    case PageKey::Down:
    case PageKey::Tab:
      if (count == 0) break;
      if (!onVariant) {
        outcome.highlight = 1;
      } else if (page.highlight < count) {
        outcome.highlight = page.highlight + 1;
      } else if (key == PageKey::Tab) {
        outcome.highlight = 1;
      }
      break;
    case PageKey::Up:
    case PageKey::BackTab:
      if (count == 0) break;
      if (!onVariant) {
        outcome.highlight = count;
      } else if (page.highlight > 1) {
        outcome.highlight = page.highlight - 1;
      } else if (key == PageKey::BackTab) {
        outcome.highlight = count;
      }
      break;
    case PageKey::Digit:
      // Digits are checked against both limits: with 12 variants a digit of 10 highlights nothing,
      // and with 3 a digit of 5 does nothing.
      if (IsVariant(digit, count) && digit <= 9) outcome.highlight = digit;
      break;
    case PageKey::Answer:
      if (onVariant) outcome.answer = page.highlight;
      break;
    case PageKey::Home:
      if (scrollable) {
        outcome.scroll = ScrollCode::Thumb;
        outcome.thumbPosition = 0;
      }
      break;
    case PageKey::End:
      if (scrollable) {
        outcome.scroll = ScrollCode::Thumb;
        outcome.thumbPosition = page.contentHeight - page.pageHeight;
      }
      break;
    case PageKey::PageUp:
      if (scrollable) outcome.scroll = ScrollCode::PageUp;
      break;
    case PageKey::PageDown:
      if (scrollable) outcome.scroll = ScrollCode::PageDown;
      break;
  }
  return outcome;
}

int ScrollToShow(const PlacedItem& item, int scrollPos, int fontHeight, int pageHeight,
                 int contentHeight) {
  if (contentHeight <= pageHeight) return scrollPos;
  // A little of the white above and below the item shows with it.
  const int margin = fontHeight / 3;
  // The picture lies above the text band, so it sets the item's top. With font 16 the margin is 5;
  // bandTop 40 and pictureY 10 give top 5.
  const int top = (item.hasPicture ? std::min(item.pictureY, item.bandTop) : item.bandTop) - margin;
  const int bottom = item.bandBottom + margin;
  int target = scrollPos;
  // An item above the view, or taller than a page, is shown from its top; one below the view moves
  // up just enough for its bottom to show.
  if (top < 0 || bottom - top > pageHeight) {
    target = scrollPos + top;
  } else if (bottom > pageHeight) {
    target = scrollPos + bottom - pageHeight;
  }
  return std::clamp(target, 0, contentHeight - pageHeight);
}

}  // namespace vornet
