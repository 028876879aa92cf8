// The figures of the analysis screen: for a period, the takings, tickets and
// sale lines of the local journal and of every active remote register, by
// department, by payment mode and by register, per day and per weekday and
// hour, with the payment breakdowns that do not add up. Two periods are
// compared row by row.
//
// Every sum is kept in whole cents (64-bit integers): each amount is rounded
// to the cent once, halves to even, as it is read, so that no sum drifts and
// a difference of 0.01 is exactly one cent. The departments and the split of
// "#M#" tickets are those of the period and payment-mode monitors
// (department_index, period_register, ModeList, for_each_breakdown_entry).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/context.h"
#include "data/journal_scan.h"
#include "data/remote_stations.h"
#include "monitors/core/analysis_periods.h"
#include "monitors/core/day_tallies.h"
#include "monitors/core/payment_figures.h"
#include "monitors/core/period_figures.h"
#include "monitors/core/remote_journal.h"

namespace mdc::monitors {

// Whole cents of an amount, halves to even; nothing for an amount that is
// not a number or too large for a sum of cents to hold.
std::optional<std::int64_t> to_cents(double amount);

inline constexpr int kAnalysisLocalRegisters = kPeriodLocalRegisters;  // 0-16
inline constexpr int kAnalysisRemoteRegisters = data::kRemoteStationCount;
inline constexpr int kWeekdays = 7;  // Monday first
inline constexpr int kHours = 24;

struct CentsCount {
  std::int64_t cents = 0;
  std::int64_t count = 0;
  void add(std::int64_t c) { cents += c; ++count; }
};

enum class GapKind {
  kSumDiffers,     // the breakdown does not add up to the ticket's amount
  kMissingDetail,  // a "##FICA:" reference the long detail file does not hold
  kNotANumber,     // an amount of the ticket or its breakdown is no number
};

// A ticket of period A whose payments do not add up.
struct PaymentGap {
  GapKind kind = GapKind::kSumDiffers;
  std::string date;  // date_text as recorded
  std::string time;  // time_text
  int register_number = 0;  // 0-16 local, 101-199 remote register n - 100
  std::optional<std::int64_t> ticket_cents;
  std::int64_t breakdown_cents = 0;
  // The modes the breakdown names, as list indexes (-1 a code not listed).
  std::vector<int> modes;
  std::int64_t gap_cents() const {
    return ticket_cents.value_or(0) - breakdown_cents;
  }
};
inline constexpr int kRemoteRegisterBase = 100;

// The sums of one period.
struct AnalysisSums {
  DayRange days;
  int day_start = 0;

  // Tickets ("T" records other than "SCA"): the takings.
  CentsCount takings;
  // Sale lines ("L") counted in a department.
  std::int64_t sale_lines = 0;

  // Sale lines by department index (1 to 30), every register; and of the
  // local journal alone (registers 0 to 16, as the period monitor counts).
  std::array<CentsCount, kDepartmentSlots> departments{};
  std::array<std::int64_t, kDepartmentSlots> local_departments{};
  // Lines in no department (index 0) or with a negative register.
  CentsCount lines_outside;

  // Tickets by payment mode: one per mode of the list, then amounts paid
  // with a code the list does not hold; the local journal's alone too.
  std::vector<CentsCount> modes;
  CentsCount other_modes;
  std::vector<std::int64_t> local_modes;

  std::array<CentsCount, kAnalysisLocalRegisters> local_registers{};
  std::array<CentsCount, kAnalysisRemoteRegisters> remote_registers{};
  std::array<RemoteRowState, kAnalysisRemoteRegisters> remote_state{};

  // Takings per business day of the period, day 0 its first.
  std::vector<std::int64_t> per_day;
  // Takings by weekday (0 Monday) and hour of the ticket.
  std::array<std::array<std::int64_t, kHours>, kWeekdays> by_hour{};

