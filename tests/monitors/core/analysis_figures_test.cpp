/*
 * Tests the analysis figures: cent rounding, the headline, department, mode and register tables,
 * the remote rows, the weekday-hour averages, payment gaps, a business day that starts after
 * midnight, row sorting and damaged files. Each test writes journals and tables into a temporary
 * folder, then the fixture reads the sources and computes one period's sums through the same
 * context. Rows built from two such sums are turned into display texts by row_cells. Tables that
 * need the modes or the remote lines use sources_, so they must come after a sums() call has
 * filled it.
 */
#include "monitors/core/analysis_figures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <random>

#include "data/local_stations.h"
#include "data/sales_journal.h"
#include "platform/core/fake_env.h"
#include "tests/support/temp_folder.h"
#include "tools/fixtures/fixtures.h"

namespace mdc::monitors {
namespace {

using fixtures::RemoteStationLine;
using fixtures::Ticket;

data::CalendarDate date(int y, unsigned m, unsigned d) {
  return data::CalendarDate{std::chrono::year(y), std::chrono::month(m),
                            std::chrono::day(d)};
}

// One ticket whose single sale line carries the whole amount in the given department, so its
// takings, department and mode figures all move by the same amount.
Ticket sale(std::string day, std::string time, int station, double amount,
            char department = 'A', std::string kind = "ESP",
            std::string detail = "") {
  Ticket t = fixtures::cash_ticket(std::move(day), std::move(time), amount, station);
  t.kind = std::move(kind);
  t.detail = std::move(detail);
  t.lines.push_back({department, amount});
  return t;
}

// Returns the first row with the key, or nullptr when there is none, which is why callers assert
// non-null before they dereference it.
const AnalysisRow* row_of(const AnalysisTable& table, std::string_view key) {
  for (const AnalysisRow& row : table.rows) {
    if (row.key == key) return &row;
  }
  return nullptr;
}

class AnalysisFiguresTest : public ::testing::Test {
 protected:
  void local_journal(const std::vector<Ticket>& tickets) {
    ASSERT_TRUE(fixtures::write_journal(folder_.file("W_CAI028.WDO"), tickets));
  }
  // Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions that
  // return void. The returned folder ends in a slash and serves directly as a remote line's
  // folder.
  std::string remote_folder(const std::string& name,
                            const std::vector<Ticket>& tickets) {
    const std::string dir = folder_.file(name);
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(fixtures::write_journal(dir + "/W_CAI028.WDO", tickets));
    return dir + "/";
  }
  // Reads the sources again on each call, so a remote table written after the fixture was built is
  // still seen.
  AnalysisSums sums(DayRange days, int day_start = 0) {
    sources_ = read_analysis_sources(ctx_);
    return compute_analysis_sums(ctx_, days, day_start, sources_);
  }
  std::vector<std::string> cells(const AnalysisRow& row) {
    return row_cells(ctx_, row);
  }

