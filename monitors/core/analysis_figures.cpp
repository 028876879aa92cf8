/*
 * Adds up a period's journal records into AnalysisSums, then turns two such sums, A and B, into
 * the tables and cell texts of the analysis screen. compute_analysis_sums reads the local journal
 * and then each active remote register's journal through add_analysis_journal. That function feeds
 * a JournalAdder in one of two ways: from the per-day tallies kept with the journal's day index,
 * which AnalysisDayFigures::add_records builds, plus the records those tallies leave to be read
 * again; or, with no kept figures, from a scan of the period. BusinessDays places each record on a
 * business day, which may start after midnight. add_records and JournalAdder::tallies must split
 * records exactly as sale_line, ticket and split_payment do, or the kept path and the scan would
 * give different sums.
 */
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
#include "monitors/core/day_figures.h"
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
  // A count of 0, as for no tickets or a weekday the period does not hold, gives 0.
  if (count <= 0) return 0;
  std::int64_t q = sum / count;
  std::int64_t r = sum % count;
  // C++ division truncates toward zero. This step turns it into floor division, so r lies in [0,
  // count) and the half test below also holds for negative sums. Example: -7 by 2 gives q -3 and r
  // -1, which become q -4 and r 1.
  if (r < 0) {  // floor division
    r += count;
    --q;
  }
  // A remainder of exactly half rounds to the even quotient: 7 by 2 gives 4, -7 by 2 stays -4, and
  // 5 by 2 stays 2.
  if (2 * r > count || (2 * r == count && q % 2 != 0)) ++q;
  return q;
}

// A breakdown entry's amount text (after its code) holds a number: blanks,
// an optional sign, then a digit or a point followed by a digit.
bool holds_number(std::string_view text) {
  // Examples: " -.5" and "12" hold a number, while "-.", "abc" and a blank text do not. Nothing
  // after the first digit is checked.
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return false;
  if (text[i] == '+' || text[i] == '-') ++i;
  if (i < text.size() && text[i] == '.') ++i;
  return i < text.size() && text[i] >= '0' && text[i] <= '9';
}

// Each entry of a breakdown holds a number (split as for_each_breakdown_entry
// splits it).
bool every_entry_is_number(std::string_view breakdown) {
  // Trailing blanks are dropped first, so an all-blank breakdown becomes empty and passes. The
  // loop ends once only blanks remain.
  std::string_view s =
      breakdown.substr(0, breakdown.find_last_not_of(' ') + 1);
  while (s.find_first_not_of(' ') != std::string_view::npos) {
    const std::size_t end = s.find('|');
    const std::string_view entry = s.substr(0, end);
    // The first kPaymentCodeWidth characters are the mode code. An entry no longer than that, or
    // an empty entry between two bars, holds no number.
    if (!holds_number(entry.substr(std::min(entry.size(), data::kPaymentCodeWidth)))) {
      return false;
    }
    s = end == std::string_view::npos ? std::string_view() : s.substr(end + 1);
  }
  return true;
}

// What the split of an inline breakdown found.
struct BreakdownSplit {
  bool any = false;         // the breakdown has an entry
  bool not_number = false;  // an entry holds no number
  std::int64_t sum = 0;     // the cents of the entries that hold one
  // Whether the breakdown accounts for a ticket of `cents` without a gap (a
  // blank breakdown is the whole ticket in cash).
  bool adds_up(std::int64_t cents) const {
    return !any || (!not_number && sum == cents);
  }
};

// Splits a breakdown as the payment-mode monitor does, handing
// entry(code, cents) each entry in order, cents empty when it holds no
// number.
template <typename Entry>
BreakdownSplit split_breakdown(std::string_view breakdown, Entry&& entry) {
  BreakdownSplit split;
  // This is read from the text itself, because the callback below receives each part already as a
  // double.
  split.not_number = !every_entry_is_number(breakdown);
  for_each_breakdown_entry(breakdown, [&](std::string_view code, double part) {
    split.any = true;
    // A part that to_cents refuses (too large or NaN) reaches the callback as empty. It marks the
    // split as not a number and stays out of sum.
    const std::optional<std::int64_t> cents = to_cents(part);
    entry(code, cents);
    if (!cents) {
      split.not_number = true;
      return;
    }
    split.sum += *cents;
  });
  return split;
}

