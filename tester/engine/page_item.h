#pragma once
// One item of the tester's page, as the run fills it and the window draws it.

#include <cstdint>
#include <optional>
#include <string>

#include "model/document.h"
#include "tester/engine/run_services.h"

namespace vornet {

// One item of the page: item 0 is the question, items 1..16 the answer slots 0..15.
struct PageItem {
  std::string text;                   // Windows-1251 bytes
  std::optional<PictureRef> picture;  // a picture the window decoded, when the item has one
  // Path of the item's staged sound file in the folder where it was staged; empty for none.
  std::string soundFile;
  uint8_t accuracy = 0;  // answer items only, 0..100
};

constexpr int kPageItemCount = kMaxAnswers + 1;

// Empties the item's text, picture, sound name and accuracy.
inline void ClearPageContent(PageItem& item) { item = PageItem(); }

}  // namespace vornet
