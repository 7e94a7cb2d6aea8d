#pragma once
// The progress bar with "Отмена" while logs are read, driven by the engine's progress callback.
// The bar appears only when the work takes a moment, so a small log is read without a flash.

#include <wx/string.h>

#include <memory>

#include "results/engine/progress.h"

class wxProgressDialog;
class wxWindow;

namespace vornet {

class ReadProgress {
 public:
  ReadProgress(wxWindow* parent, wxString title);
  ~ReadProgress();

  // The callback for the engine; false once the user pressed "Отмена".
  results::ProgressCallback Callback();
  bool Cancelled() const { return cancelled_; }

  // Tests press "Отмена" through this: the next callback returns false.
  static bool cancelForTests;

 private:
  bool Update(uint64_t done, uint64_t total);

  wxWindow* parent_;
  wxString title_;
  long long startMillis_;
  std::unique_ptr<wxProgressDialog> dialog_;
  bool cancelled_ = false;
};

}  // namespace vornet
