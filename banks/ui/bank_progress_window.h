#pragma once
// The progress of a long bank import or export: a busy pointer throughout, and a progress window
// with "Отмена" once the work has taken longer than a moment. Its Callback goes to ImportBank
// and ExportBank.

#include <wx/stopwatch.h>
#include <wx/string.h>

#include <memory>

#include "banks/bank_import.h"

class wxProgressDialog;
class wxWindow;

namespace vornet {

class BankProgressWindow {
 public:
  // The window appears once the work has lasted `showAfterMilliseconds`, so short files never
  // flash it.
  BankProgressWindow(wxWindow* parent, const wxString& title, long showAfterMilliseconds = 400);
  ~BankProgressWindow();

  BankProgress Callback();
  // True once the user pressed "Отмена".
  bool Cancelled() const { return cancelled_; }
  // The progress window while it is shown; null before.
  wxProgressDialog* Dialog() const { return dialog_.get(); }

 private:
  bool Update(unsigned long long done, unsigned long long total);

  wxWindow* parent_;
  wxString title_;
  long showAfter_;
  wxStopWatch clock_;
  std::unique_ptr<wxProgressDialog> dialog_;
  bool cancelled_ = false;
};

}  // namespace vornet