  std::vector<PaymentGap> gaps;
  // Records whose amount is not a number (left out of every sum).
  std::int64_t amounts_unreadable = 0;
  // Records read from the journals: with figures kept per day, only those
  // the figures leave to be read (see AnalysisDayFigures); every other sum
  // is the same either way.
  std::int64_t records_read = 0;
};

// What the sums need besides the journals.
struct AnalysisSources {
  ModeList modes;
  // The label of each mode of the list ("Carte Bleue" of "CB :Carte Bleue"),
  // UTF-8; empty when the table has none.
  std::vector<std::string> mode_names;
  std::vector<data::poste_distant> remote_lines;  // registers 1 to 99
};
// The mode list and the remote station table (made ready).
AnalysisSources read_analysis_sources(data::Context& ctx);

// Adds up one period: the local journal, then each active remote register's
// journal. Nothing is written. Payment gaps are kept when `with_gaps`. When
// the context keeps day figures (keep_day_figures) for another day start,
// they are kept for this one from now on: each journal is then read whole
// once more, and the readings after cost their days.
AnalysisSums compute_analysis_sums(data::Context& ctx, const DayRange& days,
                                   int day_start, const AnalysisSources& sources,
                                   bool with_gaps = true);

// Adds the records of one journal to `sums`; `remote` is the remote
// register (1 to 99) every record belongs to, or 0 for the local journal.
// `details` resolves "##FICA:" references (local journal only: null for a
// remote one, whose references then count under other modes). A journal
// whose day index keeps AnalysisDayFigures for the sums' day start is read
// from them; any other is read record by record.
void add_analysis_journal(data::RecordFile& journal, const ModeList& modes,
                          int remote, data::LongDetailReader* details,
                          std::int64_t long_detail_records, bool with_gaps,
                          AnalysisSums& sums);

// The analysis figures of each day of a journal, kept with its day index
// (see DayTallies) for one day start: per date text, the sale lines by
// department, those of a negative register (as period_register reads it,
// which the local journal counts nowhere) apart, the
// tickets by register (0 to 16, as the local journal reads it) and hour, and
// the amounts paid by payment mode code, each in counts and cents, and split
// by whether they were rung before the day start, so that a reading gives
// each part its business day. A remote journal reads the same figures with
// their registers ignored. Tickets whose payments cannot be split ahead are
// kept as record numbers and read again when asked: a "##FICA:" reference
// (the long detail file may change, and a remote register's are not on this
// server), a breakdown that does not add up or holds no number, an amount
// that is no number (each a payment gap).
class AnalysisDayFigures : public DayTallies {
 public:
  static constexpr std::string_view kNamePrefix = "analysis 2 start ";
  explicit AnalysisDayFigures(int day_start) : day_start_(day_start) {}
  static std::string name_for(int day_start);
  std::string name() const override { return name_for(day_start_); }
  int day_start() const { return day_start_; }
  void add_records(const data::JournalScan& scan, std::int64_t first,
                   std::int64_t end) override;

  // Tally keys: whether the records were rung before the day start (bit
  // 0), their kind (bits 1 and 2), then what they are counted by (from bit
  // 3; small keys pack short): for a sale line, 0 for a negative register or
  // 1 for any other, times 32, plus its department (0 to 30) or
  // kUnreadableLine (the screen sums departments over every register, so a
  // day holds a tally per department, not per register and department); for
  // the takings of a
  // ticket by register, its register; for its takings by day and hour, its
  // hour (0 to 23) or kNoHour; for an amount paid in a mode, the three
  // characters of its code with kThreeCharacters, or nothing for a code of
  // another length (which names no mode).
  enum Kind : std::uint32_t { kSaleLine = 0, kTicket = 1, kHour = 2, kMode = 3 };
  static constexpr std::uint32_t kEarly = 1;
  static constexpr std::uint32_t kUnreadableLine = 31;
  static constexpr std::uint32_t kNoHour = 24;
  static constexpr std::uint32_t kThreeCharacters = 1u << 24;
  static constexpr std::uint32_t key(Kind kind, std::uint32_t value, bool early) {
    return value << 3 | static_cast<std::uint32_t>(kind) << 1 | (early ? kEarly : 0);
  }
  static constexpr Kind kind_of(std::uint32_t key) {
    return static_cast<Kind>((key >> 1) & 3);
  }
  static constexpr std::uint32_t value_of(std::uint32_t key) { return key >> 3; }
  // The value of a mode key for a code.
  static std::uint32_t mode_value(std::string_view code);
  // The mode of the list a mode key's value names, or -1.
  static int mode_of(std::uint32_t value, const ModeList& modes);

