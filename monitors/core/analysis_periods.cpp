/*
 * Works out the periods the analysis screen compares and the hour its business day starts at. A
 * period runs inclusively from first to last; by default it spans the first of the month to today.
 * It is compared with the period just before it, the same days 364 days earlier, or a chosen
 * range. The day start is minutes after midnight, parsed from loose text, written back as "HH:MM"
 * under kDayStartKey, and it widens the calendar days a period reads.
 */
#include "monitors/core/analysis_periods.h"

#include <cctype>

#include "data/keyed_values.h"
#include "data/sales_journal.h"

namespace mdc::monitors {
namespace {

using namespace std::chrono;
using data::CalendarDate;

// 52 weeks is 364 days, so the year-before period starts on the same weekday as A.
constexpr int kWeeksInYear = 52;
constexpr int kDaysInWeek = 7;

CalendarDate add_days(CalendarDate date, int count) {
  return CalendarDate{sys_days{date} + days{count}};
}

}  // namespace

// Both ends count: 1 to 3 March gives 3; a date that is not ok, or a last before the first, gives
// 0.
int DayRange::days() const {
  if (!first.ok() || !last.ok()) return 0;
  const int n = static_cast<int>((sys_days{last} - sys_days{first}).count()) + 1;
  return n > 0 ? n : 0;
}

CalendarDate DayRange::day(int offset) const { return add_days(first, offset); }

PeriodKeys DayRange::keys() const {
  return {data::date_key(data::format_date(first)),
          data::date_key(data::format_date(last))};
}

DayRange default_analysis_period(CalendarDate today) {
  return {today.year() / today.month() / day{1}, today};
}

DayRange day_range(std::string_view start_text, std::string_view end_text,
                   CalendarDate today) {
  return {data::normalise_date(start_text, today).value,
          data::normalise_date(end_text, today).value};
}

DayRange comparison_period(const DayRange& a, Comparison comparison,
                           const std::optional<DayRange>& chosen) {
  switch (comparison) {
    case Comparison::kPreviousPeriod: {
      const int n = a.days();
      const CalendarDate last = add_days(a.first, -1);
      // Ends the day before A starts and has A's length: A of 10 to 16 March (7 days) gives 3 to 9
      // March; an empty A gives that single day.
      return {add_days(last, -(n > 0 ? n - 1 : 0)), last};
    }
    case Comparison::kYearBefore: {
      const int back = -kWeeksInYear * kDaysInWeek;
      return {add_days(a.first, back), add_days(a.last, back)};
    }
    case Comparison::kChosen: break;
  }
  // A chosen comparison with no range given falls back to A itself.
  return chosen.value_or(a);
}

// Any character but a digit, ':', 'h', 'H' or a space makes the text midnight (0).
int parse_day_start(std::string_view text) {
  std::string digits;
  for (char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digits += c;
    } else if (c != ':' && c != 'h' && c != 'H' && c != ' ') {
      return 0;
    }
  }
  // With a separator, hours come before it and minutes after: "6h" gives 360, "06:30" gives 390.
  const std::size_t colon = text.find_first_of(":hH");
  int hours = 0, minutes = 0;
  if (colon != std::string_view::npos) {
    std::string h, m;
    for (char c : text.substr(0, colon)) if (c != ' ') h += c;
    for (char c : text.substr(colon + 1)) if (c != ' ') m += c;
    if (h.empty() || h.size() > 2 || m.size() > 2 ||
        m.find_first_not_of("0123456789") != std::string::npos ||
        h.find_first_not_of("0123456789") != std::string::npos) {
      return 0;
    }
    hours = std::stoi(h);
    minutes = m.empty() ? 0 : std::stoi(m);
  } else if (digits.size() == 1 || digits.size() == 2) {
    hours = std::stoi(digits);
  } else if (digits.size() == 3 || digits.size() == 4) {
    hours = std::stoi(digits.substr(0, digits.size() - 2));
    minutes = std::stoi(digits.substr(digits.size() - 2));
  } else {
    return 0;
  }
  if (hours > 23 || minutes > 59) return 0;
  return hours * 60 + minutes;
}

std::string day_start_text(int minutes) {
  if (minutes < 0 || minutes >= kMinutesInDay) minutes = 0;
  const int h = minutes / 60, m = minutes % 60;
  std::string text;
  text += static_cast<char>('0' + h / 10);
  text += static_cast<char>('0' + h % 10);
  text += ':';
  text += static_cast<char>('0' + m / 10);
  text += static_cast<char>('0' + m % 10);
  return text;
}

int read_day_start(data::Context& ctx) {
  return parse_day_start(data::keyed_value_get(ctx, kDayStartKey));
}

int stored_day_start(data::Context& ctx) {
  if (!ctx.env().exists(ctx.path_of(data::kKeyedValuesFile))) return 0;
  // The keyed values file is closed only when this call opened it, so a caller's open slot stays
  // open.
  const bool was_open = ctx.file_slots().is_open(data::kKeyedValuesSlot);
  const int minutes = read_day_start(ctx);
  if (!was_open) ctx.file_slots().close(data::kKeyedValuesSlot);
  return minutes;
}

bool store_day_start(data::Context& ctx, int minutes) {
  if (minutes < 0 || minutes >= kMinutesInDay) return false;
  return data::keyed_value_set(ctx, kDayStartKey, day_start_text(minutes));
}

DayRange calendar_days_read(const DayRange& business, int day_start) {
  // After a day start past midnight, the last business day runs into the next calendar morning, so
  // one more calendar day is read.
  if (day_start <= 0 || business.empty()) return business;
  return {business.first, add_days(business.last, 1)};
}

}  // namespace mdc::monitors
