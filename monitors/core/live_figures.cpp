/*
 * Adds up one day of the live monitor from the journals and turns it into the texts and graph
 * geometry the window shows. `compute_live_figures` drives a refresh. It scans the local journal
 * into `RegisterDay` totals per station and into the shared `MinuteTakings`, then formats the
 * local rows. It closes the journal slot and reads each active remote register through
 * `read_remote_day` in the same slot, adding into the same `MinuteTakings`. Last come the grand
 * total, scale and bars. `read_live_labels` supplies the `poste_distant` lines the remote loop
 * expects, and the daily-base helpers decide the base the graph is scaled to.
 */
#include "monitors/core/live_figures.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

#include "data/dates.h"
#include "data/journal_day_scan.h"
#include "data/local_stations.h"
#include "data/numbers.h"
#include "data/record_file.h"
#include "data/sales_journal.h"

namespace mdc::monitors {
namespace {

// The leading number of `width` characters at `offset`, as a whole number;
// a text too short gives what it holds.
std::int64_t leading_whole(std::string_view text, std::size_t offset,
                           std::size_t width) {
  // An offset at or past the end of the text reads as 0 rather than failing.
  if (offset >= text.size()) return 0;
  return data::round_half_even(data::parse_number(text.substr(offset, width)));
}

}  // namespace

int ticket_minute(std::string_view time_text) {
  // Example: a time text beginning "14:05" gives hours 14 and minutes 5, so the minute is 14 × 60
  // + 5 = 845.
  const std::int64_t hours = leading_whole(
      time_text, data::journal::kHourOffset, data::journal::kTimePartWidth);
  const std::int64_t minutes = leading_whole(
      time_text, data::journal::kMinuteOffset, data::journal::kTimePartWidth);
  // Negative or too-large parts both give -1, so callers need only test for a negative result.
  if (hours < 0 || hours >= kHoursPerDay || minutes < 0 ||
      minutes >= kMinutesPerHour) {
    return -1;
  }
  return static_cast<int>(hours * kMinutesPerHour + minutes);
}

bool MinuteTakings::add(std::string_view time_text, double amount) {
  const int minute = ticket_minute(time_text);
  if (minute < 0) return false;
  std::int32_t& slot = takings_[static_cast<std::size_t>(minute)];
  // The slot is rounded again after every ticket, not once at the end, so the minute's figure
  // depends on the order its tickets arrive in.
  slot = data::to_int32(static_cast<double>(slot) + amount);
  return true;
}

void RegisterDay::add_ticket(const data::JournalView& ticket,
                             MinuteTakings& takings) {
  const double amount = ticket.amount();
  // A non-finite amount is only counted as unreadable: it does not touch the total, the count, the
  // times or the minute takings.
  if (!std::isfinite(amount)) {
    ++unreadable;
    return;
  }
  total += amount;
  const std::string_view time = ticket.time_text();
  // First and last follow the scan order, not the earliest and latest clock time. A ticket with an
  // empty time text leaves first_time empty, and the next ticket then fills it.
  if (first_time.empty()) first_time = time;
  last_time = time;
  ++count;
  // An untimed ticket still adds to the total and the count; only its minute is missing.
  if (!takings.add(time, amount)) ++untimed;
}

bool is_ticket_of(const data::JournalView& record,
                  std::string_view shown_date) {
  return record.is_ticket() && record.date_text() == shown_date;
}

RemoteDay read_remote_day(data::Context& ctx, const data::poste_distant& line,
                          std::string_view shown_date, MinuteTakings& takings) {
  RemoteDay result;
  // The callback fills `result` by reference, so the day is complete once read_remote_journal
  // returns, whatever outcome it reports.
  const RemoteJournal reached =
      read_remote_journal(ctx, line, [&](data::RecordFile& journal) {
        data::scan_journal_days(
            journal, data::DaySelection::day(shown_date),
            [&](const data::JournalView& record) {
              // The record's station number is not looked at here; every ticket of the date goes
              // to this one register.
              if (is_ticket_of(record, shown_date)) {
                result.day.add_ticket(record, takings);
              }
            });
      });
  // Only the outcome and path are copied from the journal read; the day was already added inside
  // the callback.
  result.outcome = reached.outcome;
  result.journal_path = reached.journal_path;
  return result;
}

namespace {

constexpr std::string_view kShareSuffix = " % ";
constexpr std::string_view kCellPad = " ";
constexpr std::size_t kClockWidth = 5;  // hh:mm of hh:mm:ss
constexpr std::size_t kCheminWidth = 200;

// The row of a ticket's station: 1 to 16, anything else the server.
int station_row(const data::JournalView& ticket) {
  const int s = ticket.register_number();
  // Zero, negative numbers and numbers above kLocalStationMax all fall to row 0, the server's row.
  return s >= 1 && s <= data::kLocalStationMax ? s : 0;
}

std::string amount_text(const data::Context& ctx, double value) {
  return data::format_amount(value, ctx.settings().amount_format,
                             ctx.decimal_separator());
}

bool shows_zero(const data::Context& ctx, const std::string& shown) {
  // Compares the figure as it reads back from its shown text, so an amount that rounds to zero at
  // the shown precision counts as zero.
  return data::read_shown_figure(shown, ctx.decimal_separator()) == 0;
}

std::string count_text(std::int64_t count) {
  // A count of zero gives an empty cell rather than "0".
  return count == 0 ? std::string() : data::format_count(static_cast<double>(count));
}

// The first time, last time, count and average ticket of a register's day.
void fill_ticket_texts(const data::Context& ctx, const RegisterDay& day,
                       FigureRow& row) {
  row.first_time = day.first_time;
  row.last_time = day.last_time;
  row.count = count_text(day.count);
  if (day.count != 0) {
    // The average is taken from the unrounded total, then padded like the other amount cells.
    row.average = amount_text(ctx, day.total / static_cast<double>(day.count));
    row.average += kCellPad;
  }
}

}  // namespace

LiveLabels read_live_labels(data::Context& ctx) {
  LiveLabels labels;
  // Row 0 is the server, built from constants; the station table only fills rows 1 onward.
  labels.local[0] = {std::string(kServerKey), std::string(kServerName),
                     std::string(kServerKind), {}, {}};
  const auto stations = data::read_local_stations(ctx);
  for (int k = 1; k <= data::kLocalStationCount; ++k) {
    const data::LocalStation& s = stations[static_cast<std::size_t>(k - 1)];
    labels.local[static_cast<std::size_t>(k)] = {
        std::to_string(k), s.station_name, s.station_kind,
        data::trim(s.station_info_1), data::trim(s.station_info_2)};
  }

  // The remote table is made ready before any remote row is read from it.
  data::ouvre_postes_distants(ctx);
  labels.remote_lines.reserve(kRemoteRowsListed);
  for (int k = 1; k <= kRemoteRowsListed; ++k) {
    data::poste_distant line = data::read_poste_distant(ctx, k);
    labels.remote[static_cast<std::size_t>(k - 1)] = {
        data::trim(line.ref()), line.nom(), line.chemin().substr(0, kCheminWidth),
        {}, {}};
    // The full line, with its untruncated path, is kept so that the refresh can open the
    // register's folder.
    labels.remote_lines.push_back(std::move(line));
  }
  return labels;
}

std::int64_t find_start_record(data::RecordFile& journal, std::string_view day) {
  std::optional<std::int64_t> start;
  const data::ScanResult scanned = data::scan_journal_days(
      journal, data::DaySelection::day(day), [&](const data::JournalView& record) {
        // The number of the record visited is kept, and returning false is the visitor's answer to
        // the scan.
        start = record.number();
        return false;
      });
  if (start) return *start;
  // The journal is written in recording order, so the day's first record is
  // yet to come. The last record held is read again, in case it was still
  // being written.
  const std::int64_t held =
      std::max<std::int64_t>(scanned.record_count, 0) - scanned.not_held;
  return std::max(data::kFirstJournalDataRecord,
                  data::kFirstJournalDataRecord + held - 1);
}

std::int64_t find_local_start_record(data::Context& ctx, std::string_view day) {
  data::open_sales_journal(ctx);
  // A journal that could not be opened gives the first data record; the slot is closed either way.
  data::RecordFile* journal = ctx.file_slots().get(data::kJournalSlot);
  const std::int64_t start = journal ? find_start_record(*journal, day)
                                     : data::kFirstJournalDataRecord;
  ctx.file_slots().close(data::kJournalSlot);
  return start;
}

std::int64_t scan_start_for(const LiveQuery& query) {
  return query.shown_date == query.load_day ? query.load_day_start
                                            : data::kFirstJournalDataRecord;
}

std::int64_t add_local_day(data::RecordFile& journal, std::string_view shown_date,
                           std::int64_t /*first_record*/,
                           std::array<RegisterDay, kLocalRows>& stations,
                           MinuteTakings& takings) {
  const auto add = [&](const data::JournalView& record) {
    // Records of other dates or types are skipped, so counts only cover the shown date's tickets.
    if (!is_ticket_of(record, shown_date)) return;
    stations[static_cast<std::size_t>(station_row(record))].add_ticket(
        record, takings);
  };
  // The returned count is the scan's `visited` figure, not the number of tickets added.
  return data::scan_journal_days(journal, data::DaySelection::day(shown_date),
                                 add)
      .visited;
}

void fill_local_rows(const data::Context& ctx, LiveFigures& figures) {
  // Reset here because the same figures object is filled again; unreadable rows add nothing to the
  // local total.
  figures.local_total = 0;
  for (int s = 0; s < kLocalRows; ++s) {
    const RegisterDay& day = figures.stations[static_cast<std::size_t>(s)];
    FigureRow& row = figures.local[static_cast<std::size_t>(s)];
    row = {};
    // An unreadable row keeps only its flag; the second pass skips it too.
    if (!day.sum_is_finite()) {
      row.unreadable = true;
      continue;
    }
    row.amount = amount_text(ctx, day.total);
    figures.local_total += day.total;
    // The amount is kept in the total before its text may be cleared, so a register whose day
    // shows zero still adds its exact sum.
    if (shows_zero(ctx, row.amount)) row.amount.clear();
  }
  // A day that adds up to zero at the precision shown (refunds that cancel
  // out, or a sum such as 0.1 + 0.2 - 0.3 left a hair above 0 by binary
  // arithmetic) has no shares to give.
  // Registers readable one by one may still add up past the largest number:
  // they keep their figures, and only the shares, which need the total, go.
  const bool total_readable = std::isfinite(figures.local_total);
  if (total_readable && shows_zero(ctx, amount_text(ctx, figures.local_total))) {
    // The early return also leaves every row without first and last times, count and average, not
    // only without shares.
    return;
  }
  for (int s = 0; s < kLocalRows; ++s) {
    const RegisterDay& day = figures.stations[static_cast<std::size_t>(s)];
    FigureRow& row = figures.local[static_cast<std::size_t>(s)];
    if (row.unreadable) continue;
    // Ticket texts are filled even when the total is not finite; only the share needs the total.
    fill_ticket_texts(ctx, day, row);
    if (!total_readable) continue;
    // Example: a register of 250 in a local total of 1000 gives 25, formatted like an amount,
    // padded, then followed by " % ". A share that shows zero stays empty.
    row.share = amount_text(ctx, day.total * 100 / figures.local_total);
    row.share += kCellPad;
    if (shows_zero(ctx, row.share)) {
      row.share.clear();
    } else {
      row.share += kShareSuffix;
    }
  }
}

FigureRow remote_row(const data::Context& ctx, const RegisterDay& day) {
  FigureRow row;
  fill_ticket_texts(ctx, day, row);
  // Unlike the local rows, a remote amount is kept even when it shows zero.
  row.amount = amount_text(ctx, day.total);
  return row;
}

std::vector<Bar> graph_bars(const MinuteTakings& takings, double daily_base) {
  std::vector<Bar> bars;
  bars.reserve(kMinutesPerDay);
  for (int m = 0; m < kMinutesPerDay; ++m) {
    // Example: with a base of 1000, a minute of 500 gives a height of 500 × 1400 / 1000 = 700, so
    // the top is 1500 - 700 = 800. A negative minute gives a top below the baseline.
    const double height =
        static_cast<double>(takings.at(m)) * graph::kFullBar / daily_base;
    // Bars taller than the picture (or below it, for refunds) are cut at
    // its edge.
    const double top = std::clamp(graph::kBaseline - height, 0.0,
                                  static_cast<double>(graph::kHeight));
    // Minute m starts 7 twips right of minute m - 1: minute 0 spans 700 to 705, minute 60 spans
    // 1120 to 1125.
    const int left = graph::kLeft + graph::kMinuteStep * m;
    bars.push_back({left, left + graph::kBarWidth,
                    static_cast<int>(data::round_half_even(top))});
  }
  return bars;
}

std::array<ScaleLabel, graph::kScaleLabels> scale_labels(double daily_base) {
  std::array<ScaleLabel, graph::kScaleLabels> labels;
  for (int k = 0; k < graph::kScaleLabels; ++k) {
    // Example: with a base of 1000, label k shows k × 200 at top 1500 - 280k, so label 5 shows
    // 1000 at 100, the height of a full bar.
    labels[static_cast<std::size_t>(k)] = {
        data::format_count(k * daily_base * graph::kScaleFraction),
        graph::kBaseline - graph::kScaleLabelStep * k};
  }
  return labels;
}

LiveFigures compute_live_figures(
    data::Context& ctx, const LiveQuery& query,
    const std::vector<data::poste_distant>& remote_lines) {
  LiveFigures figures;
  // A base of zero or below is replaced, so graph_bars never divides by a non-positive base from
  // here.
  figures.daily_base = query.daily_base > 0 ? query.daily_base
                                            : data::parse_number(kDefaultDailyBase);

  data::open_sales_journal(ctx);
  figures.scan_start = scan_start_for(query);
  // A missing journal leaves the stations empty; the local rows are still formatted, as zero.
  if (data::RecordFile* journal = ctx.file_slots().get(data::kJournalSlot)) {
    figures.records_scanned =
        add_local_day(*journal, query.shown_date, figures.scan_start,
                      figures.stations, figures.takings);
  }
  fill_local_rows(ctx, figures);
  // The grand total starts from the local total, unreadable registers already left out, and only
  // readable remote days are added to it.
  figures.grand_total = figures.local_total;
  for (const RegisterDay& day : figures.stations) {
    figures.untimed_tickets += day.untimed;
  }
  figures.refresh_time = data::time_stamp(ctx.now()).substr(0, kClockWidth);
  // The slot is closed before the remote loop because read_remote_day opens each remote journal in
  // this same slot.
  ctx.file_slots().close(data::kJournalSlot);

  for (int k = 1; k <= kRemoteRowsListed; ++k) {
    const auto i = static_cast<std::size_t>(k - 1);
    const bool listed_only = k > kRemoteRegistersRead;
    const bool active = i < remote_lines.size() && remote_lines[i].is_active();
    // Activity is tested before the listed-only limit, so an inactive register 17 shows as
    // inactive rather than not read.
    if (!active) {
      figures.remote_state[i] = RemoteRowState::kInactive;
      continue;
    }
    if (listed_only) {
      figures.remote_state[i] = RemoteRowState::kNotRead;
      continue;
    }
    const RemoteDay remote =
        read_remote_day(ctx, remote_lines[i], query.shown_date, figures.takings);
    // A failed read keeps the outcome read_remote_journal gave, and its row figures stay empty.
    if (remote.outcome != RemoteRowState::kRead) {
      figures.remote_state[i] = remote.outcome;
      continue;
    }
    if (!remote.day.sum_is_finite()) {
      figures.remote_state[i] = RemoteRowState::kUnreadable;
      continue;
    }
    figures.remote_state[i] = RemoteRowState::kRead;
    figures.remote[i] = remote_row(ctx, remote.day);
    figures.grand_total += remote.day.total;
    figures.untimed_tickets += remote.day.untimed;
  }

  // The grand total is formatted even when it shows zero, unlike the register rows.
  figures.grand_total_text = amount_text(ctx, figures.grand_total);
  figures.grand_total_text += kCellPad;
  figures.scale = scale_labels(figures.daily_base);
  figures.bars = graph_bars(figures.takings, figures.daily_base);
  return figures;
}

std::string daily_base_at_load(std::string_view stored) {
  const std::string text = data::trim(stored);
  // The negated comparison also sends a text that reads as NaN to the default.
  if (text.empty() || !(data::parse_number(text) > 0)) {
    return std::string(kDefaultDailyBase);
  }
  return text;
}

std::string committed_daily_base(std::string_view typed) {
  // Example: "50" commits as "100", while "250" is stored as typed.
  if (data::parse_number(typed) < kMinimumDailyBaseValue) {
    return std::string(kMinimumDailyBase);
  }
  return std::string(typed);
}

double refresh_daily_base(std::string_view typed, double last_committed) {
  const double base = data::parse_number(typed);
  // An infinite or non-positive typed base falls back to the last committed one, and to the
  // default if that is not positive either.
  if (base > 0 && std::isfinite(base)) return base;
  return last_committed > 0 ? last_committed
                            : data::parse_number(kDefaultDailyBase);
}

std::string step_day(std::string_view shown_date, int days) {
  // Calendar-day arithmetic on sys_days, so a step crosses month and year ends and negative `days`
  // go back.
  const std::chrono::sys_days day{data::carried_date(shown_date)};
  return data::format_date(
      data::CalendarDate{day + std::chrono::days{days}});
}

}  // namespace mdc::monitors
