/*
 * Tests how sale-line figures for a typed period are built, and the helpers they rest on. The
 * helpers covered are the proposed month, how column widths are shared, department and register
 * codes, and the period filter. The fixture writes journals and a remote station table into a
 * temporary data folder. It then calls refresh, which reads the remote table's labels and computes
 * the figures through a Context on a fake environment. Files must therefore be written before
 * refresh. The Context's ',' separator is why every amount is shown as "12,50", not "12.50".
 */
#include "monitors/core/period_figures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <random>

#include "data/sales_journal.h"
#include "platform/core/fake_env.h"
#include "tests/support/period_filter.h"
#include "tests/support/temp_folder.h"
#include "tools/fixtures/fixtures.h"

namespace mdc::monitors {
namespace {

using test::is_sale_line_in;

using fixtures::JournalFields;
using fixtures::RemoteStationLine;
using fixtures::SaleLine;
using fixtures::Ticket;

// The index department_index gives to "C", counting "A" as 1; used both for sums and, minus one,
// for the zero-based department columns of a row.
constexpr int kDepartmentC = 3;

data::CalendarDate date(int y, unsigned m, unsigned d) {
  return data::CalendarDate{std::chrono::year(y), std::chrono::month(m),
                            std::chrono::day(d)};
}

// A ticket of `amount` with one sale line of that department and amount.
Ticket sale(std::string day, int station, char department, double amount) {
  // The ticket's amount and its only line's amount are equal, so a test can predict both the
  // ticket total and the department sum from one number.
  Ticket t = fixtures::cash_ticket(std::move(day), "10:00", amount, station);
  t.lines.push_back({department, amount});
  return t;
}

// A sale line record with any kind_code and station_text.
data::Record line_record(const std::string& day, const std::string& kind,
                         const std::string& station_text, double amount) {
  // The record type is always the sale line type, so only the day, kind code, station text and
  // amount vary; this lets a test feed kind codes and station texts that no Ticket fixture would
  // produce.
  return fixtures::journal_record({day, "10:00", amount, kind,
                                   data::kSaleLineRecord, "", 0, station_text});
}

// The index is the department_index value, so 1 reads department A and 30 reads "^"; the cast only
// adapts the test's int to the size_t that amount takes.
double at(const DepartmentSums& sums, int d) {
  return sums.amount(static_cast<std::size_t>(d));
}

class PeriodFiguresTest : public ::testing::Test {
 protected:
  // Labels are read on each call so that a remote table written just before is seen; the fixed
  // today of 11 Dec 2026 keeps the result independent of the real clock.
  PeriodFigures refresh(const std::string& start, const std::string& end) {
    const PeriodLabels labels = read_period_labels(ctx_);
    return compute_period_figures(
        ctx_, period_keys({start, end}, date(2026, 12, 11)),
        labels.remote_lines);
  }
  void local_journal(const std::vector<Ticket>& tickets) {
    // ASSERT inside a void helper only leaves the helper, so the calling test goes on and later
    // checks fail instead.
    ASSERT_TRUE(fixtures::write_journal(folder_.file("W_CAI028.WDO"), tickets));
  }
  // A remote register's folder under the data folder, with its journal.
  std::string remote_folder(const std::string& name,
                            const std::vector<Ticket>& tickets) {
    // EXPECT is used instead of ASSERT because gtest's ASSERT needs a void function and this one
    // returns the folder. The trailing "/" matches how the remote table entries name their
    // folders.
    const std::string dir = folder_.file(name);
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(fixtures::write_journal(dir + "/W_CAI028.WDO", tickets));
    return dir + "/";
  }
  // Rewritten whole on each call, so a later call replaces every line of the earlier table.
  void remote_table(const std::vector<RemoteStationLine>& lines) {
    ASSERT_TRUE(
        fixtures::write_remote_stations(folder_.file("w_posd86.wdo"), lines));
  }

