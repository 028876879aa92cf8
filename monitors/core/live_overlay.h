// The live monitor's graph against last week: the same weekday seven days
// before the shown date, minute by minute, drawn as a line over the day's
// bars, with last week's takings up to the same minute beside the day's.
// Off unless chosen; the choice is kept in WFICH_IA.WDO.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/context.h"
#include "data/remote_stations.h"
#include "monitors/core/analysis_charts.h"
#include "monitors/core/live_figures.h"
#include "monitors/core/remote_journal.h"

namespace mdc::monitors {

inline constexpr std::string_view kLastWeekOverlayKey = "MONICA_SEMAINE_PASSEE";
inline constexpr int kDaysInWeek = 7;

// The stored choice: "1" shows the line; anything else does not.
bool read_last_week_overlay(data::Context& ctx);
bool store_last_week_overlay(data::Context& ctx, bool shown);

struct LastWeekDay {
  std::string date;  // "dd-mm-yyyy"
  MinuteTakings takings;
  // Tickets up to and including the minute asked for, in cents.
  std::int64_t cents_to_minute = 0;
  // Tickets of the whole day, in cents.
  std::int64_t cents_day = 0;
};

// The tickets of the day seven days before `shown_date`: the local journal
// and the active remote registers among `remote_lines` (1 to 16, as the live
// monitor reads them). `up_to_minute` bounds cents_to_minute (0 to 1439).
// Nothing is written.
LastWeekDay compute_last_week(data::Context& ctx, std::string_view shown_date,
                              int up_to_minute,
                              const std::vector<data::poste_distant>& remote_lines);

// The line over the graph, at the live graph's scale for `daily_base`, and
// the text of both takings at the graph's top left (`today_text` the day's
// own figure as shown, `minute` the minute they stop at).
ChartSteps last_week_steps(const data::Context& ctx, const LastWeekDay& week,
                           double daily_base, int minute,
                           std::string_view today_text);

}  // namespace mdc::monitors
