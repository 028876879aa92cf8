/*
 * Tests payment figures. Tickets from the W_CAI028.WDO journal are split by payment mode, using
 * the mode list read from W_CAI064.WDO and, for long breakdowns, the records of W_FIJO33.WDO. They
 * are then summed per register and laid out as rows of text cells. The rows helper runs the whole
 * chain in order: read_mode_list, then compute_payment_figures over the period, then payment_rows.
 * It keeps the modes and figures in the fixture so tests can also inspect the raw sums. The cases
 * cover how breakdowns are split, how rows are laid out and ordered, period bounds, and amounts or
 * files that are damaged.
 */
#include "monitors/core/payment_figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "data/local_stations.h"
#include "data/numbers.h"
#include "platform/core/fake_env.h"
#include "tests/support/temp_folder.h"
#include "tools/fixtures/fixtures.h"

namespace mdc::monitors {
namespace {

// One entry of a payment breakdown: a three-character code and its amount.
struct BreakdownEntry {
  std::string code;
  double amount = 0;
  // The defaulted equality lets EXPECT_EQ compare whole vectors of entries.
  friend bool operator==(const BreakdownEntry&, const BreakdownEntry&) = default;
};

// The entries for_each_breakdown_entry hands over, in order.
std::vector<BreakdownEntry> split_breakdown(std::string_view breakdown) {
  // The entries are collected in the order the callback receives them, so duplicate codes stay as
  // separate entries.
  std::vector<BreakdownEntry> entries;
  for_each_breakdown_entry(breakdown, [&](std::string_view code, double amount) {
    entries.push_back({std::string(code), amount});
  });
  return entries;
}

using fixtures::Ticket;

constexpr const char* kDay = "11-12-2026";
constexpr data::CalendarDate kToday{std::chrono::year(2026),
                                    std::chrono::month(12),
                                    std::chrono::day(11)};

// Columns with the default payment modes.
constexpr int kCbCount = 4, kCbAmount = 5, kChqCount = 6, kChqAmount = 7,
              kEspCount = 8, kEspAmount = 9;
// The totals row is found by cell like any register, through this register number.
constexpr int kTotals = -1;  // the "Cumuls" row

// The detail is padded with spaces to 28 characters, or cut to 28 if longer. For example, "CB
// 12.50|ESP 7.50|" is 18 characters and gets 10 trailing spaces.
std::string padded(std::string detail) {
  detail.resize(28, ' ');
  return detail;
}

// Every ticket is dated kDay at 10:00 and paid in cash, unless the caller says otherwise.
Ticket ticket(double amount, int station, std::string kind = "ESP",
              std::string detail = "", std::string date = kDay) {
  Ticket t;
  t.date = std::move(date);
  t.time = "10:00";
  t.amount = amount;
  t.station = station;
  t.kind = std::move(kind);
  t.detail = std::move(detail);
  return t;
}

class PaymentFiguresTest : public ::testing::Test {
 protected:
  void journal(const std::vector<Ticket>& tickets) {
    ASSERT_TRUE(fixtures::write_journal(folder_.file("W_CAI028.WDO"), tickets));
  }
  void journal_records(const std::vector<data::Record>& records) {
    ASSERT_TRUE(fixtures::write_journal_records(folder_.file("W_CAI028.WDO"),
                                                records));
  }
  // The mode list is read again on each call, so a mode file rewritten between calls is used.
  // period_keys turns the two box texts into the period relative to kToday.
  std::vector<PaymentRow> rows(std::string_view start = kDay,
                               std::string_view end = kDay) {
    modes_ = read_mode_list(ctx_);
    figures_ = compute_payment_figures(
        ctx_, period_keys({std::string(start), std::string(end)}, kToday),
        modes_);
    return payment_rows(ctx_, figures_, modes_, data::read_local_stations(ctx_));
  }
  // The cell of the row of register n (kTotals for "Cumuls"); "<no row>"
  // when the register has no row.
  static std::string cell(const std::vector<PaymentRow>& rows, int n, int col) {
    for (const PaymentRow& row : rows) {
      if (row.register_number == n) {
        return row.cells.at(static_cast<std::size_t>(col));
      }
    }
    return "<no row>";
  }

