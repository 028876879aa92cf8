#include "monitors/core/analysis_figures.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "data/cp1252.h"
#include "data/local_stations.h"
#include "data/numbers.h"
#include "data/payment_modes.h"
#include "data/record_file.h"
#include "data/sales_journal.h"
#include "monitors/core/live_figures.h"
#include "monitors/core/remote_journal.h"

namespace mdc::monitors {
namespace {

using namespace std::chrono;

// A sum of a few billion amounts of this size still fits in 64 bits.
constexpr double kLargestAmount = 1e13;
constexpr int kCentsPerUnit = 100;
constexpr std::string_view kPercentFormat = "0.0";
constexpr std::string_view kPercentSign = " %";

// Division rounded to the nearest whole number, halves to even.
std::int64_t divide_rounded(std::int64_t sum, std::int64_t count) {
  if (count <= 0) return 0;
  std::int64_t q = sum / count;
  std::int64_t r = sum % count;
  if (r < 0) {  // floor division
    r += count;
    --q;
  }
  if (2 * r > count || (2 * r == count && q % 2 != 0)) ++q;
  return q;
}

// A breakdown entry's amount text (after its code) holds a number: blanks,
// an optional sign, then a digit or a point followed by a digit.
bool holds_number(std::string_view text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return false;
  if (text[i] == '+' || text[i] == '-') ++i;
  if (i < text.size() && text[i] == '.') ++i;
  return i < text.size() && text[i] >= '0' && text[i] <= '9';
}

// Each entry of a breakdown holds a number (split as for_each_breakdown_entry
// splits it).
bool every_entry_is_number(std::string_view breakdown) {
  std::string_view s =
      breakdown.substr(0, breakdown.find_last_not_of(' ') + 1);
  while (s.find_first_not_of(' ') != std::string_view::npos) {
    const std::size_t end = s.find('|');
    const std::string_view entry = s.substr(0, end);
    if (!holds_number(entry.substr(std::min(entry.size(), data::kPaymentCodeWidth)))) {
      return false;
    }
    s = end == std::string_view::npos ? std::string_view() : s.substr(end + 1);
  }
  return true;
}

// The business day of a record's date text, worked out once per run of
// equal date texts.
class BusinessDays {
 public:
  BusinessDays(const DayRange& days, int day_start)
      : days_(days), keys_(days.keys()), day_start_(day_start) {}

  // The day of the period (0 its first) a record belongs to, or -1 when it
  // lies outside. A date that is no calendar day keeps its date key.
  int day_of(std::string_view date_text, std::string_view time_text) {
    if (date_text != std::string_view(last_text_)) learn(date_text);
    if (day_start_ > 0 && valid_) {
      const int minute = ticket_minute(time_text);
      if (minute >= 0 && minute < day_start_) return previous_day_;
    }
    return day_;
  }
  static constexpr int kNoCalendarDay = 1 << 30;

 private:
  void learn(std::string_view date_text) {
    last_text_.assign(date_text);
    key_ = data::date_key(date_text);
    const data::CalendarDate date = data::carried_date(date_text);
    valid_ = data::date_is_valid(date_text) && date.ok();
    int offset = 0;
    if (valid_) {
      offset = static_cast<int>((sys_days{date} - sys_days{days_.first}).count());
      previous_key_ = data::date_key(
          data::format_date(data::CalendarDate{sys_days{date} - days{1}}));
    }
    // Worked out once for the run: the day of a record, and of one rung
    // before the day's start.
    const auto day_for = [&](const std::string& key, int day) {
      if (key < keys_.start || key > keys_.end) return -1;
      return valid_ ? day : kNoCalendarDay;
    };
    day_ = day_for(key_, offset);
    previous_day_ = valid_ ? day_for(previous_key_, offset - 1) : day_;
  }

