/*
 * Builds the last-week overlay for the live graph: the stored on/off choice, the takings of the
 * day seven days back, and the chart steps drawn over the bars. `compute_last_week` reads the
 * local journal and then active remote registers 1 to 16 in the journal slot, adding every ticket
 * into one `MinuteTakings` and two cent totals. `last_week_steps` then reuses `graph_bars` so that
 * the line sits at the live graph's scale. It also writes the comparison text at the graph's top
 * left.
 */
#include "monitors/core/live_overlay.h"

#include "data/journal_day_scan.h"
#include "data/keyed_values.h"
#include "data/sales_journal.h"
#include "monitors/core/analysis_figures.h"
#include "monitors/core/live_figures.h"

namespace mdc::monitors {
namespace {

constexpr std::string_view kShown = "1";
constexpr std::string_view kNotShown = "0";
constexpr ChartColour kLastWeekColour = 0x2060C0;
// The text starts 60 twips right of the vertical axis, at the top of the picture.
constexpr int kTextLeft = graph::kLeft + 60;
constexpr int kTextTop = 0;
// Remote registers the live monitor reads.
constexpr int kRemoteRead = data::kLocalStationMax;

std::string minute_text(int minute) {
  const auto two = [](int n) {
    return std::string(1, static_cast<char>('0' + n / 10)) +
           static_cast<char>('0' + n % 10);
  };
  // Example: minute 845 gives "14" and "05", so "14:05"; each part is written as exactly two
  // digits.
  return two(minute / kMinutesPerHour) + ":" + two(minute % kMinutesPerHour);
}

}  // namespace

bool read_last_week_overlay(data::Context& ctx) {
  // Only the exact stored text "1" reads as shown; a missing key or any other value reads as off.
  return data::keyed_value_get(ctx, kLastWeekOverlayKey) == kShown;
}

bool store_last_week_overlay(data::Context& ctx, bool shown) {
  return data::keyed_value_set(ctx, kLastWeekOverlayKey, shown ? kShown : kNotShown);
}

LastWeekDay compute_last_week(data::Context& ctx, std::string_view shown_date,
                              int up_to_minute,
                              const std::vector<data::poste_distant>& remote_lines) {
  LastWeekDay week;
  week.date = step_day(shown_date, -kDaysInWeek);
  const auto add = [&](data::RecordFile& journal) {
    data::scan_journal_days(
        journal, data::DaySelection::day(week.date),
        [](const data::JournalView& r) { return r.is_ticket(); },
        [&](const data::JournalView& ticket) {
          if (!is_ticket_of(ticket, week.date)) return;
          const std::optional<std::int64_t> cents = to_cents(ticket.amount());
          // A ticket whose amount has no cent value is left out of the minute takings as well as
          // both cent totals.
          if (!cents) return;
          week.takings.add(ticket.time_text(), ticket.amount());
          week.cents_day += *cents;
          const int minute = ticket_minute(ticket.time_text());
          // An untimed ticket (minute -1) counts in the day's cents but never in the cents up to
          // the minute.
          if (minute >= 0 && minute <= up_to_minute) week.cents_to_minute += *cents;
        });
  };
  data::open_sales_journal(ctx);
  if (data::RecordFile* journal = ctx.file_slots().get(data::kJournalSlot)) {
    add(*journal);
  }
  // The local slot is closed before the remote reads, which open each remote journal in the same
  // slot.
  ctx.file_slots().close(data::kJournalSlot);
  for (std::size_t r = 0; r < remote_lines.size() && r < kRemoteRead; ++r) {
    if (!remote_lines[r].is_active()) continue;
    // The read outcome is not kept: a remote register that cannot be read simply adds nothing.
    read_remote_journal(ctx, remote_lines[r], add);
  }
  return week;
}

ChartSteps last_week_steps(const data::Context& ctx, const LastWeekDay& week,
                           double daily_base, int minute,
                           std::string_view today_text) {
  ChartSteps steps;
  const std::vector<Bar> bars = graph_bars(week.takings, daily_base);
  // Each point is the middle of its bar, e.g. minute 0 at (700 + 705) / 2 = 702.
  const auto point_x = [](const Bar& b) { return (b.left + b.right) / 2; };
  // Joins consecutive minutes, so 1440 bars give 1439 segments; the tops are the clamped bar tops,
  // so the line stays inside the picture.
  for (std::size_t m = 0; m + 1 < bars.size(); ++m) {
    steps.push_back({ChartStep::Kind::kLine, point_x(bars[m]), bars[m].top,
                     point_x(bars[m + 1]), bars[m + 1].top, kLastWeekColour, {}});
  }
  // A text step gives both ends at the same point; only its start is used for placement.
  steps.push_back({ChartStep::Kind::kText, kTextLeft, kTextTop, kTextLeft, kTextTop,
                   kLastWeekColour,
                   "Semaine dernière (" + week.date + ") à " + minute_text(minute) +
                       " : " + cents_text(ctx, week.cents_to_minute) +
                       "   Aujourd'hui : " + std::string(today_text)});
  return steps;
}

}  // namespace mdc::monitors
