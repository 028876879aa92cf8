// The live figures while the point-of-sale program appends to the journal:
// a refresh takes the header's count once and reads only records written
// before it, so every refresh shows the day as it stood after some ticket,
// never a ticket half counted.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "monitors/core/live_figures.h"
#include "platform/core/fake_env.h"
#include "tests/support/temp_folder.h"
#include "tools/fixtures/fixtures.h"
#include "tools/fixtures/pos_writer.h"

namespace mdc::monitors {
namespace {

constexpr const char* kDay = "11-12-2026";
constexpr auto kRefreshing = std::chrono::seconds(2);

// The day's figures after each number of tickets: per register, the count
// and the total added in journal order.
struct Prefixes {
  std::vector<std::array<std::int64_t, kLocalRows>> counts{{}};
  std::vector<std::array<double, kLocalRows>> totals{{}};
  void add(const fixtures::Ticket& t) {
    auto c = counts.back();
    auto s = totals.back();
    const auto row = static_cast<std::size_t>(t.station >= 1 && t.station <= 16 ? t.station : 0);
    ++c[row];
    s[row] += t.amount;
    counts.push_back(c);
    totals.push_back(s);
  }
};

LiveFigures refresh(const std::string& folder, std::int64_t start) {
  platform::FakeEnv env({2026, 12, 11, 18, 0, 0});
  data::Context ctx(env, folder, ',');
  LiveQuery query;
  query.shown_date = kDay;
  query.load_day = kDay;
  query.load_day_start = start;
  return compute_live_figures(ctx, query, {});
}

TEST(LiveConcurrencyTest, RefreshesWhileThePointOfSaleWriterAppends) {
  test::TempFolder folder;
  ASSERT_TRUE(fixtures::mark_demo_folder(folder.path()));
  // The morning already sold, and the day before.
  const std::vector<fixtures::Ticket> morning = {
      fixtures::cash_ticket("10-12-2026", "18:00", 99.0, 1),
      fixtures::cash_ticket(kDay, "08:00", 12.5, 1),
      fixtures::cash_ticket(kDay, "08:10", 3.2, 2),
  };
  ASSERT_TRUE(fixtures::write_journal(folder.file("W_CAI028.WDO"), morning));
  Prefixes day;
  for (std::size_t i = 1; i < morning.size(); ++i) day.add(morning[i]);
  const std::size_t already = morning.size() - 1;

  // The afternoon's tickets, made before the writer starts so the test knows
  // every figure a refresh may show.
  fixtures::TicketMaker maker(2026);
  std::vector<fixtures::Ticket> afternoon;
  for (int i = 0; i < 100000; ++i) {
    const int minute = 12 * 60 + i / 250;
    afternoon.push_back(maker.next({2026, 12, 11, minute / 60, minute % 60, 0},
                                   {0, 1, 2, 3, 17}));
    day.add(afternoon.back());
  }

  platform::FakeEnv env;
  data::Context ctx(env, folder.path(), ',');
  const std::int64_t start = find_local_start_record(ctx, kDay);

  std::atomic<bool> stop{false};
  std::atomic<bool> write_failed{false};
  std::atomic<std::size_t> written{0};
  std::thread writer([&] {
    fixtures::PosWriter pos(folder.path(), false);
    for (const fixtures::Ticket& t : afternoon) {
      if (stop) break;
      if (!pos.append(0, t)) {
        write_failed = true;
        break;
      }
      ++written;
    }
  });

  std::size_t refreshes = 0;
  std::size_t last_seen = 0;
  const auto until = std::chrono::steady_clock::now() + kRefreshing;
  while (std::chrono::steady_clock::now() < until && written < afternoon.size()) {
    const LiveFigures f = refresh(folder.path(), start);
    ++refreshes;
    std::int64_t tickets = 0;
    for (const RegisterDay& r : f.stations) tickets += r.count;
    const auto seen = static_cast<std::size_t>(tickets);
    ASSERT_GE(seen, already);
    ASSERT_LT(seen, day.counts.size());
    EXPECT_GE(seen, last_seen);  // a later refresh never shows fewer tickets
    last_seen = seen;
    for (std::size_t s = 0; s < kLocalRows; ++s) {
      ASSERT_EQ(f.stations[s].count, day.counts[seen][s]) << "register " << s;
      ASSERT_EQ(f.stations[s].total, day.totals[seen][s]) << "register " << s;
    }
  }
  stop = true;
  writer.join();
  ASSERT_FALSE(write_failed);
  EXPECT_GT(refreshes, 1u);
  EXPECT_GT(written.load(), 0u);

  // Once the writer stops, a refresh equals a fresh computation, to the cent.
  const LiveFigures after = refresh(folder.path(), start);
  const LiveFigures fresh = refresh(folder.path(), data::kFirstJournalDataRecord);
  const std::size_t total_tickets = already + written;
  for (std::size_t s = 0; s < kLocalRows; ++s) {
    EXPECT_EQ(after.stations[s].count, day.counts[total_tickets][s]);
    EXPECT_EQ(after.stations[s].total, day.totals[total_tickets][s]);
    EXPECT_EQ(after.local[s].amount, fresh.local[s].amount);
    EXPECT_EQ(after.local[s].count, fresh.local[s].count);
    EXPECT_EQ(after.local[s].share, fresh.local[s].share);
    EXPECT_EQ(after.local[s].average, fresh.local[s].average);
  }
  EXPECT_EQ(after.grand_total_text, fresh.grand_total_text);
  EXPECT_EQ(after.takings.values(), fresh.takings.values());
}

}  // namespace
}  // namespace mdc::monitors