// Whether a record rung at `time_text` belongs to the business day before
// its date, the day starting `day_start` minutes after midnight.
bool rung_early(std::string_view time_text, int day_start) {
  // Example: with a day start of 240 (04:00), a record at 03:15 (minute 195) counts for the day
  // before. A start of 0 or less, or a time for which ticket_minute gives a negative minute, never
  // does.
  if (day_start <= 0) return false;
  const int minute = ticket_minute(time_text);
  return minute >= 0 && minute < day_start;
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
    // Records sharing a date text, one after another, reuse the days learnt for the first of them.
    if (date_text != std::string_view(last_text_)) learn(date_text);
    if (day_start_ > 0 && valid_) {
      const int minute = ticket_minute(time_text);
      // Before the day start, a record of a real calendar date counts for the day before. For an
      // invalid date the time is ignored.
      if (minute >= 0 && minute < day_start_) return previous_day_;
    }
    return day_;
  }
  // The same for the records of a date text rung before the day start
  // (`early`) or not, as kept figures split them.
  int day_of(std::string_view date_text, bool early) {
    if (date_text != std::string_view(last_text_)) learn(date_text);
    return early && valid_ ? previous_day_ : day_;
  }
  // The day given to a record whose key is within the period but whose date is no calendar day.
  // Being positive, it passes every day >= 0 test, so the record adds to totals, but it is
  // excluded by name wherever days and hours are filled.
  static constexpr int kNoCalendarDay = 1 << 30;

 private:
  void learn(std::string_view date_text) {
    last_text_.assign(date_text);
    key_ = data::date_key(date_text);
    const data::CalendarDate date = data::carried_date(date_text);
    valid_ = data::date_is_valid(date_text) && date.ok();
    int offset = 0;
    if (valid_) {
      // offset counts calendar days from the period's first day: 0 for that day, negative before
      // it.
      offset = static_cast<int>((sys_days{date} - sys_days{days_.first}).count());
      previous_key_ = data::date_key(
          data::format_date(data::CalendarDate{sys_days{date} - days{1}}));
    }
    // Worked out once for the run: the day of a record, and of one rung
    // before the day's start.
    const auto day_for = [&](const std::string& key, int day) {
      // Inclusion goes by date key within keys_, not by offset. A key outside gives -1, which
      // marks a record to skip.
      if (key < keys_.start || key > keys_.end) return -1;
      return valid_ ? day : kNoCalendarDay;
    };
    day_ = day_for(key_, offset);
    // The day before is offset - 1, and is itself -1 when its key lies outside keys_. For an
    // invalid date, early records keep the record's own day.
    previous_day_ = valid_ ? day_for(previous_key_, offset - 1) : day_;
  }

  DayRange days_;
  PeriodKeys keys_;
  int day_start_;
  // A single control byte, so the first call learns unless its date text is this very byte.
  std::string last_text_ = std::string(1, '\x01');
  std::string key_;
  std::string previous_key_;
  bool valid_ = false;
  int day_ = -1;
  int previous_day_ = -1;
};

void add_mode(AnalysisSums& sums, int mode, std::int64_t cents, bool local) {
  // A mode below 0, meaning a code the list lacks, goes to other_modes. local_modes keeps only the
  // cents of the local journal, with no counts.
  if (mode < 0) {
    sums.other_modes.add(cents);
    return;
  }
  sums.modes[static_cast<std::size_t>(mode)].add(cents);
  if (local) sums.local_modes[static_cast<std::size_t>(mode)] += cents;
}

