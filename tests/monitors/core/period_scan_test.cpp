#include "monitors/core/period_scan.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "data/journal_day_index.h"
#include "monitors/core/payment_figures.h"
#include "monitors/core/period_figures.h"
#include "platform/core/fake_env.h"
#include "tests/support/period_filter.h"
#include "tests/support/temp_folder.h"
#include "tools/fixtures/fixtures.h"

namespace mdc::monitors {
namespace {

using test::PeriodFilter;

// Date texts a journal may hold, texts that are no dates among them.
const std::string kDates[] = {
    "30-11-2026", "01-12-2026", "02-12-2026", "07-12-2026", "08-12-2026",
    "10-12-2026", "11-12-2026", "31-12-2025", "01-01-2026", "99-99-9999",
    "          ", std::string(10, '\0'), "1-12-2026 ", "\xe9\xe9-12-2026"};

// Periods, among them keys that are no dates, keys of another width, and a
// period whose end comes before its start.
const PeriodKeys kPeriods[] = {
    {"20261201", "20261207"}, {"20261211", "20261211"},
    {"20251201", "20261231"}, {"20261231", "20261201"},
    {"99999999", "99999999"}, {"        ", "        "},
    {std::string(8, '\0'), std::string(8, '\0')},
    {"", "zzzzzzzz"},         {"2026", "2027"},
    {"2026 -1", "20261208"},  {"\xe9\xe9\xe9\xe9", "\xff"}};

// A journal as written by a shop: mostly days in order, sometimes a clock
// set back or a date that is none; sale lines of departments "A" to "^" and
// beyond, tickets of every kind, amounts to the cent and not numbers.
std::vector<data::Record> generated_records(std::mt19937& random, int count) {
  const auto pick = [&](int n) {
    return static_cast<int>(random() % static_cast<unsigned>(n));
  };
  static const char* const kKinds[] = {"A", "B", "^", "_", "a", " ", "9"};
  static const char* const kTicketKinds[] = {"CB ", "ESP", "CHQ", "#M#", "SCA"};
  std::vector<data::Record> records;
  int day = pick(3);
  for (int i = 0; i < count; ++i) {
    const int roll = pick(100);
    if (roll < 4) day = pick(static_cast<int>(std::size(kDates)));
    if (roll >= 4 && roll < 10 && day + 1 < 7) ++day;
    const bool ticket = pick(4) == 0;
    const int cents = pick(200000) - 20000;
    data::Record r = fixtures::journal_record(
        {kDates[static_cast<std::size_t>(day)], "10:15",
         static_cast<double>(cents) / 100,
         ticket ? kTicketKinds[pick(5)] : kKinds[pick(7)], ticket ? 'T' : 'L',
         pick(2) ? "CB 1.10|ESP 2.35|" : "", 0,
         fixtures::station_text(pick(19) - 1)});
    records.push_back(std::move(r));
  }
  return records;
}

bool same_number(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

void expect_same(const DepartmentSums& a, const DepartmentSums& b,
                 const std::string& where) {
  for (std::size_t d = 0; d < a.amounts.size(); ++d) {
    EXPECT_TRUE(a.amounts[d] == b.amounts[d])
        << where << " department " << d << ": " << a.amount(d) << " against "
        << b.amount(d);
  }
}

void expect_same(const PeriodSums& a, const PeriodSums& b,
                 const std::string& where) {
  for (std::size_t k = 0; k < a.local.size(); ++k) {
    expect_same(a.local[k], b.local[k], where + " register " + std::to_string(k));
  }
  EXPECT_EQ(a.lines_outside, b.lines_outside) << where;
  EXPECT_EQ(a.lines_unreadable, b.lines_unreadable) << where;
}

void expect_same(const RegisterPayments& a, const RegisterPayments& b,
                 const std::string& where) {
  EXPECT_EQ(a.tickets, b.tickets) << where;
  EXPECT_TRUE(same_number(a.total, b.total)) << where;
  ASSERT_EQ(a.modes.size(), b.modes.size()) << where;
  for (std::size_t m = 0; m < a.modes.size(); ++m) {
    EXPECT_EQ(a.modes[m].count, b.modes[m].count) << where << " mode " << m;
    EXPECT_TRUE(same_number(a.modes[m].amount, b.modes[m].amount))
        << where << " mode " << m;
  }
}

void expect_same(const PaymentFigures& a, const PaymentFigures& b,
                 const std::string& where) {
  for (std::size_t r = 0; r < a.registers.size(); ++r) {
    expect_same(a.registers[r], b.registers[r],
                where + " register " + std::to_string(r));
  }
  expect_same(a.totals, b.totals, where + " totals");
  EXPECT_EQ(a.tickets_left_out, b.tickets_left_out) << where;
  EXPECT_EQ(a.entries_left_out, b.entries_left_out) << where;
}

class PeriodScanTest : public ::testing::Test {
 protected:
  std::string path() const { return folder_.file("W_CAI028.WDO"); }

  // The figures of `keys` through the journal's day index, then by a whole
  // scan of a journal opened without one: they must be the same to the bit.
  void expect_index_gives_whole_scan(const PeriodKeys& keys,
                                     const std::string& where) {
    data::RecordFile& indexed = data::open_journal_file(ctx_, data::kJournalSlot, path());
    ASSERT_NE(indexed.day_index(), nullptr);
    data::RecordFile whole(env_.open_file(path(), platform::OpenMode::kExistingOnly),
                           data::kJournalRecordLength, path());
    ASSERT_EQ(whole.day_index(), nullptr);

    PeriodSums through_index;
    PeriodSums scanned;
    add_local_period(indexed, keys, through_index);
    add_local_period(whole, keys, scanned);
    expect_same(through_index, scanned, where + " period figures");

    data::LongDetailReader details(ctx_);
    expect_same(add_payment_period(indexed, keys, modes_, details),
                add_payment_period(whole, keys, modes_, details),
                where + " payment figures");
  }

  test::TempFolder folder_;
  platform::FakeEnv env_{{2026, 12, 11, 18, 0, 0}};
  data::Context ctx_{env_, folder_.path(), ','};
  ModeList modes_{
      std::array<std::string, data::kPaymentModeCount>{"CB ", "ESP", "CHQ", "TIR"}};
};

// The figures of both period monitors read through the day index are those
// of a whole scan, period after period, as the journal grows, is appended to
// before its count follows, and is replaced by another of the same length or
// by another file; the journal is never written.
TEST_F(PeriodScanTest, FiguresThroughTheIndexAreThoseOfAWholeScan) {
  const std::string moved = folder_.file("other.wdo");
  for (std::uint32_t seed : {7u, 8u, 9u}) {
    std::mt19937 random(seed);
    std::vector<data::Record> records = generated_records(random, 1500);
    ASSERT_TRUE(fixtures::write_journal_records(path(), records));
    for (int step = 0; step < 6; ++step) {
      std::string what;
      switch (step) {
        case 0:
          what = "first reading";
          break;
        case 1:
        case 2: {
          what = "appended";
          const std::vector<data::Record> more = generated_records(random, 900);
          records.insert(records.end(), more.begin(), more.end());
          ASSERT_TRUE(fixtures::write_journal_records(path(), records));
          break;
        }
        case 3: {
          what = "appended before the count";
          const auto announced = static_cast<std::int32_t>(records.size());
          const std::vector<data::Record> more = generated_records(random, 300);
          records.insert(records.end(), more.begin(), more.end());
          ASSERT_TRUE(fixtures::write_journal_records(path(), records, announced));
          break;
        }
        case 4:
          what = "replaced, same length";
          records = generated_records(random, static_cast<int>(records.size()));
          ASSERT_TRUE(fixtures::write_journal_records(path(), records));
          break;
        case 5:
          what = "replaced by another file";
          records = generated_records(random, 2000);
          ASSERT_TRUE(fixtures::write_journal_records(moved, records));
          // Windows replaces a file only once nobody holds it.
          ctx_.file_slots().close_all();
          std::filesystem::rename(moved, path());
          break;
      }
      for (const PeriodKeys& keys : kPeriods) {
        expect_index_gives_whole_scan(
            keys, "seed " + std::to_string(seed) + " " + what + " keys [" +
                      keys.start + "] [" + keys.end + "]");
        if (HasFailure()) return;
      }
    }
  }
  EXPECT_EQ(env_.writes(), 0);
}

// The day index picks the days of a period by DaySelection::date_keys, a
// single record is tested by PeriodFilter: both take the same dates.
TEST(PeriodFilterAndDaySelection, TakeTheSameDates) {
  for (const PeriodKeys& keys : kPeriods) {
    const PeriodFilter filter(keys);
    const data::DaySelection days = data::DaySelection::date_keys(keys.start, keys.end);
    for (const std::string& date : kDates) {
      EXPECT_EQ(filter.contains(date), days.matches(date))
          << "[" << date << "] in [" << keys.start << "] [" << keys.end << "]";
    }
  }
}

}  // namespace
}  // namespace mdc::monitors
