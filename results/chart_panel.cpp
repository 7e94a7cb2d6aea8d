/*
 * Holds its own copy of a BarChart and redraws it over the whole client area through DrawBarChart,
 * buffered to avoid flicker.
 */
#include "results/chart_panel.h"

#include <wx/dcbuffer.h>

namespace vornet {

ChartPanel::ChartPanel(wxWindow* parent, wxWindowID id)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE) {
  // Needed by wxAutoBufferedPaintDC; the paint handler covers the whole background itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetMinSize(FromDIP(wxSize(240, 160)));
  Bind(wxEVT_PAINT, &ChartPanel::OnPaint, this);
}

void ChartPanel::SetChart(BarChart chart) {
  chart_ = std::move(chart);
  Refresh();
}

void ChartPanel::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  DrawBarChart(dc, wxRect(GetClientSize()), chart_);
}

}  // namespace vornet
