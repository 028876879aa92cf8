// The figures of the period monitor: the sale lines of a period added up by
// department for the server, the sixteen local stations and the remote
// registers 1 to 9, with the local, remote and overall totals, the texts of
// every figure cell, the departments that stay visible and the widths of the
// columns. The window only writes these results into its five grids.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/context.h"
#include "data/dates.h"
#include "data/journal_scan.h"
#include "data/remote_stations.h"
#include "monitors/core/day_tallies.h"
#include "monitors/core/exact_sum.h"
#include "monitors/core/period_choice.h"
#include "monitors/core/period_scan.h"
#include "monitors/core/remote_journal.h"

namespace mdc::monitors {

// Department index of a sale line: the code of the first character of its
// kind_code minus 64 ("A" is 1, "T" is 20). Indexes 1 to 30 are added up;
// only 1 to 20 are shown and totalled on screen.
inline constexpr int kDepartmentOffset = 64;
inline constexpr int kDepartmentSlots = 31;  // index 0 to 30
inline constexpr int kShownDepartments = data::kDepartmentCount;

// Registers of the period monitor: the server and stations 1 to 16, and
// remote registers 1 to 9.
inline constexpr int kPeriodLocalRegisters = 17;
inline constexpr int kPeriodRemoteRegisters = 9;

inline constexpr std::string_view kPeriodServerName = "Serveur";

// Columns shared by the grids g1, g2 and g3(0 to 2).
namespace period_col {
inline constexpr int kKey = 0, kName = 1, kKind = 2, kTotal = 3, kInfo2 = 4,
                     kFirstDepartment = 5;
inline constexpr int kLaidOut = kFirstDepartment + kShownDepartments;  // 25
}  // namespace period_col

// Widths, in twips, of the columns that are not shared out.
namespace period_width {
inline constexpr int kKey = 500;
inline constexpr int kNameAtLoad = 1200;
inline constexpr int kKind = 15;
inline constexpr int kTotal = 1000;
inline constexpr int kInfo2 = 15;
inline constexpr int kDepartmentAtLoad = 1000;
// What the visible departments leave to the other columns.
inline constexpr int kReserved = 4200;
}  // namespace period_width

using ColumnWidths = std::array<int, period_col::kLaidOut>;
using ShownDepartments = std::array<bool, kShownDepartments>;

// The widths of columns 0 to 24 for a grid `grid_width_twips` wide (the
// width its columns can fill, see platform::Grid::width_twips): the visible
// departments share the width less 4200 twips (halves to even), hidden ones
// get 0, and column 1 takes what the others leave.
ColumnWidths share_column_widths(int grid_width_twips,
                                 const ShownDepartments& shown);

// The month proposed when the window opens: its first and last day. February
// always ends on the 28th, as the suite's users know it.
PeriodTexts proposed_period(data::CalendarDate today);

// 1 to 30, or 0 when the line counts in no department (a blank, a digit, a
// lower-case letter, any code outside "A" to "^").
int department_index(std::string_view kind_code);

// The sale lines of the period, in journal order (see scan_period).
template <typename Visit>
data::ScanResult scan_period_sale_lines(data::RecordFile& journal,
                                        const PeriodKeys& keys, Visit&& visit) {
  return scan_period(
      journal, keys,
      [](const data::JournalView& record) { return record.is_sale_line(); },
      std::forward<Visit>(visit));
}

// One register's (or one total's) sums by department, exact (see
// exact_sum.h).
struct DepartmentSums {
  std::array<ExactSum, kDepartmentSlots> amounts{};
  double amount(std::size_t department) const {
    return amounts[department].value();
  }
  // Total over the shown departments 1 to 20.
  double shown_total() const;
};

// Texts of the figure cells of one row: column 3 and columns 5 to 24.
struct DepartmentRow {
  std::string total;
  std::array<std::string, kShownDepartments> departments;
};

// Texts of the label columns of g1 and g2 (code page 1252).
struct PeriodLabels {
  struct Local {
    std::string key, name, kind, info_1, info_2;
  };
  struct Remote {
    std::string key, name;
  };
  std::array<Local, kPeriodLocalRegisters> local;
  std::array<Remote, kPeriodRemoteRegisters> remote;
  std::vector<data::poste_distant> remote_lines;  // registers 1 to 9
};

// The local station table (its defaults written when it has none) and the
// remote station table, as the rows of g1 and g2 show them.
PeriodLabels read_period_labels(data::Context& ctx);

// The sums of one refresh, before they become texts.
struct PeriodSums {
  std::array<DepartmentSums, kPeriodLocalRegisters> local;
  std::array<DepartmentSums, kPeriodRemoteRegisters> remote;
  std::array<RemoteRowState, kPeriodRemoteRegisters> remote_state{};
  DepartmentSums local_total;
  DepartmentSums remote_total;
  DepartmentSums overall;
  // Sale lines of the period left out: a department beyond the 30 slots or a
  // negative register number, or an amount that is not a number (or is too
  // large for any sum, see kLargestSummedAmount).
  std::int64_t lines_outside = 0;
  std::int64_t lines_unreadable = 0;
  std::int64_t records_scanned = 0;

