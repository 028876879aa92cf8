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
  const double share =
      static_cast<double>(grid_width_twips - period_width::kReserved) /
      std::max(count, 1);
  const int w = static_cast<int>(data::round_half_even(share));
  for (int d = 0; d < kShownDepartments; ++d) {
    widths[static_cast<std::size_t>(period_col::kFirstDepartment + d)] =
        shown[static_cast<std::size_t>(d)] ? std::max(w, 0) : 0;
  }
  int others = 0;
  for (int c = 0; c < period_col::kLaidOut; ++c) {
    if (c != period_col::kName) others += widths[static_cast<std::size_t>(c)];
  }
  widths[period_col::kName] = std::max(grid_width_twips - others, 0);
  return widths;
}

PeriodTexts proposed_period(data::CalendarDate today) {
  const unsigned month = static_cast<unsigned>(today.month());
  const std::string month_year =
      "-" + two_digits(month) + "-" + data::format_year(today.year());
  const unsigned last = kProposedMonthDays[(month + 11) % 12];
  return {"01" + month_year, two_digits(last) + month_year};
}

int department_index(std::string_view kind_code) {
  if (kind_code.empty()) return 0;
  const int d = static_cast<unsigned char>(kind_code.front()) - kDepartmentOffset;
  return d >= 1 && d < kDepartmentSlots ? d : 0;
}

double DepartmentSums::shown_total() const {
  double total = 0;
  for (int d = 1; d <= kShownDepartments; ++d) {
    total += amounts[static_cast<std::size_t>(d)];
  }
  return total;
}

bool PeriodSums::add_line(const data::JournalView& line, DepartmentSums& slot,
                          Side side) {
  const int d = department_index(line.kind_code());
  if (d == 0) {
    if (!line.kind_code().empty() &&
        static_cast<unsigned char>(line.kind_code().front()) >=
            kDepartmentOffset + kDepartmentSlots) {
      ++lines_outside;
    }
    return false;
  }
  const auto i = static_cast<std::size_t>(d);
  DepartmentSums& side_total = side == Side::kLocal ? local_total : remote_total;
  const double amount = line.amount();
  const double to_slot = slot.amounts[i] + amount;
  const double to_side = side_total.amounts[i] + amount;
  const double to_overall = overall.amounts[i] + amount;
  // A damaged amount (or one that would overflow a sum) is left out, so that
  // one record cannot blank a whole column.
  if (!std::isfinite(to_slot) || !std::isfinite(to_side) ||
      !std::isfinite(to_overall)) {
    ++lines_unreadable;
    return false;
  }
  slot.amounts[i] = to_slot;
  side_total.amounts[i] = to_side;
  overall.amounts[i] = to_overall;
  return true;
}

int period_register(const data::JournalView& line) {
  const std::string_view digits = line.station_text().substr(
      data::journal::kRegisterOffset, data::journal::kRegisterWidth);
  // The usual forms, "05", " 5" and "12", without the general reading.
  const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  if (is_digit(digits[1]) && (is_digit(digits[0]) || digits[0] == ' ')) {
    const int n = (digits[0] == ' ' ? 0 : (digits[0] - '0') * 10) +
                  (digits[1] - '0');
    return n > data::kLocalStationMax ? 0 : n;
  }
  const std::int64_t n = data::round_half_even(data::parse_number(digits));
  if (n < 0) return -1;
  return n > data::kLocalStationMax ? 0 : static_cast<int>(n);
}

void add_local_period(data::RecordFile& journal, const PeriodKeys& keys,
                      PeriodSums& sums) {
  const data::ScanResult scanned =
      scan_period_sale_lines(journal, keys, [&](const data::JournalView& line) {
        const int n = period_register(line);
        if (n < 0) {
          ++sums.lines_outside;
          return;
        }
        sums.add_line(line, sums.local[static_cast<std::size_t>(n)],
                      PeriodSums::Side::kLocal);
      });
  sums.records_scanned += scanned.visited;
}

RemoteRowState add_remote_period(data::Context& ctx,
                                const data::poste_distant& line,
                                const PeriodKeys& keys, DepartmentSums& slot,
                                PeriodSums& sums) {
  return read_remote_journal(ctx, line, [&](data::RecordFile& journal) {
           const data::ScanResult scanned =
               scan_period_sale_lines(journal, keys, [&](const data::JournalView& record) {
                 sums.add_line(record, slot, PeriodSums::Side::kRemote);
               });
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
        text(sums.amounts[static_cast<std::size_t>(d)]);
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
  if (data::RecordFile* journal = ctx.file_slots().get(data::kJournalSlot)) {
    add_local_period(*journal, keys, sums);
  }
  ctx.file_slots().close(data::kJournalSlot);

  for (int r = 0; r < kPeriodRemoteRegisters; ++r) {
    const auto i = static_cast<std::size_t>(r);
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
    if (sums.remote_state[i] != RemoteRowState::kRead) continue;
    figures.remote_rows[i] =
        department_row(ctx, sums.remote[i], ZeroCells::kEmpty);
  }
  figures.total_rows = {department_row(ctx, sums.local_total, ZeroCells::kShown),
                        department_row(ctx, sums.remote_total, ZeroCells::kShown),
                        department_row(ctx, sums.overall, ZeroCells::kShown)};
  const DepartmentRow& overall = figures.total_rows[2];
  for (int d = 0; d < kShownDepartments; ++d) {
    const auto i = static_cast<std::size_t>(d);
    figures.shown[i] = data::read_shown_figure(overall.departments[i],
                                               ctx.decimal_separator()) != 0;
    if (figures.shown[i]) ++figures.shown_count;
  }
  return figures;
}

}  // namespace mdc::monitors
