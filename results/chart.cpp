/*
 * Draws bar charts onto any wxDC and builds the results histogram that the program shows.
 * DrawBarChart paints a white ground and the title, picks a font size from the area's height, then
 * passes the plot rectangle left below the title to DrawVertical or DrawHorizontal. Both scale
 * every bar against an axis top made from AxisStep and AxisTop. RenderChart, SaveChartPng and
 * SaveChartSvg each go through DrawBarChart, so the window, the files and the printer get one
 * drawing. The colours are file-level constants; no drawing state outlives a call.
 */
#include "results/chart.h"

#include <wx/bitmap.h>
#include <wx/control.h>
#include <wx/dcmemory.h>
#include <wx/dcsvg.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/wx_text.h"

namespace vornet {
namespace {

const wxColour kBarColour(0x3A, 0x7B, 0xD5);
const wxColour kHighlightColour(0x1E, 0x9E, 0x3A);
const wxColour kAxisColour(0x40, 0x40, 0x40);
const wxColour kGridColour(0xDD, 0xDD, 0xDD);
const wxColour kTextColour(0x20, 0x20, 0x20);

// Whole values print without decimals and others with one: 3.0 gives "3", 2.5 gives "2.5".
wxString Number(double value) {
  if (value == std::floor(value)) return wxString::Format("%.0f", value);
  return wxString::Format("%.1f", value);
}

// No room gives an empty string, so a label squeezed to zero or negative width draws nothing;
// otherwise the text is cut to `width` pixels with an ellipsis at its end.
wxString Fitted(wxDC& dc, const wxString& text, int width) {
  if (width <= 0) return wxString();
  return wxControl::Ellipsize(text, dc, wxELLIPSIZE_END, width);
}

// Starts from 0, so an empty chart, or one with no positive value, yields 0, which AxisStep turns
// into a step of 1.
double Largest(const BarChart& chart) {
  double largest = 0;
  for (const ChartBar& bar : chart.bars) largest = std::max(largest, bar.value);
  return largest;
}

// The top of the value axis: a whole number of steps at or above the largest bar.
double AxisTop(double largest, double step) {
  // With the largest bar 23 and step 5, ceil(4.6) * 5 gives 25; with nothing above 0 the step
  // itself is the top. AxisStep never returns less than 1, so top is at least 1 and the divisions
  // by it below never divide by zero.
  return std::max(step, std::ceil(largest / step) * step);
}

void DrawVertical(wxDC& dc, const wxRect& plot, const BarChart& chart, int lineHeight) {
  const double step = AxisStep(Largest(chart));
  const double top = AxisTop(Largest(chart), step);
  // Room on the left for the marks' numbers, under the bars for their labels.
  const int numbersWidth = dc.GetTextExtent(Number(top)).GetWidth() + 6;
  // The bars' rectangle leaves one line above the bars for the count over the tallest one, and two
  // lines plus 4 px below for the labels and the caption.
  const wxRect bars(plot.x + numbersWidth, plot.y + lineHeight,
                    std::max(1, plot.width - numbersWidth),
                    std::max(1, plot.height - 2 * lineHeight - 4));
  // Running to top + step / 2 keeps the last mark at top even when adding up the steps drifts a
  // little; with top 25 and step 5 the marks are 0, 5, ... 25.
  for (double mark = 0; mark <= top + step / 2; mark += step) {
    const int y = bars.GetBottom() - static_cast<int>(std::lround(mark / top * bars.height));
    dc.SetPen(wxPen(mark == 0 ? kAxisColour : kGridColour));
    dc.DrawLine(bars.x, y, bars.GetRight(), y);
    const wxString text = Number(mark);
    const wxSize extent = dc.GetTextExtent(text);
    dc.DrawText(text, bars.x - extent.GetWidth() - 4, y - extent.GetHeight() / 2);
  }
  if (chart.bars.empty()) return;
  // Each bar gets an equal slot and fills 70% of it, centred: width 300 with 3 bars gives slot
  // 100, bar width 70 and the first bar's left edge at bars.x + 15.
  const double slot = static_cast<double>(bars.width) / chart.bars.size();
  const int barWidth = std::max(1, static_cast<int>(slot * 0.7));
  for (size_t k = 0; k < chart.bars.size(); ++k) {
    const ChartBar& bar = chart.bars[k];
    const int left = bars.x + static_cast<int>(k * slot + (slot - barWidth) / 2);
    const int height = static_cast<int>(std::lround(bar.value / top * bars.height));
    const wxColour colour = bar.highlighted ? kHighlightColour : kBarColour;
    dc.SetPen(wxPen(colour.ChangeLightness(70)));
    dc.SetBrush(wxBrush(colour));
    // A bar of height 0 gets no rectangle but still gets its count "0" and its label. The +1 puts
    // the rectangle's lowest row on GetBottom(), the last row inside the bars' rectangle.
    if (height > 0) dc.DrawRectangle(left, bars.GetBottom() - height + 1, barWidth, height);
    const wxString count = Number(bar.value);
    const wxSize countExtent = dc.GetTextExtent(count);
    dc.DrawText(count, left + (barWidth - countExtent.GetWidth()) / 2,
                bars.GetBottom() - height - countExtent.GetHeight() - 1);
    // The label is fitted to its slot minus 2 px and centred on the slot, which can be wider than
    // the bar.
    const wxString label = Fitted(dc, bar.label, static_cast<int>(slot) - 2);
    const wxSize labelExtent = dc.GetTextExtent(label);
    dc.DrawText(label, bars.x + static_cast<int>(k * slot + (slot - labelExtent.GetWidth()) / 2),
                bars.GetBottom() + 4);
  }
  if (!chart.valueCaption.empty()) {
    // The caption may use the whole plot width and sits one line under the labels.
    const wxString caption = Fitted(dc, chart.valueCaption, plot.width);
    dc.DrawText(caption, plot.x + (plot.width - dc.GetTextExtent(caption).GetWidth()) / 2,
                bars.GetBottom() + 4 + lineHeight);
  }
}

void DrawHorizontal(wxDC& dc, const wxRect& plot, const BarChart& chart, int lineHeight) {
  const double step = AxisStep(Largest(chart));
  const double top = AxisTop(Largest(chart), step);
  // The labels take what they need, up to two fifths of the width.
  int labelsWidth = 0;
  for (const ChartBar& bar : chart.bars) {
    labelsWidth = std::max(labelsWidth, dc.GetTextExtent(bar.label).GetWidth());
  }
  // Labels take their widest text plus an 8 px gap, but at most two fifths of the plot: a plot 500
  // px wide allows 200 px.
  labelsWidth = std::min(labelsWidth + 8, plot.width * 2 / 5);
  // Keeps room right of the longest bar for its number; one digit wider than top's text gives some
  // slack.
  const int countWidth = dc.GetTextExtent(Number(top) + "0").GetWidth();
  const wxRect bars(plot.x + labelsWidth, plot.y,
                    std::max(1, plot.width - labelsWidth - countWidth),
                    std::max(1, plot.height - 2 * lineHeight - 4));
  for (double mark = 0; mark <= top + step / 2; mark += step) {
    const int x = bars.x + static_cast<int>(std::lround(mark / top * bars.width));
    dc.SetPen(wxPen(mark == 0 ? kAxisColour : kGridColour));
    dc.DrawLine(x, bars.y, x, bars.GetBottom() + 1);
    const wxString text = Number(mark);
    dc.DrawText(text, x - dc.GetTextExtent(text).GetWidth() / 2, bars.GetBottom() + 4);
  }
  if (!chart.bars.empty()) {
    const double slot = static_cast<double>(bars.height) / chart.bars.size();
    // Bars fill 70% of their slot but are never taller than three lines, so two or three bars do
    // not turn into thick blocks.
    const int barHeight = std::max(1, std::min(static_cast<int>(slot * 0.7), 3 * lineHeight));
    for (size_t k = 0; k < chart.bars.size(); ++k) {
      const ChartBar& bar = chart.bars[k];
      const int y = bars.y + static_cast<int>(k * slot + (slot - barHeight) / 2);
      const int width = static_cast<int>(std::lround(bar.value / top * bars.width));
      const wxColour colour = bar.highlighted ? kHighlightColour : kBarColour;
      dc.SetPen(wxPen(colour.ChangeLightness(70)));
      dc.SetBrush(wxBrush(colour));
      if (width > 0) dc.DrawRectangle(bars.x + 1, y, width, barHeight);
      // The number and the label are centred on the bar's height.
      const int textY = y + (barHeight - lineHeight) / 2;
      dc.DrawText(Number(bar.value), bars.x + width + 5, textY);
      const wxString label = Fitted(dc, bar.label, labelsWidth - 8);
      dc.DrawText(label, bars.x - 6 - dc.GetTextExtent(label).GetWidth(), textY);
    }
  }
  if (!chart.valueCaption.empty()) {
    const wxString caption = Fitted(dc, chart.valueCaption, bars.width);
    dc.DrawText(caption, bars.x + (bars.width - dc.GetTextExtent(caption).GetWidth()) / 2,
                bars.GetBottom() + 4 + lineHeight);
  }
}

}  // namespace

// Rough is a fifth of the maximum, rounded up to 1, 2 or 5 times its power of ten: 23 gives rough
// 4.6, power 1, and 5 is the first factor at or above it. Small maxima end at 1: 3 gives rough
// 0.6, power 0.1, none of 0.1, 0.2 or 0.5 reach it, and the fallback 10 * 0.1 gives 1, so the
// marks never fall between whole counts.
double AxisStep(double maximum) {
  if (maximum <= 0) return 1;
  const double rough = maximum / 5;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (double factor : {1.0, 2.0, 5.0}) {
    if (factor * power >= rough) return std::max(1.0, factor * power);
  }
  return std::max(1.0, 10 * power);
}

BarChart ResultsHistogram(const std::vector<double>& percents, const wxString& title) {
  BarChart chart;
  chart.title = title;
  chart.valueCaption = wxString::FromUTF8("Результат, % — число попыток");
  // Ten bins of ten percent, each starting at zero.
  for (int bin = 0; bin < 10; ++bin) {
    const wxString label =
        bin < 9 ? wxString::Format(wxString::FromUTF8("%d–%d"), bin * 10, bin * 10 + 9)
                : wxString::FromUTF8("90–100");
    chart.bars.push_back({label, 0, false});
  }
  for (double percent : percents) {
    // Values out of range land in the end bins: 100 gives bin 10, clamped to 9; 9.9 gives 0; a
    // negative value also gives 0.
    const int bin = std::clamp(static_cast<int>(std::floor(percent / 10)), 0, 9);
    chart.bars[bin].value += 1;
  }
  return chart;
}

void DrawBarChart(wxDC& dc, const wxRect& area, const BarChart& chart) {
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawRectangle(area);
  dc.SetTextForeground(kTextColour);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);