  // Adds a sale line of the period to `slot` and to the totals it belongs
  // to; false when it was left out.
  enum class Side { kLocal, kRemote };
  bool add_line(const data::JournalView& line, DepartmentSums& slot, Side side);
  // Adds `units` of `count` lines of department d (1 to 30).
  void add_units(int department, Units units, DepartmentSums& slot, Side side);
};

// The sale lines of each day of a journal, kept with its day index: for each
// register (-1 to 16, as period_register reads it) the units of each
// department, and the lines left out.
class PeriodDayLines : public DayTallies {
 public:
  static constexpr std::string_view kName = "period-lines 1";
  std::string name() const override { return std::string(kName); }
  void add_records(const data::JournalScan& scan, std::int64_t first,
                   std::int64_t end) override;
  // Tally keys: the register + 1 times 256, plus the department, or one of
  // these.
  static constexpr std::uint32_t kOtherLine = 0;    // in no department
  static constexpr std::uint32_t kUnreadable = 31;  // no sum takes its amount
  static constexpr std::uint32_t kOutside = 32;     // a department beyond 30
};

// The local register of a sale line: 0 to 16 (above 16 is the server), or
// -1 for a negative number, which counts nowhere.
int period_register(const data::JournalView& line);

// The local journal's sale lines of the period, each in its register.
void add_local_period(data::RecordFile& journal, const PeriodKeys& keys,
                     PeriodSums& sums);

// lit_caisse_dist(r) of the period monitor: every sale line of the period in
// remote register r's journal belongs to r, whatever register it names. The
// journal is neither written nor created.
RemoteRowState add_remote_period(data::Context& ctx,
                                const data::poste_distant& line,
                                const PeriodKeys& keys, DepartmentSums& slot,
                                PeriodSums& sums);

struct PeriodFigures {
  PeriodSums sums;
  std::array<DepartmentRow, kPeriodLocalRegisters> local_rows;
  std::array<DepartmentRow, kPeriodRemoteRegisters> remote_rows;
  // Local, remote and overall totals: g3(0), g3(1) and g3(2).
  std::array<DepartmentRow, 3> total_rows;
  ShownDepartments shown{};
  int shown_count = 0;
};

// The whole refresh: the local journal, then remote registers 1 to 9 of
// `remote_lines` that count in the monitors. Nothing is written.
PeriodFigures compute_period_figures(
    data::Context& ctx, const PeriodKeys& keys,
    const std::vector<data::poste_distant>& remote_lines);

// Texts of the sums: a register row leaves empty a cell that shows zero; a
// total row shows every figure.
enum class ZeroCells { kEmpty, kShown };
DepartmentRow department_row(const data::Context& ctx,
                             const DepartmentSums& sums, ZeroCells zeros);

}  // namespace mdc::monitors