  test::TempFolder folder_;
  platform::FakeEnv env_{{2026, 12, 11, 18, 0, 0}};
  // The ',' given here is the decimal mark that appears in the expected cells, for example
  // "30,01".
  data::Context ctx_{env_, folder_.path(), ','};
  AnalysisSources sources_;
};

const DayRange kDec11{date(2026, 12, 11), date(2026, 12, 11)};
const DayRange kDec12{date(2026, 12, 12), date(2026, 12, 12)};

TEST(ToCentsTest, RoundsOnceToTheCent) {
  const struct {
    double amount;
    std::optional<std::int64_t> cents;
  } kCases[] = {
      {0.29, 29},   {12.345, 1234}, {-0.015, -2},  {0.125, 12},
      {0.135, 14},  {-0.125, -12},  {-2.675, -268}, {0.005, 0},   {0.0051, 1},
      {1e12, 100000000000000},      {1e14, std::nullopt},
      {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
      {std::numeric_limits<double>::infinity(), std::nullopt},
  };
  for (const auto& c : kCases) EXPECT_EQ(to_cents(c.amount), c.cents) << c.amount;
}

// On the 11th the tickets are 30.00 and 0.01, giving 30.01 over 3 lines. On the 10th they are
// 20.00 and 5.02, giving 25.02 over 2 lines. The change is 4.99 / 25.02, which is 19.94 %.
TEST_F(AnalysisFiguresTest, HeadlineFiguresOfTwoPeriods) {
  Ticket two_lines = fixtures::cash_ticket("11-12-2026", "10:00", 30, 1);
  two_lines.lines = {{'A', 10}, {'B', 20}};
  local_journal({two_lines, sale("11-12-2026", "11:00", 2, 0.01),
                 sale("10-12-2026", "09:00", 0, 20),
                 sale("10-12-2026", "09:30", 0, 5.02)});
  const AnalysisSums a = sums(kDec11);
  // The period before a single day is the day before it, the 10th, as the expected 25,02 shows.
  const AnalysisSums b = sums(comparison_period(kDec11, Comparison::kPreviousPeriod));
  const std::vector<AnalysisRow> rows = headline_rows(a, b);
  const struct {
    const char* key;
    std::vector<std::string> cells;
  } kCases[] = {
      {"CA", {"CA", "Chiffre d'affaires", "30,01", "25,02", "4,99", "19,9 %"}},
      {"NB", {"NB", "Tickets", "2", "2", "0", "0,0 %"}},
      // 30.01 / 2 is 15.005: halves to even.
      {"PM", {"PM", "Panier moyen", "15,00", "12,51", "2,49", "19,9 %"}},
      {"LV", {"LV", "Lignes vendues", "3", "2", "1", "50,0 %"}},
  };
  ASSERT_EQ(rows.size(), std::size(kCases));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(cells(rows[i]), kCases[i].cells) << kCases[i].key;
  }
  // Against an empty period: no change in percent.
  const AnalysisSums none = sums({date(2020, 1, 1), date(2020, 1, 31)});
  EXPECT_EQ(cells(headline_rows(a, none)[0])[analysis_col::kChange], "");
}

TEST_F(AnalysisFiguresTest, DepartmentModeAndRegisterRows) {
  ctx_.settings().department_names[2] = "C Boucherie";
  const std::string far = remote_folder(
      "d57", {sale("11-12-2026", "12:00", 3, 7.5, 'C', "CHQ")});
  // The 56 inactive blank lines put the active line in 57th place, which gives the key D57.
  std::vector<RemoteStationLine> lines(56, RemoteStationLine{"", "", "", "", false});
  lines.push_back({"Boutique 57", far, "", "", true});
  ASSERT_TRUE(fixtures::write_remote_stations(folder_.file("w_posd86.wdo"), lines));
  local_journal({sale("11-12-2026", "10:00", 3, 12.5, 'C', "CB "),
                 sale("11-12-2026", "10:05", 3, 2.25, 'A', "#M#", "CB 1.25|ESP 1.00|"),
                 sale("11-12-2026", "10:10", 4, 1, 'C', "XYZ")});
  const AnalysisSums a = sums(kDec11);
  const AnalysisSums b = sums(kDec12);
  const AnalysisTable departments = department_table(ctx_, a, b);
  const AnalysisTable modes = mode_table(sources_.modes, a, b, sources_.mode_names);
  // names[2] labels station 3, whose row key is "03". The expected total of 14.75 is 12.50 plus
  // 2.25.
  std::array<std::string, data::kLocalStationMax> names;
  names[2] = "Caisse 3";
  const AnalysisTable registers = register_table(names, sources_.remote_lines, a, b);
  const struct {
    const char* name;
    const AnalysisTable& table;
    const char* key;
    std::vector<std::string> cells;
  } kCases[] = {
      {"department C, local and remote", departments, "C",
       {"C", "Boucherie", "21,00", "0,00", "21,00", ""}},
      {"mode CB, whole and split", modes, "CB ",
       {"CB ", "Carte Bleue", "13,75", "0,00", "13,75", ""}},
      {"mode CHQ of the remote register", modes, "CHQ",
       {"CHQ", "Chèque", "7,50", "0,00", "7,50", ""}},
      {"a code not in the table", modes, "---",
       {"---", "Autres modes", "1,00", "0,00", "1,00", ""}},
      {"station 3", registers, "03",
       {"03", "Caisse 3", "14,75", "0,00", "14,75", ""}},
      {"remote register at line 57", registers, "D57",
       {"D57", "Boutique 57", "7,50", "0,00", "7,50", ""}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const AnalysisRow* row = row_of(c.table, c.key);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(cells(*row), c.cells);
  }
  // Server and the sixteen stations, then the one active remote line.
  EXPECT_EQ(registers.rows.size(), 18u);
  // Each table adds to the takings: 12.50 + 2.25 + 1.00 + 7.50 = 23.25.
  for (const AnalysisTable* t : {&departments, &modes, &registers}) {
    EXPECT_EQ(t->total.values.a, a.takings.cents);
  }
}

// Of the 99 lines only the odd-numbered ones are active, so there are 50 remote rows after the 17
// fixed ones. Their folder does not exist, so the last row has a marked label and an empty A cell.
TEST_F(AnalysisFiguresTest, EveryActiveRemoteLineOfTheTableHasARow) {
  std::vector<RemoteStationLine> lines;
  for (int n = 1; n <= 99; ++n) {
    lines.push_back({"R" + std::to_string(n), folder_.file("none") + "/", "", "",
                     n % 2 == 1});
  }
  ASSERT_TRUE(fixtures::write_remote_stations(folder_.file("w_posd86.wdo"), lines));
  local_journal({});
  const AnalysisSums a = sums(kDec11);
  const AnalysisTable registers = register_table({}, sources_.remote_lines, a, a);
  EXPECT_EQ(registers.rows.size(), 17u + 50u);
  EXPECT_EQ(registers.rows.back().key, "D99");
  EXPECT_EQ(cells(registers.rows.back())[analysis_col::kLabel],
            "R99 (dossier absent)");
  EXPECT_EQ(cells(registers.rows.back())[analysis_col::kA], "");
}

// The period from the 7th to the 20th holds two Mondays and two Tuesdays. The Monday 10 o'clock
// cell is (1500 + 1) / 2 = 750.5, which rounds to 750. The Tuesday cell is 400 / 2 = 200.
TEST_F(AnalysisFiguresTest, HeatMapCellIsTheAverageOfItsWeekdays) {
  // 7 and 14 December 2026 are Mondays, 8 a Tuesday.
  local_journal({sale("07-12-2026", "10:15", 1, 10), sale("07-12-2026", "10:59", 1, 5),
                 sale("14-12-2026", "10:00", 1, 0.01), sale("08-12-2026", "10:00", 1, 4)});
  const AnalysisSums a = sums({date(2026, 12, 7), date(2026, 12, 20)});
  const auto averages = hourly_averages(a);
  EXPECT_EQ(weekday_counts(a.days)[0], 2);
  EXPECT_EQ(averages[0][10], 750);  // (15.00 + 0.01) / 2, halves to even
  EXPECT_EQ(averages[1][10], 200);
  EXPECT_EQ(averages[0][11], 0);
  // per_day has one slot per day counted from the first day, so index 7 is the 14th.
  ASSERT_EQ(a.per_day.size(), 14u);
  EXPECT_EQ(a.per_day[0], 1500);
  EXPECT_EQ(a.per_day[7], 1);
}

// Of the six tickets, the first adds up and has no gap. The second gives 9.99 against 10.00, a gap
// of 1 cent. "##FICA:0" points to the one long detail record, which adds up. "##FICA:7" points
// past that file, a gap of 1000. "CB abc" is not a number and gives a gap of 0. The blank detail
// gives no gap.
TEST_F(AnalysisFiguresTest, PaymentGaps) {
  ASSERT_TRUE(fixtures::write_long_details(folder_.file("W_FIJO33.WDO"),
                                           {"CB 5.00|ESP 5.00|"}));
  local_journal({
      sale("11-12-2026", "10:00", 2, 10, 'A', "#M#", "CB 5.00|ESP 5.00|"),
      sale("11-12-2026", "10:01", 2, 10, 'A', "#M#", "CB 5.00|ESP 4.99|"),
      sale("11-12-2026", "10:02", 3, 10, 'A', "#M#", "##FICA:0"),
      sale("11-12-2026", "10:03", 3, 10, 'A', "#M#", "##FICA:7"),
      sale("11-12-2026", "10:04", 4, 10, 'A', "#M#", "CB abc|ESP 10|"),
      sale("11-12-2026", "10:05", 4, 10, 'A', "#M#", ""),
  });
  const AnalysisSums a = sums(kDec11);
  const struct {
    GapKind kind;
    const char* time;
    int reg;
    std::int64_t gap;
  } kCases[] = {
      {GapKind::kSumDiffers, "10:01", 2, 1},
      {GapKind::kMissingDetail, "10:03", 3, 1000},
      {GapKind::kNotANumber, "10:04", 4, 0},
  };
  ASSERT_EQ(a.gaps.size(), std::size(kCases));
  for (std::size_t i = 0; i < a.gaps.size(); ++i) {
    SCOPED_TRACE(kCases[i].time);
    EXPECT_EQ(a.gaps[i].kind, kCases[i].kind);
    EXPECT_EQ(a.gaps[i].time, kCases[i].time);
    EXPECT_EQ(a.gaps[i].register_number, kCases[i].reg);
    EXPECT_EQ(a.gaps[i].gap_cents(), kCases[i].gap);
  }
  // Registers 2, 3 and 4 have one gap each, and register 02 comes first with its 1 cent.
  const std::vector<GapSummary> by_register = gaps_by_register(a);
  ASSERT_EQ(by_register.size(), 3u);
  EXPECT_EQ(by_register[0].key, "02");
  EXPECT_EQ(by_register[0].cents, 1);
  // CB is named by the sum-differs gap and the not-a-number gap, so its count is 2 and its cents
  // are 1 + 0.
  const std::vector<GapSummary> by_mode = gaps_by_mode(sources_.modes, a);
  ASSERT_EQ(by_mode.size(), 3u);  // the reference naming nothing, CB, ESP
  EXPECT_EQ(by_mode[0].label, "Sans détail");
  EXPECT_EQ(by_mode[0].cents, 1000);
  EXPECT_EQ(by_mode[1].label, "CB ");
  EXPECT_EQ(by_mode[1].count, 2);
  EXPECT_EQ(by_mode[1].cents, 1);
}

// A day start of 240 minutes is 04:00. With it, the 01:00 ticket dated the 12th belongs to the
// 11th, and the 01:30 ticket dated the 13th belongs to the 12th, so the 12th holds 1 + 2 and the
// 13th holds only 4.
TEST_F(AnalysisFiguresTest, BusinessDayStartingAfterMidnight) {
  local_journal({sale("12-12-2026", "23:00", 1, 1), sale("13-12-2026", "01:30", 1, 2),
                 sale("13-12-2026", "04:00", 1, 4), sale("12-12-2026", "01:00", 1, 8)});
  const struct {
    int day_start;
    std::int64_t on_12th;
    std::int64_t on_13th;
  } kCases[] = {
      {0, 100 + 800, 200 + 400},
      {240, 100 + 200, 400},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.day_start);
    EXPECT_EQ(sums(kDec12, c.day_start).takings.cents, c.on_12th);
    EXPECT_EQ(sums({date(2026, 12, 13), date(2026, 12, 13)}, c.day_start)
                  .takings.cents,
              c.on_13th);
  }
  // The ticket at 01:30 on the 13th in the 12th's hour 1 (a Saturday).
  const AnalysisSums late = sums(kDec12, 240);
  // by_hour puts Monday at index 0, as the heat map test shows, so index 5 is the Saturday the
  // 12th.
  EXPECT_EQ(late.by_hour[5][1], 200);
  EXPECT_EQ(late.sale_lines, 2);
}

// The rows hold (A, B) values of (5, 0), (1, 2) and (3, 1). Their differences are 5, -1 and 2,
// which gives BCA in ascending order. Their changes are none, -50 % and +200 %; sorted descending
// this gives CBA, with the row that has no change last.
TEST_F(AnalysisFiguresTest, SortingByAnyColumn) {
  std::vector<AnalysisRow> rows = {
      {"A", "b", ValueKind::kCents, {5, 0}},
      {"B", "a", ValueKind::kCents, {1, 2}},
      {"C", "c", ValueKind::kCents, {3, 1}},
  };
  const struct {
    int column;
    bool descending;
    const char* order;
  } kCases[] = {
      {analysis_col::kLabel, false, "BAC"}, {analysis_col::kA, true, "ACB"},
      {analysis_col::kB, false, "ACB"},     {analysis_col::kDifference, false, "BCA"},
      {analysis_col::kChange, true, "CBA"}, {analysis_col::kKey, false, "ABC"},
  };
  for (const auto& c : kCases) {
    sort_rows(rows, c.column, c.descending);
    std::string order;
    for (const AnalysisRow& r : rows) order += r.key;
    EXPECT_EQ(order, c.order) << c.column;
  }
}

// The journal holds 40 records of 192 bytes plus 77 trailing bytes, with a real header and one
// valid 3.00 ticket at record 3. The other records are random bytes and may add to the takings,
// hence the lower bound of 300 cents. The file must be left as it was written.
TEST_F(AnalysisFiguresTest, DamagedInputGivesWhatCanBeRead) {
  // A journal of random bytes with a huge count, a truncated record, a
  // remote table of random bytes, a period before the journal begins.
  std::mt19937 random(21);
  std::string bytes(192 * 40 + 77, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  const data::Record good =
      fixtures::ticket_record(sale("11-12-2026", "10:00", 1, 3));
  bytes.replace(192 * 3, 192, good);
  const data::Record header = fixtures::journal_header(2000000000);
  bytes.replace(0, 192, header);
  ASSERT_TRUE(fixtures::write_file_bytes(folder_.file("W_CAI028.WDO"), bytes));
  std::string table(512 * 100, '\0');
  for (char& c : table) c = static_cast<char>(random());
  ASSERT_TRUE(fixtures::write_file_bytes(folder_.file("w_posd86.wdo"), table));
  const AnalysisSums a = sums(kDec11);
  EXPECT_GE(a.takings.cents, 300);
  EXPECT_EQ(fixtures::read_file_bytes(folder_.file("W_CAI028.WDO")), bytes);
  const AnalysisSums before = sums({date(1999, 1, 1), date(1999, 1, 31)});
  EXPECT_EQ(before.takings.count, 0);
  // This period ends before it starts, so it has no days, and its average basket, the third
  // headline row, is 0.
  const AnalysisSums none = sums({kDec11.first, date(2026, 12, 10)});
  EXPECT_TRUE(none.per_day.empty());
  EXPECT_EQ(headline_rows(none, none)[2].values.a, 0);
}

}  // namespace
}  // namespace mdc::monitors