 private:
  int day_start_;
};

// ---- The screen's results -------------------------------------------------

struct ComparedValues {
  std::int64_t a = 0;
  std::int64_t b = 0;
  std::int64_t difference() const { return a - b; }
  // Change in percent of B, nothing when B is 0.
  std::optional<double> change_percent() const;
};

enum class ValueKind { kCents, kCount };

struct AnalysisRow {
  std::string key;    // "A", "CB ", "03", "D57" (UTF-8)
  std::string label;  // UTF-8, names of the suite's files decoded
  ValueKind kind = ValueKind::kCents;
  ComparedValues values;
  bool shown = true;  // false: no figure (a register that cannot be read)
};

struct AnalysisTable {
  std::vector<AnalysisRow> rows;
  AnalysisRow total;
};

// Headline rows: "CA", "Tickets", "Panier moyen", "Lignes".
std::vector<AnalysisRow> headline_rows(const AnalysisSums& a,
                                       const AnalysisSums& b);
// Departments 1 to 30 with a figure in A or B, named from the settings
// (index 1 to 20), then lines in no department.
AnalysisTable department_table(const data::Context& ctx, const AnalysisSums& a,
                               const AnalysisSums& b);
// The modes of the list (labelled with `names` where given, else with their
// code), then "Autres modes".
AnalysisTable mode_table(const ModeList& modes, const AnalysisSums& a,
                         const AnalysisSums& b,
                         const std::vector<std::string>& names = {});
// The server, stations 1 to 16 (their names in code page 1252), then every
// active remote register.
AnalysisTable register_table(
    const std::array<std::string, data::kLocalStationMax>& station_names,
    const std::vector<data::poste_distant>& remote_lines, const AnalysisSums& a,
    const AnalysisSums& b);

// Table columns.
namespace analysis_col {
inline constexpr int kKey = 0, kLabel = 1, kA = 2, kB = 3, kDifference = 4,
                     kChange = 5;
inline constexpr int kCount = 6;
}  // namespace analysis_col

// Sorts the rows (not the total) by a column, ties in their former order.
void sort_rows(std::vector<AnalysisRow>& rows, int column, bool descending);

// The cells of a row (UTF-8), columns of analysis_col.
std::vector<std::string> row_cells(const data::Context& ctx,
                                   const AnalysisRow& row);
std::string cents_text(const data::Context& ctx, std::int64_t cents);

// The average takings of each weekday and hour over the period: the sum
// divided by the period's days of that weekday, to the cent.
std::array<std::array<std::int64_t, kHours>, kWeekdays> hourly_averages(
    const AnalysisSums& sums);
// Days of each weekday in a range (business days).
std::array<int, kWeekdays> weekday_counts(const DayRange& days);

// Gap summaries: count and total per register and per mode.
struct GapSummary {
  std::string key;
  std::string label;
  std::int64_t count = 0;
  std::int64_t cents = 0;
};
std::vector<GapSummary> gaps_by_register(const AnalysisSums& sums);
std::vector<GapSummary> gaps_by_mode(const ModeList& modes,
                                     const AnalysisSums& sums);
// The text of a gap's kind.
std::string gap_kind_text(GapKind kind);
std::string register_key(int register_number);

}  // namespace mdc::monitors
