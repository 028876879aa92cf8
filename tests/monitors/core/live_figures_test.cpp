/*
 * Tests of the live figures for one shown day. compute_live_figures reads the journal's ticket
 * records for that date and fills several outputs: per-station rows formatted with a decimal
 * comma, a grand total text, per-minute takings, and 1440 graph bars scaled against a daily base.
 * find_local_start_record gives the record where the load day starts, and refreshes of the load
 * day begin their scan there, while refreshes of other days read the whole journal. Further tests
 * cover ticket_minute, the per-ticket rounding in MinuteTakings, scale labels, the load, commit
 * and refresh rules for the daily base, and step_day.
 */
#include "monitors/core/live_figures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <random>

#include "data/sales_journal.h"
#include "platform/core/fake_env.h"
#include "tests/support/temp_folder.h"
#include "tools/fixtures/fixtures.h"

namespace mdc::monitors {
namespace {

using fixtures::Ticket;

// Dates are day-month-year text, as the journal holds them.
constexpr const char* kDay = "11-12-2026";
constexpr const char* kDayBefore = "10-12-2026";

// A ticket paid in cash, without sale lines.
constexpr auto tk = fixtures::cash_ticket;

// ctx_ is built from folder_ and env_, so it must stay declared after them. Each test gets a fresh
// folder and a clock stopped at 14:05:30 on kDay.
class LiveFiguresTest : public ::testing::Test {
 protected:
  std::string journal_path() const { return folder_.file("W_CAI028.WDO"); }

  void write_tickets(const std::vector<Ticket>& tickets) {
    ASSERT_TRUE(fixtures::write_journal(journal_path(), tickets));
  }

  // A refresh of `shown` for a window loaded on kDay.
  LiveFigures refresh(const std::string& shown, double base = 1000) {
    LiveQuery query;
    query.shown_date = shown;
    query.load_day = kDay;
    // The start record is looked up again on every call, so it matches the journal as it is now.
    query.load_day_start = find_local_start_record(ctx_, kDay);
    query.daily_base = base;
    return compute_live_figures(ctx_, query, {});
  }