// Adds one journal's records, or its kept tallies, into sums. remote is 0 for the local journal
// and r + 1 for remote register r; details is null for a remote register, whose long details
// cannot be read. The record path and the tally path must put each record in the same place.
struct JournalAdder {
  const ModeList& modes;
  int remote;
  data::LongDetailReader* details;
  std::int64_t long_detail_records;
  bool with_gaps;
  AnalysisSums& sums;
  BusinessDays business;
  // weekday_of_day0[i] is the weekday (0 for Monday) of period day i and of every seventh day
  // after it. add_analysis_journal fills it before any record is added.
  std::array<int, kWeekdays> weekday_of_day0{};

  // The local register of a ticket as register_number reads it (a number
  // below 0 or above 16 is the server), by the period monitor's quick path.
  static int local_register(const data::JournalView& record) {
    const int n = period_register(record);
    return n < 0 ? 0 : n;
  }
  int reg_number(const data::JournalView& record) const {
    // Remote registers are numbered above kRemoteRegisterBase, which keeps them apart from local
    // ones in the gap listings.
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
    // Without with_gaps the gap list stays empty.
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
    // A local line of no register of the period is counted, but its cents are left out. Remote
    // journals skip this test.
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
    // A department index of 0 or less marks a line outside every department; it is kept apart,
    // with its cents.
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
    // A ticket on no calendar day, or on a day out of range, still counts in takings and
    // registers, but on no day and in no hour.
    if (day != BusinessDays::kNoCalendarDay && day >= 0 &&
        day < static_cast<int>(sums.per_day.size())) {
      sums.per_day[static_cast<std::size_t>(day)] += c;
      // A ticket with an unreadable time adds to its day but to no hour, as a kHour tally under
      // kNoHour does.
      const int minute = ticket_minute(t.time_text());
      if (minute >= 0) {
        // Example: for a period starting on a Wednesday (first weekday 2), day 5 falls on (2 + 5)
        // % 7 = 0, a Monday.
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
    // A single-mode ticket goes whole to its code's mode, or to other_modes when the list lacks
    // the code.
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
      // A reference numbered outside 1 to long_detail_records names no record the file holds and
      // is listed as a missing detail. Whatever resolve returns for it is still split below.
      // Without gaps, 0 records are passed, so every reference counts as missing, but gap() then
      // lists nothing.
      const std::int64_t n = data::long_detail_record(detail);
      missing = n <= 0 || n > long_detail_records;
      resolved = details->resolve(detail);
      breakdown = resolved;
    }
    std::vector<int> named;
    // Each entry's mode index (-1 for an unlisted code) is kept for the gap listing. Parts that
    // are numbers go to their modes even when the ticket is then listed as a gap.
    const BreakdownSplit split = split_breakdown(
        breakdown,
        [&](std::string_view code, std::optional<std::int64_t> part_cents) {
          const int mode = modes.index_of(code);
          named.push_back(mode);
          if (part_cents) add_mode(sums, mode, *part_cents, local);
        });
    // A ticket gets at most one gap, with this precedence: a missing detail, then an entry without
    // a number, then a sum that differs from the ticket.
    if (missing) {
      // What a record the file does not hold reads as names no mode.
      gap(GapKind::kMissingDetail, t, c, split.sum, {});
    } else if (split.any && split.not_number) {
      gap(GapKind::kNotANumber, t, c, split.sum, named);
    } else if (split.any && split.sum != c) {
      gap(GapKind::kSumDiffers, t, c, split.sum, named);
    }
    // A blank breakdown is the whole ticket in cash.
    if (!split.any) add_mode(sums, modes.index_of(data::kCashModeCode), c, local);
  }

  // One record of the period's calendar days, handed in journal order.
  void record(const data::JournalView& record) {
    // -1 means the record is outside the period's keys. Records on kNoCalendarDay are still added.
    const int day = business.day_of(record.date_text(), record.time_text());
    if (day < 0) return;
    if (record.is_sale_line()) {
      sale_line(record);
    } else {
      ticket(record, day);
    }
  }

  // The kept figures of one date text (its records to read again aside).
  void tallies(std::string_view date, const DayTallies::Day& kept) {
    using Figures = AnalysisDayFigures;
    const bool local = remote == 0;
    // The business day of the records rung from the day start on, and of
    // those rung before.
    const std::array<int, 2> days_of = {business.day_of(date, false),
                                        business.day_of(date, true)};
    // When both are -1, every tally of this date lies outside the period.
    if (days_of[0] < 0 && days_of[1] < 0) return;
    for (const auto& [key, tally] : kept.tallies) {
      // The key's kEarly bit picks the day of the records rung before the day start.
      const int day = days_of[key & Figures::kEarly];
      if (day < 0) continue;
      // The cents of a tally fit in 64 bits as the sums of a scan do.
      const auto cents = static_cast<std::int64_t>(tally.units);
      const std::uint32_t value = Figures::value_of(key);
      switch (Figures::kind_of(key)) {
        case Figures::kSaleLine: {
          // add_records packs 1 for a line of a register (0 otherwise) above five bits of
          // department slot. reg -1 therefore marks a local line outside the registers, matching
          // sale_line's period_register test.
          const int reg = static_cast<int>(value >> 5) - 1;
          const std::uint32_t slot = value & 0x1f;
          if (local && reg < 0) {
            sums.lines_outside.count += tally.count;
          } else if (slot == Figures::kUnreadableLine) {
            sums.amounts_unreadable += tally.count;
          } else if (slot == 0) {
            add_tally(sums.lines_outside, cents, tally.count);
          } else {
            add_tally(sums.departments[slot], cents, tally.count);
            if (local) sums.local_departments[slot] += cents;
            sums.sale_lines += tally.count;
          }
          break;
        }
        case Figures::kTicket:
          // For the local journal, value is the register, with period_register floored at 0. A
          // remote journal's tickets all go to its single remote row.
          add_tally(sums.takings, cents, tally.count);
          if (!local) {
            add_tally(sums.remote_registers[static_cast<std::size_t>(remote - 1)],
                      cents, tally.count);
          } else if (value < sums.local_registers.size()) {  // always, unforged
            add_tally(sums.local_registers[value], cents, tally.count);
          }
          break;
        case Figures::kHour:
          // Each ticket has exactly one kHour tally, so per_day gets every ticket once. kNoHour
          // keeps a ticket out of by_hour only, as ticket() does for an unreadable time.
          if (day != BusinessDays::kNoCalendarDay &&
              day < static_cast<int>(sums.per_day.size())) {
            sums.per_day[static_cast<std::size_t>(day)] += cents;
            if (value < kHours) {
              const int weekday =
                  weekday_of_day0[static_cast<std::size_t>(day % kWeekdays)];
              sums.by_hour[static_cast<std::size_t>(weekday)][value] += cents;
            }
          }
          break;
        case Figures::kMode: {
          // A value without the kThreeCharacters bit, or an unlisted code, gives -1 and goes to
          // other_modes.
          const int mode = Figures::mode_of(value, modes);
          if (mode < 0) {
            add_tally(sums.other_modes, cents, tally.count);
          } else {
            add_tally(sums.modes[static_cast<std::size_t>(mode)], cents, tally.count);
            if (local) sums.local_modes[static_cast<std::size_t>(mode)] += cents;
          }
          break;
        }
      }
    }
  }

  static void add_tally(CentsCount& to, std::int64_t cents, std::int64_t count) {
    to.cents += cents;
    to.count += count;
  }
};

// The records the analysis adds up: sale lines, and tickets other than
// "SCA".
bool is_analysed(const data::JournalView& record) {
  if (record.is_sale_line()) return true;
  if (!record.is_ticket()) return false;
  return record.kind_code() != data::kScaCode;
}

// The analysis figures kept with a journal's day index for `day_start`, or
// none.
const AnalysisDayFigures* kept_figures(data::RecordFile& journal, int day_start) {
  // No day index, or figures of another type under that name, means no kept figures, and the
  // journal is scanned instead.
  const data::JournalDayIndex* index = journal.day_index();
  if (index == nullptr) return nullptr;
  return dynamic_cast<const AnalysisDayFigures*>(
      index->figures(AnalysisDayFigures::name_for(day_start)));
}

AnalysisSums empty_sums(const DayRange& days, int day_start, const ModeList& modes) {
  // Every vector is sized before adding, so the indexes by mode and by day stay in range. Remote
  // rows start as inactive until their journal is read.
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
  // Example: 5 gives "05", and 123 stays "123".
  std::string text = std::to_string(n);
  return text.size() < 2 ? "0" + text : text;
}

// "A Epicerie" gives "Epicerie".
constexpr std::size_t kDepartmentNameOffset = 2;

ComparedValues compared(std::int64_t a, std::int64_t b) { return {a, b}; }

void total_up(AnalysisTable& table, std::string label) {
  // The total is the plain sum of every row's A and B, rows not shown included.
  table.total.label = std::move(label);
  table.total.kind = ValueKind::kCents;
  for (const AnalysisRow& row : table.rows) {
    table.total.values.a += row.values.a;
    table.total.values.b += row.values.b;
  }
}

}  // namespace

