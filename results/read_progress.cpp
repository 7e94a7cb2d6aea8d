/*
 * Shows a progress dialog driven by the engine's progress callback. The callback captures this, so
 * the ReadProgress must outlive every call of it. The dialog is created on the first update after
 * kShowAfterMillis, or on one reporting a total of at least kShowAboveBytes. Once aborted,
 * cancelled_ stays set and every later update returns false.
 */
#include "results/read_progress.h"

#include <wx/progdlg.h>
#include <wx/time.h>

namespace vornet {
namespace {

// The bar shows after this long, or at once for more than this many bytes.
constexpr long long kShowAfterMillis = 300;
constexpr uint64_t kShowAboveBytes = 8 * 1024 * 1024;

}  // namespace

bool ReadProgress::cancelForTests = false;

ReadProgress::ReadProgress(wxWindow* parent, wxString title)
    : parent_(parent), title_(std::move(title)), startMillis_(wxGetLocalTimeMillis().GetValue()) {}

ReadProgress::~ReadProgress() = default;

results::ProgressCallback ReadProgress::Callback() {
  return [this](uint64_t done, uint64_t total) { return Update(done, total); };
}

bool ReadProgress::Update(uint64_t done, uint64_t total) {
  if (cancelForTests) cancelled_ = true;
  if (cancelled_) return false;
  // In thousandths: 3 MB read of 12 MB gives 250. A zero total counts as done.
  const int permille =
      total == 0
          ? 1000
          : static_cast<int>(std::min<uint64_t>(1000, done * 1000 / std::max<uint64_t>(total, 1)));
  const wxString text = wxString::Format(wxString::FromUTF8("Прочитано %.1f из %.1f МБ"),
                                         done / 1048576.0, total / 1048576.0);
  if (!dialog_) {
    const long long elapsed = wxGetLocalTimeMillis().GetValue() - startMillis_;
    if (elapsed < kShowAfterMillis && total < kShowAboveBytes) return true;
    dialog_ = std::make_unique<wxProgressDialog>(
        title_, text, 1000, parent_, wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_ELAPSED_TIME);
  }
  // The value is capped at 999. A false return from the dialog means the user pressed abort.
  if (!dialog_->Update(std::min(permille, 999), text)) cancelled_ = true;
  return !cancelled_;
}

}  // namespace vornet
