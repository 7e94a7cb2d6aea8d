#pragma once
// A bar chart in the window: redrawn at the panel's size whenever it changes.

#include <wx/panel.h>

#include "results/chart.h"

namespace vornet {

class ChartPanel : public wxPanel {
 public:
  ChartPanel(wxWindow* parent, wxWindowID id);

  void SetChart(BarChart chart);
  const BarChart& Chart() const { return chart_; }

 private:
  void OnPaint(wxPaintEvent& event);

  BarChart chart_;
};

}  // namespace vornet
