/*
 * Tests the period helpers: comparison periods derived from an analysis period, the default
 * month-to-date period, reading and storing the day-start time, and widening a day range when the
 * business day starts after midnight. Fixed dates are built with `date`, and most results are
 * compared as the day-month-year text produced by `text`.
 */
#include "monitors/core/analysis_periods.h"

#include <gtest/gtest.h>

#include "data/keyed_values.h"
#include "platform/core/fake_env.h"
#include "tests/support/temp_folder.h"

namespace mdc::monitors {
namespace {

// std::chrono takes the year as int but the month and day as unsigned, hence the mixed parameter
// types.
data::CalendarDate date(int y, unsigned m, unsigned d) {
  return data::CalendarDate{std::chrono::year(y), std::chrono::month(m),
                            std::chrono::day(d)};
}

// Both ends go through format_date, so expected strings in these tests read as dd-mm-yyyy
// separated by one space.
std::string text(const DayRange& r) {
  return data::format_date(r.first) + " " + data::format_date(r.last);
}

// Previous period goes back by the period's own length: the 31 days of March 2024 become 30
// January to 29 February, the leap day included.
TEST(AnalysisPeriodsTest, ComparisonPeriods) {
  const struct {
    const char* name;
    DayRange a;
    Comparison comparison;
    const char* b;
  } kCases[] = {
      {"previous month across a leap February",
       {date(2024, 3, 1), date(2024, 3, 31)}, Comparison::kPreviousPeriod,
       "30-01-2024 29-02-2024"},
      {"previous week across a year end",
       {date(2027, 1, 1), date(2027, 1, 7)}, Comparison::kPreviousPeriod,
       "25-12-2026 31-12-2026"},
      {"previous single day", {date(2026, 1, 1), date(2026, 1, 1)},
       Comparison::kPreviousPeriod, "31-12-2025 31-12-2025"},
      {"52 weeks back from 29 February: Thursday to Thursday",
       {date(2024, 2, 29), date(2024, 2, 29)}, Comparison::kYearBefore,
       "02-03-2023 02-03-2023"},
      {"52 weeks back across a year end",
       {date(2027, 1, 1), date(2027, 1, 7)}, Comparison::kYearBefore,
       "02-01-2026 08-01-2026"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const DayRange b = comparison_period(c.a, c.comparison);
    EXPECT_EQ(text(b), c.b);
    // Whatever the month lengths, the comparison period always spans as many days as the period it
    // is compared with.
    EXPECT_EQ(b.days(), c.a.days());
    // A year before is taken as 52 weeks, so the weekday is kept: Thursday 29-02-2024 maps to
    // Thursday 02-03-2023 rather than to a 28 or 29 February.
    if (c.comparison == Comparison::kYearBefore) {
      EXPECT_EQ(std::chrono::weekday{std::chrono::sys_days{b.first}},
                std::chrono::weekday{std::chrono::sys_days{c.a.first}});
    }
  }
  const DayRange chosen{date(2020, 5, 1), date(2020, 5, 3)};
  // With kChosen the analysis period is ignored and the chosen range comes back unchanged.
  EXPECT_EQ(comparison_period(kCases[0].a, Comparison::kChosen, chosen), chosen);
}

// On 11 December the default runs from the 1st to the 11th; on the 1st itself it is that single
// day.
TEST(AnalysisPeriodsTest, DefaultPeriodIsTheMonthUpToToday) {
  EXPECT_EQ(text(default_analysis_period(date(2026, 12, 11))),
            "01-12-2026 11-12-2026");
  EXPECT_EQ(default_analysis_period(date(2026, 12, 1)).days(), 1);
}

// A last day before the first makes an empty range, yet its previous period is still expected to
// be one day long.
TEST(AnalysisPeriodsTest, PeriodOfZeroDaysHoldsNone) {
  const DayRange none{date(2026, 12, 11), date(2026, 12, 10)};
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(comparison_period(none, Comparison::kPreviousPeriod).days(), 1);
}

// Hours and minutes may be written with or without a colon, the minutes may be left out, and an
// hour may have one digit. Empty text, values outside 00:00 to 23:59, negative values, letters or
// a missing hour all read as 0, midnight.
TEST(AnalysisPeriodsTest, DayStartReadsAsMinutesOrMidnight) {
  const struct {
    const char* stored;
    int minutes;
  } kCases[] = {
      {"04:00", 240}, {"4:30", 270},  {"23:59", 1439}, {"00:00", 0},
      {"0400", 240},  {"4", 240},     {"", 0},         {"24:00", 0},
      {"12:60", 0},   {"-1:00", 0},   {"ab", 0},       {"99999", 0},
      {"4:", 240},    {":30", 0},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(parse_day_start(c.stored), c.minutes) << c.stored;
  }
  EXPECT_EQ(day_start_text(240), "04:00");
  // 5000 minutes is more than a day, so it prints as midnight instead of wrapping to a time of
  // day.
  EXPECT_EQ(day_start_text(5000), "00:00");
}

// Nothing stored reads as midnight; a stored value is kept as HH:MM text under kDayStartKey, and
// 24:00 is refused.
TEST(AnalysisPeriodsTest, DayStartIsKeptInTheKeyedValueFile) {
  test::TempFolder folder;
  platform::FakeEnv env;
  data::Context ctx(env, folder.path(), ',');
  EXPECT_EQ(read_day_start(ctx), 0);
  ASSERT_TRUE(store_day_start(ctx, 240));
  EXPECT_EQ(data::keyed_value_get(ctx, kDayStartKey), "04:00");
  EXPECT_EQ(read_day_start(ctx), 240);
  EXPECT_FALSE(store_day_start(ctx, 24 * 60));
  // A value stored by hand outside 00:00 to 23:59 reads as midnight.
  ASSERT_TRUE(data::keyed_value_set(ctx, kDayStartKey, "25:00"));
  EXPECT_EQ(read_day_start(ctx), 0);
}

// A day starting at 04:00 runs into the next calendar morning, so the calendar days read grow by
// one, across the year end here.
TEST(AnalysisPeriodsTest, ADayStartingLaterReadsTheNextMorningToo) {
  const DayRange a{date(2026, 12, 31), date(2026, 12, 31)};
  EXPECT_EQ(text(calendar_days_read(a, 0)), "31-12-2026 31-12-2026");
  EXPECT_EQ(text(calendar_days_read(a, 240)), "31-12-2026 01-01-2027");
}

}  // namespace
}  // namespace mdc::monitors
