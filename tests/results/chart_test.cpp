// The pictures' arithmetic and drawing without a main window: the axis steps, the histogram's
// bins, the bars where they belong in a rendered picture; and the small texts of the table.

#include "results/chart.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/image.h>

#include "results/main_window.h"
#include "results/report.h"
#include "results/runs_view.h"

namespace vornet {
namespace {

TEST(Chart, TheAxisStepIsOneTwoOrFiveTimesAPowerOfTen) {
  const struct {
    double maximum;
    double step;
  } cases[] = {{0, 1}, {1, 1}, {4, 1}, {7, 2}, {10, 2}, {23, 5}, {50, 10}, {120, 50}, {999, 200}};
  for (const auto& c : cases) EXPECT_EQ(AxisStep(c.maximum), c.step) << c.maximum;
}

TEST(Chart, TheHistogramCountsResultsInTenBinsAndOneHundredInTheLast) {
  // Traced bin by bin: 0 and 9.99 fall in bin 0, 10 in bin 1, 55 in bin 5 and 89.9 in bin 8. The
  // value 90 and both 100s fall in bin 9, so 100 joins the last bin instead of opening an
  // eleventh.
  const BarChart chart = ResultsHistogram({0, 9.99, 10, 55, 89.9, 90, 100, 100}, "t");
  ASSERT_EQ(chart.bars.size(), 10u);
  const double counts[10] = {2, 1, 0, 0, 0, 1, 0, 0, 1, 3};
  for (int bin = 0; bin < 10; ++bin) EXPECT_EQ(chart.bars[bin].value, counts[bin]) << bin;
  EXPECT_EQ(chart.bars[0].label.utf8_string(), "0–9");
  EXPECT_EQ(chart.bars[9].label.utf8_string(), "90–100");
}

// How many pixels of the bar colour a column of the picture holds.
int BarPixels(const wxImage& image, int x) {
  int count = 0;
  for (int y = 0; y < image.GetHeight(); ++y) {
    // The exact colour of a plain bar. Anti-aliased edge pixels do not match it, so only the bar's
    // solid body is counted.
    if (image.GetRed(x, y) == 0x3A && image.GetGreen(x, y) == 0x7B && image.GetBlue(x, y) == 0xD5) {
      ++count;
    }
  }
  return count;
}

TEST(Chart, ABarIsDrawnInItsSlotWithAHeightByItsValue) {
  BarChart chart;
  chart.title = "t";
  chart.bars = {{"a", 0, false}, {"b", 2, false}, {"c", 4, false}, {"d", 0, false}};
  const wxImage image = RenderChart(chart, wxSize(400, 300)).ConvertToImage();
  // Four slots across the plot: sample each slot's middle column.
  std::vector<int> heights;
  for (int slot = 0; slot < 4; ++slot) {
    int best = 0;
    for (int x = 0; x < 400; ++x) {
      // Integer division splits the 400 columns into four equal slots (columns 0–99 form slot 0).
      // The tallest matching column of a slot stands for its bar.
      if (x * 4 / 400 == slot) best = std::max(best, BarPixels(image, x));
    }
    heights.push_back(best);
  }
  EXPECT_EQ(heights[0], 0);
  EXPECT_EQ(heights[3], 0);
  EXPECT_GT(heights[1], 20);
  // A value of 4 must stand about twice as tall as a value of 2, within 3 pixels of rounding.
  EXPECT_NEAR(heights[2], 2 * heights[1], 3);
}

TEST(Chart, AHighlightedBarHasTheAttentionColour) {
  BarChart chart;
  chart.direction = BarChart::Direction::Horizontal;
  chart.bars = {{"Москва (100%)", 3, true}, {"Париж (0%)", 3, false}};
  const wxImage image = RenderChart(chart, wxSize(400, 200)).ConvertToImage();
  int green = 0, blue = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 400; ++x) {
      const auto r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
      // Counts the highlighted colour and the plain colour separately. Both bars hold 3, so their
      // areas should match within a tenth plus 10 pixels.
      if (r == 0x1E && g == 0x9E && b == 0x3A) ++green;
      if (r == 0x3A && g == 0x7B && b == 0xD5) ++blue;
    }
  }
  EXPECT_GT(green, 100);
  EXPECT_NEAR(green, blue, blue / 10 + 10);
}

TEST(RunsView, DaysAndDurations) {
  EXPECT_EQ(DaysSinceEpoch(1970, 1, 1), 0);
  // The test covers days before a leap day (2000-03-01 is day 11017) and a day before the epoch,
  // which gives -1.
  EXPECT_EQ(DaysSinceEpoch(2003, 5, 5), 12177);
  EXPECT_EQ(DaysSinceEpoch(2000, 3, 1), 11017);
  EXPECT_EQ(DaysSinceEpoch(1969, 12, 31), -1);
  EXPECT_EQ(FormatDuration(0).utf8_string(), "0:00:00");
  EXPECT_EQ(FormatDuration(312).utf8_string(), "0:05:12");
  // 90061 seconds is 25 h 1 min 1 s: the hours are not wrapped at 24.
  EXPECT_EQ(FormatDuration(90061).utf8_string(), "25:01:01");
  EXPECT_EQ(FormatDuration(-1).utf8_string(), "");
}

TEST(Report, TextsAreEscaped) {
  // The pair \r\n becomes a single <br>, not two.
  EXPECT_EQ(HtmlEscaped("a<b>&\"c\"\r\nd").utf8_string(), "a&lt;b&gt;&amp;&quot;c&quot;<br>d");
}

}  // namespace
}  // namespace vornet
