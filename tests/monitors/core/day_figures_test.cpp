/*
 * Checks that day figures kept in the user's cache folder give the same period and payment
 * figures, to the bit, as a context that keeps nothing and reads the whole journal. Journals come
 * from a seeded std::mt19937 and mix ordered and jumping dates, dates that do not parse, odd
 * kinds, stations and breakdowns. The fixture builds a shop folder with one remote register and
 * two fake environments at the same moment. Only the kept environment points its local app data
 * folder at the cache. Tests change the journal, the long detail file or the kept files between
 * readings, then compare through expect_kept_gives_read.
 */
#include "monitors/core/day_figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/journal_day_index.h"
#include "data/remote_stations.h"
#include "data/sales_journal.h"
#include "monitors/core/payment_figures.h"
#include "monitors/core/period_figures.h"
#include "platform/core/fake_env.h"
#include "tests/support/temp_folder.h"
#include "tools/fixtures/fixtures.h"

namespace mdc::monitors {
namespace {

// Date texts a journal may hold, texts that are no dates among them.
const std::string kDates[] = {
    "30-11-2026", "01-12-2026", "02-12-2026", "07-12-2026", "08-12-2026",
    "10-12-2026", "31-12-2025", "01-01-2026", "99-99-9999", "          ",
    std::string(10, '\0'), "1-12-2026 "};

// Periods, among them keys that are no dates and an end before the start.
const PeriodKeys kPeriods[] = {
    {"20261201", "20261207"}, {"20261210", "20261210"},
    {"20251201", "20261231"}, {"20261231", "20261201"},
    {"99999999", "99999999"}, {"", "zzzzzzzz"}};

// Amounts to the cent mostly, then weights at a tenth of a cent, amounts
// beyond any sum and amounts that are no numbers.
double amount(std::mt19937& random) {
  // Percent roll: 80 give cents, 12 tenths of a cent, 3 amounts past 1e12, 2 NaN, 1 close to the
  // largest double, 2 thirds.
  const int roll = static_cast<int>(random() % 100);
  // Cents run from -20000 to 179999, so most amounts lie between -200.00 and 1799.99.
  const int cents = static_cast<int>(random() % 200000) - 20000;
  if (roll < 80) return cents / 100.0;
  if (roll < 92) return cents / 1000.0;
  if (roll < 95) return 1e12 + cents;
  if (roll < 97) return std::numeric_limits<double>::quiet_NaN();
  if (roll < 98) return 1e308;
  // A third of a whole number of cents has no exact binary value, so every sum of these rounds.
  return 1.0 / 3.0 * cents;
}

// A shop's journal: days mostly in order, sale lines of every department
// and beyond, tickets of every kind, breakdowns that add up or not, hold
// no number, are blank or lie in the long detail file.
std::vector<data::Record> generated_records(std::mt19937& random, int count) {
  // pick(n) gives 0 to n-1 from the shared generator, so every draw moves the sequence that the
  // later draws of a seed depend on.
  const auto pick = [&](int n) {
    return static_cast<int>(random() % static_cast<unsigned>(n));
  };
  // Beyond letters that name departments, there are symbols, a lowercase letter, a space and a
  // digit. "#M#" is listed twice, which doubles its odds among ticket kinds.
  static const char* const kKinds[] = {"A", "B", "T", "^", "_", "a", " ", "9"};
  static const char* const kTicketKinds[] = {"CB ", "ESP", "CHQ", "#M#",
                                             "#M#", "SCA", "XYZ"};
  // Breakdowns that add up, an empty one, a repeated mode, an amount that is no number, a huge
  // amount, an unknown mode, references into the long detail file, a mode with no amount, and
  // fractions of a cent.
  static const char* const kBreakdowns[] = {
      "CB 1.10|ESP 2.35|", "", "ESP 4|ESP 6|", "CB abc|ESP 20|",
      "CB 1e308|TIR 3|", "##FICA:1", "##FICA:3", "##FICA:9", "CB",
      "CHQ 0.125|CB 0.005"};
  std::vector<data::Record> records;
  // The first record's date is one of the first three texts of kDates.
  int day = pick(3);
  for (int i = 0; i < count; ++i) {
    const int roll = pick(100);
    // One record in 25 jumps to any date text, non-dates included, so days come out of order.
    if (roll < 4) day = pick(static_cast<int>(std::size(kDates)));
    // About 6 in 100 move on to the next date, but only while the index stays below 5, so the
    // ordered run keeps to the first six texts.
    if (roll >= 4 && roll < 10 && day + 1 < 6) ++day;
    const bool ticket = pick(3) == 0;
    records.push_back(fixtures::journal_record(
        {kDates[static_cast<std::size_t>(day)], "10:15", amount(random),
         ticket ? kTicketKinds[pick(7)] : kKinds[pick(8)], ticket ? 'T' : 'L',
         kBreakdowns[pick(10)], 0, fixtures::station_text(pick(19) - 1)}));
  }
  return records;
}

// Only file names are kept, sorted, so the list can be compared with a fixed expected list.
std::vector<std::string> names_in(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Amounts are compared with == on the stored values, demanding exact equality; amount(d) serves
// only to show them in the failure message.
void expect_same(const PeriodFigures& a, const PeriodFigures& b,
                 const std::string& where) {
  const auto same_sums = [&](const DepartmentSums& x, const DepartmentSums& y,
                             const std::string& what) {
    for (std::size_t d = 0; d < x.amounts.size(); ++d) {
      EXPECT_TRUE(x.amounts[d] == y.amounts[d])
          << where << " " << what << " department " << d << ": "
          << x.amount(d) << " against " << y.amount(d);
    }
  };
  // Loop bounds come from the first figures; both sides are built by the same compute functions.
  for (std::size_t k = 0; k < a.sums.local.size(); ++k) {
    same_sums(a.sums.local[k], b.sums.local[k], "register " + std::to_string(k));
  }
  for (std::size_t r = 0; r < a.sums.remote.size(); ++r) {
    same_sums(a.sums.remote[r], b.sums.remote[r], "remote " + std::to_string(r));
    EXPECT_EQ(a.sums.remote_state[r], b.sums.remote_state[r]) << where;
  }
  same_sums(a.sums.overall, b.sums.overall, "overall");
  EXPECT_EQ(a.sums.lines_outside, b.sums.lines_outside) << where;
  EXPECT_EQ(a.sums.lines_unreadable, b.sums.lines_unreadable) << where;
  for (std::size_t t = 0; t < a.total_rows.size(); ++t) {
    EXPECT_EQ(a.total_rows[t].total, b.total_rows[t].total) << where;
    EXPECT_EQ(a.total_rows[t].departments, b.total_rows[t].departments) << where;
  }
}

void expect_same(const RegisterPayments& a, const RegisterPayments& b,
                 const std::string& where) {
  EXPECT_EQ(a.tickets, b.tickets) << where;
  EXPECT_TRUE(a.total_sum == b.total_sum) << where;
  // The sizes are asserted first so that indexing the modes of b below cannot run past its end.
  ASSERT_EQ(a.modes.size(), b.modes.size()) << where;
  for (std::size_t m = 0; m < a.modes.size(); ++m) {
    EXPECT_EQ(a.modes[m].count, b.modes[m].count) << where << " mode " << m;
    EXPECT_TRUE(a.modes[m].sum == b.modes[m].sum) << where << " mode " << m;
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

// A monitor that keeps its day figures in the user's cache folder, started
// again and again, and one that keeps nothing and reads every time, read
// the same shop: the local journal and a remote register's journal.
class DayFiguresTest : public ::testing::Test {
 protected:
  // Writes a stations file naming DIST01 as the remote register's folder and reads it back through
  // a plain context. The resulting list is used by every period computation in these tests.
  void SetUp() override {
    std::filesystem::create_directories(remote_dir());
    ASSERT_TRUE(fixtures::write_remote_stations(
        shop_.file("w_posd86.wdo"), {{"Boutique 1", remote_dir() + "/", "", "", true}}));
    data::Context reading(plain_env_, shop_.path(), ',');
    data::ouvre_postes_distants(reading);
    remote_lines_ = data::read_postes_distants(reading);
    // The list is padded or cut to kPeriodRemoteRegisters entries, the count the period figures
    // take.
    remote_lines_.resize(kPeriodRemoteRegisters);
    // Only the kept environment has a local app data folder, so only its contexts find a cache.
    kept_env_.set_special_folder(platform::kLocalAppDataFolder, cache_.path());
  }

  std::string journal() const { return shop_.file("W_CAI028.WDO"); }
  std::string remote_dir() const { return shop_.file("DIST01"); }
  std::string remote_journal() const { return remote_dir() + "/W_CAI028.WDO"; }
  std::string kept_folder() const { return cache_.path() + "/moniteur-caisses"; }
  std::vector<std::string> kept_files() const {
    std::vector<std::string> files;
    // Before anything has been kept the folder does not exist, and the kept-file damaging steps
    // then change nothing.
    if (!std::filesystem::is_directory(kept_folder())) return files;
    for (const std::string& name : names_in(kept_folder())) {
      files.push_back(kept_folder() + "/" + name);
    }
    return files;
  }

  // Every call is a fresh start of a monitor: a new context in the kept environment, asked by
  // keep_day_figures to keep its day figures.
  std::unique_ptr<data::Context> start() {
    auto ctx = std::make_unique<data::Context>(kept_env_, shop_.path(), ',');
    keep_day_figures(*ctx);
    return ctx;
  }

  // The figures of both period monitors, kept and read whole, are the same
  // to the bit.
  void expect_kept_gives_read(data::Context& kept, const std::string& where) {
    // A context in the plain environment, where keep_day_figures is never called, reads the
    // journal whole for each period.
    data::Context read(plain_env_, shop_.path(), ',');
    for (const PeriodKeys& keys : kPeriods) {
      const std::string at = where + " [" + keys.start + "] [" + keys.end + "]";
      expect_same(compute_period_figures(kept, keys, remote_lines_),
                  compute_period_figures(read, keys, remote_lines_), at);
      expect_same(compute_payment_figures(kept, keys, modes_),
                  compute_payment_figures(read, keys, modes_), at);
      // The loop stops at the first period that fails, so one bad step does not flood the output.
      if (::testing::Test::HasFailure()) return;
    }
  }

  test::TempFolder shop_;
  test::TempFolder cache_;
  // Both environments stand at 11 December 2026, 18:00, so both contexts see the same today.
  platform::FakeEnv kept_env_{{2026, 12, 11, 18, 0, 0}};
  platform::FakeEnv plain_env_{{2026, 12, 11, 18, 0, 0}};
  std::vector<data::poste_distant> remote_lines_;
  ModeList modes_{
      std::array<std::string, data::kPaymentModeCount>{"CB ", "ESP", "CHQ", "TIR"}};
};

// Three seeds of 40 random steps each change the shop or the cache. After every step one of two
// monitors, reused or restarted, must match a whole read.
TEST_F(DayFiguresTest, KeptFiguresAreThoseOfAWholeReadAfterEveryChange) {
  const std::string moved = shop_.file("moved.wdo");
  int kept_starts = 0;
  for (const std::uint32_t seed : {21u, 22u, 23u}) {
    std::mt19937 random(seed);
    const auto pick = [&](int n) {
      return static_cast<int>(random() % static_cast<unsigned>(n));
    };
    std::vector<data::Record> records = generated_records(random, 800);
    std::string bytes;
    std::vector<std::string> details = {"CB 5|CHQ 15|", "ESP 10|"};
    // The journal is written with an optional announced record count, and the bytes on disk are
    // saved. Those saved bytes are written again as both journals after the step.
    const auto write_journal = [&](std::optional<std::int32_t> count) {
      ASSERT_TRUE(fixtures::write_journal_records(journal(), records, count));
      bytes = fixtures::read_file_bytes(journal());
    };
    write_journal(std::nullopt);
    std::array<std::unique_ptr<data::Context>, 2> runs;
    const auto close_all = [&] {
      for (auto& run : runs) {
        // The open files of both runs are closed before the journal is renamed over or removed.
        if (run) run->file_slots().close_all();
      }
    };
    for (int step = 0; step < 40; ++step) {
      // Write failures in the kept environment are reset at every step, so the failure armed by
      // step 13 lasts only that step.
      kept_env_.fail_write(0);
      std::string what;
      bool write_bytes = true;
      switch (pick(15)) {
        case 0:
        case 1:
        case 2: {
          what = "append";
          const auto more = generated_records(random, 1 + pick(500));
          records.insert(records.end(), more.begin(), more.end());
          write_journal(std::nullopt);
          break;
        }
        case 3: {
          what = "append before the count";
          // The announced count is the size before appending, so the new records lie beyond the
          // count.
          const auto announced = static_cast<std::int32_t>(records.size());
          const auto more = generated_records(random, 1 + pick(40));
          records.insert(records.end(), more.begin(), more.end());
          write_journal(announced);
          break;
        }
        case 4:
          what = "count jumps";
          // The count claims five records that the file does not hold.
          write_journal(static_cast<std::int32_t>(records.size()) + 5);
          break;
        case 5:
          what = "count down";
          // Any count from zero to the number of records written.
          write_journal(pick(static_cast<int>(records.size()) + 1));
          break;
        case 6:
          what = "truncated, the last record cut short";
          // A deleted journal has nothing to cut: it comes back empty.
          if (bytes.size() > 1) {
            // Cuts 1 to size-1 bytes and keeps at least one: with 1000 bytes and a pick of 299,
            // 300 bytes go and 700 remain.
            bytes.resize(bytes.size() - 1 - static_cast<std::size_t>(pick(300)) %
                                                (bytes.size() - 1));
          }
          break;
        case 7:
          what = "replaced in place, same length";
          // The same count of records with new content.
          records = generated_records(random, static_cast<int>(records.size()));
          write_journal(std::nullopt);
          break;
        case 8:
          what = "replaced by another file";
          records = generated_records(random, 300 + pick(1500));
          // The new journal is written under another name and renamed over the old one, so the
          // journal becomes another file.
          ASSERT_TRUE(fixtures::write_journal_records(moved, records));
          bytes = fixtures::read_file_bytes(moved);
          close_all();
          std::filesystem::rename(moved, journal());
          write_bytes = false;
          break;
        case 9:
          what = "long details appended";
          // One more long detail entry; the journal bytes stay as they are.
          details.push_back(pick(2) ? "TIR 1|CB 2|" : "CHQ x|");
          write_bytes = false;
          break;
        case 10:
          what = "kept file with a byte changed";
          write_bytes = false;
          for (const std::string& file : kept_files()) {
            std::string kept = fixtures::read_file_bytes(file);
            if (kept.empty()) continue;
            // In every non-empty kept file one random byte has its 0x20 bit flipped.
            kept[static_cast<std::size_t>(pick(static_cast<int>(kept.size())))] ^= 0x20;
            ASSERT_TRUE(fixtures::write_file_bytes(file, kept));
          }
          break;
        case 11:
          what = "kept file truncated";
          write_bytes = false;
          for (const std::string& file : kept_files()) {
            std::string kept = fixtures::read_file_bytes(file);
            // Each kept file keeps anywhere from none to all of its bytes.
            kept.resize(static_cast<std::size_t>(pick(static_cast<int>(kept.size()) + 1)));
            ASSERT_TRUE(fixtures::write_file_bytes(file, kept));
          }
          break;
        case 12:
          what = "kept file of random bytes";
          write_bytes = false;
          for (const std::string& file : kept_files()) {
            // Each kept file is replaced by up to 3999 random bytes.
            std::string kept(static_cast<std::size_t>(pick(4000)), '\0');
            for (char& c : kept) c = static_cast<char>(pick(256));
            ASSERT_TRUE(fixtures::write_file_bytes(file, kept));
          }
          break;
        case 13:
          what = "cache not writable, then append";
          // Writes into the cache fail during this step while the journal grows; the figures read
          // must still match.
          kept_env_.fail_write(1, true);
          {
            const auto more = generated_records(random, 1 + pick(300));
            records.insert(records.end(), more.begin(), more.end());
            write_journal(std::nullopt);
          }
          break;
        case 14:
          what = "deleted";
          close_all();
          // Both journals are removed. With bytes cleared and nothing rewritten, both stay absent
          // until a later step writes them.
          std::remove(journal().c_str());
          std::remove(remote_journal().c_str());
          records.clear();
          bytes.clear();
          write_bytes = false;
          break;
      }
      if (write_bytes) {
        ASSERT_TRUE(fixtures::write_file_bytes(journal(), bytes));
      }
      // The remote register's journal mirrors the local one, except while the bytes are empty.
      if (!bytes.empty()) {
        ASSERT_TRUE(fixtures::write_file_bytes(remote_journal(), bytes));
      }
      // The long detail file is rewritten every step, whether or not its entries changed.
      ASSERT_TRUE(fixtures::write_long_details(shop_.file("W_FIJO33.WDO"), details));

      // One of two monitors reads, started again now and then.
      const int r = pick(2);
      // A run missing is started; one present is restarted two times in three and reused
      // otherwise.
      if (!runs[static_cast<std::size_t>(r)] || pick(3) != 0) {
        if (runs[static_cast<std::size_t>(r)]) {
          runs[static_cast<std::size_t>(r)]->file_slots().close_all();
        }
        runs[static_cast<std::size_t>(r)] = start();
      }
      data::Context& run = *runs[static_cast<std::size_t>(r)];
      expect_kept_gives_read(run, "seed " + std::to_string(seed) + " step " +
                                      std::to_string(step) + " " + what);
      if (HasFailure()) return;
      const data::JournalDayIndex& index = run.journal_indexes().of(journal());
      // Counts readings whose journal index came from a kept file, so the test shows the cache was
      // used.
      if (index.from_kept_file()) ++kept_starts;
      // Both period monitors must have registered their day figures under their names.
      ASSERT_NE(index.figures(PeriodDayLines::kName), nullptr);
      ASSERT_NE(index.figures(PaymentDayTickets::kName), nullptr);
      // The shop's files are read, never written.
      EXPECT_EQ(fixtures::read_file_bytes(journal()), bytes);
      // Files are closed after each step so the next step's changes land on disk.
      run.file_slots().close_all();
    }
    close_all();
  }
  // Over 120 steps, more than ten starts must have been served from kept files.
  EXPECT_GT(kept_starts, 10);
  // Nothing beside the shop's files but the journal's companion, which
  // opening the journal makes once, kept figures or not.
  EXPECT_EQ(names_in(shop_.path()),
            (std::vector<std::string>{"DIST01", "W_CAI028.WDO", "W_CSIS28.WDO",
                                      "W_FIJO33.WDO", "w_posd86.wdo"}));
}

// Sums that a whole read in journal order rounds at every step come out the
// same however the records are grouped: a tenth of a cent at a time.
TEST_F(DayFiguresTest, SumsDoNotDependOnTheOrderOfTheRecords) {
  std::vector<data::Record> records;
  // Amounts such as 0.1, 0.2 and 0.3 and a thousandth round when added in binary, so the order of
  // adding would show.
  const double kAmounts[] = {0.1, 0.2, 0.3, 1e-3, 12345.678, -0.3, 0.7};
  for (int i = 0; i < 700; ++i) {
    records.push_back(fixtures::journal_record(
        {kDates[static_cast<std::size_t>(1 + i % 3)], "10:15", kAmounts[i % 7],
         "A", 'L', "", 0, fixtures::station_text(1)}));
  }
  std::vector<data::Record> reversed(records.rbegin(), records.rend());
  PeriodSums in_order;
  PeriodSums backwards;
  for (const auto& [list, sums] :
       {std::pair{&records, &in_order}, std::pair{&reversed, &backwards}}) {
    ASSERT_TRUE(fixtures::write_journal_records(journal(), *list));
    const std::unique_ptr<data::Context> ctx = start();
    data::open_sales_journal(*ctx);
    // Local sale lines of the journal slot that fall within the period are added into the given
    // sums.
    add_local_period(*ctx->file_slots().get(data::kJournalSlot),
                     {"20261201", "20261202"}, *sums);
  }
  EXPECT_TRUE(in_order.local[1].amounts[1] == backwards.local[1].amounts[1]);
  // The compared sum must not be zero, so the equality above is not just two empty sums.
  EXPECT_NE(in_order.local[1].amount(1), 0);
}

}  // namespace
}  // namespace mdc::monitors

namespace mdc::monitors {
namespace {

// A kept index written without figures is not taken by a monitor that keeps
// them (it reads the journal once more); figures kept and not asked for are
// passed over; figures asked for after a first reading are those of the
// whole journal.
TEST_F(DayFiguresTest, FiguresKeptOrNotBetweenStarts) {
  std::mt19937 random(5);
  ASSERT_TRUE(fixtures::write_journal_records(journal(), generated_records(random, 900)));
  const PeriodKeys year{"20251201", "20261231"};
  // A context in the kept environment on which keep_day_figures is not called.
  const auto plain_start = [&] {
    return std::make_unique<data::Context>(kept_env_, shop_.path(), ',');
  };
  const struct {
    const char* name;
    bool first_keeps;
    bool second_keeps;
    bool second_from_kept_file;
  } kCases[] = {
      {"kept without figures, read with", false, true, false},
      {"kept with figures, read without", true, false, true},
      {"kept with figures, read with", true, true, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty cache.
    std::filesystem::remove_all(kept_folder());
    {
      const auto first = c.first_keeps ? start() : plain_start();
      compute_period_figures(*first, year, remote_lines_);
    }
    const auto second = c.second_keeps ? start() : plain_start();
    expect_kept_gives_read(*second, c.name);
    // An index kept without figures is not taken by a monitor that wants figures, so only the last
    // two cases start from the kept file.
    EXPECT_EQ(second->journal_indexes().of(journal()).from_kept_file(),
              c.second_from_kept_file);
  }

  // Keeping is switched on only after a first reading; the figures must still exist and match a
  // whole read.
  const auto late = plain_start();
  compute_period_figures(*late, year, remote_lines_);
  keep_day_figures(*late);
  expect_kept_gives_read(*late, "figures asked for after a reading");
  EXPECT_NE(late->journal_indexes().of(journal()).figures(PeriodDayLines::kName),
            nullptr);
}

}  // namespace
}  // namespace mdc::monitors

namespace mdc::monitors {
namespace {

// A month held whole by a period is read from its sums; a day of it written
// to again (records of an earlier day appended after a later one), or a new
// day of it, counts at the next reading, in the month's sums or beside them.
TEST_F(DayFiguresTest, MonthSumsFollowTheDaysOfTheirMonth) {
  // A sale line of kind A at 10:15 for the given day, amount and station.
  const auto line = [](const std::string& date, double amount, int station) {
    return fixtures::journal_record({date, "10:15", amount, "A", 'L', "", 0,
                                     fixtures::station_text(station)});
  };
  // A card ticket at 10:20, always from station 2.
  const auto ticket = [](const std::string& date, double amount) {
    return fixtures::journal_record({date, "10:20", amount, "CB ", 'T', "", 0,
                                     fixtures::station_text(2)});
  };
  // November days, with 30 November and then 1 December closing the journal.
  std::vector<data::Record> records = {
      line("02-11-2026", 1.25, 1), ticket("02-11-2026", 1.25),
      line("03-11-2026", 2.50, 2), line("30-11-2026", 4.00, 1),
      line("01-12-2026", 8.00, 3)};
  ASSERT_TRUE(fixtures::write_journal_records(journal(), records));
  // One kept context is reused through all steps, without restarting.
  const std::unique_ptr<data::Context> kept = start();
  const struct {
    const char* name;
    std::vector<data::Record> appended;
  } kSteps[] = {
      {"first reading", {}},
      {"an earlier day of the month again", {line("02-11-2026", 0.5, 1), ticket("02-11-2026", 0.5)}},
      {"a new day of the month", {line("15-11-2026", 16.0, 4)}},
      {"the open day's month after another", {line("01-12-2026", 1.0, 3), line("03-11-2026", 32.0, 2)}},
  };
  for (const auto& step : kSteps) {
    SCOPED_TRACE(step.name);
    records.insert(records.end(), step.appended.begin(), step.appended.end());
    ASSERT_TRUE(fixtures::write_journal_records(journal(), records));
    // After each rewrite the kept context must match a whole read for every period.
    expect_kept_gives_read(*kept, step.name);
  }
}

}  // namespace
}  // namespace mdc::monitors
