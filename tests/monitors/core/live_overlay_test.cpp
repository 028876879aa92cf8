/*
 * Tests of the overlay comparing today with the same weekday a week earlier. compute_last_week
 * sums that day's takings from the local journal and from the journals of the remote stations read
 * from the remote stations file, up to a given minute and for the whole day. last_week_steps turns
 * the result into chart steps ending in a caption. The on/off choice is read and stored as a keyed
 * value.
 */
#include "monitors/core/live_overlay.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/keyed_values.h"
#include "platform/core/fake_env.h"
#include "tests/support/temp_folder.h"
#include "tools/fixtures/fixtures.h"

namespace mdc::monitors {
namespace {

// The remote journal adds 0.01 at 09:00 on 04-12. Up to 18:00, minute included, the total is 20 +
// 5 + 0.01 = 25.01, or 2501 cents; adding 18:01 makes 3201. At 08:59 nothing has been sold yet.
// The 100 sold on 11-12 is not last week's.
TEST(LiveOverlayTest, LastWeeksSameWeekdayUpToTheMinute) {
  test::TempFolder folder;
  platform::FakeEnv env({2026, 12, 11, 18, 0, 0});
  data::Context ctx(env, folder.path(), ',');
  const std::string far = folder.file("dist1");
  std::filesystem::create_directories(far);
  ASSERT_TRUE(fixtures::write_journal(
      far + "/W_CAI028.WDO", {fixtures::cash_ticket("04-12-2026", "09:00", 0.01, 1)}));
  ASSERT_TRUE(fixtures::write_remote_stations(folder.file("w_posd86.wdo"),
                                              {{"R1", far + "/", "", "", true}}));
  ASSERT_TRUE(fixtures::write_journal(
      folder.file("W_CAI028.WDO"),
      {fixtures::cash_ticket("04-12-2026", "10:00", 20, 1),
       fixtures::cash_ticket("04-12-2026", "18:00", 5, 2),
       fixtures::cash_ticket("04-12-2026", "18:01", 7, 2),
       fixtures::cash_ticket("11-12-2026", "10:00", 100, 1)}));
  data::ouvre_postes_distants(ctx);
  const std::vector<data::poste_distant> lines = data::read_postes_distants(ctx);
  const struct {
    int minute;
    std::int64_t cents;
  } kCases[] = {{18 * 60, 2501}, {18 * 60 + 1, 3201}, {9 * 60 - 1, 0}, {1439, 3201}};
  for (const auto& c : kCases) {
    const LastWeekDay week = compute_last_week(ctx, "11-12-2026", c.minute, lines);
    EXPECT_EQ(week.date, "04-12-2026");
    EXPECT_EQ(week.cents_to_minute, c.cents) << c.minute;
    EXPECT_EQ(week.cents_day, 3201);
    EXPECT_EQ(week.takings.at(10 * 60), 20);
  }
  const LastWeekDay week = compute_last_week(ctx, "11-12-2026", 18 * 60, lines);
  const ChartSteps steps = last_week_steps(ctx, week, 1000, 18 * 60, "100,00");
  // 1440 steps means 1439 segments, one between each pair of neighbouring minutes, plus the
  // caption. The caption shows the to-minute total and today's text as given.
  ASSERT_EQ(steps.size(), 1440u);  // a line between each two minutes, a text
  EXPECT_EQ(steps.back().text,
            "Semaine dernière (04-12-2026) à 18:00 : 25,01   Aujourd'hui : 100,00");
}

TEST(LiveOverlayTest, TheChoiceIsOffUntilStored) {
  test::TempFolder folder;
  platform::FakeEnv env;
  data::Context ctx(env, folder.path(), ',');
  EXPECT_FALSE(read_last_week_overlay(ctx));
  ASSERT_TRUE(store_last_week_overlay(ctx, true));
  EXPECT_TRUE(read_last_week_overlay(ctx));
  // A stored "oui" does not read as on.
  ASSERT_TRUE(data::keyed_value_set(ctx, kLastWeekOverlayKey, "oui"));
  EXPECT_FALSE(read_last_week_overlay(ctx));
}

}  // namespace
}  // namespace mdc::monitors