  test::TempFolder folder_;
  platform::FakeEnv env_{{2026, 12, 11, 14, 5, 30}};
  data::Context ctx_{env_, folder_.path(), ','};
};

// A one-digit hour and a trailing space are accepted: "9:05 " is minute 545. An hour of 24 or
// more, a minute of 60 or more, or a negative hour gives -1.
TEST(TicketMinuteTest, MinuteOfTheDayOrNoneOutsideTheDay) {
  const struct {
    const char* time;
    int minute;
  } kCases[] = {
      {"00:00", 0},  {"23:59", 1439}, {"12:30", 750}, {"9:05 ", 545},
      {"24:00", -1}, {"10:60", -1},   {"-1:05", -1},  {"99:99", -1},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(ticket_minute(c.time), c.minute) << c.time;
  }
}

// Minute 615 is 10:15. 10.50 rounds to 10 (half to even), then 10.49 rounds to 10 again, making
// 20. Rounding the running sum instead would give 20.99, which is 21.
TEST(MinuteTakingsTest, RoundsAfterEveryTicketHalvesToEven) {
  MinuteTakings takings;
  ASSERT_TRUE(takings.add("10:15", 10.50));
  EXPECT_EQ(takings.at(615), 10);
  ASSERT_TRUE(takings.add("10:15", 10.49));
  EXPECT_EQ(takings.at(615), 20);
  EXPECT_FALSE(takings.add("25:00", 5));
  // Takings beyond 32 bits stay at its end instead of wrapping.
  takings.add("00:00", 1e12);
  takings.add("00:00", 1e12);
  EXPECT_EQ(takings.at(0), std::numeric_limits<std::int32_t>::max());
}

// Station 1 has 12.50 + 7.50 = 20,00 over 2 tickets, an average of 10,00 and 40% of 50. Row 0 gets
// station 0's 20.00 plus station 17's 10.00, so 30,00 and 60%. The 500.00 from the day before is
// left out.
TEST_F(LiveFiguresTest, StationRowsOfTheShownDay) {
  write_tickets({
      tk(kDay, "08:05", 12.50, 1),
      tk(kDay, "09:10", 7.50, 1),
      tk(kDay, "09:30", 20.00, 0),
      tk(kDayBefore, "09:30", 500.00, 1),  // another day
      tk(kDay, "10:00", 10.00, 17),        // above 16: the server
  });
  const LiveFigures f = refresh(kDay);
  EXPECT_EQ(f.local[1].amount, "20,00");
  EXPECT_EQ(f.local[1].first_time, "08:05");
  EXPECT_EQ(f.local[1].last_time, "09:10");
  EXPECT_EQ(f.local[1].count, "2");
  EXPECT_EQ(f.local[1].average, "10,00 ");
  EXPECT_EQ(f.local[1].share, "40,00  % ");
  EXPECT_EQ(f.local[0].amount, "30,00");
  EXPECT_EQ(f.local[0].count, "2");
  EXPECT_EQ(f.local[0].share, "60,00  % ");
  // A station without tickets shows nothing at all.
  EXPECT_EQ(f.local[2].amount, "");
  EXPECT_EQ(f.local[2].count, "");
  EXPECT_EQ(f.local[2].average, "");
  EXPECT_EQ(f.local[2].share, "");
  EXPECT_EQ(f.grand_total_text, "50,00 ");
  EXPECT_EQ(f.refresh_time, "14:05");
}

// A record with a letter other than ticket records, even on the same day with an amount, adds
// nothing to any row.
TEST_F(LiveFiguresTest, OnlyTicketRecordsCount) {
  Ticket ticket{kDay, "11:00", 30.0, 3, "ESP", "", {{'A', 30.0}}};
  std::vector<data::Record> records = fixtures::journal_records({ticket});
  // A record of another letter on the same day, with an amount.
  records.push_back(fixtures::journal_record(
      {kDay, "11:01", 99.0, "ESP", 'X', "", 0, fixtures::station_text(3)}));
  ASSERT_TRUE(fixtures::write_journal_records(journal_path(), records));
  const LiveFigures f = refresh(kDay);
  EXPECT_EQ(f.local[3].amount, "30,00");
  EXPECT_EQ(f.local[3].count, "1");
  EXPECT_EQ(f.grand_total_text, "30,00 ");
}

// Station texts above 16, and texts that do not read as a number, put the ticket in row 0.
TEST_F(LiveFiguresTest, StationNumbersOutOfRangeCountUnderTheServer) {
  std::vector<data::Record> records;
  for (const char* station : {"0117", "0199", "01-3"}) {
    records.push_back(fixtures::journal_record(
        {kDay, "12:00", 1.0, "ESP", 'T', "", 0, station}));
  }
  ASSERT_TRUE(fixtures::write_journal_records(journal_path(), records));
  const LiveFigures f = refresh(kDay);
  EXPECT_EQ(f.local[0].count, "3");
  EXPECT_EQ(f.local[0].amount, "3,00");
}

// 0.50 / 0.504 = 99.206%, shown as 99,21. Station 2's amount is hidden because it formats as 0,00,
// but its count still shows.
TEST_F(LiveFiguresTest, SmallTotalsShowWhenTheyShowAsAFigure) {
  write_tickets({tk(kDay, "10:00", 0.50, 1), tk(kDay, "10:00", 0.004, 2)});
  const LiveFigures f = refresh(kDay);
  EXPECT_EQ(f.local[1].amount, "0,50");
  EXPECT_EQ(f.local[1].share, "99,21  % ");
  EXPECT_EQ(f.local[2].amount, "");  // 0.004 shows 0,00
  EXPECT_EQ(f.local[2].count, "1");
}

// Each case rewrites the journal. When the day rounds to zero at the cents, every field of every
// row is blank, counts and times included.
TEST_F(LiveFiguresTest, ADaySummingToZeroShowsNoShares) {
  const struct {
    const char* name;
    std::vector<double> amounts;
  } kCases[] = {
      {"exact zero", {10.00, -10.00}},
      // 0.1 + 0.2 - 0.3 is 5.55e-17 in binary: still a day of zero.
      {"zero at the cents", {0.10, 0.20, -0.30}},
  };
  for (const auto& c : kCases) {
    std::vector<Ticket> tickets;
    for (double a : c.amounts) tickets.push_back(tk(kDay, "10:00", a, 1));
    write_tickets(tickets);
    const LiveFigures f = refresh(kDay);
    for (int s = 0; s < kLocalRows; ++s) {
      const FigureRow& row = f.local[static_cast<std::size_t>(s)];
      EXPECT_EQ(row.amount, "") << c.name << " row " << s;
      EXPECT_EQ(row.first_time, "") << c.name << " row " << s;
      EXPECT_EQ(row.last_time, "") << c.name << " row " << s;
      EXPECT_EQ(row.count, "") << c.name << " row " << s;
      EXPECT_EQ(row.average, "") << c.name << " row " << s;
      EXPECT_EQ(row.share, "") << c.name << " row " << s;
    }
  }
}

TEST_F(LiveFiguresTest, AnEmptyJournalGivesEmptyRowsAndAFlatGraph) {
  const LiveFigures f = refresh(kDay);
  for (const FigureRow& row : f.local) EXPECT_EQ(row.amount, "");
  for (const Bar& bar : f.bars) EXPECT_EQ(bar.top, graph::kBaseline);
  EXPECT_EQ(f.grand_total_text, "0,00 ");
}

// Each bar's left edge is 700 + 7 × minute. Against a base of 1000, 500 rises 700 twips from the
// baseline at 1500 to 800, and 1000 rises to 100. 5000 is cut at 0, and -3000 is cut at kHeight. A
// minute without takings stays at the baseline.
TEST_F(LiveFiguresTest, BarsStandAtTheirMinuteAndAreCutAtThePicture) {
  write_tickets({
      tk(kDay, "00:00", 500.0, 1),   // half the base: 700 twips high
      tk(kDay, "23:59", 1000.0, 1),  // the whole base: 1400 twips
      tk(kDay, "12:00", 5000.0, 1),  // past the top
      tk(kDay, "12:01", -3000.0, 1), // a refund, past the bottom
  });
  const LiveFigures f = refresh(kDay, 1000);
  ASSERT_EQ(f.bars.size(), static_cast<std::size_t>(kMinutesPerDay));
  const struct {
    int minute;
    int left;
    int top;
  } kCases[] = {
      {0, 700, 800},
      {1439, 700 + 7 * 1439, 100},
      {720, 700 + 7 * 720, 0},
      {721, 700 + 7 * 721, graph::kHeight},
      {1, 707, graph::kBaseline},
  };
  for (const auto& c : kCases) {
    const Bar& bar = f.bars[static_cast<std::size_t>(c.minute)];
    EXPECT_EQ(bar.left, c.left) << c.minute;
    EXPECT_EQ(bar.right, c.left + graph::kBarWidth) << c.minute;
    EXPECT_EQ(bar.top, c.top) << c.minute;
  }
}

// The whole base spans 1400 twips, so each fifth moves the label up 280 from 1500. A base of 50
// gives fifths of 10.
TEST(ScaleLabelsTest, FifthsOfTheBaseFromTheBaselineUp) {
  const auto labels = scale_labels(1000);
  const char* kTexts[] = {"0", "200", "400", "600", "800", "1000"};
  for (int k = 0; k < graph::kScaleLabels; ++k) {
    EXPECT_EQ(labels[static_cast<std::size_t>(k)].text, kTexts[k]);
    EXPECT_EQ(labels[static_cast<std::size_t>(k)].top, 1500 - 280 * k);
  }
  EXPECT_EQ(scale_labels(50)[1].text, "10");
}

// Records 2 and 3 are from the day before, and kDay begins at record 4, so the load day scans only
// 2 records. The shown day before is scanned from record 2, so none of its tickets are missed.
TEST_F(LiveFiguresTest, EveryTicketOfAnotherShownDayCounts) {
  // Day before first, then the load day: the load day's start record lies
  // past every ticket of the day before.
  write_tickets({
      tk(kDayBefore, "09:00", 11.0, 2),
      tk(kDayBefore, "18:00", 22.0, 2),
      tk(kDay, "08:00", 5.0, 2),
      tk(kDay, "09:00", 6.0, 2),
  });
  EXPECT_EQ(find_local_start_record(ctx_, kDay), 4);

  const LiveFigures load_day = refresh(kDay);
  EXPECT_EQ(load_day.scan_start, 4);
  EXPECT_EQ(load_day.records_scanned, 2);
  EXPECT_EQ(load_day.local[2].amount, "11,00");

  const LiveFigures before = refresh(kDayBefore);
  EXPECT_EQ(before.scan_start, 2);
  EXPECT_EQ(before.local[2].amount, "33,00");
  EXPECT_EQ(before.local[2].first_time, "09:00");
  EXPECT_EQ(before.local[2].last_time, "18:00");
}

TEST_F(LiveFiguresTest, ALoadDayWithoutRecordsYetStartsAtTheJournalsEnd) {
  // Loaded before the day's first ticket: the refreshes read from the last
  // record then held, and the tickets that come after all count.
  std::vector<Ticket> tickets = {
      tk(kDayBefore, "09:00", 11.0, 2),
      tk(kDayBefore, "18:00", 22.0, 2),
      tk(kDayBefore, "19:00", 33.0, 2),
  };
  write_tickets(tickets);
  const std::int64_t start = find_local_start_record(ctx_, kDay);
  EXPECT_EQ(start, 4);
  // A date the journal does not hold also gives the last record held.
  EXPECT_EQ(find_local_start_record(ctx_, "01-01-2000"), 4);

  LiveQuery query;
  query.shown_date = kDay;
  query.load_day = kDay;
  query.load_day_start = start;
  query.daily_base = 1000;
  tickets.push_back(tk(kDay, "08:00", 5.0, 3));
  tickets.push_back(tk(kDay, "09:00", 6.0, 3));
  write_tickets(tickets);
  LiveFigures f = compute_live_figures(ctx_, query, {});
  EXPECT_EQ(f.records_scanned, 2);  // the day's records only
  EXPECT_EQ(f.local[3].amount, "11,00");

  // A journal put back shorter than the start record is read whole.
  write_tickets({tk(kDay, "10:00", 7.0, 3)});
  f = compute_live_figures(ctx_, query, {});
  EXPECT_EQ(f.local[3].amount, "7,00");

  // With no records at all, the start is record 2, where the data records begin.
  write_tickets({});
  EXPECT_EQ(find_local_start_record(ctx_, kDay), 2);
}

// The query keeps the start record 4 found on the first journal. The replacement journals begin
// the day at record 2, yet the totals show 1+2+4+8 = 15 and then 3+2+4+8 = 17. The second step
// changes only the first record, so the records before the stored start are read again. An empty
// or deleted journal gives a blank row.
TEST_F(LiveFiguresTest, AJournalReplacedSinceLoadingGivesAllItsTicketsOfTheDay) {
  // Loaded on a journal whose day begins at record 4; then another journal
  // is put in its place, whose day begins at record 2, and later deleted.
  write_tickets({tk(kDayBefore, "09:00", 11.0, 2),
                 tk(kDayBefore, "18:00", 22.0, 2), tk(kDay, "08:00", 5.0, 2)});
  LiveQuery query;
  query.shown_date = kDay;
  query.load_day = kDay;
  query.load_day_start = find_local_start_record(ctx_, kDay);
  ASSERT_EQ(query.load_day_start, 4);
  EXPECT_EQ(compute_live_figures(ctx_, query, {}).local[2].amount, "5,00");

  const struct {
    std::vector<Ticket> journal;
    const char* amount;
  } kSteps[] = {
      {{tk(kDay, "07:00", 1.0, 2), tk(kDay, "07:30", 2.0, 2),
        tk(kDay, "08:00", 4.0, 2), tk(kDay, "09:00", 8.0, 2)},
       "15,00"},
      {{tk(kDay, "07:00", 3.0, 2), tk(kDay, "07:30", 2.0, 2),
        tk(kDay, "08:00", 4.0, 2), tk(kDay, "09:00", 8.0, 2)},
       "17,00"},
      {{}, ""},
  };
  for (const auto& step : kSteps) {
    write_tickets(step.journal);
    EXPECT_EQ(compute_live_figures(ctx_, query, {}).local[2].amount,
              step.amount);
  }
  std::filesystem::remove(journal_path());
  EXPECT_EQ(compute_live_figures(ctx_, query, {}).local[2].amount, "");
}

// After each refresh of damaged bytes the file is unchanged and 1440 bars still come back. A
// header claiming the largest count still lets the one real ticket be read.
TEST_F(LiveFiguresTest, DamagedJournalsGiveFiguresAndAreNeverWritten) {
  std::mt19937 random(7);
  std::string noise(192 * 40 + 17, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  std::string huge_count = fixtures::journal_header(
      std::numeric_limits<std::int32_t>::max());
  huge_count += fixtures::ticket_record(tk(kDay, "10:00", 4.0, 1));
  const struct {
    const char* name;
    std::string bytes;
  } kCases[] = {
      {"random bytes", noise},
      {"count past the end", huge_count},
      {"negative count",
       fixtures::journal_header(-5) +
           fixtures::ticket_record(tk(kDay, "10:00", 4.0, 1))},
      {"truncated header", std::string("\x01\x02", 2)},
  };
  for (const auto& c : kCases) {
    ASSERT_TRUE(fixtures::write_file_bytes(journal_path(), c.bytes));
    const LiveFigures f = refresh(kDay);
    EXPECT_EQ(fixtures::read_file_bytes(journal_path()), c.bytes) << c.name;
    EXPECT_EQ(f.bars.size(), static_cast<std::size_t>(kMinutesPerDay));
  }
  ASSERT_TRUE(fixtures::write_file_bytes(journal_path(), huge_count));
  EXPECT_EQ(refresh(kDay).local[1].amount, "4,00");
}

// A NaN or infinite amount is dropped from the amount, count, share, takings and grand total, and
// counted under unreadable. That leaves 30 of 40, which is 75%, and takings of 30 at minute 540.
TEST_F(LiveFiguresTest, TicketsWhoseAmountIsNotANumberAreLeftOut) {
  for (double damaged : {std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity()}) {
    write_tickets({tk(kDay, "09:00", 30.0, 1), tk(kDay, "09:00", damaged, 1),
                   tk(kDay, "10:00", 10.0, 2)});
    const LiveFigures f = refresh(kDay);
    EXPECT_EQ(f.local[1].amount, "30,00") << damaged;
    EXPECT_EQ(f.local[1].count, "1") << damaged;
    EXPECT_EQ(f.local[1].share, "75,00  % ") << damaged;
    EXPECT_EQ(f.stations[1].unreadable, 1) << damaged;
    EXPECT_EQ(f.takings.at(9 * 60), 30) << damaged;
    EXPECT_EQ(f.grand_total_text, "40,00 ") << damaged;
  }
}

// At load, a stored value that is empty, zero, not a number or negative shows as 1000, and spaces
// are trimmed. A committed value below 100, empty or negative is stored as 100. At refresh, any
// positive typed value is used, even 50; otherwise the committed base is used.
TEST(DailyBaseTest, LoadCommitAndRefresh) {
  const struct {
    const char* stored;
    const char* shown;
  } kAtLoad[] = {{"", "1000"},   {"0", "1000"},     {"abc", "1000"},
                 {"-5", "1000"}, {" 250 ", "250"}, {"50", "50"}};
  for (const auto& c : kAtLoad) {
    EXPECT_EQ(daily_base_at_load(c.stored), c.shown) << c.stored;
  }
  const struct {
    const char* typed;
    const char* stored;
  } kCommits[] = {{"50", "100"}, {"100", "100"}, {"2500", "2500"},
                  {"", "100"},   {"-900", "100"}};
  for (const auto& c : kCommits) {
    EXPECT_EQ(committed_daily_base(c.typed), c.stored) << c.typed;
  }
  const struct {
    const char* typed;
    double committed;
    double used;
  } kRefresh[] = {{"300", 750, 300}, {"", 750, 750}, {"0", 750, 750},
                  {"-20", 750, 750}, {"50", 750, 50}};
  for (const auto& c : kRefresh) {
    EXPECT_EQ(refresh_daily_base(c.typed, c.committed), c.used) << c.typed;
  }
}

// Steps cross month and year ends and follow leap years: 2024 has 29 February and 2023 does not.
TEST(StepDayTest, CalendarDaysBackAndForward) {
  const struct {
    const char* from;
    int days;
    const char* to;
  } kCases[] = {
      {"01-03-2024", -1, "29-02-2024"}, {"31-12-2023", 1, "01-01-2024"},
      {"28-02-2023", 1, "01-03-2023"},  {"01-01-2024", -1, "31-12-2023"},
      {"29-02-2024", 1, "01-03-2024"},  {"15-06-2026", 1, "16-06-2026"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(step_day(c.from, c.days), c.to) << c.from << " " << c.days;
  }
}

}  // namespace
}  // namespace mdc::monitors
