/*
 * Builds each chart as a list of line, box and text steps in twips, laid out from fixed margins
 * inside the area it is given. Values become lengths through scaled(), which rounds halves to even
 * and gives 0 for a value or top at or below 0, so a period with no takings draws axes and labels
 * without bars. daily_chart and heat_map_chart take their top of scale from the largest value they
 * show, and share_chart takes it from the total of A in the department table. heat_colour turns an
 * average into a colour between two fixed ends.
 */
#include "monitors/core/analysis_charts.h"

#include <algorithm>

#include "data/numbers.h"

namespace mdc::monitors {
namespace {

// Layout in twips: kMargin surrounds every chart, kTextHeight is the band kept for one line of
// text above a chart, and kLabelWidth is the weekday label column left of the heat map.
constexpr int kMargin = 90;
constexpr int kTextHeight = 200;
constexpr int kLabelWidth = 300;
// Ends of the heat map scale: an average at or below 0 gets kHeatLow, and the largest average gets
// kHeatHigh.
constexpr ChartColour kHeatLow = 0xFFF8E0;
constexpr ChartColour kHeatHigh = 0xC02000;
constexpr const char* kWeekdayNames[kWeekdays] = {"Lu", "Ma", "Me", "Je",
                                                  "Ve", "Sa", "Di"};

ChartStep line(int x1, int y1, int x2, int y2, ChartColour colour) {
  return {ChartStep::Kind::kLine, x1, y1, x2, y2, colour, {}};
}
ChartStep box(int x1, int y1, int x2, int y2, ChartColour colour) {
  return {ChartStep::Kind::kBox, x1, y1, x2, y2, colour, {}};
}
// A text step repeats its point as (x2, y2).
ChartStep text(int x, int y, std::string t, ChartColour colour = kChartText) {
  return {ChartStep::Kind::kText, x, y, x, y, colour, std::move(t)};
}

// `value` of `top` on `span` twips, rounded; 0 for a value at or below 0.
int scaled(std::int64_t value, std::int64_t top, int span) {
  // Example: a value of 50 of a top of 200 on a span of 1000 gives 250. A top of 0, as for a
  // period with no takings, gives 0 rather than dividing by zero.
  if (value <= 0 || top <= 0) return 0;
  return static_cast<int>(data::round_half_even(
      static_cast<double>(value) * span / static_cast<double>(top)));
}

}  // namespace

ChartSteps daily_chart(const data::Context& ctx, const AnalysisSums& a,
                       const AnalysisSums& b, ChartArea area) {
  ChartSteps steps;
  const int left = kMargin, right = area.width - kMargin;
  const int top = kMargin + kTextHeight, bottom = area.height - kMargin;
  steps.push_back(line(left, bottom, right, bottom, kChartAxis));
  steps.push_back(line(left, top, left, bottom, kChartAxis));
  // days is the longer of the two periods, so B's line can run past A's last bar. most, the
  // largest day of either period, sets the common vertical scale.
  const std::size_t days = std::max(a.per_day.size(), b.per_day.size());
  std::int64_t most = 0;
  for (std::int64_t v : a.per_day) most = std::max(most, v);
  for (std::int64_t v : b.per_day) most = std::max(most, v);
  steps.push_back(text(left, kMargin - 60, cents_text(ctx, most)));
  steps.push_back(text(area.width / 2, kMargin - 60, "A", kChartPeriodA));
  steps.push_back(text(area.width / 2 + 200, kMargin - 60, "B", kChartPeriodB));
  // With no day the chart is only the axes and the labels, with a maximum of 0.
  if (days == 0) return steps;
  const int span = bottom - top;
  // Example: a width of 5000 leaves 4820 twips between the axes, and 30 days give a step of 160,
  // so A's bar for day d spans x_of(d)+26 to x_of(d)+134. The step stays at least 1 when there are
  // more days than twips.
  const int step = std::max(1, (right - left) / static_cast<int>(days));
  const auto x_of = [&](std::size_t d) { return left + static_cast<int>(d) * step; };
  for (std::size_t d = 0; d < a.per_day.size(); ++d) {
    const int h = scaled(a.per_day[d], most, span);
    if (h > 0) {
      steps.push_back(box(x_of(d) + step / 6, bottom - h,
                          x_of(d) + step - step / 6, bottom, kChartPeriodA));
    }
  }
  // B joins the middles of consecutive days. A day at or below 0 is drawn on the axis, because
  // scaled() gives 0 for it.
  for (std::size_t d = 0; d + 1 < b.per_day.size(); ++d) {
    steps.push_back(line(x_of(d) + step / 2, bottom - scaled(b.per_day[d], most, span),
                         x_of(d + 1) + step / 2,
                         bottom - scaled(b.per_day[d + 1], most, span),
                         kChartPeriodB));
  }
  // A single day of B has no neighbour to join, so it gets a flat line across its own slot.
  if (b.per_day.size() == 1) {
    const int y = bottom - scaled(b.per_day[0], most, span);
    steps.push_back(line(x_of(0), y, x_of(0) + step, y, kChartPeriodB));
  }
  return steps;
}

// Each of the three bytes moves linearly from kHeatLow's byte at 0 to kHeatHigh's byte at top.
// Example for red, going from 0xFF to 0xC0: a value of half the top gives 255 - round(31.5) = 255
// - 32 = 223, since halves round to even.
ChartColour heat_colour(std::int64_t value, std::int64_t top) {
  if (value <= 0 || top <= 0) return kHeatLow;
  const auto mix = [&](int shift) {
    const int low = static_cast<int>((kHeatLow >> shift) & 0xFF);
    const int high = static_cast<int>((kHeatHigh >> shift) & 0xFF);
    return static_cast<ChartColour>(low + scaled(value, top, high - low)) << shift;
  };
  // scaled() gives 0 below 0: a falling channel is mixed from the other end.
  const auto channel = [&](int shift) -> ChartColour {
    const int low = static_cast<int>((kHeatLow >> shift) & 0xFF);
    const int high = static_cast<int>((kHeatHigh >> shift) & 0xFF);
    if (high >= low) return mix(shift);
    return static_cast<ChartColour>(low - scaled(value, top, low - high)) << shift;
  };
  return channel(16) | channel(8) | channel(0);
}

ChartSteps heat_map_chart(const data::Context& ctx, const AnalysisSums& a,
                          ChartArea area) {
  ChartSteps steps;
  // most, the largest average over every weekday and hour, is the top of the colour scale. When
  // every average is 0, every box gets kHeatLow.
  const auto averages = hourly_averages(a);
  std::int64_t most = 0;
  for (const auto& row : averages) {
    for (std::int64_t v : row) most = std::max(most, v);
  }
  // Two text bands sit above the grid: the maximum first, then the hour labels.
  const int left = kMargin + kLabelWidth, top = kMargin + 2 * kTextHeight;
  const int cell_w = std::max(1, (area.width - left - kMargin) / kHours);
  const int cell_h = std::max(1, (area.height - top - kMargin) / kWeekdays);
  steps.push_back(text(kMargin, kMargin - 60, "Max " + cents_text(ctx, most)));
  // An hour label is written over every sixth column.
  for (int h = 0; h < kHours; h += 6) {
    steps.push_back(text(left + h * cell_w, kMargin + kTextHeight - 40,
                         std::to_string(h) + "h"));
  }
  for (int w = 0; w < kWeekdays; ++w) {
    const int y = top + w * cell_h;
    steps.push_back(text(kMargin, y, kWeekdayNames[w]));
    for (int h = 0; h < kHours; ++h) {
      const int x = left + h * cell_w;
      // The 15 twips taken off each box leave a gap between neighbouring cells.
      steps.push_back(box(x, y, x + cell_w - 15, y + cell_h - 15,
                          heat_colour(averages[static_cast<std::size_t>(w)]
                                              [static_cast<std::size_t>(h)],
                                      most)));
    }
  }
  return steps;
}

ChartSteps share_chart(const data::Context& ctx, const AnalysisTable& departments,
                       ChartArea area, int rows) {
  ChartSteps steps;
  std::vector<AnalysisRow> sorted = departments.rows;
  // Rows are sorted largest A first, so the loop can stop at the first row with A at or below 0:
  // no later row is larger.
  sort_rows(sorted, analysis_col::kA, true);
  const std::int64_t total = departments.total.values.a;
  const int bar_left = kMargin + 1100;
  // 700 twips to the right of the bars are kept free for the share text.
  const int span = area.width - bar_left - kMargin - 700;
  const int row_h = std::max(1, (area.height - 2 * kMargin) / std::max(rows, 1));
  int r = 0;
  for (const AnalysisRow& row : sorted) {
    if (r >= rows || row.values.a <= 0) break;
    const int y = kMargin + r * row_h;
    steps.push_back(text(kMargin, y, row.label.substr(0, 14)));
    const int w = scaled(row.values.a, total, span);
    // A bar is at least 15 twips wide, so a tiny share still shows.
    steps.push_back(box(bar_left, y + 20, bar_left + std::max(w, 15),
                        y + row_h - 40, kChartPeriodA));
    // Example: A of 2500 cents of a total of 10000 gives 25.0 % and, on a span of 3000, a bar of
    // 750 twips. A total at or below 0 is divided as 1.
    const double share = static_cast<double>(row.values.a) * 100.0 /
                         static_cast<double>(std::max<std::int64_t>(total, 1));
    steps.push_back(text(bar_left + w + 60, y,
                         data::format_amount(share, "0.0", ctx.decimal_separator()) +
                             " %"));
    ++r;
  }
  return steps;
}

}  // namespace mdc::monitors
