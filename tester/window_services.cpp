/*
 * Serves the run engine for the tester window. Each clock uses the option given to the window, or
 * RunServices' own when that is empty. Decoded pictures are kept in a store, and the engine holds
 * only their index and size. Layout, redraw, timer, sound and ending the program are passed on to
 * the RunWindow.
 */
#include "tester/window_services.h"

#include <wx/image.h>
#include <wx/log.h>

#include "platform/ui/message_box.h"
#include "platform/ui/wx_text.h"
#include "tester/engine/results_log.h"

namespace vornet {

wxBitmap DecodeBitmapFile(const std::string& path) {
  // wxLogNull keeps the load's error messages from being shown while it is in scope.
  wxLogNull quiet;  // a damaged picture is simply not shown
  wxImage image;
  if (!image.LoadFile(FromPath(path), wxBITMAP_TYPE_BMP) || !image.IsOk()) return wxBitmap();
  return wxBitmap(image);
}

int64_t WindowServices::Now() { return clock_ ? clock_() : RunServices::Now(); }

int64_t WindowServices::SteadyNow() {
  return steadyClock_ ? steadyClock_() : RunServices::SteadyNow();
}

void WindowServices::StopSound() { window_.StopSound(); }

std::optional<PictureRef> WindowServices::DecodePicture(const std::string& path) {
  wxBitmap bitmap = DecodeBitmapFile(path);
  if (!bitmap.IsOk()) return std::nullopt;
  pictures_.push_back(bitmap);
  // The id is the picture's index in the store: the third picture decoded gets id 2. Picture()
  // looks it up by that index until DropPictures empties the store.
  return PictureRef{static_cast<int>(pictures_.size()) - 1, bitmap.GetWidth(), bitmap.GetHeight()};
}

void WindowServices::DropPictures() { pictures_.clear(); }

void WindowServices::RequestRelayout() { window_.Relayout(); }

void WindowServices::RequestRedraw() { window_.Redraw(); }

void WindowServices::StartTimer() { window_.StartRunTimer(); }

void WindowServices::StopTimer() { window_.StopRunTimer(); }

void WindowServices::RunWasReset() { window_.ForgetHover(); }

void WindowServices::ShowResultMessage(const std::string& textUtf8) {
  wxString text = wxString::FromUTF8(textUtf8);
  text.Replace("\r\n", "\n");  // two lines on screen
  ShowMessage(window_.MessageParent(), text, kCaptionResult, MessageIcon::Information);
}

void WindowServices::ResultsLogUnavailable() {
  ShowMessage(window_.MessageParent(), wxString::FromUTF8(kResultsLogNoAccessText), kCaptionError,
              MessageIcon::Stop);
  // The message comes first, so the candidate sees why the program ends.
  window_.EndProgram();
}

}  // namespace vornet
