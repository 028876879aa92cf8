// The analysis against the other monitors over random journals: with the day
// starting at midnight, its local figures by department are the period
// monitor's local totals, its figures by mode the payment-mode monitor's
// "Cumuls", and departments, modes and registers each add up to the takings.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>

#include "monitors/core/analysis_figures.h"
#include "monitors/core/payment_figures.h"
#include "monitors/core/period_figures.h"
#include "platform/core/fake_env.h"
#include "tests/support/temp_folder.h"
#include "tools/fixtures/fixtures.h"

namespace mdc::monitors {
namespace {

using fixtures::Ticket;

// Formats cents as units and two-digit hundredths, for example 1234 gives "12.34".
std::string amount_text(std::int64_t cents) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%02lld",
                static_cast<long long>(cents / 100),
                static_cast<long long>(cents % 100));
  return text;
}

// Tickets over November and December 2026, each paid with one mode of the
// default table, or with two ("#M#") whose breakdown adds up.
std::vector<Ticket> random_tickets(std::mt19937& random, int count) {
  static const char* const kModes[] = {"CB ", "CHQ", "ESP", "TIR", "#M#"};
  std::vector<Ticket> tickets;
  for (int i = 0; i < count; ++i) {
    Ticket t;
    // Day 1 to 30 in November or December 2026. The 30 December cap keeps every date valid in both
    // months.
    const int day = 1 + static_cast<int>(random() % 30);
    const int month = 11 + static_cast<int>(random() % 2);
    char date[16];
    std::snprintf(date, sizeof date, "%02d-%02d-2026", day, month);
    char time[8];
    std::snprintf(time, sizeof time, "%02d:%02d", static_cast<int>(random() % 24),
                  static_cast<int>(random() % 60));
    t.date = date;
    t.time = time;
    t.station = static_cast<int>(random() % 18);  // 17 is the server
    std::int64_t total = 0;
    const int lines = 1 + static_cast<int>(random() % 4);
    for (int l = 0; l < lines; ++l) {
      // Each line is from −20.00 to 479.99, so some lines and some tickets are negative.
      const std::int64_t cents = static_cast<std::int64_t>(random() % 50000) - 2000;
      total += cents;
      t.lines.push_back({static_cast<char>('A' + random() % 20),
                         static_cast<double>(cents) / 100});
    }
    t.amount = static_cast<double>(total) / 100;
    t.kind = kModes[random() % std::size(kModes)];
    if (t.kind == "#M#") {
      // The card gets a third, rounded toward zero, and cash gets the rest, so the breakdown
      // always adds up to the total: 1000 gives CB 333 and ESP 667.
      const std::int64_t card = total / 3;
      t.detail = "CB " + amount_text(card) + "|ESP " + amount_text(total - card) + "|";
      // A negative total keeps no breakdown, so the whole ticket counts as cash.
      if (total < 0) t.detail.clear();  // blank: all in cash
    }
    tickets.push_back(std::move(t));
  }
  return tickets;
}

TEST(AnalysisConsistencyTest, SameFiguresAsTheOtherMonitors) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    test::TempFolder folder;
    platform::FakeEnv env({2026, 12, 11, 18, 0, 0});
    data::Context ctx(env, folder.path(), ',');
    std::mt19937 random(seed);
    ASSERT_TRUE(fixtures::write_journal(folder.file("W_CAI028.WDO"),
                                        random_tickets(random, 400)));
    std::vector<fixtures::RemoteStationLine> remote;
    for (int r = 0; r < 3; ++r) {
      const std::string dir = folder.file("dist" + std::to_string(r));
      std::filesystem::create_directories(dir);
      ASSERT_TRUE(fixtures::write_journal(dir + "/W_CAI028.WDO",
                                          random_tickets(random, 100)));
      remote.push_back({"R", dir + "/", "", "", true});
    }
    ASSERT_TRUE(fixtures::write_remote_stations(folder.file("w_posd86.wdo"), remote));

    // The period starts on a day from 1 to 28 November and ends on a day from 1 to 30 December, so
    // every range crosses the month boundary.
    const unsigned first = 1 + random() % 28;
    const DayRange days{data::CalendarDate{std::chrono::year(2026),
                                           std::chrono::month(11),
                                           std::chrono::day(first)},
                        data::CalendarDate{std::chrono::year(2026),
                                           std::chrono::month(12),
                                           std::chrono::day(1 + random() % 30)}};
    const AnalysisSources sources = read_analysis_sources(ctx);
    // A day start of 0 makes business days match calendar days, which is what the other monitors
    // use. Since every breakdown adds up, no gaps may appear.
    const AnalysisSums sums = compute_analysis_sums(ctx, days, 0, sources);
    ASSERT_TRUE(sums.gaps.empty());

    const PeriodLabels labels = read_period_labels(ctx);
    const PeriodFigures period =
        compute_period_figures(ctx, days.keys(), labels.remote_lines);
    std::int64_t local_total = 0;
    // Departments are indexed from 1 in the analysis sums, but from 0 in the period monitor's
    // total row, hence i − 1.
    for (int d = 1; d <= kShownDepartments; ++d) {
      const auto i = static_cast<std::size_t>(d);
      EXPECT_EQ(sums.local_departments[i],
                to_cents(period.sums.local_total.amount(i)))
          << d;
      EXPECT_EQ(cents_text(ctx, sums.local_departments[i]),
                period.total_rows[0].departments[i - 1]);
      local_total += sums.local_departments[i];
    }
    EXPECT_EQ(cents_text(ctx, local_total), period.total_rows[0].total);

    const PaymentFigures payment =
        compute_payment_figures(ctx, days.keys(), sources.modes);
    for (int m = 0; m < sources.modes.count(); ++m) {
      const auto i = static_cast<std::size_t>(m);
      EXPECT_EQ(sums.local_modes[i], to_cents(payment.totals.modes[i].amount)) << m;
    }

    // Passing the same sums as both periods is enough here, since only the A column's totals are
    // compared with the takings.
    const AnalysisTable departments = department_table(ctx, sums, sums);
    const AnalysisTable modes = mode_table(sources.modes, sums, sums);
    const AnalysisTable registers =
        register_table({}, sources.remote_lines, sums, sums);
    EXPECT_EQ(departments.total.values.a, sums.takings.cents);
    EXPECT_EQ(modes.total.values.a, sums.takings.cents);
    EXPECT_EQ(registers.total.values.a, sums.takings.cents);
    std::int64_t days_total = 0;
    // Adding the per-day figures over the range must give the takings, so no ticket in the range
    // is missed or counted twice.
    for (std::int64_t d : sums.per_day) days_total += d;
    EXPECT_EQ(days_total, sums.takings.cents);
    // Every file the context opened is closed before the temporary folder of this seed goes out of
    // scope.
    ctx.file_slots().close_all();
  }
}

}  // namespace
}  // namespace mdc::monitors
