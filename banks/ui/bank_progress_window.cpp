/*
 * Brackets one long bank operation: the constructor turns the busy pointer on, and the destructor
 * destroys the dialog before turning it off. Progress arrives through the lambda from Callback.
 * The dialog is created only once the stopwatch passes the delay, and done/total is scaled to
 * 0–1000, e.g. 3 of 8 gives 375.
 */
#include "banks/ui/bank_progress_window.h"

#include <wx/progdlg.h>
#include <wx/utils.h>

#include <algorithm>

namespace vornet {
namespace {

constexpr int kRange = 1000;

}  // namespace

BankProgressWindow::BankProgressWindow(wxWindow* parent, const wxString& title,
                                       long showAfterMilliseconds)
    : parent_(parent), title_(title), showAfter_(showAfterMilliseconds) {
  wxBeginBusyCursor();
}

BankProgressWindow::~BankProgressWindow() {
  dialog_.reset();
  wxEndBusyCursor();
}

BankProgress BankProgressWindow::Callback() {
  return [this](unsigned long long done, unsigned long long total) { return Update(done, total); };
}

bool BankProgressWindow::Update(unsigned long long done, unsigned long long total) {
  if (cancelled_) return false;
  if (!dialog_) {
    if (clock_.Time() < showAfter_) return true;
    dialog_ = std::make_unique<wxProgressDialog>(
        title_, wxString::FromUTF8("Подождите, пожалуйста..."), kRange, parent_,
        wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_AUTO_HIDE | wxPD_ELAPSED_TIME);
  }
  const int value =
      total == 0 ? 0 : static_cast<int>(std::min<unsigned long long>(done, total) * kRange / total);
  // Kept below the maximum, where wxPD_AUTO_HIDE would hide the window; once Update reports
  // "Отмена", every later call returns false.
  if (!dialog_->Update(std::min(value, kRange - 1))) cancelled_ = true;
  return !cancelled_;
}

}  // namespace vornet