  // Text scales with the picture a little, so a printed page's chart stays readable.
  const int points = std::clamp(area.height / 40, 8, 14);
  wxFont font(wxFontInfo(points).Family(wxFONTFAMILY_SWISS));
  dc.SetFont(font.Bold());
  const int margin = std::max(6, area.width / 60);
  const wxString title = Fitted(dc, chart.title, area.width - 2 * margin);
  // An empty title is measured as "M", so the plot still starts one line below the top and charts
  // with and without titles line up.
  const wxSize titleExtent = dc.GetTextExtent(title.empty() ? wxString("M") : title);
  dc.DrawText(title, area.x + (area.width - titleExtent.GetWidth()) / 2, area.y + margin);
  dc.SetFont(font);
  // Measured on a capital and a letter with a descender, so the line height covers both ascent and
  // descent.
  const int lineHeight = dc.GetTextExtent(wxString::FromUTF8("Мy")).GetHeight();
  const int top = area.y + margin + titleExtent.GetHeight() + margin;
  const wxRect plot(area.x + margin, top, area.width - 2 * margin, area.GetBottom() - margin - top);
  // In an area this small only the white ground and the title are drawn.
  if (plot.width < 20 || plot.height < 3 * lineHeight) return;
  if (chart.direction == BarChart::Direction::Vertical) {
    DrawVertical(dc, plot, chart, lineHeight);
  } else {
    DrawHorizontal(dc, plot, chart, lineHeight);
  }
}