std::string AnalysisDayFigures::name_for(int day_start) {
  // Each day start gets its own name, so figures kept for one start are never read for another.
  return std::string(kNamePrefix) + std::to_string(day_start);
}

std::uint32_t AnalysisDayFigures::mode_value(std::string_view code) {
  // The code's bytes are packed with the first character highest and marked with the
  // kThreeCharacters bit that mode_of tests. A code of any other length gives 0, which mode_of
  // reads as no mode, so its tally goes to other_modes.
  if (code.size() != data::kPaymentCodeWidth) return 0;
  std::uint32_t value = kThreeCharacters;
  for (std::size_t i = 0; i < code.size(); ++i) {
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(code[i]))
             << (8 * (2 - i));
  }
  return value;
}

int AnalysisDayFigures::mode_of(std::uint32_t value, const ModeList& modes) {
  if ((value & kThreeCharacters) == 0) return -1;
  const char code[] = {static_cast<char>((value >> 16) & 0xff),
                       static_cast<char>((value >> 8) & 0xff),
                       static_cast<char>(value & 0xff)};
  return modes.index_of(std::string_view(code, sizeof code));
}

void AnalysisDayFigures::add_records(const data::JournalScan& scan,
                                     std::int64_t first, std::int64_t end) {
  struct Entry {
    std::string_view code;
    std::int64_t cents;
  };
  std::vector<Entry> entries;
  for (std::int64_t n = first; n < end; ++n) {
    const data::JournalView record = scan.at(n - scan.block_first());
    if (!is_analysed(record)) continue;
    // Tallies are kept per date text, with the early flag in the key, and are placed on business
    // days only when tallies() reads them.
    Day& today = day(record.date_text());
    const bool early = rung_early(record.time_text(), day_start_);
    if (record.is_sale_line()) {
      const std::optional<std::int64_t> cents = to_cents(record.amount());
      // Only whether the line has a register is kept. A local journal treats 0 as outside, and a
      // remote journal ignores it.
      const std::uint32_t reg = period_register(record) < 0 ? 0 : 1;
      const std::uint32_t slot =
          cents ? static_cast<std::uint32_t>(department_index(record.kind_code()))
                : kUnreadableLine;
      // An unreadable line adds a count with 0 cents under kUnreadableLine.
      add(today, key(kSaleLine, reg << 5 | slot, early), 1, cents.value_or(0));
      continue;
    }
    const std::optional<std::int64_t> cents = to_cents(record.amount());
    // A ticket with an unreadable amount is left to be read again, so that ticket() counts it and
    // lists its gap.
    if (!cents) {
      today.records.push_back(n);
      continue;
    }
    const std::string_view kind = record.kind_code();
    const std::string_view detail = record.payment_detail();
    entries.clear();
    if (kind == data::kSeveralModesCode) {
      // A long detail may change or be resolved otherwise: read when asked.
      if (data::is_long_detail_reference(detail)) {
        today.records.push_back(n);
        continue;
      }
      const BreakdownSplit split = split_breakdown(
          detail, [&](std::string_view code, std::optional<std::int64_t> part) {
            if (part) entries.push_back({code, *part});
          });
      if (!split.adds_up(*cents)) {
        today.records.push_back(n);  // a payment gap, listed when asked
        continue;
      }
      // A blank breakdown means the whole ticket was paid in cash, as split_payment assumes.
      if (!split.any) entries.push_back({data::kCashModeCode, *cents});
    } else {
      entries.push_back({kind, *cents});
    }
    const int minute = ticket_minute(record.time_text());
    // An unreadable time gives kNoHour, which tallies() keeps out of by_hour.
    const auto hour = static_cast<std::uint32_t>(
        minute < 0 ? kNoHour : minute / kMinutesPerHour);
    // The register is taken as local_register gives it.
    const int reg = std::max(period_register(record), 0);
    // Each clean ticket adds one ticket tally, one hour tally and one mode tally per entry, each
    // with count 1 and the same early flag.
    add(today, key(kTicket, static_cast<std::uint32_t>(reg), early), 1, *cents);
    add(today, key(kHour, hour, early), 1, *cents);
    for (const Entry& e : entries) {
      add(today, key(kMode, mode_value(e.code), early), 1, e.cents);
    }
  }
}

