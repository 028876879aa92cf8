// The periods of the analysis screen: period A and its comparison period B,
// and the hour at which a business day starts ("Début de journée"), after
// which a ticket rung before that hour belongs to the day before.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/context.h"
#include "data/dates.h"
#include "monitors/core/period_scan.h"

namespace mdc::monitors {

// Days first to last, both included; a range whose last day is before its
// first holds no day.
struct DayRange {
  data::CalendarDate first;
  data::CalendarDate last;

  // Number of days, 0 when empty.
  int days() const;
  bool empty() const { return days() == 0; }
  // The day `offset` days after the first.
  data::CalendarDate day(int offset) const;
  // The date keys of the first and last days.
  PeriodKeys keys() const;
  friend bool operator==(const DayRange&, const DayRange&) = default;
};

// The period proposed when the screen opens: the current month up to today.
DayRange default_analysis_period(data::CalendarDate today);

// The dates of two date texts ("dd-mm-yyyy", each passed through
// normalise_date, an empty text being today).
DayRange day_range(std::string_view start_text, std::string_view end_text,
                   data::CalendarDate today);

enum class Comparison {
  kPreviousPeriod,  // the days just before A, as many as A has
  kYearBefore,      // A 52 weeks earlier: the same weekdays
  kChosen,          // a period of the user's choice
};

// Period B for A. `chosen` is used for kChosen only (A itself when absent).
DayRange comparison_period(const DayRange& a, Comparison comparison,
                           const std::optional<DayRange>& chosen = {});

// "Début de journée": minutes after midnight at which a business day
// starts, 0 to 1439. Stored in WFICH_IA.WDO under kDayStartKey as "hh:mm".
inline constexpr std::string_view kDayStartKey = "ANALYSE_DEBUT_JOURNEE";
inline constexpr int kMinutesInDay = 24 * 60;

// "hh:mm" (or "h:mm", "hh", "hhmm") read as minutes; anything outside 00:00
// to 23:59, or not a time, reads as 0.
int parse_day_start(std::string_view text);
std::string day_start_text(int minutes);
// The stored hour (0 when none is stored or it is not a time).
int read_day_start(data::Context& ctx);
// The same, read at the program's start: a suite without WFICH_IA.WDO gets
// none made (it reads 0), and the file is not left open.
int stored_day_start(data::Context& ctx);
// Stores the hour; false when the write failed or the hour is out of range.
bool store_day_start(data::Context& ctx, int minutes);

// The calendar days whose records a business-day range needs: with a day
// starting after midnight, the early hours of the day after the last day.
DayRange calendar_days_read(const DayRange& business, int day_start);

}  // namespace mdc::monitors
