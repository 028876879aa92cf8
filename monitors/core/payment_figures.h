// The figures of the payment-mode monitor monica4: for a period, the tickets
// and amounts of each local register per payment mode, with a totals row.
// The sums are kept in memory, exact, and each cell is formatted once; the
// window only writes these texts into its grid.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/context.h"
#include "data/journal_scan.h"
#include "data/local_stations.h"
#include "data/numbers.h"
#include "data/payment_modes.h"
#include "data/long_details.h"
#include "data/sales_journal.h"
#include "monitors/core/day_tallies.h"
#include "monitors/core/exact_sum.h"
#include "monitors/core/period_scan.h"

namespace mdc::monitors {

// Mode slots 1 to 12 of the payment modes table make the columns.
inline constexpr int kModeSlotsShown = 12;
inline constexpr std::string_view kModeListHead = "---";
inline constexpr char kModeListSeparator = '/';

// The payment modes of the grid's columns: the first three characters of
// slots 1 to 12 (padding kept), each code once, in table order.
class ModeList {
 public:
  ModeList() = default;
  explicit ModeList(const std::array<std::string, data::kPaymentModeCount>& slots);

  int count() const { return static_cast<int>(codes_.size()); }
  const std::string& code(int i) const { return codes_.at(static_cast<std::size_t>(i)); }
  // The mode whose code is `code` (0 for the first), or -1.
  int index_of(std::string_view code) const {
    if (code.size() != kCodeWidth) return -1;
    const std::uint32_t packed = pack(code);
    for (std::size_t i = 0; i < packed_.size(); ++i) {
      if (packed_[i] == packed) return static_cast<int>(i);
    }
    return -1;
  }
  // "---" and each code followed by "/".
  std::string text() const;

 private:
  static constexpr std::size_t kCodeWidth = data::kPaymentCodeWidth;
  static std::uint32_t pack(std::string_view code) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 8 |
           static_cast<unsigned char>(code[2]);
  }

  std::vector<std::string> codes_;
  std::vector<std::uint32_t> packed_;  // the codes, for index_of
};

// Opens the payment modes table (its defaults written when it has none) and
// reads its mode list.
ModeList read_mode_list(data::Context& ctx);

// Grid columns: 0 "N°", 1 "Poste", 2 "Ticket", 3 "Total", then for mode i
// (from 0) its "Nb" at 2i + 4 and its amount at 2i + 5.
namespace payment_col {
inline constexpr int kKey = 0;
inline constexpr int kName = 1;
inline constexpr int kTickets = 2;
inline constexpr int kTotal = 3;
inline constexpr int count_of(int mode) { return 2 * mode + 4; }
inline constexpr int amount_of(int mode) { return 2 * mode + 5; }
}  // namespace payment_col
int payment_column_count(const ModeList& modes);

// The entries of a resolved breakdown ("CB 12.50|ESP 7.50|", the last "|"
// optional, trailing spaces ignored), in order, handed to
// visit(std::string_view code, double amount) one by one without copying
// the text. Each entry is the first three characters and the number that
// follows them, up to the next "|". A blank breakdown gives nothing.
template <typename Visit>
void for_each_breakdown_entry(std::string_view breakdown, Visit&& visit) {
  constexpr std::size_t kCodeWidth = data::kPaymentCodeWidth;
  std::string_view s = breakdown.substr(
      0, breakdown.find_last_not_of(' ') + 1);  // npos + 1 is 0
  // A missing last "|" ends the last entry as the end of the text does.
  while (s.find_first_not_of(' ') != std::string_view::npos) {
    const std::size_t code_width = s.size() < kCodeWidth ? s.size() : kCodeWidth;
    // The amount is read from the fourth character on, up to the "|".
    visit(s.substr(0, code_width), data::parse_number(s.substr(code_width)));
    const std::size_t end = s.find('|');
    s = end == std::string_view::npos ? std::string_view() : s.substr(end + 1);
  }
}

// Amounts are added up exactly (see exact_sum.h), and shown as the numbers
// their sums round to.
struct ModeFigures {
  std::int64_t count = 0;
  double amount = 0;
  ExactSum sum;
};

// One register's tickets of the period.
struct RegisterPayments {
  std::int64_t tickets = 0;
  double total = 0;
  ExactSum total_sum;
  std::vector<ModeFigures> modes;  // one per mode of the list
};

// Registers 0 (the server) to 16.
inline constexpr int kPaymentRegisters = data::kLocalStationMax + 1;
// Registers 0 to 8 always have a row; 9 to 16 only when they have tickets.
inline constexpr int kRegistersAlwaysShown = 9;

struct PaymentFigures {
  std::array<RegisterPayments, kPaymentRegisters> registers;
  RegisterPayments totals;
  // Tickets whose amount is not a number (NaN, infinity) or too large for
  // any sum (kLargestSummedAmount): counted nowhere.
  std::int64_t tickets_left_out = 0;
  // Breakdown entries of a listed mode whose amount is not a number or too
  // large: counted nowhere; the ticket and its other entries count.
  std::int64_t entries_left_out = 0;
  data::ScanResult scan;
};

// Adds up the tickets of the period from the journal: ticket records ("T")
// of the period whose kind_code is not "SCA". A ticket paid with several
// modes ("#M#") is split by its breakdown (references resolved through
// `details`); a blank breakdown puts the whole amount under "ESP".
PaymentFigures add_payment_period(data::RecordFile& journal,
                                  const PeriodKeys& keys, const ModeList& modes,
                                  data::LongDetailReader& details);

// The counted tickets of each day of a journal, kept with its day index:
// per register its tickets, and its payments by mode code (the mode list is
// applied when asked). A ticket whose breakdown lies in the long detail file
// is kept as its record number and read when asked.
class PaymentDayTickets : public DayTallies {
 public:
  static constexpr std::string_view kName = "payment-tickets 1";
  std::string name() const override { return std::string(kName); }
  void add_records(const data::JournalScan& scan, std::int64_t first,
                   std::int64_t end) override;
  // Tally keys: one of these kinds times 2^29, the register times 2^24, and
  // the mode code's three characters.
  static constexpr std::uint32_t kTickets = 0;
  static constexpr std::uint32_t kPayment = 1;
  static constexpr std::uint32_t kPaymentUnreadable = 2;
  static constexpr std::uint32_t kTicketUnreadable = 3;
};

// Opens the local journal (open_sales_journal) and adds up the period.
PaymentFigures compute_payment_figures(data::Context& ctx, const PeriodKeys& keys,
                                       const ModeList& modes);

// The texts of one grid row (code page 1252): cells[c] goes to column c.
struct PaymentRow {
  int register_number = -1;  // -1 for the totals row
  std::vector<std::string> cells;
  // Columns whose cell shows in font size 8.
  std::vector<int> small_cells;
};

inline constexpr std::string_view kServerRowKey = "00";
inline constexpr std::string_view kServerRowLabel = "Serveur";
inline constexpr std::string_view kTotalsRowLabel = "Cumuls";
inline constexpr double kCountFontPoints = 8;

// Header row texts (UTF-8).
std::vector<std::string> payment_headers(const ModeList& modes);

// The rows of the grid from row 1: the server, stations 1 to 8, stations 9
// to 16 that have tickets, then "Cumuls". A register's cells are empty where
// nothing was added; "Cumuls" leaves empty a total that shows zero; a sum
// that is not finite is never shown as a figure.
std::vector<PaymentRow> payment_rows(
    const data::Context& ctx, const PaymentFigures& figures,
    const ModeList& modes,
    const std::array<data::LocalStation, data::kLocalStationCount>& stations);

}  // namespace mdc::monitors
