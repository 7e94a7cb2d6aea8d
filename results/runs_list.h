#pragma once
// The runs table: a virtual list over the runs the window holds, showing the rows that the
// filter lets through in the chosen order. Runs that are not complete are greyed.

#include <wx/listctrl.h>

#include <vector>

#include "results/engine/run_report.h"
#include "results/runs_view.h"

namespace vornet {

class RunsList : public wxListCtrl {
 public:
  RunsList(wxWindow* parent, wxWindowID id);

  // Shows `shown` (indices into `runs`); `runs` must outlive the next call.
  void Show(const std::vector<results::RunReport>* runs, std::vector<size_t> shown);
  const std::vector<size_t>& Shown() const { return shown_; }
  // The text of a cell as shown, for the tests and the report.
  wxString Cell(long row, int column) const { return OnGetItemText(row, column); }
  // Marks the sort column's header with an arrow.
  void MarkSortColumn(const RunsOrder& order);

 protected:
  wxString OnGetItemText(long item, long column) const override;
  wxItemAttr* OnGetItemAttr(long item) const override;

 private:
  const std::vector<results::RunReport>* runs_ = nullptr;
  std::vector<size_t> shown_;
  mutable wxItemAttr incomplete_;
};

}  // namespace vornet
