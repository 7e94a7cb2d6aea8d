#pragma once
// The tester window's side of the run engine's services: the clocks, the wave player, the bitmap
// decoder with the store of the page's pictures, the page's re-layout and redraw, the run timer
// and the two messages. It reaches the window through the small RunWindow interface.

#include <wx/bitmap.h>

#include <functional>
#include <vector>

#include "tester/engine/run_services.h"

class wxWindow;

namespace vornet {

// What the services ask of the tester's window.
class RunWindow {
 public:
  virtual ~RunWindow() = default;
  virtual wxWindow* MessageParent() = 0;
  virtual void Relayout() = 0;
  virtual void Redraw() = 0;
  virtual void StopSound() = 0;
  virtual void StartRunTimer() = 0;
  virtual void StopRunTimer() = 0;
  // The run was emptied: the window forgets its hover item and scroll position.
  virtual void ForgetHover() = 0;
  // Ends the program at once (no run can start without its results log).
  virtual void EndProgram() = 0;
};

// Decodes a Windows bitmap file; an invalid bitmap when it does not decode (no message is shown).
wxBitmap DecodeBitmapFile(const std::string& path);

class WindowServices : public RunServices {
 public:
  // `clock` gives the calendar time and `steadyClock` the steady clock's, in whole seconds;
  // either may be empty for the system's own.
  WindowServices(RunWindow& window, std::function<int64_t()> clock,
                 std::function<int64_t()> steadyClock)
      : window_(window), clock_(std::move(clock)), steadyClock_(std::move(steadyClock)) {}

  // The picture the engine knows by `picture`.
  const wxBitmap& Picture(const PictureRef& picture) const { return pictures_[picture.id]; }

  int64_t Now() override;
  int64_t SteadyNow() override;
  void StopSound() override;
  std::optional<PictureRef> DecodePicture(const std::string& path) override;
  void DropPictures() override;
  void RequestRelayout() override;
  void RequestRedraw() override;
  void StartTimer() override;
  void StopTimer() override;
  void RunWasReset() override;
  void ShowResultMessage(const std::string& textUtf8) override;
  void ResultsLogUnavailable() override;

 private:
  RunWindow& window_;
  std::function<int64_t()> clock_;
  std::function<int64_t()> steadyClock_;
  std::vector<wxBitmap> pictures_;
};

}  // namespace vornet
