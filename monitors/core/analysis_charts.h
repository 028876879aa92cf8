// The charts of the analysis screen as drawing steps in twips: the takings
// per day of period A with period B over it, day by day; the average
// takings by weekday and hour as a heat map; the departments' shares. The
// window only hands these steps to its picture boxes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/context.h"
#include "monitors/core/analysis_figures.h"

namespace mdc::monitors {

// 0xRRGGBB.
using ChartColour = std::uint32_t;
inline constexpr ChartColour kChartAxis = 0x404040;
inline constexpr ChartColour kChartPeriodA = 0x3C78C8;
inline constexpr ChartColour kChartPeriodB = 0xE07020;
inline constexpr ChartColour kChartText = 0x000000;

struct ChartStep {
  enum class Kind { kLine, kBox, kText };
  Kind kind = Kind::kLine;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // twips; a text at (x1, y1)
  ChartColour colour = kChartAxis;
  std::string text;  // UTF-8
  friend bool operator==(const ChartStep&, const ChartStep&) = default;
};
using ChartSteps = std::vector<ChartStep>;

struct ChartArea {
  int width = 0;   // twips
  int height = 0;  // twips
};

// Bars for A's days, B's days as a line over them, the largest day written
// at the top.
ChartSteps daily_chart(const data::Context& ctx, const AnalysisSums& a,
                       const AnalysisSums& b, ChartArea area);

// One box per weekday (rows, Monday first) and hour (columns), the darker
// the larger its average; the largest average written at the top.
ChartSteps heat_map_chart(const data::Context& ctx, const AnalysisSums& a,
                          ChartArea area);
// The colour of a heat map box of `value` for the largest `top`.
ChartColour heat_colour(std::int64_t value, std::int64_t top);

// A bar per department of A (largest first, at most `rows`), its length its
// share of A's department total, with its name and share.
ChartSteps share_chart(const data::Context& ctx, const AnalysisTable& departments,
                       ChartArea area, int rows = 10);

}  // namespace mdc::monitors
