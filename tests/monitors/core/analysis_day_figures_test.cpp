// The analysis screen's sums read from the figures kept per day with the
// journals' day indexes, against a whole scan of the same journals, to the
// cent and to the order of the payment gaps.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/journal_day_index.h"
#include "data/keyed_values.h"
#include "data/long_details.h"
#include "data/sales_journal.h"
#include "monitors/core/analysis_figures.h"
#include "monitors/core/analysis_periods.h"
#include "monitors/core/day_figures.h"
#include "platform/core/fake_env.h"
#include "tests/support/temp_folder.h"
#include "tools/fixtures/fixtures.h"

namespace mdc::monitors {
namespace {

data::CalendarDate date(int y, unsigned m, unsigned d) {
  return data::CalendarDate{std::chrono::year(y), std::chrono::month(m),
                            std::chrono::day(d)};
}

// Date texts a journal may hold: days around the periods, a 29th of
// February that does not exist, texts that are no dates.
const std::string kDates[] = {
    "30-11-2026", "01-12-2026", "02-12-2026", "03-12-2026", "07-12-2026",
    "08-12-2026", "31-12-2025", "01-01-2026", "02-01-2026", "29-02-2026",
    "99-99-9999", "          ", "1-12-2026 ", "\xe9\xe9-12-2026"};

// Times: before and after each day start tried, and texts that are no time.
const std::string kTimes[] = {"10:15", "00:00", "01:59", "02:00", "05:29",
                              "05:30", "23:59", "24:00", "  :  ", "ab:cd",
                              "5:07 ", "04:60"};

const DayRange kPeriods[] = {
    {date(2026, 11, 30), date(2026, 12, 7)},
    {date(2026, 12, 1), date(2026, 12, 1)},
    {date(2025, 12, 31), date(2026, 12, 31)},
    {date(2026, 1, 1), date(2026, 1, 2)},
    {date(2026, 12, 2), date(2026, 12, 1)},  // no day
};

const int kDayStarts[] = {0, 120, 330};

// The long detail file: breakdowns that add up to 10.00, one that does
// not, one that holds no number.
const std::vector<std::string> kLongDetails = {
    "CB 4.00|ESP 6.00|", "CHQ 10.00|", "CB 1.00|", "CB x|ESP 9|",
    "TIR 2.50|CB 2.50|ESP 5.00|"};

std::string amount_text(std::int64_t cents) {
  char text[32];
  std::snprintf(text, sizeof text, "%s%lld.%02lld", cents < 0 ? "-" : "",
                static_cast<long long>(std::llabs(cents) / 100),
                static_cast<long long>(std::llabs(cents) % 100));
  return text;
}

// A journal as a shop's may be: days mostly in order, sometimes a clock set
// back or a date that is none; times before and after the day starts; sale
// lines of every department and beyond; tickets of every kind, "#M#" ones
// with breakdowns that add up, do not, hold no number, are blank or refer
// to the long detail file; amounts to the cent, half cents, huge ones and
// amounts that are not numbers.
std::vector<data::Record> generated_records(std::mt19937& random, int count) {
  const auto pick = [&](int n) {
    return static_cast<int>(random() % static_cast<unsigned>(n));
  };
  static const char* const kLineKinds[] = {"A", "B", "T", "^", "_", "a", " ", "9"};
  static const char* const kTicketKinds[] = {"CB ", "ESP", "CHQ", "TIR",
                                             "SCA", "XYZ", "#M#", "#M#"};
  int day = pick(3);
  std::vector<data::Record> records;
  for (int i = 0; i < count; ++i) {
    const int roll = pick(100);
    if (roll < 4) day = pick(static_cast<int>(std::size(kDates)));
    if (roll >= 4 && roll < 10 && day + 1 < 6) ++day;
    std::string time = kTimes[pick(static_cast<int>(std::size(kTimes)))];
    if (pick(2) == 0) {
      char text[8];
      std::snprintf(text, sizeof text, "%02d:%02d", pick(24), pick(60));
      time = text;
    }
    std::int64_t cents = pick(200000) - 20000;
    double amount = static_cast<double>(cents) / 100;
    switch (pick(60)) {
      case 0: amount = std::numeric_limits<double>::quiet_NaN(); break;
      case 1: amount = 1e14; break;               // too large for a sum
      case 2: amount = 987654321.125; break;      // large, half a cent
      case 3: amount = -0.015; break;             // half a cent
      case 4: amount = std::numeric_limits<double>::infinity(); break;
      default: break;
    }
    const int type = pick(20);
    const char record_type = type < 12 ? 'L' : (type < 19 ? 'T' : 'X');
    std::string kind = record_type == 'L'
                           ? kLineKinds[pick(static_cast<int>(std::size(kLineKinds)))]
                           : kTicketKinds[pick(static_cast<int>(std::size(kTicketKinds)))];
    std::string detail;
    if (kind == "#M#") {
      const std::int64_t card = cents / 3;
      switch (pick(8)) {
        case 0:
        case 1:  // adds up
          detail = "CB " + amount_text(card) + "|ESP " + amount_text(cents - card) + "|";
          break;
        case 2:  // adds up, with a code the list does not hold
          detail = "ZZZ " + amount_text(cents) + "|";
          break;
        case 3:  // does not add up
          detail = "CB " + amount_text(card) + "|";
          break;
        case 4: {  // no number, a number too large, halves of a cent
          static const char* const kOdd[] = {"CB abc|ESP 1.00|", "CB|",
                                             "CB 1e308|TIR 3|", "CHQ 0.125|CB 0.005"};
          detail = kOdd[pick(4)];
          if (pick(2) == 0) amount = 0.13;
          break;
        }
        case 5:  // blank: all in cash
          break;
        default:  // a long detail, sometimes past the file
          detail = "##FICA:" + std::to_string(pick(7));
          if (pick(2) == 0) amount = 10.0;
          break;
      }
    }
    records.push_back(fixtures::journal_record(
        {kDates[static_cast<std::size_t>(day)], time, amount, kind, record_type,
         detail, 0, fixtures::station_text(pick(19) - 1)}));
  }
  return records;
}

std::string gap_text(const PaymentGap& g) {
  std::string text = gap_kind_text(g.kind) + " " + g.date + " " + g.time + " " +
                     std::to_string(g.register_number) + " " +
                     (g.ticket_cents ? std::to_string(*g.ticket_cents) : "-") +
                     " " + std::to_string(g.breakdown_cents) + " modes";
  for (const int m : g.modes) text += " " + std::to_string(m);
  return text;
}

// Every figure of the sums but records_read, which counts the records read
// and is what the kept figures spare.
void expect_same(const AnalysisSums& a, const AnalysisSums& b,
                 const std::string& where) {
  const auto same = [&](const CentsCount& x, const CentsCount& y,
                        const std::string& what) {
    EXPECT_EQ(x.cents, y.cents) << where << " " << what;
    EXPECT_EQ(x.count, y.count) << where << " " << what;
  };
  EXPECT_EQ(a.days, b.days) << where;
  EXPECT_EQ(a.day_start, b.day_start) << where;
  same(a.takings, b.takings, "takings");
  EXPECT_EQ(a.sale_lines, b.sale_lines) << where;
  for (std::size_t d = 0; d < a.departments.size(); ++d) {
    same(a.departments[d], b.departments[d], "department " + std::to_string(d));
  }
  EXPECT_EQ(a.local_departments, b.local_departments) << where;
  same(a.lines_outside, b.lines_outside, "lines outside");
  ASSERT_EQ(a.modes.size(), b.modes.size()) << where;
  for (std::size_t m = 0; m < a.modes.size(); ++m) {
    same(a.modes[m], b.modes[m], "mode " + std::to_string(m));
  }
  same(a.other_modes, b.other_modes, "other modes");
  EXPECT_EQ(a.local_modes, b.local_modes) << where;
  for (std::size_t r = 0; r < a.local_registers.size(); ++r) {
    same(a.local_registers[r], b.local_registers[r], "register " + std::to_string(r));
  }
  for (std::size_t r = 0; r < a.remote_registers.size(); ++r) {
    same(a.remote_registers[r], b.remote_registers[r],
         "remote register " + std::to_string(r + 1));
  }
  EXPECT_EQ(a.remote_state, b.remote_state) << where;
  EXPECT_EQ(a.per_day, b.per_day) << where;
  EXPECT_EQ(a.by_hour, b.by_hour) << where;
  EXPECT_EQ(a.amounts_unreadable, b.amounts_unreadable) << where;
  std::vector<std::string> gaps_a, gaps_b;
  for (const PaymentGap& g : a.gaps) gaps_a.push_back(gap_text(g));
  for (const PaymentGap& g : b.gaps) gaps_b.push_back(gap_text(g));
  EXPECT_EQ(gaps_a, gaps_b) << where;
}

const ModeList kModes{
    std::array<std::string, data::kPaymentModeCount>{"CB ", "ESP", "CHQ", "TIR"}};

AnalysisSums empty(const DayRange& days, int day_start) {
  AnalysisSums sums;
  sums.days = days;
  sums.day_start = day_start;
  sums.modes.resize(static_cast<std::size_t>(kModes.count()));
  sums.local_modes.resize(static_cast<std::size_t>(kModes.count()));
  sums.per_day.resize(static_cast<std::size_t>(days.days()));
  sums.remote_state.fill(RemoteRowState::kInactive);
  return sums;
}

class AnalysisDayFiguresTest : public ::testing::Test {
 protected:
  std::string path() const { return folder_.file("W_CAI028.WDO"); }