  test::TempFolder folder_;
  // The fake clock is set to the same day as kToday, so "today" means the same day whichever of
  // the two the code consults.
  platform::FakeEnv env_{{2026, 12, 11, 18, 0, 0}};
  data::Context ctx_{env_, folder_.path(), ','};
  ModeList modes_;
  PaymentFigures figures_;
};

// Codes are taken from slots 1 to 12 in order of first appearance, each kept once, as the first
// three characters of the entry. The column count is 4 + 2 per code. Worked: the defaults give 7
// codes plus DIV, so 4 + 16 = 20; twelve copies of ESP give 4 + 2 = 6. DIV is added only in the
// cases that write fewer than twelve entries.
TEST_F(PaymentFiguresTest, ModeListTakesEachCodeOfSlots1To12Once) {
  const struct {
    const char* name;
    std::vector<std::string> entries;  // empty: the defaults
    const char* list;
    int columns;
  } kCases[] = {
      {"defaults", {}, "---CB /CHQ/ESP/MCA/AME/VIR/TIR/DIV/", 20},
      {"four codes",
       {"ESP:a", "CB :b", "ESP:c", "CHQ:d", "CB :e", "ESP:f", "CHQ:g", "ESP:h",
        "CB :i", "ESP:j", "CHQ:k", "TIR:l"},
       "---ESP/CB /CHQ/TIR/",
       12},
      {"slot 13 on is not read",
       std::vector<std::string>(12, "ESP:Especes"), "---ESP/", 6},
      {"short codes are padded", {"A:x", "", "ESP:y"}, "---A:x/   /ESP/DIV/", 12},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> entries = c.entries;
    if (entries.empty()) {
      entries = {"CB :Carte Bleue", "CHQ:Chèque", "ESP:Espèces", "MCA:Master Card",
                 "AME:American Express", "VIR:Virement", "TIR:Ticket Resto"};
    }
    ASSERT_TRUE(fixtures::write_payment_modes(folder_.file("W_CAI064.WDO"), entries));
    const ModeList modes = read_mode_list(ctx_);
    EXPECT_EQ(modes.text(), c.list);
    EXPECT_EQ(payment_column_count(modes), c.columns);
    // All slots are closed so that the next case's newly written mode file is opened fresh.
    ctx_.file_slots().close_all();
  }
}

// Four fixed columns come first, then for each mode an "Nb" count column followed by the mode's
// code. With the 8 default codes that makes 20 headers.
TEST_F(PaymentFiguresTest, HeadersNameEachModeAfterItsCount) {
  const ModeList modes = read_mode_list(ctx_);
  const std::vector<std::string> headers = payment_headers(modes);
  const std::vector<std::string> kExpected = {
      "N°", "Poste", "Ticket", "Total", "Nb", "CB ", "Nb", "CHQ", "Nb", "ESP",
      "Nb", "MCA",   "Nb",     "AME",   "Nb", "VIR", "Nb", "TIR", "Nb", "DIV"};
  EXPECT_EQ(headers, kExpected);
}

// A code is always the first three characters, and its amount is read from the fourth character up
// to the next bar. A missing final bar and trailing spaces change nothing. Text that is not a
// number reads as 0.
TEST(SplitBreakdown, EntriesUpToEachBar) {
  const struct {
    const char* breakdown;
    std::vector<BreakdownEntry> entries;
  } kCases[] = {
      {"CB 12.50|ESP 7.50|", {{"CB ", 12.5}, {"ESP", 7.5}}},
      {"CB 12.50|ESP 7.50", {{"CB ", 12.5}, {"ESP", 7.5}}},
      {"CB 12.50|ESP 7.50|          ", {{"CB ", 12.5}, {"ESP", 7.5}}},
      {"CB 12.50|ESP 7.50          ", {{"CB ", 12.5}, {"ESP", 7.5}}},
      {"ESP5|ESP5|", {{"ESP", 5}, {"ESP", 5}}},
      {"", {}},
      {"      ", {}},
      {"|", {{"|", 0}}},
      {"CHQabc|", {{"CHQ", 0}}},
      // The amount is read from the fourth character, past a "|" in the code.
      {"AB|5|", {{"AB|", 5}, {"5|", 0}}},
      // Beyond any double: parse_number reads it as 0.
      {"ESP 1E999|", {{"ESP", 0}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.breakdown);
    EXPECT_EQ(split_breakdown(c.breakdown), c.entries);
  }
}

// Entries may not outnumber the bytes plus one, so noise can neither loop forever nor produce
// unbounded output.
TEST(SplitBreakdown, RandomBytesEndWithDefinedEntries) {
  std::mt19937 random(11);
  for (int i = 0; i < 2000; ++i) {
    std::string bytes(random() % 40, '\0');
    for (char& b : bytes) b = static_cast<char>(random() % 256);
    const auto entries = split_breakdown(bytes);
    EXPECT_LE(entries.size(), bytes.size() + 1);
  }
}

// Each case writes its tickets and its long-detail records, builds the rows, and checks the listed
// cells. A missing row reads as "<no row>".
TEST_F(PaymentFiguresTest, TicketsGoToTheirRegisterAndModes) {
  const struct {
    const char* name;
    std::vector<Ticket> tickets;
    std::vector<std::string> long_details;
    // One expected cell: the row's register number, the column index and the text that column must
    // show.
    struct Cell {
      int register_number;
      int col;
      const char* text;
    };
    std::vector<Cell> cells;
  } kCases[] = {
      {"cash ticket on station 2",
       {ticket(20, 2)},
       {},
       {{2, 0, "2"}, {2, 2, "1"}, {2, 3, "20,00"}, {2, kEspCount, "1"},
        {2, kEspAmount, "20,00"}, {2, kCbCount, ""}, {kTotals, 1, "Cumuls"},
        {kTotals, 2, "1"}, {kTotals, 3, "20,00"}, {kTotals, kEspCount, "1"},
        {kTotals, kEspAmount, "20,00"}, {kTotals, kCbAmount, ""},
        {kTotals, kCbCount, ""}, {0, 0, "00"}, {0, 1, "Serveur"}, {0, 2, ""}}},
      {"several modes with the final bar",
       {ticket(20, 1, "#M#", padded("CB 12.50|ESP 7.50|"))},
       {},
       {{1, 2, "1"}, {1, 3, "20,00"}, {1, kCbCount, "1"}, {1, kCbAmount, "12,50"},
        {1, kEspCount, "1"}, {1, kEspAmount, "7,50"}, {1, kChqCount, ""},
        {kTotals, kCbAmount, "12,50"}, {kTotals, kEspAmount, "7,50"}}},
      {"several modes without the final bar",
       {ticket(20, 1, "#M#", padded("CB 12.50|ESP 7.50"))},
       {},
       {{1, 2, "1"}, {1, kCbCount, "1"}, {1, kCbAmount, "12,50"},
        {1, kEspCount, "1"}, {1, kEspAmount, "7,50"}, {1, kChqCount, ""}}},
      {"blank breakdown: the whole ticket in cash, cents kept",
       {ticket(20.5, 3, "#M#", "")},
       {},
       {{3, 3, "20,50"}, {3, kEspCount, "1"}, {3, kEspAmount, "20,50"},
        {kTotals, kEspAmount, "20,50"}}},
      {"long breakdown",
       {ticket(20, 4, "#M#", "##FICA:3")},
       {"", "", "", "CB 5.00|CHQ 15.00|"},
       {{4, kCbCount, "1"}, {4, kCbAmount, "5,00"}, {4, kChqCount, "1"},
        {4, kChqAmount, "15,00"}, {4, kEspCount, ""}}},
      {"reference to a missing record and to record 0",
       {ticket(20, 4, "#M#", "##FICA:99"), ticket(10, 4, "#M#", "##FICA:0")},
       {"ESP 10|"},
       {{4, 2, "2"}, {4, 3, "30,00"}, {4, kEspCount, "1"},
        {4, kEspAmount, "10,00"}}},
      {"a mode listed twice counts twice",
       {ticket(10, 5, "#M#", "ESP 4|ESP 6|")},
       {},
       {{5, 2, "1"}, {5, kEspCount, "2"}, {5, kEspAmount, "10,00"}}},
      {"SCA tickets and other days never count",
       {ticket(20, 1, "SCA"), ticket(20, 1, "ESP", "", "10-12-2026")},
       {},
       {{1, 2, ""}, {1, 3, ""}, {kTotals, 2, ""}, {kTotals, kEspAmount, ""}}},
      {"station 8 in row 9 and in the totals",
       {ticket(7, 8, "CB ")},
       {},
       {{8, 0, "8"}, {8, kCbAmount, "7,00"}, {kTotals, kCbAmount, "7,00"}}},
      {"stations 9 to 16 get rows of their own",
       {ticket(9, 9), ticket(16, 16, "CHQ")},
       {},
       {{9, 0, "9"}, {9, kEspAmount, "9,00"}, {16, 0, "16"},
        {16, kChqAmount, "16,00"}, {12, 0, "<no row>"},
        {kTotals, 3, "25,00"}, {kTotals, 2, "2"}}},
      {"an unknown mode counts in the ticket and total only",
       {ticket(3, 0, "XYZ")},
       {},
       {{0, 2, "1"}, {0, 3, "3,00"}, {kTotals, 3, "3,00"},
        {kTotals, kEspCount, ""}}},
      {"ticket amounts that are not numbers are left out",
       {ticket(std::nan(""), 1), ticket(std::numeric_limits<double>::infinity(), 1),
        ticket(-std::numeric_limits<double>::infinity(), 1, "#M#", ""),
        ticket(20, 1, "#M#", "CB abc|ESP 20|")},
       {},
       {{1, 2, "1"}, {1, 3, "20,00"}, {1, kCbCount, "1"}, {1, kCbAmount, "0,00"},
        {1, kEspCount, "1"}, {1, kEspAmount, "20,00"}}},
      // Parts beyond any sum are left out: the card column of "Cumuls"
      // still shows the other register's card.
      {"breakdown parts beyond any sum",
       {ticket(10, 1, "#M#", "CB 1e308|CB 1e308|ESP 3|"), ticket(5, 2, "CB ")},
       {},
       {{1, 2, "1"}, {1, 3, "10,00"}, {1, kCbCount, ""}, {1, kEspAmount, "3,00"},
        {2, kCbCount, "1"}, {2, kCbAmount, "5,00"}, {kTotals, kCbCount, "1"},
        {kTotals, kCbAmount, "5,00"}, {kTotals, kEspAmount, "3,00"}}},
      {"refunds that cancel out leave the total empty",
       {ticket(20, 1), ticket(-20, 2)},
       {},
       {{1, kEspAmount, "20,00"}, {2, kEspAmount, "-20,00"},
        {kTotals, kEspCount, "2"}, {kTotals, kEspAmount, ""}, {kTotals, 3, ""}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    journal(c.tickets);
    ASSERT_TRUE(fixtures::write_long_details(folder_.file("W_FIJO33.WDO"),
                                             c.long_details));
    const std::vector<PaymentRow> shown = rows();
    for (const auto& expected : c.cells) {
      EXPECT_EQ(cell(shown, expected.register_number, expected.col), expected.text)
          << "register " << expected.register_number << ", column "
          << expected.col;
    }
    // The slots are closed between cases so the next case's freshly written files are opened.
    ctx_.file_slots().close_all();
  }
}

// Registers 0 to 8 always get a row, while registers 9 to 16 get one only when they have tickets.
// The ticket on station 17 is counted in register 0's row.
TEST_F(PaymentFiguresTest, RowsKeepTheGridOrder) {
  journal({ticket(1, 12), ticket(1, 10), ticket(1, 17)});
  const std::vector<PaymentRow> shown = rows();
  std::vector<int> order;
  for (const PaymentRow& row : shown) order.push_back(row.register_number);
  // A register number above 16 is the server's.
  const std::vector<int> kOrder = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 12, kTotals};
  EXPECT_EQ(order, kOrder);
  EXPECT_EQ(cell(shown, 0, 2), "1");
}

// The totals row is last and register 0 is first, so shown[1] is register 1. The small font marks
// count cells that hold a count: the CB count for register 1, and the ticket count and CB count
// for the totals row.
TEST_F(PaymentFiguresTest, CountsShowInSmallerFontWhereTheyWereAdded) {
  journal({ticket(5, 1, "CB ")});
  const std::vector<PaymentRow> shown = rows();
  EXPECT_EQ(shown[1].small_cells, std::vector<int>{kCbCount});
  EXPECT_EQ(shown.back().small_cells, (std::vector<int>{2, kCbCount}));
  EXPECT_TRUE(shown[0].small_cells.empty());
}

// modes[2] is ESP, the third default code. A blank "#M#" breakdown must give 20.5 in cash whether
// the decimal separator is a comma or a point.
TEST_F(PaymentFiguresTest, BlankBreakdownKeepsItsCentsUnderEitherSeparator) {
  journal({ticket(20.5, 1, "#M#", "")});
  for (const char separator : {',', '.'}) {
    SCOPED_TRACE(separator);
    ctx_.set_decimal_separator(separator);
    rows();
    EXPECT_EQ(figures_.registers[1].modes[2].amount, 20.5);
    EXPECT_EQ(figures_.registers[1].modes[2].count, 1);
  }
}

// Three tickets of 0.4 sum to 1.2, shown with as many decimals as the format has zeros: "1", "1,2"
// and "1,20".
TEST_F(PaymentFiguresTest, SumsAreExactWhateverTheAmountFormat) {
  journal({ticket(0.4, 1), ticket(0.4, 1), ticket(0.4, 1)});
  const struct {
    const char* format;
    const char* total;
  } kCases[] = {{"0", "1"}, {"0.0", "1,2"}, {"0.00", "1,20"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.format);
    ctx_.settings().amount_format = c.format;
    const std::vector<PaymentRow> shown = rows();
    EXPECT_EQ(cell(shown, 1, 3), c.total);
    EXPECT_EQ(cell(shown, 1, kEspAmount), c.total);
    EXPECT_EQ(cell(shown, kTotals, kEspAmount), c.total);
  }
}

// Amounts beyond what any sum takes are damaged records: left out like
// amounts that are no numbers, so that they cannot blank a column.
TEST_F(PaymentFiguresTest, AnAmountBeyondAnySumIsLeftOutAndTheRestIsShown) {
  // Both 1e308 and 1e12 count as beyond any sum, so tickets_left_out is 2. Register 1 keeps only
  // its 4, and the totals row shows 2 tickets for 4 + 5 = 9,00.
  journal({ticket(1e308, 1), ticket(1e12, 1, "CB "), ticket(5, 2), ticket(4, 1)});
  const std::vector<PaymentRow> shown = rows();
  EXPECT_EQ(cell(shown, 1, 2), "1");
  EXPECT_EQ(cell(shown, 1, 3), "4,00");
  EXPECT_EQ(cell(shown, 1, kCbCount), "");
  EXPECT_EQ(cell(shown, 2, 3), "5,00");
  EXPECT_EQ(cell(shown, kTotals, 2), "2");
  EXPECT_EQ(cell(shown, kTotals, 3), "9,00");
  EXPECT_EQ(figures_.tickets_left_out, 2);
}

// Each 1e308 part is dropped on its own, so entries_left_out is 2. The CB column still shows
// register 1's 6 and the totals row's 6 + 5 = 11,00.
TEST_F(PaymentFiguresTest, ABreakdownPartBeyondAnySumLeavesTheColumnShown) {
  journal({ticket(10, 1, "#M#", padded("CB 1e308|CB 1e308|")), ticket(5, 2, "CB "),
           ticket(6, 1, "CB ")});
  const std::vector<PaymentRow> shown = rows();
  EXPECT_EQ(cell(shown, 1, kCbAmount), "6,00");
  EXPECT_EQ(cell(shown, kTotals, kCbAmount), "11,00");
  EXPECT_EQ(cell(shown, 2, kCbAmount), "5,00");
  EXPECT_EQ(cell(shown, 1, kCbCount), "1");  // the 6 alone
  EXPECT_EQ(figures_.entries_left_out, 2);
}

// Both bounds are included, so only the 2 and the 4 fall in the month: 6,00. A second run over the
// same period must give identical cells.
TEST_F(PaymentFiguresTest, PeriodBoundsAreIncludedAndTheSamePeriodGivesTheSame) {
  journal({ticket(1, 1, "ESP", "", "30-11-2026"), ticket(2, 1, "ESP", "", "01-12-2026"),
           ticket(4, 1, "ESP", "", "31-12-2026"), ticket(8, 1, "ESP", "", "01-01-2027")});
  const std::vector<PaymentRow> first = rows("01-12-2026", "31-12-2026");
  EXPECT_EQ(cell(first, 1, 3), "6,00");
  const std::vector<PaymentRow> again = rows("01-12-2026", "31-12-2026");
  for (std::size_t r = 0; r < first.size(); ++r) {
    EXPECT_EQ(first[r].cells, again[r].cells);
  }
  // With both boxes empty, the period is kToday, which has no tickets in this journal, so the cell
  // is blank.
  EXPECT_EQ(cell(rows("", ""), 1, 3), "");  // empty boxes: today
}

// The 12 + 8 of sale lines do not add to the 20,00 ticket.
TEST_F(PaymentFiguresTest, SaleLinesNeverCount) {
  Ticket t = ticket(20, 1);
  t.lines = {{'A', 12}, {'B', 8}};
  journal({t});
  const std::vector<PaymentRow> shown = rows();
  EXPECT_EQ(cell(shown, 1, 2), "1");
  EXPECT_EQ(cell(shown, 1, 3), "20,00");
}

// Across 20 seeded rounds of noise in all three files, the rows must still end with the totals
// row, and every row must have exactly payment_column_count cells.
TEST_F(PaymentFiguresTest, DamagedJournalsAndTablesGiveDefinedFigures) {
  std::mt19937 random(4);
  const auto random_bytes = [&](std::size_t n) {
    std::string bytes(n, '\0');
    for (char& b : bytes) b = static_cast<char>(random() % 256);
    return bytes;
  };
  for (int round = 0; round < 20; ++round) {
    std::vector<data::Record> records;
    for (int i = 0; i < 50; ++i) {
      data::Record r = random_bytes(data::kJournalRecordLength);
      // Half of them look like tickets of the day.
      if (i % 2 == 0) {
        r.replace(0, 10, kDay);
        r[89] = 'T';
        r.replace(86, 3, i % 4 == 0 ? "#M#" : "ESP");
      }
      records.push_back(r);
    }
    journal_records(records);
    // The mode file starts with the "#INIT#" marker, followed by noise, for 41*80 bytes in all.
    folder_.write("W_CAI064.WDO", "#INIT#" + random_bytes(41 * 80 - 6));
    folder_.write("W_FIJO33.WDO", random_bytes(256 * 5 + 17));
    const std::vector<PaymentRow> shown = rows();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().register_number, kTotals);
    for (const PaymentRow& row : shown) {
      EXPECT_EQ(row.cells.size(),
                static_cast<std::size_t>(payment_column_count(modes_)));
    }
    ctx_.file_slots().close_all();
  }
}

}  // namespace
}  // namespace mdc::monitors