  test::TempFolder folder_;
  platform::FakeEnv env_;
  // Declared after folder_ and env_ because members are built in declaration order and the Context
  // needs both.
  data::Context ctx_{env_, folder_.path(), ','};
};

// The proposal is always the whole month of today, from the 1st to the month's last day. The 2024
// case shows that February is still proposed to the 28th in a leap year. The 1st and the 31st as
// today give the same December.
TEST(ProposedPeriodTest, WholeMonthWithFebruaryEndingOnThe28th) {
  const struct {
    data::CalendarDate today;
    const char* start;
    const char* end;
  } kCases[] = {
      {date(2024, 2, 14), "01-02-2024", "28-02-2024"},  // leap year all the same
      {date(2017, 11, 10), "01-11-2017", "30-11-2017"},
      {date(2026, 12, 1), "01-12-2026", "31-12-2026"},
      {date(2026, 12, 31), "01-12-2026", "31-12-2026"},
      {date(2025, 1, 31), "01-01-2025", "31-01-2025"},
  };
  for (const auto& c : kCases) {
    const PeriodTexts p = proposed_period(c.today);
    EXPECT_EQ(p.start, c.start);
    EXPECT_EQ(p.end, c.end);
  }
}

// The four fixed columns take 500 + 15 + 1000 + 15 = 1530. Take 14955 with 5 departments: 13425 is
// left to share, departments get 2151 each (10755), and column 1 gets 2670. With 20 departments at
// 538 each (10760), column 1 gets 2665. With 4200 only 2670 is left, which goes to column 1 with
// nothing for the departments. With none shown, column 1 takes all 13425.
TEST(ShareColumnWidthsTest, DepartmentsShareTheWidthAndColumn1TakesTheRest) {
  const auto first = [](int n) {
    // Marks the first n departments as shown and leaves the rest false.
    ShownDepartments shown{};
    for (int d = 0; d < n; ++d) shown[static_cast<std::size_t>(d)] = true;
    return shown;
  };
  const struct {
    int grid_width;
    int shown;
    int department;
    int name;
  } kCases[] = {
      {14955, 5, 2151, 2670},
      {14955, 20, 538, 2665},
      {14955, 0, 0, 14955 - 1530},
      {4200, 3, 0, 2670},  // nothing left to share
  };
  for (const auto& c : kCases) {
    const ColumnWidths w = share_column_widths(c.grid_width, first(c.shown));
    EXPECT_EQ(w[0], 500);
    EXPECT_EQ(w[1], c.name) << c.shown;
    EXPECT_EQ(w[2], 15);
    EXPECT_EQ(w[3], 1000);
    EXPECT_EQ(w[4], 15);
    for (int d = 0; d < kShownDepartments; ++d) {
      EXPECT_EQ(w[static_cast<std::size_t>(5 + d)],
                d < c.shown ? c.department : 0)
          << c.shown << " " << d;
    }
    // Whatever the case, the widths must add up to exactly the grid width, so no pixel is lost to
    // rounding.
    int sum = 0;
    for (const int x : w) sum += x;
    EXPECT_EQ(sum, c.grid_width) << c.shown;
  }
}

// Only the first character decides: "A  " still gives 1 but " C" gives 0. The range runs from "A"
// (1) to "^" (30). "@" and "_", just outside it, give 0, as do lower case, digits, bytes above 127
// and the empty text.
TEST(DepartmentIndexTest, LettersAToCaretCountOthersDoNot) {
  const struct {
    const char* kind;
    int index;
  } kCases[] = {{"A  ", 1}, {"C", 3},  {"T", 20}, {"^", 30},   {"_", 0},
                {"a", 0},   {" C", 0}, {"5", 0},  {"\xE9", 0}, {"", 0},
                {"@", 0}};
  for (const auto& c : kCases) {
    EXPECT_EQ(department_index(c.kind), c.index) << c.kind;
  }
}

// Registers 0 to 16 come back as read, and 17, 25 and 99 fall to 0. A negative number gives -1,
// while "  -0" gives 0. Text that does not start as a number also gives 0, but a trailing blank
// after a digit does not matter.
TEST(PeriodRegisterTest, CharactersThreeAndFourAsAWholeNumber) {
  const struct {
    const char* station_text;
    int n;
  } kCases[] = {{"  05", 5},  {"   5", 5},  {"  12", 12}, {"  16", 16},
                {"  17", 0},  {"  25", 0},  {"  5 ", 5},  {"    ", 0},
                {"  -3", -1}, {"  -0", 0},  {"  x7", 0},  {"  99", 0},
                {"", 0}};
  for (const auto& c : kCases) {
    const data::Record record = line_record("01-02-2024", "A", c.station_text, 1);
    EXPECT_EQ(period_register(data::JournalView(record.data(), 2)), c.n)
        << c.station_text;
  }
}

// Only 'L' records count, and their date key is compared to the keys as text. With the odd keys
// "2024" and "2024022", "20240215" lies between them because its seventh character '1' sorts
// before '2'. "20240221" does not, since it shares all seven characters of the end and is longer.
TEST(PeriodFilterTest, SaleLinesWhoseDateKeyLiesInThePeriod) {
  const PeriodKeys kFebruary{"20240201", "20240228"};
  const PeriodKeys kOddKeys{"2024", "2024022"};  // typed dates of odd lengths
  const struct {
    const PeriodKeys* keys;
    const char* date;
    char type;
    bool holds;
  } kCases[] = {
      {&kFebruary, "01-02-2024", 'L', true},
      {&kFebruary, "28-02-2024", 'L', true},
      {&kFebruary, "29-02-2024", 'L', false},
      {&kFebruary, "31-01-2024", 'L', false},
      {&kFebruary, "15-02-2024", 'T', false},
      {&kFebruary, "15-02-2025", 'L', false},
      {&kFebruary, "          ", 'L', false},
      {&kFebruary, "\xFF\xFF-02-2024", 'L', false},
      {&kOddKeys, "15-02-2024", 'L', true},
      {&kOddKeys, "21-02-2024", 'L', false},
      {&kOddKeys, "01-01-2024", 'L', true},
  };
  for (const auto& c : kCases) {
    const data::Record record = fixtures::journal_record(
        {c.date, "10:00", 1, "A", c.type, "", 0, fixtures::station_text(1)});
    const data::JournalView view(record.data(), 2);
    EXPECT_EQ(is_sale_line_in(view, *c.keys), c.holds) << c.date;
    // The same answer as the keys compared as texts.
    const std::string key = data::date_key(c.date);
    // Restates the rule independently of the filter, so that the expected values in the table and
    // the filter cannot drift apart together.
    EXPECT_EQ(c.holds, c.type == 'L' && key >= c.keys->start && key <= c.keys->end)
        << c.date;
  }
}

// The start and end dates are both inclusive, and register 25 is folded into register 0. A ticket
// without sale lines adds nothing, although its amount is 999. Register rows and total rows are
// checked separately from the sums.
TEST_F(PeriodFiguresTest, SaleLinesOfThePeriodInTheirRegisterAndTotals) {
  local_journal({
      sale("01-02-2024", 3, 'C', 12.5),   // on the start date
      sale("28-02-2024", 0, 'A', 1.25),   // on the end date
      sale("29-02-2024", 0, 'A', 100),    // the day after
      sale("31-01-2024", 0, 'A', 100),    // the day before
      sale("10-02-2024", 25, 'B', 4),     // register 25: the server
      sale("10-02-2024", 12, 'T', 7),     // station 12 keeps its own sums
      fixtures::cash_ticket("10-02-2024", "10:00", 999, 1),  // ticket only
  });
  const PeriodFigures f = refresh("01-02-2024", "28-02-2024");
  const PeriodSums& s = f.sums;
  // The sum arrays are indexed by register number, so 3 is the station that rang the ticket, not a
  // row count.
  EXPECT_EQ(at(s.local[3], kDepartmentC), 12.5);
  EXPECT_EQ(at(s.local[0], 1), 1.25);
  EXPECT_EQ(at(s.local[0], 2), 4);
  EXPECT_EQ(at(s.local[12], 20), 7);
  EXPECT_EQ(at(s.local[1], 1), 0);  // "T" records never count
  EXPECT_EQ(s.local_total.shown_total(), 12.5 + 1.25 + 4 + 7);
  EXPECT_EQ(s.overall.shown_total(), 12.5 + 1.25 + 4 + 7);
  EXPECT_EQ(s.remote_total.shown_total(), 0);
  for (const DepartmentSums& r : s.remote) EXPECT_EQ(r.shown_total(), 0);

  // Row 3 of the local registers: its column 3 and department C.
  EXPECT_EQ(f.local_rows[3].total, "12,50");
  EXPECT_EQ(f.local_rows[3].departments[kDepartmentC - 1], "12,50");
  EXPECT_EQ(f.local_rows[3].departments[0], "");
  EXPECT_EQ(f.local_rows[12].total, "7,00");
  EXPECT_EQ(f.local_rows[5].total, "");
  EXPECT_EQ(f.total_rows[0].departments[kDepartmentC - 1], "12,50");
  EXPECT_EQ(f.total_rows[1].departments[kDepartmentC - 1], "0,00");
  EXPECT_EQ(f.total_rows[2].departments[kDepartmentC - 1], "12,50");
  // 12.5 + 1.25 + 4 + 7 = 24.75; the blank departments of the other rows add nothing.
  EXPECT_EQ(f.total_rows[2].total, "24,75");

  // Only A, B and C are listed, and the rest are value-initialised to false. Index 19 is
  // department T, sold at station 12, which makes 4 shown departments in all.
  const bool kShown[kShownDepartments] = {true, true, true};  // A, B, C
  for (int d = 0; d < kShownDepartments; ++d) {
    EXPECT_EQ(f.shown[static_cast<std::size_t>(d)], kShown[d] || d == 19) << d;
  }
  EXPECT_EQ(f.shown_count, 4);
}

// Lines with bad kind codes, a negative register or non-finite amounts are kept out of every sum
// and counted instead. Department "^" is summed in slot 30 but left out of the shown totals.
TEST_F(PeriodFiguresTest, LinesThatCountNowhere) {
  const std::string kDay = "10-02-2024";
  std::vector<data::Record> records = {
      line_record(kDay, " A ", fixtures::station_text(1), 1),   // blank
      line_record(kDay, "7", fixtures::station_text(1), 2),     // digit
      line_record(kDay, "a", fixtures::station_text(1), 4),     // lower case
      line_record(kDay, "\xFF", fixtures::station_text(1), 8),  // code 255
      line_record(kDay, "B", "  -3", 16),                       // negative
      line_record(kDay, "B", fixtures::station_text(2),
                  std::numeric_limits<double>::quiet_NaN()),
      line_record(kDay, "B", fixtures::station_text(2),
                  std::numeric_limits<double>::infinity()),
      line_record(kDay, "B", fixtures::station_text(2), 32),  // counted
      line_record(kDay, "^", fixtures::station_text(2), 64),  // slot 30
  };
  // Records are written raw rather than as tickets, so the kind codes and station texts reach the
  // journal exactly as given.
  ASSERT_TRUE(
      fixtures::write_journal_records(folder_.file("W_CAI028.WDO"), records));
  const PeriodFigures f = refresh("01-02-2024", "28-02-2024");
  // None of the register-1 lines qualifies, so its shown total stays 0.
  EXPECT_EQ(f.sums.local[1].shown_total(), 0);
  EXPECT_EQ(at(f.sums.local[2], 2), 32);
  EXPECT_EQ(at(f.sums.local[2], 30), 64);
  // Departments beyond the twentieth are added up but not shown.
  EXPECT_EQ(f.sums.overall.shown_total(), 32);
  EXPECT_EQ(f.total_rows[2].total, "32,00");
  EXPECT_EQ(f.sums.lines_outside, 3);
  EXPECT_EQ(f.sums.lines_unreadable, 2);
  // Only B is shown; slot 30 does not count as a shown department.
  EXPECT_EQ(f.shown_count, 1);
}

// A sale outside the period must leave every register row blank, while every total row still shows
// zero.
TEST_F(PeriodFiguresTest, PeriodWithoutSalesShowsZeroTotalsOnly) {
  local_journal({sale("10-03-2024", 1, 'A', 5)});
  const PeriodFigures f = refresh("01-02-2024", "28-02-2024");
  EXPECT_EQ(f.shown_count, 0);
  for (const DepartmentRow& row : f.local_rows) EXPECT_EQ(row.total, "");
  for (const DepartmentRow& row : f.total_rows) {
    EXPECT_EQ(row.total, "0,00");
    EXPECT_EQ(row.departments[0], "0,00");
  }
}

// The seventh remote line is added to every table, and each line's state depends on its flag and
// folder. A missing path and a plain file both give kNoFolder. An empty folder is read and gives
// zeros. A second line pointing to the same folder is read again and counted a second time.
TEST_F(PeriodFiguresTest, RemoteRegistersByTheirFolderAndFlag) {
  const std::string active = remote_folder(
      "r1", {sale("05-02-2024", 5, 'D', 3), sale("05-03-2024", 5, 'D', 50)});
  const std::string inactive = remote_folder("r2", {sale("05-02-2024", 0, 'D', 9)});
  const std::string empty = folder_.file("r4") + "/";
  std::filesystem::create_directories(empty);
  ASSERT_TRUE(fixtures::write_file_bytes(folder_.file("a_file"), "x"));
  remote_table({
      {"Boutique 1", active, "", "", true},
      {"Boutique 2", inactive, "", "", false},
      {"Boutique 3", folder_.file("missing") + "/", "", "", true},
      {"Boutique 4", empty, "", "", true},
      {"Boutique 5", folder_.file("a_file") + "/", "", "", true},
      {"Boutique 6", active, "", "", true},  // the same journal again
  });
  local_journal({sale("05-02-2024", 5, 'D', 1)});
  const PeriodFigures f = refresh("01-02-2024", "28-02-2024");
  // The last state belongs to a row the table does not fill, which stays inactive.
  const RemoteRowState kStates[] = {
      RemoteRowState::kRead,     RemoteRowState::kInactive,
      RemoteRowState::kNoFolder, RemoteRowState::kRead,
      RemoteRowState::kNoFolder, RemoteRowState::kRead,
      RemoteRowState::kInactive};
  for (std::size_t r = 0; r < std::size(kStates); ++r) {
    EXPECT_EQ(f.sums.remote_state[r], kStates[r]) << r;
  }
  // Its line names station 5: it counts for the remote register all the same.
  EXPECT_EQ(at(f.sums.remote[0], 4), 3);
  EXPECT_EQ(at(f.sums.local[5], 4), 1);
  // Department D is index 4, so it sits in column 3 of the zero-based department texts; the March
  // sale of 50 is outside the period.
  EXPECT_EQ(f.remote_rows[0].departments[3], "3,00");
  EXPECT_EQ(f.remote_rows[1].total, "");
  EXPECT_EQ(f.remote_rows[3].total, "");
  EXPECT_EQ(f.total_rows[0].total, "1,00");
  // The remote total is 3 from Boutique 1 plus 3 again from Boutique 6, which reads the same
  // journal; the 9 of the inactive Boutique 2 is left out.
  EXPECT_EQ(f.total_rows[1].total, "6,00");
  EXPECT_EQ(f.total_rows[2].total, "7,00");
  // An empty folder gets no journal.
  EXPECT_FALSE(std::filesystem::exists(empty + "W_CAI028.WDO"));
}

// Both journals are read through their day index, and a remote journal
// replaced between two refreshes by another of the same length gives the new
// journal's figures, never those of the journal it replaced.
TEST_F(PeriodFiguresTest, RemoteJournalReplacedBetweenRefreshesShowsTheNewOne) {
  // Each case first gives the same journal length with a different February amount, then swaps the
  // day order, so a stale index would pick up March's 50.
  const struct {
    double first_amount;
    double replaced_amount;
  } kCases[] = {{3, 40}, {40, 3}, {12.5, 12.25}};
  // Each case rewrites the same "r1" folder, the table and the local journal, so the cases do not
  // depend on one another.
  for (const auto& c : kCases) {
    const std::string dir = remote_folder(
        "r1", {sale("05-02-2024", 5, 'D', c.first_amount),
               sale("05-03-2024", 5, 'D', 50)});
    remote_table({{"Boutique 1", dir, "", "", true}});
    local_journal({sale("05-02-2024", 5, 'D', 1)});
    EXPECT_EQ(at(refresh("01-02-2024", "28-02-2024").sums.remote[0], 4),
              c.first_amount);
    // The Context keeps one day index per journal read, so the remote one is built here and reused
    // on the next refresh.
    EXPECT_EQ(ctx_.journal_indexes().size(), 2u);  // local and remote

    // The days in the other order: an index of the first journal would
    // find March where February now is.
    remote_folder("r1", {sale("05-03-2024", 5, 'D', 50),
                         sale("05-02-2024", 5, 'D', c.replaced_amount)});
    const PeriodFigures f = refresh("01-02-2024", "28-02-2024");
    EXPECT_EQ(at(f.sums.remote[0], 4), c.replaced_amount) << c.first_amount;
    EXPECT_EQ(at(f.sums.local[5], 4), 1);
  }
}

// Each damaged journal must still give a filled overall total and stay byte for byte as written.
// The noise comes from a seeded generator so that every run sees the same bytes. Its length is 50
// records plus 77 bytes, so the file never ends on a record boundary.
TEST_F(PeriodFiguresTest, DamagedJournalsGiveWhatCanBeRead) {
  const std::string kDay = "10-02-2024";
  std::mt19937 random(20240210);
  std::string noise(data::kJournalRecordLength * 50 + 77, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  const struct {
    const char* what;
    std::string bytes;
  } kCases[] = {
      {"huge count", fixtures::journal_header(std::numeric_limits<std::int32_t>::max()) +
                         line_record(kDay, "A", fixtures::station_text(1), 2)},
      {"negative count", fixtures::journal_header(-5) +
                             line_record(kDay, "A", fixtures::station_text(1), 2)},
      {"truncated last record",
       fixtures::journal_header(2) +
           line_record(kDay, "A", fixtures::station_text(1), 2) +
           line_record(kDay, "A", fixtures::station_text(1), 2).substr(0, 80)},
      {"random bytes", noise},
      {"empty file", ""},
  };
  for (const auto& c : kCases) {
    ASSERT_TRUE(fixtures::write_file_bytes(folder_.file("W_CAI028.WDO"), c.bytes));
    const PeriodFigures f = refresh("01-02-2024", "28-02-2024");
    // A totals row is filled even when nothing could be read, so an empty total text would mean
    // the refresh gave up.
    EXPECT_FALSE(f.total_rows[2].total.empty()) << c.what;
    EXPECT_EQ(fixtures::read_file_bytes(folder_.file("W_CAI028.WDO")), c.bytes)
        << c.what;
  }
}

}  // namespace
}  // namespace mdc::monitors