  // The records of W_FIJO33.WDO held, as compute_analysis_sums reads them.
  std::int64_t long_details_held(data::Context& ctx) {
    const std::int64_t held =
        ctx.file_slots()
            .open_path(data::kLongDetailSlot, ctx.path_of(data::kLongDetailFile),
                       data::kLongDetailRecordLength,
                       platform::OpenMode::kExistingOnly)
            .records_held();
    ctx.file_slots().close(data::kLongDetailSlot);
    return held;
  }

  // One journal's sums, as the local journal (remote 0) or remote register 3.
  AnalysisSums sums_of(data::Context& ctx, data::RecordFile& journal,
                       const DayRange& days, int day_start, int remote,
                       bool with_gaps) {
    AnalysisSums sums = empty(days, day_start);
    const std::int64_t held = long_details_held(ctx);
    data::LongDetailReader details(ctx);
    add_analysis_journal(journal, kModes, remote, remote == 0 ? &details : nullptr,
                         remote == 0 ? held : 0, with_gaps, sums);
    return sums;
  }

  // The sums of every period, day start, side and gap choice through the
  // kept figures of each day start's context, then by a whole scan of a
  // journal opened without an index.
  void expect_kept_figures_give_whole_scan(const std::string& where) {
    for (std::size_t s = 0; s < std::size(kDayStarts); ++s) {
      const int start = kDayStarts[s];
      data::Context& ctx = *kept_[s];
      for (const DayRange& days : kPeriods) {
        for (const int remote : {0, 3}) {
          for (const bool with_gaps : {true, false}) {
            const std::string what =
                where + " start " + std::to_string(start) + " period " +
                data::format_date(days.first) + " " + data::format_date(days.last) +
                (remote ? " remote" : " local") + (with_gaps ? " gaps" : "");
            data::RecordFile& indexed =
                data::open_journal_file(ctx, data::kJournalSlot, path());
            const AnalysisSums through =
                sums_of(ctx, indexed, days, start, remote, with_gaps);
            ASSERT_NE(indexed.day_index()->figures(AnalysisDayFigures::name_for(start)),
                      nullptr)
                << what;
            data::RecordFile whole(
                env_.open_file(path(), platform::OpenMode::kExistingOnly),
                data::kJournalRecordLength, path());
            ASSERT_EQ(whole.day_index(), nullptr);
            const AnalysisSums scanned =
                sums_of(ctx, whole, days, start, remote, with_gaps);
            expect_same(through, scanned, what);
            EXPECT_LE(through.records_read, scanned.records_read) << what;
            if (HasFailure()) return;
          }
        }
      }
      ctx.file_slots().close_all();
    }
  }

