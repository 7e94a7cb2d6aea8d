/*
 * A virtual report-mode list that holds no rows itself, only a pointer to the runs vector and a
 * list of indices into it. wxWidgets asks OnGetItemText and OnGetItemAttr for each row it draws,
 * and row r maps to runs_[shown_[r]]. Show must be called again whenever the runs vector changes.
 */
#include "results/runs_list.h"

#include <wx/settings.h>

#include <algorithm>

namespace vornet {

RunsList::RunsList(wxWindow* parent, wxWindowID id)
    : wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES | wxLC_VRULES) {
  // Widths are in device-independent pixels. Each column takes its listed width or its header's
  // text width plus 28, whichever is larger.
  const int widths[kRunsColumnCount] = {240, 90, 160, 150, 90, 90, 100, 100, 320};
  const auto& titles = RunsColumnTitles();
  for (int column = 0; column < kRunsColumnCount; ++column) {
    const bool number =
        column == kBirthYearColumn || column == kDurationColumn || column == kResultColumn;
    // Never narrower than its header, so no Russian title is cut.
    const int width =
        std::max(FromDIP(widths[column]), GetTextExtent(titles[column]).GetWidth() + FromDIP(28));
    AppendColumn(titles[column], number ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT, width);
  }
  incomplete_.SetTextColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
  incomplete_.SetBackgroundColour(wxColour(0xF4, 0xF4, 0xF4));
}

void RunsList::Show(const std::vector<results::RunReport>* runs, std::vector<size_t> shown) {
  runs_ = runs;
  shown_ = std::move(shown);
  // Refresh redraws the rows even when the count is unchanged but the indices differ.
  SetItemCount(static_cast<long>(shown_.size()));
  Refresh();
}

void RunsList::MarkSortColumn(const RunsOrder& order) {
  ShowSortIndicator(order.column, order.ascending);
}

wxString RunsList::OnGetItemText(long item, long column) const {
  // Out-of-range rows and a list with no runs give empty text.
  if (!runs_ || item < 0 || static_cast<size_t>(item) >= shown_.size()) return wxString();
  return RunCell((*runs_)[shown_[item]], static_cast<int>(column));
}

wxItemAttr* RunsList::OnGetItemAttr(long item) const {
  if (!runs_ || item < 0 || static_cast<size_t>(item) >= shown_.size()) return nullptr;
  // nullptr keeps the default look. All incomplete rows share one attribute, which is mutable
  // because this const override returns a non-const pointer.
  return (*runs_)[shown_[item]].IsComplete() ? nullptr : &incomplete_;
}

}  // namespace vornet
