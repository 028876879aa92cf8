/*
 * Adds up a period's tickets per register and per payment mode, and builds the payment grid's
 * headers and rows. `add_payment_period` takes one of two paths. When the journal's day index
 * holds `PaymentDayTickets`, it refreshes the index and merges the kept per-day tallies with
 * `add_days`, reading from the journal only the tickets that point to the long detail file.
 * Otherwise it scans the period record by record through `add_ticket`. Both paths add mode figures
 * to the register and the totals as they go. Ticket counts and totals are then summed into the
 * totals row, and all sums are rounded last.
 */
#include "monitors/core/payment_figures.h"

#include <algorithm>
#include <cmath>

#include "data/numbers.h"

namespace mdc::monitors {
namespace {

// Register numbers of two digits, the usual form, read at once; anything
// else as register_number reads it.
int register_of(const data::JournalView& ticket) {
  const std::string_view station = ticket.station_text();
  // Two digits are read straight from the station text; a number above kLocalStationMax goes to
  // register 0.
  const char tens = station[data::journal::kRegisterOffset];
  const char units = station[data::journal::kRegisterOffset + 1];
  if (tens >= '0' && tens <= '9' && units >= '0' && units <= '9') {
    const int n = (tens - '0') * 10 + (units - '0');
    // Example: "07" gives register 7 and "00" the server. Non-digit text falls back to
    // register_number, which is not capped here.
    return n > data::kLocalStationMax ? 0 : n;
  }
  return ticket.register_number();
}

// Adds payments to a mode, in their register and in the totals.
void add_to_mode(PaymentFigures& figures, RegisterPayments& reg, int mode,
                 std::int64_t count, Units units) {
  // A negative mode is a code the mode list does not hold; its payment is dropped from every
  // column.
  if (mode < 0) return;
  const auto i = static_cast<std::size_t>(mode);
  ModeFigures& m = reg.modes[i];
  ModeFigures& total = figures.totals.modes[i];
  m.count += count;
  total.count += count;
  m.sum.add(units);
  total.sum.add(units);
}

// The payments of a counted ticket, each by its mode code: handed to
// paid(code, units) or, for an amount no sum takes, to unreadable(code).
template <typename Paid, typename Unreadable>
void for_each_payment(std::string_view kind, std::string_view breakdown,
                      Units amount, Paid&& paid, Unreadable&& unreadable) {
  // Only when the kind equals the several-modes code is the breakdown read; the first-character
  // test only settles the other kinds sooner. Any other kind is one payment of the whole amount
  // under its own code.
  if (kind[0] != '#' || kind != data::kSeveralModesCode) {
    paid(kind, amount);
    return;
  }
  bool any = false;
  for_each_breakdown_entry(breakdown, [&](std::string_view code, double part) {
    any = true;
    if (const std::optional<Units> units = amount_units(part)) {
      paid(code, *units);
    } else {
      // A part with no unit value counts only as unreadable, and the remaining entries are still
      // added.
      unreadable(code);
    }
  });
  // A blank breakdown is the whole ticket in cash, to the cent.
  if (!any) paid(data::kCashModeCode, amount);
}

// One counted ticket: to its register's ticket count and total, and to the
// modes it was paid with, each also to the totals. An amount no sum takes
// (a damaged record) is left out, so that one record cannot blank a column.
void add_ticket(const data::JournalView& ticket, const ModeList& modes,
                data::LongDetailReader& details, PaymentFigures& figures) {
  const std::optional<Units> amount = amount_units(ticket.amount());
  if (!amount) {
    // A ticket left out here adds to nothing, not even to its register's ticket count.
    ++figures.tickets_left_out;
    return;
  }
  RegisterPayments& reg =
      figures.registers[static_cast<std::size_t>(register_of(ticket))];
  ++reg.tickets;
  reg.total_sum.add(*amount);
  const std::string_view detail = ticket.payment_detail();
  // Only a reference needs the long detail file (and a copy of its text).
  std::string resolved;
  const std::string_view breakdown =
      ticket.kind_code() == data::kSeveralModesCode &&
              data::is_long_detail_reference(detail)
          ? std::string_view(resolved = details.resolve(detail))
          : detail;
  for_each_payment(
      ticket.kind_code(), breakdown, *amount,
      [&](std::string_view code, Units units) {
        add_to_mode(figures, reg, modes.index_of(code), 1, units);
      },
      [&](std::string_view code) {
        // Unreadable entries are counted only for codes in the mode list, matching which payments
        // can be shown.
        if (modes.index_of(code) >= 0) ++figures.entries_left_out;
      });
}

// The ticket counts and totals of the registers into the totals row (the
// mode columns were added as they came).
void add_tickets_into(RegisterPayments& into, const RegisterPayments& reg) {
  // Only ticket counts and totals are summed here. Mode figures went into the totals as they were
  // added, so adding them again would count them twice.
  into.tickets += reg.tickets;
  into.total_sum.add(reg.total_sum);
}

// The numbers the sums round to.
void round_sums(RegisterPayments& reg) {
  // Runs after all adding, the totals row included, so each shown figure is the rounding of an
  // exact sum.
  reg.total = reg.total_sum.value();
  for (ModeFigures& m : reg.modes) m.amount = m.sum.value();
}

// A mode code's three characters in a tally key, or nothing for a shorter
// code (no mode of a list has one).
std::optional<std::uint32_t> code_bits(std::string_view code) {
  // Example: bytes 'A', 'B', 'C' give 0x414243, filling the low 24 bits of the key.
  if (code.size() != data::kPaymentCodeWidth) return std::nullopt;
  return static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 8 |
         static_cast<unsigned char>(code[2]);
}
// Inverse of code_bits: the low three bytes back into a three-character code.
std::string code_of(std::uint32_t key) {
  return {static_cast<char>((key >> 16) & 0xff), static_cast<char>((key >> 8) & 0xff),
          static_cast<char>(key & 0xff)};
}
constexpr std::uint32_t payment_key(std::uint32_t kind, int reg,
                                    std::uint32_t code = 0) {
  // Kind in the top 3 bits, register in the next 5 (0 to 31), code in the low 24. Example: kind 1,
  // register 3 gives 0x23000000 plus the code.
  return kind << 29 | static_cast<std::uint32_t>(reg) << 24 | code;
}

bool is_counted_ticket(const data::JournalView& record) {
  // A ticket is left out only when its kind code starts with 'S' and equals kScaCode.
  if (!record.is_ticket()) return false;
  const std::string_view kind = record.kind_code();
  return kind[0] != 'S' || kind != data::kScaCode;
}

std::string amount_text(const data::Context& ctx, double value) {
  return data::format_amount(value, ctx.settings().amount_format,
                             ctx.decimal_separator());
}

std::string count_text(std::int64_t count) {
  return data::format_count(static_cast<double>(count));
}

// A register's cells: what was added to, formatted once.
void fill_register_cells(const data::Context& ctx, const RegisterPayments& reg,
                         int mode_count, PaymentRow& row) {
  // A register without tickets leaves its count and total cells empty; mode cells appear only for
  // modes it used.
  if (reg.tickets > 0) {
    row.cells[payment_col::kTickets] = count_text(reg.tickets);
    row.cells[payment_col::kTotal] = amount_text(ctx, reg.total);
  }
  for (int i = 0; i < mode_count; ++i) {
    const ModeFigures& m = reg.modes[static_cast<std::size_t>(i)];
    if (m.count == 0) continue;
    row.cells[static_cast<std::size_t>(payment_col::count_of(i))] =
        count_text(m.count);
    // Count columns are listed in small_cells, which the totals row does too.
    row.small_cells.push_back(payment_col::count_of(i));
    row.cells[static_cast<std::size_t>(payment_col::amount_of(i))] =
        amount_text(ctx, m.amount);
  }
}

// The totals: a count that is not 0 and an amount that does not show zero.
void fill_total_cells(const data::Context& ctx, const RegisterPayments& totals,
                      int mode_count, PaymentRow& row) {
  const auto put_count = [&](int col, std::int64_t count) {
    if (count == 0) return;
    row.cells[static_cast<std::size_t>(col)] = count_text(count);
    row.small_cells.push_back(col);
  };
  const auto put_amount = [&](int col, double amount) {
    const std::string shown = amount_text(ctx, amount);
    // A total amount that reads back as zero at the shown precision leaves its cell empty.
    if (data::read_shown_figure(shown, ctx.decimal_separator()) == 0) return;
    row.cells[static_cast<std::size_t>(col)] = shown;
  };
  put_count(payment_col::kTickets, totals.tickets);
  put_amount(payment_col::kTotal, totals.total);
  for (int i = 0; i < mode_count; ++i) {
    const ModeFigures& m = totals.modes[static_cast<std::size_t>(i)];
    put_count(payment_col::count_of(i), m.count);
    put_amount(payment_col::amount_of(i), m.amount);
  }
}

}  // namespace

ModeList::ModeList(const std::array<std::string, data::kPaymentModeCount>& slots) {
  // Only the first kModeSlotsShown slots are taken, in slot order.
  for (int k = 0; k < kModeSlotsShown; ++k) {
    std::string code = slots[static_cast<std::size_t>(k)];
    // Codes are padded with spaces to the code width, so that they match the three-character codes
    // of the tallies.
    code.resize(data::kPaymentCodeWidth, ' ');
    // A code index_of already finds is not added again, so the first slot holding it fixes its
    // column.
    if (index_of(code) < 0) {
      packed_.push_back(pack(code));
      codes_.push_back(std::move(code));
    }
  }
}

std::string ModeList::text() const {
  std::string text(kModeListHead);
  for (const std::string& code : codes_) {
    text += code;
    // Each code is followed by the separator, the last one included.
    text += kModeListSeparator;
  }
  return text;
}

ModeList read_mode_list(data::Context& ctx) {
  // The mode table is made ready before its codes are read.
  data::ensure_payment_modes(ctx);
  return ModeList(data::read_payment_mode_codes(ctx));
}

int payment_column_count(const ModeList& modes) {
  // The count column of a mode one past the last, which is the width the rows are sized to.
  return payment_col::count_of(modes.count());
}

void PaymentDayTickets::add_records(const data::JournalScan& scan,
                                    std::int64_t first, std::int64_t end) {
  for (std::int64_t n = first; n < end; ++n) {
    // Record n is found in the scan's block by its offset from the block's first record.
    const data::JournalView ticket = scan.at(n - scan.block_first());
    if (!is_counted_ticket(ticket)) continue;
    Day& today = day(ticket.date_text());
    const std::optional<Units> amount = amount_units(ticket.amount());
    if (!amount) {
      // An unreadable ticket is tallied under register 0 with no units; add_days counts these in
      // tickets_left_out.
      add(today, payment_key(kTicketUnreadable, 0), 1, 0);
      continue;
    }
    const std::string_view detail = ticket.payment_detail();
    if (ticket.kind_code() == data::kSeveralModesCode &&
        data::is_long_detail_reference(detail)) {
      // A ticket whose detail lives in the long detail file is kept only as its record number, so
      // add_days can read it again and resolve the file then.
      today.records.push_back(n);
      continue;
    }
    const int reg = register_of(ticket);
    // Tallies keep every three-character code, whatever the mode list holds; add_days matches them
    // against the list only when the period is added.
    add(today, payment_key(kTickets, reg), 1, *amount);
    for_each_payment(
        ticket.kind_code(), detail, *amount,
        [&](std::string_view code, Units units) {
          if (const auto bits = code_bits(code)) {
            add(today, payment_key(kPayment, reg, *bits), 1, units);
          }
        },
        [&](std::string_view code) {
          if (const auto bits = code_bits(code)) {
            add(today, payment_key(kPaymentUnreadable, reg, *bits), 1, 0);
          }
        });
  }
}

namespace {

// The kept tallies of the selected days into `figures`; the tickets kept as
// records are read from the journal.
void add_days(const PaymentDayTickets& tickets, data::RecordFile& journal,
              const data::DaySelection& days, const ModeList& modes,
              data::LongDetailReader& details, PaymentFigures& figures) {
  std::vector<std::int64_t> records;
  tickets.add_up_days(
      days,
      [&](std::uint32_t key, const Tally& tally) {
      // Decodes the key written by payment_key: kind from the top 3 bits, register from the next
      // 5.
      const std::uint32_t kind = key >> 29;
      const int reg = static_cast<int>((key >> 24) & 0x1f);
      if (reg >= kPaymentRegisters) return;  // no ticket writes one
      RegisterPayments& into = figures.registers[static_cast<std::size_t>(reg)];
      switch (kind) {
        case PaymentDayTickets::kTickets:
          into.tickets += tally.count;
          into.total_sum.add(tally.units);
          break;
        case PaymentDayTickets::kPayment:
          add_to_mode(figures, into, modes.index_of(code_of(key)), tally.count,
                      tally.units);
          break;
        case PaymentDayTickets::kPaymentUnreadable:
          if (modes.index_of(code_of(key)) >= 0) {
            figures.entries_left_out += tally.count;
          }
          break;
        // Reached by kTicketUnreadable tallies, which count as tickets left out.
        default:
          figures.tickets_left_out += tally.count;
          break;
      }
      },
      [&](std::int64_t n) { records.push_back(n); });
  // The kept records are read only after every tally was merged. A record of the wrong length is
  // skipped, and the others get the full per-ticket treatment, long detail included.
  for (const std::int64_t n : records) {
    const data::Record record = journal.read(n);
    if (record.size() != data::kJournalRecordLength) continue;
    add_ticket(data::JournalView(record.data(), n), modes, details, figures);
  }
}

}  // namespace

PaymentFigures add_payment_period(data::RecordFile& journal,
                                  const PeriodKeys& keys, const ModeList& modes,
                                  data::LongDetailReader& details) {
  PaymentFigures figures;
  const auto mode_slots = static_cast<std::size_t>(modes.count());
  // Each register and the totals get one mode slot per listed mode before anything is added, since
  // add_to_mode indexes them directly.
  for (RegisterPayments& reg : figures.registers) reg.modes.resize(mode_slots);
  figures.totals.modes.resize(mode_slots);
  const auto add = [&](const data::JournalView& record) {
    add_ticket(record, modes, details, figures);
  };
  const data::DaySelection days =
      data::DaySelection::date_keys(keys.start, keys.end);
  const data::JournalDayIndex* index = journal.day_index();
  const auto* tickets =
      index == nullptr ? nullptr
                       : dynamic_cast<const PaymentDayTickets*>(
                             index->figures(PaymentDayTickets::kName));
  // The index path needs tallies of the PaymentDayTickets kind; any other index, or none, falls
  // back to scanning the period.
  if (tickets != nullptr) {
    // update_day_index is given the same counted-ticket filter and the per-ticket visitor before
    // the kept tallies are merged.
    data::update_day_index(journal, days, is_counted_ticket, add, figures.scan);
    add_days(*tickets, journal, days, modes, details, figures);
  } else {
    figures.scan = scan_period(journal, keys, is_counted_ticket, add);
  }
  for (const RegisterPayments& reg : figures.registers) {
    // Ticket counts and totals reach the totals row only here, once per register.
    add_tickets_into(figures.totals, reg);
  }
  for (RegisterPayments& reg : figures.registers) round_sums(reg);
  round_sums(figures.totals);
  return figures;
}

PaymentFigures compute_payment_figures(data::Context& ctx, const PeriodKeys& keys,
                                       const ModeList& modes) {
  data::open_sales_journal(ctx);
  data::LongDetailReader details(ctx);
  data::RecordFile* journal = ctx.file_slots().get(data::kJournalSlot);
  if (!journal) {
    // Without a journal the period has no tickets.
    data::RecordFile none(nullptr, data::kJournalRecordLength, {});
    return add_payment_period(none, keys, modes, details);
  }
  return add_payment_period(*journal, keys, modes, details);
}

std::vector<std::string> payment_headers(const ModeList& modes) {
  std::vector<std::string> headers = {"N°", "Poste", "Ticket", "Total"};
  for (int i = 0; i < modes.count(); ++i) {
    headers.emplace_back("Nb");
    // Each mode adds two headers, "Nb" then its code, in the same order as count_of and amount_of.
    headers.push_back(modes.code(i));
  }
  return headers;
}

std::vector<PaymentRow> payment_rows(
    const data::Context& ctx, const PaymentFigures& figures,
    const ModeList& modes,
    const std::array<data::LocalStation, data::kLocalStationCount>& stations) {
  const auto cols = static_cast<std::size_t>(payment_column_count(modes));
  std::vector<PaymentRow> rows;
  for (int n = 0; n < kPaymentRegisters; ++n) {
    const RegisterPayments& reg = figures.registers[static_cast<std::size_t>(n)];
    // Registers below kRegistersAlwaysShown always get a row; later ones only when they had
    // tickets.
    if (n >= kRegistersAlwaysShown && reg.tickets == 0) continue;
    PaymentRow row;
    row.register_number = n;
    row.cells.resize(cols);
    if (n == 0) {
      row.cells[payment_col::kKey] = kServerRowKey;
      row.cells[payment_col::kName] = kServerRowLabel;
    } else {
      row.cells[payment_col::kKey] = count_text(n);
      // Register n takes its name from station n - 1, since the station array has no entry for the
      // server.
      row.cells[payment_col::kName] =
          stations[static_cast<std::size_t>(n - 1)].station_name;
    }
    fill_register_cells(ctx, reg, modes.count(), row);
    rows.push_back(std::move(row));
  }
  PaymentRow totals;
  totals.cells.resize(cols);
  // The totals row is always last and carries only its label in the key columns.
  totals.cells[payment_col::kName] = kTotalsRowLabel;
  fill_total_cells(ctx, figures.totals, modes.count(), totals);
  rows.push_back(std::move(totals));
  return rows;
}

}  // namespace mdc::monitors