wxBitmap RenderChart(const BarChart& chart, const wxSize& size) {
  wxBitmap bitmap(size, 24);
  wxMemoryDC dc(bitmap);
  DrawBarChart(dc, wxRect(size), chart);
  // The bitmap is taken out of the memory DC before it is returned, as wxWidgets needs before a
  // bitmap is used elsewhere.
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

bool SaveChartPng(const BarChart& chart, const wxSize& size, const std::string& path) {
  const wxImage image = RenderChart(chart, size).ConvertToImage();
  // A failed conversion is reported as false before any file is written.
  return image.IsOk() && image.SaveFile(FromPath(path), wxBITMAP_TYPE_PNG);
}

bool SaveChartSvg(const BarChart& chart, const wxSize& size, const std::string& path) {
  const wxString name = FromPath(path);
  {
    // Drawn at 72 dots per inch, with the chart's title as the drawing's title.
    wxSVGFileDC dc(name, size.GetWidth(), size.GetHeight(), 72, chart.title);
    if (!dc.IsOk()) return false;
    DrawBarChart(dc, wxRect(size), chart);
  }
  // wxSVGFileDC reports no write failure of its own: the file must be there and end the drawing.
  return wxFileExists(name) && wxFileName::GetSize(name) > 0;
}

}  // namespace vornet
