/*
 * Adds up the period's sale lines by department, for each local register and for each active
 * remote line, and turns the sums into grid texts. A journal whose day index keeps PeriodDayLines
 * tallies is first brought up to date. The records the index does not take go through the same
 * per-line add, and the kept days are then added from the tallies. Otherwise the period's sale
 * lines are scanned. add_units puts each amount into the register's slot, its side's total and the
 * overall total together. compute_period_figures reads the local journal, closes it, reads the
 * remote ones, and only then formats the rows and decides which departments show.
 */
#include "monitors/core/period_figures.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "data/numbers.h"
#include "data/record_file.h"
#include "data/sales_journal.h"
#include "monitors/core/live_figures.h"

namespace mdc::monitors {
namespace {

// Month lengths of the proposed period: February has 28 days every year.
constexpr std::array<unsigned, 12> kProposedMonthDays = {
    31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

std::string two_digits(unsigned value) {
  // Only the last two digits are kept, zero-padded: 7 gives "07" and 124 gives "24".
  std::string text = std::to_string(value % 100);
  return text.size() < 2 ? "0" + text : text;
}

std::string amount_text(const data::Context& ctx, double value) {
  return data::format_amount(value, ctx.settings().amount_format,
                             ctx.decimal_separator());
}

}  // namespace

ColumnWidths share_column_widths(int grid_width_twips,
                                 const ShownDepartments& shown) {
  ColumnWidths widths{};
  widths[period_col::kKey] = period_width::kKey;
  widths[period_col::kKind] = period_width::kKind;
  widths[period_col::kTotal] = period_width::kTotal;
  widths[period_col::kInfo2] = period_width::kInfo2;
  int count = 0;
  for (const bool s : shown) count += s ? 1 : 0;
  // The space left after the fixed columns is shared equally among the shown departments. With no
  // shown department it is divided by 1. For example, a grid of 10000 twips with 4000 reserved and
  // 3 departments shown gives 2000 each.
  const double share =
      static_cast<double>(grid_width_twips - period_width::kReserved) /
      std::max(count, 1);
  // A negative share, from a grid narrower than the reserved space, gives departments a width of
  // 0.
  const int w = static_cast<int>(data::round_half_even(share));
  for (int d = 0; d < kShownDepartments; ++d) {
    widths[static_cast<std::size_t>(period_col::kFirstDepartment + d)] =
        shown[static_cast<std::size_t>(d)] ? std::max(w, 0) : 0;
  }
  int others = 0;
  for (int c = 0; c < period_col::kLaidOut; ++c) {
    if (c != period_col::kName) others += widths[static_cast<std::size_t>(c)];
  }
  // The name column takes whatever the other laid-out columns leave, rounding remainders included,
  // and is never negative.
  widths[period_col::kName] = std::max(grid_width_twips - others, 0);
  return widths;
}

PeriodTexts proposed_period(data::CalendarDate today) {
  const unsigned month = static_cast<unsigned>(today.month());
  const std::string month_year =
      "-" + two_digits(month) + "-" + data::format_year(today.year());
  // (month + 11) % 12 is month minus one without unsigned wrap-around. January reads index 0 (31
  // days) and December reads index 11.
  const unsigned last = kProposedMonthDays[(month + 11) % 12];
  // For month 2 the period runs from "01-02-" to "28-02-", followed by the year.
  return {"01" + month_year, two_digits(last) + month_year};
}

int department_index(std::string_view kind_code) {
  if (kind_code.empty()) return 0;
  // A department is the first character's distance from kDepartmentOffset. An empty code, or a
  // result outside 1 to kDepartmentSlots - 1, gives 0, meaning no department.
  const int d = static_cast<unsigned char>(kind_code.front()) - kDepartmentOffset;
  return d >= 1 && d < kDepartmentSlots ? d : 0;
}

double DepartmentSums::shown_total() const {
  // Only departments 1 to kShownDepartments are summed, exactly, so a slot beyond them never
  // reaches the shown total.
  ExactSum total;
  for (int d = 1; d <= kShownDepartments; ++d) {
    total.add(amounts[static_cast<std::size_t>(d)]);
  }
  return total.value();
}

void PeriodSums::add_units(int department, Units units, DepartmentSums& slot,
                           Side side) {
  const auto i = static_cast<std::size_t>(department);
  DepartmentSums& side_total = side == Side::kLocal ? local_total : remote_total;
  // The same units go to all three sums, so the side totals and the overall total always match the
  // register rows they came from.
  slot.amounts[i].add(units);
  side_total.amounts[i].add(units);
  overall.amounts[i].add(units);
}

bool PeriodSums::add_line(const data::JournalView& line, DepartmentSums& slot,
                          Side side) {
  const int d = department_index(line.kind_code());
  if (d == 0) {
    // Only codes whose first character lies beyond the last slot are counted as outside. Other
    // lines without a department are just not added.
    if (!line.kind_code().empty() &&
        static_cast<unsigned char>(line.kind_code().front()) >=
            kDepartmentOffset + kDepartmentSlots) {
      ++lines_outside;
    }
    return false;
  }
  // A damaged amount is left out, so that one record cannot blank a whole
  // column.
  const std::optional<Units> units = amount_units(line.amount());
  if (!units) {
    ++lines_unreadable;
    return false;
  }
  add_units(d, *units, slot, side);
  return true;
}

void PeriodDayLines::add_records(const data::JournalScan& scan,
                                 std::int64_t first, std::int64_t end) {
  for (std::int64_t n = first; n < end; ++n) {
    // JournalScan::at is indexed from the block's first record, so record n is read at n -
    // block_first().
    const data::JournalView line = scan.at(n - scan.block_first());
    if (!line.is_sale_line()) continue;
    // Tally keys carry the register plus one in bits 8 and up, so -1 becomes 0, and a department
    // or line code in the low byte. For example, register 5 and department 3 give (6 << 8) | 3 =
    // 1539.
    const auto base =
        static_cast<std::uint32_t>(period_register(line) + 1) << 8;
    Day& today = day(line.date_text());
    const std::string_view kind = line.kind_code();
    const int d = department_index(kind);
    if (d == 0) {
      const bool outside =
          !kind.empty() && static_cast<unsigned char>(kind.front()) >=
                               kDepartmentOffset + kDepartmentSlots;
      // Lines without a department are counted with no amount, as outside or as other lines.
      add(today, base | (outside ? kOutside : kOtherLine), 1, 0);
      continue;
    }
    const std::optional<Units> units = amount_units(line.amount());
    if (!units) {
      add(today, base | kUnreadable, 1, 0);
      continue;
    }
    add(today, base | static_cast<std::uint32_t>(d), 1, *units);
  }
}

namespace {

// One register's tallied lines into `slot`.
void add_tally(std::uint32_t code, const Tally& tally, DepartmentSums& slot,
               PeriodSums::Side side, PeriodSums& sums) {
  // Department codes add their units. Any other code, such as kOtherLine, adds nothing.
  if (code == PeriodDayLines::kUnreadable) {
    sums.lines_unreadable += tally.count;
  } else if (code == PeriodDayLines::kOutside) {
    sums.lines_outside += tally.count;
  } else if (code >= 1 && code < kDepartmentSlots) {
    sums.add_units(static_cast<int>(code), tally.units, slot, side);
  }
}

// The kept day lines of a journal brought up to date, handing `visit` the
// sale lines of the period the index does not take; null when the journal
// keeps none (it is then scanned).
template <typename Visit>
const PeriodDayLines* kept_lines(data::RecordFile& journal,
                                 const PeriodKeys& keys, Visit&& visit,
                                 PeriodSums& sums) {
  data::JournalDayIndex* index = journal.day_index();
  // When there is no index, or the index keeps no PeriodDayLines figures, the caller falls back to
  // scanning.
  if (index == nullptr) return nullptr;
  const auto* lines =
      dynamic_cast<const PeriodDayLines*>(index->figures(PeriodDayLines::kName));
  if (lines == nullptr) return nullptr;
  data::ScanResult result;
  // Only sale lines are indexed. The records visited while updating are added to records_scanned.
  data::update_day_index(
      journal, data::DaySelection::date_keys(keys.start, keys.end),
      [](const data::JournalView& record) { return record.is_sale_line(); },
      visit, result);
  sums.records_scanned += result.visited;
  return lines;
}

}  // namespace

int period_register(const data::JournalView& line) {
  const std::string_view digits = line.station_text().substr(
      data::journal::kRegisterOffset, data::journal::kRegisterWidth);
  // The usual forms, "05", " 5" and "12", without the general reading.
  const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  // Fast path: " 5" reads as 5 and "12" as 12. A number above kLocalStationMax folds into register
  // 0.
  if (is_digit(digits[1]) && (is_digit(digits[0]) || digits[0] == ' ')) {
    const int n = (digits[0] == ' ' ? 0 : (digits[0] - '0') * 10) +
                  (digits[1] - '0');
    return n > data::kLocalStationMax ? 0 : n;
  }
  // Any other text is parsed as a number and rounded. A negative result gives -1, which callers
  // count as outside.
  const std::int64_t n = data::round_half_even(data::parse_number(digits));
  if (n < 0) return -1;
  return n > data::kLocalStationMax ? 0 : static_cast<int>(n);
}

void add_local_period(data::RecordFile& journal, const PeriodKeys& keys,
                      PeriodSums& sums) {
  const auto add = [&](const data::JournalView& line) {
    const int n = period_register(line);
    if (n < 0) {
      ++sums.lines_outside;
      return;
    }
    sums.add_line(line, sums.local[static_cast<std::size_t>(n)],
                  PeriodSums::Side::kLocal);
  };
  if (const PeriodDayLines* lines = kept_lines(journal, keys, add, sums)) {
    lines->add_up_days(
        data::DaySelection::date_keys(keys.start, keys.end),
        [&](std::uint32_t key, const Tally& tally) {
          // Removes the +1 of the key, so a key from register -1 gives -1 here.
          const int n = static_cast<int>(key >> 8) - 1;
          if (n < 0) {
            sums.lines_outside += tally.count;
            return;
          }
          if (n >= kPeriodLocalRegisters) return;  // no register writes one
          // The low byte is the department or line code.
          add_tally(key & 0xff, tally, sums.local[static_cast<std::size_t>(n)],
                    PeriodSums::Side::kLocal, sums);
        },
        [](std::int64_t) {});
    return;
  }
  const data::ScanResult scanned = scan_period_sale_lines(journal, keys, add);
  sums.records_scanned += scanned.visited;
}

RemoteRowState add_remote_period(data::Context& ctx,
                                const data::poste_distant& line,
                                const PeriodKeys& keys, DepartmentSums& slot,
                                PeriodSums& sums) {
  // Every remote line's departments go into its single slot. The outcome of read_remote_journal
  // becomes the row's state.
  return read_remote_journal(ctx, line, [&](data::RecordFile& journal) {
           const auto add = [&](const data::JournalView& record) {
             sums.add_line(record, slot, PeriodSums::Side::kRemote);
           };
           if (const PeriodDayLines* lines =
                   kept_lines(journal, keys, add, sums)) {
             lines->add_up_days(
                 data::DaySelection::date_keys(keys.start, keys.end),
                 [&](std::uint32_t key, const Tally& tally) {
                   add_tally(key & 0xff, tally, slot, PeriodSums::Side::kRemote,
                             sums);
                 },
                 [](std::int64_t) {});
             return;
           }
           const data::ScanResult scanned =
               scan_period_sale_lines(journal, keys, add);
           sums.records_scanned += scanned.visited;
         })
      .outcome;
}

PeriodLabels read_period_labels(data::Context& ctx) {
  const LiveLabels live = read_live_labels(ctx);
  PeriodLabels labels;
  for (int k = 0; k < kPeriodLocalRegisters; ++k) {
    const RowLabels& l = live.local[static_cast<std::size_t>(k)];
    labels.local[static_cast<std::size_t>(k)] = {l.key, l.name, l.detail,
                                                 l.info_1, l.info_2};
  }
  // The server row gets a fixed key and name, with blank detail and info texts, whatever the live
  // labels hold.
  labels.local[0] = {std::string(kServerKey), std::string(kPeriodServerName),
                     {}, {}, {}};
  for (int r = 0; r < kPeriodRemoteRegisters; ++r) {
    const RowLabels& l = live.remote[static_cast<std::size_t>(r)];
    labels.remote[static_cast<std::size_t>(r)] = {l.key, l.name};
    labels.remote_lines.push_back(live.remote_lines[static_cast<std::size_t>(r)]);
  }
  return labels;
}

DepartmentRow department_row(const data::Context& ctx,
                             const DepartmentSums& sums, ZeroCells zeros) {
  const auto text = [&](double value) {
    // A sum beyond what a double holds has no figure to show.
    if (!std::isfinite(value)) return std::string();
    std::string shown = amount_text(ctx, value);
    if (zeros == ZeroCells::kEmpty &&
        data::read_shown_figure(shown, ctx.decimal_separator()) == 0) {
      shown.clear();
    }
    return shown;
  };
  DepartmentRow row;
  for (int d = 1; d <= kShownDepartments; ++d) {
    row.departments[static_cast<std::size_t>(d - 1)] =
        text(sums.amount(static_cast<std::size_t>(d)));
  }
  row.total = text(sums.shown_total());
  return row;
}

PeriodFigures compute_period_figures(
    data::Context& ctx, const PeriodKeys& keys,
    const std::vector<data::poste_distant>& remote_lines) {
  PeriodFigures figures;
  PeriodSums& sums = figures.sums;

  data::open_sales_journal(ctx);
  // The journal is added only when its slot opened, but the slot is closed in either case before
  // the remote journals are read.
  if (data::RecordFile* journal = ctx.file_slots().get(data::kJournalSlot)) {
    add_local_period(*journal, keys, sums);
  }
  ctx.file_slots().close(data::kJournalSlot);

  for (int r = 0; r < kPeriodRemoteRegisters; ++r) {
    const auto i = static_cast<std::size_t>(r);
    // Remote registers without a line, or with an inactive one, are marked kInactive and not read.
    if (i >= remote_lines.size() || !remote_lines[i].is_active()) {
      sums.remote_state[i] = RemoteRowState::kInactive;
      continue;
    }
    sums.remote_state[i] =
        add_remote_period(ctx, remote_lines[i], keys, sums.remote[i], sums);
  }

  for (int k = 0; k < kPeriodLocalRegisters; ++k) {
    const auto i = static_cast<std::size_t>(k);
    figures.local_rows[i] = department_row(ctx, sums.local[i], ZeroCells::kEmpty);
  }
  for (int r = 0; r < kPeriodRemoteRegisters; ++r) {
    const auto i = static_cast<std::size_t>(r);
    // Only remote registers that were read get figures; the others keep a default row.
    if (sums.remote_state[i] != RemoteRowState::kRead) continue;
    figures.remote_rows[i] =
        department_row(ctx, sums.remote[i], ZeroCells::kEmpty);
  }
  // Total rows use kShown, so a zero total still shows as a figure.
  figures.total_rows = {department_row(ctx, sums.local_total, ZeroCells::kShown),
                        department_row(ctx, sums.remote_total, ZeroCells::kShown),
                        department_row(ctx, sums.overall, ZeroCells::kShown)};
  const DepartmentRow& overall = figures.total_rows[2];
  for (int d = 0; d < kShownDepartments; ++d) {
    const auto i = static_cast<std::size_t>(d);
    // A department column is shown when its overall text reads back as non-zero.
    figures.shown[i] = data::read_shown_figure(overall.departments[i],
                                               ctx.decimal_separator()) != 0;
    if (figures.shown[i]) ++figures.shown_count;
  }
  return figures;
}

}  // namespace mdc::monitors