  DayRange days_;
  PeriodKeys keys_;
  int day_start_;
  std::string last_text_ = std::string(1, '\x01');
  std::string key_;
  std::string previous_key_;
  bool valid_ = false;
  int day_ = -1;
  int previous_day_ = -1;
};

void add_mode(AnalysisSums& sums, int mode, std::int64_t cents, bool local) {
  if (mode < 0) {
    sums.other_modes.add(cents);
    return;
  }
  sums.modes[static_cast<std::size_t>(mode)].add(cents);
  if (local) sums.local_modes[static_cast<std::size_t>(mode)] += cents;
}

struct JournalAdder {
  const ModeList& modes;
  int remote;
  data::LongDetailReader* details;
  std::int64_t long_detail_records;
  bool with_gaps;
  AnalysisSums& sums;
  BusinessDays business;
  std::array<int, kWeekdays> weekday_of_day0{};

  // The local register of a ticket as register_number reads it (a number
  // below 0 or above 16 is the server), by the period monitor's quick path.
  static int local_register(const data::JournalView& record) {
    const int n = period_register(record);
    return n < 0 ? 0 : n;
  }
  int reg_number(const data::JournalView& record) const {
    return remote > 0 ? kRemoteRegisterBase + remote : local_register(record);
  }
  CentsCount& register_sums(const data::JournalView& record) {
    if (remote > 0) {
      return sums.remote_registers[static_cast<std::size_t>(remote - 1)];
    }
    return sums.local_registers[static_cast<std::size_t>(local_register(record))];
  }

  void gap(GapKind kind, const data::JournalView& ticket,
           std::optional<std::int64_t> ticket_cents, std::int64_t breakdown,
           std::vector<int> gap_modes) {
    if (!with_gaps) return;
    PaymentGap g;
    g.kind = kind;
    g.date = std::string(ticket.date_text());
    g.time = std::string(ticket.time_text());
    g.register_number = reg_number(ticket);
    g.ticket_cents = ticket_cents;
    g.breakdown_cents = breakdown;
    g.modes = std::move(gap_modes);
    sums.gaps.push_back(std::move(g));
  }

  void sale_line(const data::JournalView& line) {
    const bool local = remote == 0;
    if (local && period_register(line) < 0) {
      ++sums.lines_outside.count;
      return;
    }
    const std::optional<std::int64_t> cents = to_cents(line.amount());
    if (!cents) {
      ++sums.amounts_unreadable;
      return;
    }
    const int d = department_index(line.kind_code());
    if (d <= 0) {
      sums.lines_outside.add(*cents);
      return;
    }
    sums.departments[static_cast<std::size_t>(d)].add(*cents);
    if (local) sums.local_departments[static_cast<std::size_t>(d)] += *cents;
    ++sums.sale_lines;
  }

  void ticket(const data::JournalView& t, int day) {
    const std::optional<std::int64_t> cents = to_cents(t.amount());
    if (!cents) {
      ++sums.amounts_unreadable;
      gap(GapKind::kNotANumber, t, std::nullopt, 0, {});
      return;
    }
    const std::int64_t c = *cents;
    sums.takings.add(c);
    register_sums(t).add(c);
    if (day != BusinessDays::kNoCalendarDay && day >= 0 &&
        day < static_cast<int>(sums.per_day.size())) {
      sums.per_day[static_cast<std::size_t>(day)] += c;
      const int minute = ticket_minute(t.time_text());
      if (minute >= 0) {
        const int weekday = weekday_of_day0[static_cast<std::size_t>(day % kWeekdays)];
        sums.by_hour[static_cast<std::size_t>(weekday)]
                    [static_cast<std::size_t>(minute / kMinutesPerHour)] += c;
      }
    }
    split_payment(t, c);
  }