std::optional<std::int64_t> to_cents(double amount) {
  // Amounts beyond 1e13 give no cents, and so does NaN, for which the test is false.
  if (!(std::fabs(amount) <= kLargestAmount)) return std::nullopt;  // NaN too
  // Halves to even, without a call to the rounding functions: the whole part
  // toward zero, then the rest (exact, the value being below 2^53).
  const double x = amount * kCentsPerUnit;
  auto cents = static_cast<std::int64_t>(x);
  const double rest = x - static_cast<double>(cents);
  // Example: 0.125 gives x = 12.5, cents 12 and rest 0.5 with even cents, so 12; 0.375 gives 37
  // with rest 0.5 and odd cents, so 38. Negative amounts truncate toward zero, so their rest is
  // negative and rounds downward in the same way.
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
    // Slots are read from the last down, so a code in several slots ends with the name of its
    // lowest slot. Record k + 1 of the table holds slot k.
    for (int k = kModeSlotsShown; k >= 1; --k) {
      const data::Record entry = table->read(k + 1);
      const int mode = sources.modes.index_of(
          std::string_view(entry).substr(0, data::kPaymentCodeWidth));
      // Unlisted codes, and entries with nothing after the code and its separator, are skipped.
      if (mode < 0 || entry.size() <= data::kPaymentCodeWidth + 1) continue;
      std::string name;
      for (char c : entry.substr(data::kPaymentCodeWidth + 1)) {
        // Control characters are dropped before the name is trimmed and converted from CP1252.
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
  // The period's first day's weekday, 0 for Monday. weekday_of_day0 then turns a day index into
  // its weekday by day % 7.
  const int first_weekday = static_cast<int>(
      (weekday{sys_days{sums.days.first}} - Monday).count());
  for (int i = 0; i < kWeekdays; ++i) {
    adder.weekday_of_day0[static_cast<std::size_t>(i)] = (first_weekday + i) % kWeekdays;
  }
  // Records are selected by the keys of calendar_days_read. BusinessDays still places each record
  // by the keys of sums.days, and -1 drops the rest.
  const PeriodKeys keys = calendar_days_read(sums.days, sums.day_start).keys();
  const data::DaySelection selection =
      data::DaySelection::date_keys(keys.start, keys.end);

  if (kept_figures(journal, sums.day_start) != nullptr) {
    // The records past the index (a last record cut short) come last in
    // the journal: they are added after the kept days.
    std::vector<data::Record> past;
    std::vector<std::int64_t> past_numbers;
    data::ScanResult updated;
    // This brings the kept figures up to date and hands each analysed record past the index to the
    // callback. Those records are copied, with their numbers, to be added after the kept days.
    data::update_day_index(
        journal, selection, is_analysed,
        [&](const data::JournalView& record) {
          past.push_back(record.record());
          past_numbers.push_back(record.number());
        },
        updated);
    // Looked up again after the update rather than kept from before it.
    const AnalysisDayFigures* kept = kept_figures(journal, sums.day_start);
    std::vector<std::int64_t> again;
    // Each selected day's tallies are added, and the records they left out (unreadable amounts,
    // long details, breakdowns that do not add up) are gathered.
    kept->for_each_day(selection, [&](std::string_view date,
                                      const DayTallies::Day& day) {
      adder.tallies(date, day);
      again.insert(again.end(), day.records.begin(), day.records.end());
    });
    // Read again in journal order, so that the payment gaps come in the
    // order a scan finds them.
    std::sort(again.begin(), again.end());
    for (const std::int64_t n : again) {
      const data::Record record = journal.read(n);
      // A record that does not read back at full length is skipped.
      if (record.size() != data::kJournalRecordLength) continue;
      adder.record(data::JournalView(record.data(), n));
    }
    for (std::size_t i = 0; i < past.size(); ++i) {
      adder.record(data::JournalView(past[i].data(), past_numbers[i]));
    }
    // records_read counts only the records read one by one here, not those the tallies stand for.
    sums.records_read += static_cast<std::int64_t>(again.size() + past.size());
    return;
  }

  const data::ScanResult scanned =
      scan_period(journal, keys, is_analysed,
                  [&](const data::JournalView& record) { adder.record(record); });
  sums.records_read += scanned.visited;
}

AnalysisSums compute_analysis_sums(data::Context& ctx, const DayRange& days,
                                   int day_start, const AnalysisSources& sources,
                                   bool with_gaps) {
  AnalysisSums sums = empty_sums(days, day_start, sources.modes);
  // An empty period returns zeroed sums without opening any file.
  if (days.empty()) return sums;
  // Figures kept for another day start are of no use: they are kept again
  // for this one (each journal is read whole once more), rather than every
  // reading with this start scanning its days.
  data::JournalDayIndexes& indexes = ctx.journal_indexes();
  if (indexes.keeps_figures() &&
      !indexes.keeps_figures(AnalysisDayFigures::name_for(day_start))) {
    keep_day_figures(ctx, day_start);
  }

  data::open_sales_journal(ctx);
  if (data::RecordFile* journal = ctx.file_slots().get(data::kJournalSlot)) {
    std::int64_t held = 0;
    // The long detail file is opened only to learn how many records it holds, which is the bound
    // above which split_payment takes a reference as missing.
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
  // The journal slot is closed whether or not it was opened.
  ctx.file_slots().close(data::kJournalSlot);

  for (int r = 0; r < kAnalysisRemoteRegisters; ++r) {
    const auto i = static_cast<std::size_t>(r);
    // Only active lines are read, up to kAnalysisRemoteRegisters of them. The others keep
    // kInactive.
    if (i >= sources.remote_lines.size() || !sources.remote_lines[i].is_active()) {
      continue;
    }
    const RemoteJournal reached = read_remote_journal(
        ctx, sources.remote_lines[i], [&](data::RecordFile& journal) {
          // Remote journals are added with no long detail reader, so their long-detail tickets go
          // whole to other_modes.
          add_analysis_journal(journal, sources.modes, r + 1, nullptr, 0,
                               with_gaps, sums);
        });
    sums.remote_state[i] = reached.outcome;
  }
  return sums;
}

std::optional<double> ComparedValues::change_percent() const {
  // Example: A of 120 and B of 100 give 20 %; A of 80 and B of -100 give 180 %, since the base is
  // taken as positive. A B of 0 gives none, which shows as a blank cell.
  if (b == 0) return std::nullopt;
  return static_cast<double>(a - b) * 100.0 / std::fabs(static_cast<double>(b));
}

std::vector<AnalysisRow> headline_rows(const AnalysisSums& a,
                                       const AnalysisSums& b) {
  const auto average = [](const AnalysisSums& s) {
    // The average basket is rounded half to even, and is 0 when there are no tickets.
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
  // Slot 0 is not a department. A department with no line in either period gets no row.
  for (int d = 1; d < kDepartmentSlots; ++d) {
    const auto i = static_cast<std::size_t>(d);
    if (a.departments[i].count == 0 && b.departments[i].count == 0) continue;
    AnalysisRow row;
    row.key = std::string(1, static_cast<char>(kDepartmentOffset + d));
    // Only the first kShownDepartments departments have a setting. A missing or blank name falls
    // back to "Rayon" and the key.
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
  // This row appears when either period has such lines, including local lines of no register whose
  // cents were never added.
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
  // A sums whose mode vector is shorter than the list reads 0 for the missing modes.
  const auto at = [](const AnalysisSums& s, int i) {
    const auto k = static_cast<std::size_t>(i);
    return k < s.modes.size() ? s.modes[k].cents : 0;
  };
  // Every listed mode gets a row, even when it is 0 in both periods.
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
  // Every local register gets a row: 0 is the server, under kPeriodServerName, and register n
  // shows station name n - 1.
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
    // The state comes from A alone. A register A could not read keeps its label with no figures,
    // since row_cells leaves a row that is not shown blank.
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
        // Rows without a change (B of 0) come first in an ascending sort. Descending swaps the
        // arguments and puts them last.
        if (!cx || !cy) return !cx && cy;
        return *cx < *cy;
      }
    }
  };
  // A stable sort keeps equal rows in their previous order, so sorting by one column keeps the
  // earlier order among ties.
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
  // A row not shown keeps only its key and label.
  if (!row.shown) return cells;
  const auto value = [&](std::int64_t v) {
    return row.kind == ValueKind::kCents
               ? cents_text(ctx, v)
               : data::format_count(static_cast<double>(v));
  };
  cells[analysis_col::kA] = value(row.values.a);
  cells[analysis_col::kB] = value(row.values.b);
  cells[analysis_col::kDifference] = value(row.values.difference());
  // The change cell stays empty when B is 0.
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
  // A period with no day gives all zeros.
  if (n == 0) return counts;
  const int first = static_cast<int>(
      (weekday{sys_days{days.first}} - Monday).count());
  // Example: 10 days from a Wednesday (first 2) give 10 / 7 = 1 each, plus 1 for the first 3
  // weekdays from Wednesday on: Wednesday, Thursday and Friday get 2, the rest 1.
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
      // A weekday the period lacks has a count of 0 and therefore an average of 0.
      averages[w][h] = divide_rounded(sums.by_hour[w][h], counts[w]);
    }
  }
  return averages;
}

std::string register_key(int register_number) {
  // Example: kRemoteRegisterBase + 3 gives kRemoteRefLetter followed by "03", and local register 7
  // gives "07".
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
  // std::map keeps the summaries in increasing register number.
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
    // A gap is counted once under each distinct mode it names, so the rows' counts and cents can
    // add up to more than the gaps.
    std::vector<int> named = g.modes;
    std::sort(named.begin(), named.end());
    named.erase(std::unique(named.begin(), named.end()), named.end());
    // A gap naming no mode, such as an unreadable ticket or a missing detail, goes under -2.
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
  // Map order puts -2 and -1 first, then the modes by list index.
  for (auto& [n, s] : by) out.push_back(std::move(s));
  return out;
}

}  // namespace mdc::monitors