  test::TempFolder folder_;
  platform::FakeEnv env_{{2026, 12, 11, 18, 0, 0}};
  std::array<std::unique_ptr<data::Context>, std::size(kDayStarts)> kept_;
};

// Step after step on a journal that grows, is appended to before its count
// follows, is replaced in place and by another file, shortened, cut in the
// middle of a record, deleted and made again, with its long detail file
// changed: the sums read from the kept figures are those of a whole scan,
// for every day start, period, side and gap choice; nothing is written.
TEST_F(AnalysisDayFiguresTest, KeptFiguresGiveTheSumsOfAWholeScan) {
  const std::string moved = folder_.file("other.wdo");
  const std::string long_details = folder_.file("W_FIJO33.WDO");
  for (std::uint32_t seed : {21u, 22u, 23u}) {
    for (std::size_t s = 0; s < std::size(kDayStarts); ++s) {
      kept_[s] = std::make_unique<data::Context>(env_, folder_.path(), ',');
      keep_day_figures(*kept_[s], kDayStarts[s]);
    }
    std::mt19937 random(seed);
    ASSERT_TRUE(fixtures::write_long_details(long_details, kLongDetails));
    std::vector<data::Record> records = generated_records(random, 1500);
    ASSERT_TRUE(fixtures::write_journal_records(path(), records));
    const auto close_all = [&] {
      for (auto& ctx : kept_) ctx->file_slots().close_all();
    };
    for (int step = 0; step < 11; ++step) {
      std::string what;
      switch (step) {
        case 0:
          what = "first reading";
          break;
        case 1:
        case 2: {
          what = "appended";
          const std::vector<data::Record> more = generated_records(random, 700);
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
        case 4: {
          what = "last record cut short";
          ASSERT_TRUE(fixtures::write_journal_records(path(), records));
          close_all();
          std::filesystem::resize_file(
              path(), std::filesystem::file_size(path()) - data::kJournalRecordLength / 2);
          break;
        }
        case 5:
          what = "long details changed";
          ASSERT_TRUE(fixtures::write_journal_records(path(), records));
          ASSERT_TRUE(fixtures::write_long_details(
              long_details, {"CB 10.00|", "ESP 3|", "", "CHQ 10.00|"}));
          break;
        case 6:
          what = "replaced, same length";
          records = generated_records(random, static_cast<int>(records.size()));
          ASSERT_TRUE(fixtures::write_journal_records(path(), records));
          break;
        case 7:
          what = "shortened";
          records.resize(records.size() / 2);
          ASSERT_TRUE(fixtures::write_journal_records(path(), records));
          break;
        case 8:
          what = "replaced by another file";
          records = generated_records(random, 1800);
          ASSERT_TRUE(fixtures::write_journal_records(moved, records));
          // Windows replaces a file only once nobody holds it.
          close_all();
          std::filesystem::rename(moved, path());
          break;
        case 9:
          what = "deleted, long details too";
          close_all();
          std::filesystem::remove(path());
          std::filesystem::remove(long_details);
          break;
        case 10:
          what = "made again";
          records = generated_records(random, 1200);
          ASSERT_TRUE(fixtures::write_journal_records(path(), records));
          break;
      }
      expect_kept_figures_give_whole_scan("seed " + std::to_string(seed) + " " + what);
      if (HasFailure()) return;
    }
    close_all();
  }
  EXPECT_EQ(env_.writes(), 0);
}

// The screen's sums over the local journal and its remote registers, one
// of which has no folder: through the kept figures as through a context
// that keeps none, the day start changed back and forth (the figures are
// then kept again for the new start), and in a second run that takes the
// figures from the kept files of the first. The kept files lie in the
// cache folder, never in the shop's.
TEST_F(AnalysisDayFiguresTest, ScreenSumsFromKeptFilesAndAfterADayStartChange) {
  test::TempFolder cache;
  env_.set_special_folder(platform::kLocalAppDataFolder, cache.path());
  std::mt19937 random(5);
  ASSERT_TRUE(fixtures::write_journal_records(path(), generated_records(random, 2000)));
  ASSERT_TRUE(fixtures::write_long_details(folder_.file("W_FIJO33.WDO"), kLongDetails));
  std::vector<fixtures::RemoteStationLine> lines;
  for (const char* name : {"dist1", "dist2", "gone"}) {
    const std::string dir = folder_.file(name);
    if (std::string(name) != "gone") {
      std::filesystem::create_directories(dir);
      ASSERT_TRUE(fixtures::write_journal_records(dir + "/W_CAI028.WDO",
                                                  generated_records(random, 800)));
    }
    lines.push_back({name, dir + "/", "", "", true});
  }
  ASSERT_TRUE(fixtures::write_remote_stations(folder_.file("w_posd86.wdo"), lines));
  const std::vector<std::string> journals = {
      path(), folder_.file("dist1") + "/W_CAI028.WDO",
      folder_.file("dist2") + "/W_CAI028.WDO"};
  std::vector<std::string> journal_bytes;
  for (const std::string& j : journals) journal_bytes.push_back(fixtures::read_file_bytes(j));

  data::Context plain(env_, folder_.path(), ',');
  AnalysisSources sources;
  sources.modes = kModes;
  data::ouvre_postes_distants(plain);
  sources.remote_lines = data::read_postes_distants(plain);
  ASSERT_TRUE(store_day_start(plain, 330));
  plain.file_slots().close_all();

  const auto compare = [&](data::Context& kept, const std::string& where) {
    for (const int start : {330, 0, 120, 330}) {
      for (const DayRange& days : kPeriods) {
        for (const bool with_gaps : {true, false}) {
          const std::string what = where + " start " + std::to_string(start) +
                                   " period " + data::format_date(days.first) +
                                   (with_gaps ? " gaps" : "");
          const AnalysisSums through =
              compute_analysis_sums(kept, days, start, sources, with_gaps);
          // Only this start's figures are kept with each index.
          for (const int other : kDayStarts) {
            EXPECT_EQ(kept.journal_indexes().of(path()).figures(
                          AnalysisDayFigures::name_for(other)) != nullptr,
                      other == start)
                << what << " figures for " << other;
          }
          expect_same(through,
                      compute_analysis_sums(plain, days, start, sources, with_gaps),
                      what);
          if (::testing::Test::HasFailure()) return;
        }
      }
    }
  };
  {
    data::Context first(env_, folder_.path(), ',');
    keep_day_figures(first);
    EXPECT_TRUE(first.journal_indexes().keeps_figures(AnalysisDayFigures::name_for(330)));
    compare(first, "first run");
    first.file_slots().close_all();
  }
  if (HasFailure()) return;
  {
    // The last start the first run kept is the stored one: the second run
    // takes every journal's figures from its kept file.
    data::Context second(env_, folder_.path(), ',');
    keep_day_figures(second);
    const AnalysisSums through =
        compute_analysis_sums(second, kPeriods[2], 330, sources);
    for (const std::string& j : journals) {
      EXPECT_TRUE(second.journal_indexes().of(j).from_kept_file()) << j;
    }
    expect_same(through, compute_analysis_sums(plain, kPeriods[2], 330, sources),
                "second run");
    compare(second, "second run");
    second.file_slots().close_all();
  }
  plain.file_slots().close_all();
  for (std::size_t j = 0; j < journals.size(); ++j) {
    EXPECT_EQ(fixtures::read_file_bytes(journals[j]), journal_bytes[j]) << journals[j];
  }
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(folder_.path())) {
    EXPECT_EQ(entry.path().string().find(".dayindex"), std::string::npos)
        << entry.path();
  }
  EXPECT_FALSE(std::filesystem::is_empty(cache.path()));
}

// With figures kept, a year of ordinary tickets costs its days: no record
// is read; the kept day start comes from WFICH_IA.WDO, which a suite that
// has none does not get made.
TEST_F(AnalysisDayFiguresTest, KeptFiguresReadNoRecordOfOrdinaryTickets) {
  std::vector<fixtures::Ticket> tickets;
  for (int i = 0; i < 600; ++i) {
    fixtures::Ticket t = fixtures::cash_ticket(
        i % 2 ? "01-12-2026" : "02-12-2026", i % 3 ? "10:00" : "03:10", 1.25 + i,
        i % 17);
    t.kind = i % 4 ? "CB " : "#M#";
    if (t.kind == "#M#") t.detail = "CB 1.00|ESP " + amount_text(25 + 100 * i) + "|";
    t.lines.push_back({'C', 1.25 + i});
    tickets.push_back(std::move(t));
  }
  ASSERT_TRUE(fixtures::write_journal(path(), tickets));
  const struct {
    const char* stored;  // nullptr: no WFICH_IA.WDO
    int start;
  } kCases[] = {{nullptr, 0}, {"05:30", 330}, {"not a time", 0}};
  for (const auto& c : kCases) {
    std::filesystem::remove(folder_.file("WFICH_IA.WDO"));
    if (c.stored != nullptr) {
      data::Context setting(env_, folder_.path(), ',');
      ASSERT_TRUE(data::keyed_value_set(setting, kDayStartKey, c.stored));
    }
    const int writes = env_.writes();
    data::Context ctx(env_, folder_.path(), ',');
    keep_day_figures(ctx);
    EXPECT_EQ(env_.writes(), writes);
    EXPECT_EQ(std::filesystem::exists(folder_.file("WFICH_IA.WDO")), c.stored != nullptr);
    EXPECT_FALSE(ctx.file_slots().is_open(data::kKeyedValuesSlot));
    EXPECT_TRUE(ctx.journal_indexes().keeps_figures(AnalysisDayFigures::name_for(c.start)))
        << (c.stored ? c.stored : "none");

    const DayRange year = kPeriods[2];
    data::RecordFile& journal = data::open_journal_file(ctx, data::kJournalSlot, path());
    AnalysisSums through = empty(year, c.start);
    add_analysis_journal(journal, kModes, 0, nullptr, 0, true, through);
    data::RecordFile whole(env_.open_file(path(), platform::OpenMode::kExistingOnly),
                           data::kJournalRecordLength, path());
    AnalysisSums scanned = empty(year, c.start);
    add_analysis_journal(whole, kModes, 0, nullptr, 0, true, scanned);
    expect_same(through, scanned, c.stored ? c.stored : "none");
    EXPECT_EQ(through.records_read, 0);
    EXPECT_EQ(scanned.records_read, 1200);
    EXPECT_EQ(through.takings.count, 600);
    ctx.file_slots().close_all();
  }
}

// Kept days are taken only whole, each date once and in the order of their
// date texts, as they are written: anything else is built again.
TEST(AnalysisDayFiguresKept, TakenOnlyInDateOrderEachDateOnce) {
  // A day of one tally (key 10, 2 records, 5 cents) and one record to read.
  const std::string day("\x01\x0a\x02\x0a\x01\x07", 6);
  const auto part = [&](std::vector<std::string> dates) {
    std::string bytes(1, static_cast<char>(dates.size()));
    for (const std::string& d : dates) {
      bytes += static_cast<char>(d.size()) + d + static_cast<char>(day.size()) + day;
    }
    return bytes;
  };
  const struct {
    const char* name;
    std::string bytes;
    bool taken;
  } kCases[] = {
      {"in order", part({"01-12-2026", "02-12-2026", "30-11-2026"}), true},
      {"out of order", part({"02-12-2026", "01-12-2026"}), false},
      {"a date twice", part({"01-12-2026", "01-12-2026"}), false},
      {"cut short", part({"01-12-2026"}).substr(0, 12), false},
  };
  for (const auto& c : kCases) {
    AnalysisDayFigures figures(0);
    EXPECT_EQ(figures.take_kept(c.bytes), c.taken) << c.name;
    EXPECT_EQ(figures.day_count(), c.taken ? 3u : 0u) << c.name;
    if (!c.taken) continue;
    EXPECT_EQ(figures.kept_bytes(), c.bytes) << c.name;
    std::vector<std::string> seen;
    figures.for_each_day(data::DaySelection::date_keys("20261201", "20261231"),
                         [&](std::string_view date, const DayTallies::Day& d) {
                           seen.emplace_back(date);
                           EXPECT_EQ(d.tallies.size(), 1u);
                           EXPECT_EQ(d.tallies[0].second.units, 5);
                           EXPECT_EQ(d.records, std::vector<std::int64_t>{7});
                         });
    EXPECT_EQ(seen, (std::vector<std::string>{"01-12-2026", "02-12-2026"}));
  }
}

}  // namespace
}  // namespace mdc::monitors