  // The ticket by payment mode, as the payment-mode monitor splits it.
  void split_payment(const data::JournalView& t, std::int64_t c) {
    const bool local = remote == 0;
    const std::string_view kind = t.kind_code();
    if (kind != data::kSeveralModesCode) {
      add_mode(sums, modes.index_of(kind), c, local);
      return;
    }
    const std::string_view detail = t.payment_detail();
    std::string resolved;
    std::string_view breakdown = detail;
    bool missing = false;
    if (data::is_long_detail_reference(detail)) {
      if (!details) {
        // A remote register's long details are not on this server.
        sums.other_modes.add(c);
        return;
      }
      const std::int64_t n = data::long_detail_record(detail);
      missing = n <= 0 || n > long_detail_records;
      resolved = details->resolve(detail);
      breakdown = resolved;
    }
    bool any = false;
    bool not_number = !every_entry_is_number(breakdown);
    std::int64_t sum = 0;
    std::vector<int> named;
    for_each_breakdown_entry(breakdown, [&](std::string_view code, double part) {
      any = true;
      const int mode = modes.index_of(code);
      named.push_back(mode);
      const std::optional<std::int64_t> part_cents = to_cents(part);
      if (!part_cents) {
        not_number = true;
        return;
      }
      sum += *part_cents;
      add_mode(sums, mode, *part_cents, local);
    });
    if (missing) {
      // What a record the file does not hold reads as names no mode.
      gap(GapKind::kMissingDetail, t, c, sum, {});
    } else if (any && not_number) {
      gap(GapKind::kNotANumber, t, c, sum, named);
    } else if (any && sum != c) {
      gap(GapKind::kSumDiffers, t, c, sum, named);
    }
    // A blank breakdown is the whole ticket in cash.
    if (!any) add_mode(sums, modes.index_of(data::kCashModeCode), c, local);
  }
};

AnalysisSums empty_sums(const DayRange& days, int day_start, const ModeList& modes) {
  AnalysisSums sums;
  sums.days = days;
  sums.day_start = day_start;
  sums.modes.resize(static_cast<std::size_t>(modes.count()));
  sums.local_modes.resize(static_cast<std::size_t>(modes.count()));
  sums.per_day.resize(static_cast<std::size_t>(days.days()));
  sums.remote_state.fill(RemoteRowState::kInactive);
  return sums;
}

std::string two_digits(int n) {
  std::string text = std::to_string(n);
  return text.size() < 2 ? "0" + text : text;
}

// "A Epicerie" gives "Epicerie".
constexpr std::size_t kDepartmentNameOffset = 2;

ComparedValues compared(std::int64_t a, std::int64_t b) { return {a, b}; }

void total_up(AnalysisTable& table, std::string label) {
  table.total.label = std::move(label);
  table.total.kind = ValueKind::kCents;
  for (const AnalysisRow& row : table.rows) {
    table.total.values.a += row.values.a;
    table.total.values.b += row.values.b;
  }
}

}  // namespace

std::optional<std::int64_t> to_cents(double amount) {
  if (!(std::fabs(amount) <= kLargestAmount)) return std::nullopt;  // NaN too
  // Halves to even, without a call to the rounding functions: the whole part
  // toward zero, then the rest (exact, the value being below 2^53).
  const double x = amount * kCentsPerUnit;
  auto cents = static_cast<std::int64_t>(x);
  const double rest = x - static_cast<double>(cents);
  if (rest > 0.5 || (rest == 0.5 && (cents & 1) != 0)) {
    ++cents;
  } else if (rest < -0.5 || (rest == -0.5 && (cents & 1) != 0)) {
    --cents;
  }
  return cents;
}

AnalysisSources read_analysis_sources(data::Context& ctx) {
  AnalysisSources sources;
  sources.modes = read_mode_list(ctx);
  // The label of the first slot of each code, after "CCC:".
  sources.mode_names.resize(static_cast<std::size_t>(sources.modes.count()));
  if (data::RecordFile* table = ctx.file_slots().get(data::kPaymentModesSlot)) {
    for (int k = kModeSlotsShown; k >= 1; --k) {
      const data::Record entry = table->read(k + 1);
      const int mode = sources.modes.index_of(
          std::string_view(entry).substr(0, data::kPaymentCodeWidth));
      if (mode < 0 || entry.size() <= data::kPaymentCodeWidth + 1) continue;
      std::string name;
      for (char c : entry.substr(data::kPaymentCodeWidth + 1)) {
        if (static_cast<unsigned char>(c) >= 0x20) name += c;
      }
      sources.mode_names[static_cast<std::size_t>(mode)] =
          data::cp1252_to_utf8(data::trim(name));
    }
  }
  data::ouvre_postes_distants(ctx);
  sources.remote_lines = data::read_postes_distants(ctx);
  return sources;
}

void add_analysis_journal(data::RecordFile& journal, const ModeList& modes,
                          int remote, data::LongDetailReader* details,
                          std::int64_t long_detail_records, bool with_gaps,
                          AnalysisSums& sums) {
  JournalAdder adder{modes,      remote, details,
                     long_detail_records, with_gaps, sums,
                     BusinessDays(sums.days, sums.day_start), {}};
  const int first_weekday = static_cast<int>(
      (weekday{sys_days{sums.days.first}} - Monday).count());
  for (int i = 0; i < kWeekdays; ++i) {
    adder.weekday_of_day0[static_cast<std::size_t>(i)] = (first_weekday + i) % kWeekdays;
  }
  const PeriodKeys keys = calendar_days_read(sums.days, sums.day_start).keys();
  const auto wanted = [](const data::JournalView& record) {
    if (record.is_sale_line()) return true;
    if (!record.is_ticket()) return false;
    return record.kind_code() != data::kScaCode;
  };
  const data::ScanResult scanned =
      scan_period(journal, keys, wanted, [&](const data::JournalView& record) {
        const int day = adder.business.day_of(record.date_text(), record.time_text());
        if (day < 0) return;
        if (record.is_sale_line()) {
          adder.sale_line(record);
        } else {
          adder.ticket(record, day);
        }
      });
  sums.records_read += scanned.visited;
}

AnalysisSums compute_analysis_sums(data::Context& ctx, const DayRange& days,
                                   int day_start, const AnalysisSources& sources,
                                   bool with_gaps) {
  AnalysisSums sums = empty_sums(days, day_start, sources.modes);
  if (days.empty()) return sums;

  data::open_sales_journal(ctx);
  if (data::RecordFile* journal = ctx.file_slots().get(data::kJournalSlot)) {
    std::int64_t held = 0;
    if (with_gaps) {
      held = ctx.file_slots()
                 .open_path(data::kLongDetailSlot,
                            ctx.path_of(data::kLongDetailFile),
                            data::kLongDetailRecordLength,
                            platform::OpenMode::kExistingOnly)
                 .records_held();
      ctx.file_slots().close(data::kLongDetailSlot);
    }
    data::LongDetailReader details(ctx);
    add_analysis_journal(*journal, sources.modes, 0, &details, held, with_gaps,
                         sums);
  }
  ctx.file_slots().close(data::kJournalSlot);

  for (int r = 0; r < kAnalysisRemoteRegisters; ++r) {
    const auto i = static_cast<std::size_t>(r);
    if (i >= sources.remote_lines.size() || !sources.remote_lines[i].is_active()) {
      continue;
    }
    const RemoteJournal reached = read_remote_journal(
        ctx, sources.remote_lines[i], [&](data::RecordFile& journal) {
          add_analysis_journal(journal, sources.modes, r + 1, nullptr, 0,
                               with_gaps, sums);
        });
    sums.remote_state[i] = reached.outcome;
  }
  return sums;
}

std::optional<double> ComparedValues::change_percent() const {
  if (b == 0) return std::nullopt;
  return static_cast<double>(a - b) * 100.0 / std::fabs(static_cast<double>(b));
}

std::vector<AnalysisRow> headline_rows(const AnalysisSums& a,
                                       const AnalysisSums& b) {
  const auto average = [](const AnalysisSums& s) {
    return divide_rounded(s.takings.cents, s.takings.count);
  };
  return {
      {"CA", "Chiffre d'affaires", ValueKind::kCents,
       compared(a.takings.cents, b.takings.cents)},
      {"NB", "Tickets", ValueKind::kCount,
       compared(a.takings.count, b.takings.count)},
      {"PM", "Panier moyen", ValueKind::kCents, compared(average(a), average(b))},
      {"LV", "Lignes vendues", ValueKind::kCount,
       compared(a.sale_lines, b.sale_lines)},
  };
}

AnalysisTable department_table(const data::Context& ctx, const AnalysisSums& a,
                               const AnalysisSums& b) {
  AnalysisTable table;
  const auto& names = ctx.settings().department_names;
  for (int d = 1; d < kDepartmentSlots; ++d) {
    const auto i = static_cast<std::size_t>(d);
    if (a.departments[i].count == 0 && b.departments[i].count == 0) continue;
    AnalysisRow row;
    row.key = std::string(1, static_cast<char>(kDepartmentOffset + d));
    if (d <= kShownDepartments) {
      const std::string& setting = names[i - 1];
      row.label = setting.size() > kDepartmentNameOffset
                      ? data::cp1252_to_utf8(
                            data::trim(setting.substr(kDepartmentNameOffset)))
                      : std::string();
    }
    if (row.label.empty()) row.label = "Rayon " + row.key;
    row.values = compared(a.departments[i].cents, b.departments[i].cents);
    table.rows.push_back(std::move(row));
  }
  if (a.lines_outside.count > 0 || b.lines_outside.count > 0) {
    table.rows.push_back({"-", "Hors rayon", ValueKind::kCents,
                          compared(a.lines_outside.cents, b.lines_outside.cents)});
  }
  total_up(table, "Total");
  return table;
}

AnalysisTable mode_table(const ModeList& modes, const AnalysisSums& a,
                         const AnalysisSums& b,
                         const std::vector<std::string>& names) {
  AnalysisTable table;
  const auto at = [](const AnalysisSums& s, int i) {
    const auto k = static_cast<std::size_t>(i);
    return k < s.modes.size() ? s.modes[k].cents : 0;
  };
  for (int i = 0; i < modes.count(); ++i) {
    const std::string code = data::cp1252_to_utf8(modes.code(i));
    const auto n = static_cast<std::size_t>(i);
    const std::string label =
        n < names.size() && !names[n].empty() ? names[n] : code;
    table.rows.push_back({code, label, ValueKind::kCents,
                          compared(at(a, i), at(b, i))});
  }
  if (a.other_modes.count > 0 || b.other_modes.count > 0) {
    table.rows.push_back({"---", "Autres modes", ValueKind::kCents,
                          compared(a.other_modes.cents, b.other_modes.cents)});
  }
  total_up(table, "Total");
  return table;
}

AnalysisTable register_table(
    const std::array<std::string, data::kLocalStationMax>& station_names,
    const std::vector<data::poste_distant>& remote_lines, const AnalysisSums& a,
    const AnalysisSums& b) {
  AnalysisTable table;
  for (int n = 0; n < kAnalysisLocalRegisters; ++n) {
    const auto i = static_cast<std::size_t>(n);
    table.rows.push_back(
        {two_digits(n),
         n == 0 ? std::string(kPeriodServerName)
                : data::cp1252_to_utf8(data::trim(station_names[i - 1])),
         ValueKind::kCents,
         compared(a.local_registers[i].cents, b.local_registers[i].cents)});
  }
  for (int r = 0; r < kAnalysisRemoteRegisters; ++r) {
    const auto i = static_cast<std::size_t>(r);
    if (i >= remote_lines.size() || !remote_lines[i].is_active()) continue;
    AnalysisRow row;
    row.key = register_key(kRemoteRegisterBase + r + 1);
    row.label = data::cp1252_to_utf8(remote_lines[i].nom());
    row.values = compared(a.remote_registers[i].cents, b.remote_registers[i].cents);
    const RemoteRowState state = a.remote_state[i];
    if (state == RemoteRowState::kNoFolder) row.label += " (dossier absent)";
    if (state == RemoteRowState::kUnreadable) row.label += " (illisible)";
    row.shown = state == RemoteRowState::kRead;
    table.rows.push_back(std::move(row));
  }
  total_up(table, "Total");
  return table;
}

void sort_rows(std::vector<AnalysisRow>& rows, int column, bool descending) {
  const auto less = [column](const AnalysisRow& x, const AnalysisRow& y) {
    switch (column) {
      case analysis_col::kKey: return x.key < y.key;
      case analysis_col::kLabel: return x.label < y.label;
      case analysis_col::kA: return x.values.a < y.values.a;
      case analysis_col::kB: return x.values.b < y.values.b;
      case analysis_col::kDifference:
        return x.values.difference() < y.values.difference();
      default: {
        // Rows without a change come first.
        const auto cx = x.values.change_percent(), cy = y.values.change_percent();
        if (!cx || !cy) return !cx && cy;
        return *cx < *cy;
      }
    }
  };
  std::stable_sort(rows.begin(), rows.end(),
                   [&](const AnalysisRow& x, const AnalysisRow& y) {
                     return descending ? less(y, x) : less(x, y);
                   });
}

std::string cents_text(const data::Context& ctx, std::int64_t cents) {
  return data::format_amount(static_cast<double>(cents) / kCentsPerUnit,
                             ctx.settings().amount_format,
                             ctx.decimal_separator());
}

std::vector<std::string> row_cells(const data::Context& ctx,
                                   const AnalysisRow& row) {
  std::vector<std::string> cells(analysis_col::kCount);
  cells[analysis_col::kKey] = row.key;
  cells[analysis_col::kLabel] = row.label;
  if (!row.shown) return cells;
  const auto value = [&](std::int64_t v) {
    return row.kind == ValueKind::kCents
               ? cents_text(ctx, v)
               : data::format_count(static_cast<double>(v));
  };
  cells[analysis_col::kA] = value(row.values.a);
  cells[analysis_col::kB] = value(row.values.b);
  cells[analysis_col::kDifference] = value(row.values.difference());
  if (const auto change = row.values.change_percent()) {
    cells[analysis_col::kChange] =
        data::format_amount(*change, kPercentFormat, ctx.decimal_separator()) +
        std::string(kPercentSign);
  }
  return cells;
}

std::array<int, kWeekdays> weekday_counts(const DayRange& days) {
  std::array<int, kWeekdays> counts{};
  const int n = days.days();
  if (n == 0) return counts;
  const int first = static_cast<int>(
      (weekday{sys_days{days.first}} - Monday).count());
  for (int i = 0; i < kWeekdays; ++i) {
    counts[static_cast<std::size_t>((first + i) % kWeekdays)] =
        n / kWeekdays + (i < n % kWeekdays ? 1 : 0);
  }
  return counts;
}

std::array<std::array<std::int64_t, kHours>, kWeekdays> hourly_averages(
    const AnalysisSums& sums) {
  std::array<std::array<std::int64_t, kHours>, kWeekdays> averages{};
  const std::array<int, kWeekdays> counts = weekday_counts(sums.days);
  for (std::size_t w = 0; w < kWeekdays; ++w) {
    for (std::size_t h = 0; h < kHours; ++h) {
      averages[w][h] = divide_rounded(sums.by_hour[w][h], counts[w]);
    }
  }
  return averages;
}

std::string register_key(int register_number) {
  if (register_number > kRemoteRegisterBase) {
    return std::string(data::kRemoteRefLetter) +
           two_digits(register_number - kRemoteRegisterBase);
  }
  return two_digits(register_number);
}

std::string gap_kind_text(GapKind kind) {
  switch (kind) {
    case GapKind::kSumDiffers: return "Ecart";
    case GapKind::kMissingDetail: return "Détail absent";
    case GapKind::kNotANumber: return "Montant illisible";
  }
  return {};
}

std::vector<GapSummary> gaps_by_register(const AnalysisSums& sums) {
  std::map<int, GapSummary> by;
  for (const PaymentGap& g : sums.gaps) {
    GapSummary& s = by[g.register_number];
    s.key = register_key(g.register_number);
    ++s.count;
    s.cents += g.gap_cents();
  }
  std::vector<GapSummary> out;
  for (auto& [n, s] : by) out.push_back(std::move(s));
  return out;
}

std::vector<GapSummary> gaps_by_mode(const ModeList& modes,
                                     const AnalysisSums& sums) {
  std::map<int, GapSummary> by;  // -1: a code not listed; -2: none named
  for (const PaymentGap& g : sums.gaps) {
    std::vector<int> named = g.modes;
    std::sort(named.begin(), named.end());
    named.erase(std::unique(named.begin(), named.end()), named.end());
    if (named.empty()) named.push_back(-2);
    for (int m : named) {
      GapSummary& s = by[m];
      const std::string code = m >= 0 ? data::cp1252_to_utf8(modes.code(m)) : "";
      s.key = m >= 0 ? code : (m == -1 ? "---" : "");
      s.label = m >= 0 ? code : (m == -1 ? "Autres modes" : "Sans détail");
      ++s.count;
      s.cents += g.gap_cents();
    }
  }
  std::vector<GapSummary> out;
  for (auto& [n, s] : by) out.push_back(std::move(s));
  return out;
}

}  // namespace mdc::monitors
