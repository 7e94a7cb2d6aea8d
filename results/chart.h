#pragma once
// The program's pictures: a bar chart (the histogram of results, the answers chosen for one
// question) drawn on any wxDC, so the window, a PNG or SVG file and the printer all get the same
// drawing.

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <string>
#include <vector>

class wxDC;
class wxBitmap;

namespace vornet {

struct ChartBar {
  wxString label;
  double value = 0;
  // Drawn in the attention colour: the best answer of a question, say.
  bool highlighted = false;
};

struct BarChart {
  enum class Direction { Vertical, Horizontal };
  wxString title;
  // Under the bars (vertical) or at their end (horizontal): what a bar's length counts.
  wxString valueCaption;
  std::vector<ChartBar> bars;
  Direction direction = Direction::Vertical;
};

// The results (in percent) counted in ten bins of ten percent each: "0–9", "10–19", ...,
// "90–100" (100 falls in the last bin).
BarChart ResultsHistogram(const std::vector<double>& percents, const wxString& title);

// Draws `chart` into `area` of `dc`: a white ground, the title, the axis with its round steps,
// the bars with their counts and labels. Labels too long for their place end with "...".
void DrawBarChart(wxDC& dc, const wxRect& area, const BarChart& chart);

// The chart as a picture of `size` pixels.
wxBitmap RenderChart(const BarChart& chart, const wxSize& size);

// Saves the chart as a PNG picture or an SVG drawing of `size`; false when the file could not
// be written.
bool SaveChartPng(const BarChart& chart, const wxSize& size, const std::string& path);
bool SaveChartSvg(const BarChart& chart, const wxSize& size, const std::string& path);

// The step between the value axis's marks for values up to `maximum`: 1, 2 or 5 times a power
// of ten, so that about five marks fit.
double AxisStep(double maximum);

}  // namespace vornet
