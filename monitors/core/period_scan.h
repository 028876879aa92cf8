// The walk of a journal over a period: the one place where a monitor finds
// the records of a chosen period, so that a faster way to reach them (an
// index of the journal's days) can take its place without touching the
// figures built on it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "data/dates.h"
#include "data/journal_day_scan.h"
#include "data/journal_scan.h"
#include "data/sales_journal.h"

namespace mdc::monitors {

// The date keys ("yyyymmdd") of a period's first and last day. A record
// belongs to the period when its date key is not less than `start` and not
// greater than `end`, compared as texts.
struct PeriodKeys {
  std::string start;
  std::string end;
};

// A period as shown and chosen: its start and end date texts ("dd-mm-yyyy"
// once checked; a period screen's texts are read as they are).
struct PeriodTexts {
  std::string start;
  std::string end;
  friend bool operator==(const PeriodTexts&, const PeriodTexts&) = default;
};

// The keys of a period's dates, each passed through normalise_date first
// (an empty date is today).
PeriodKeys period_keys(const PeriodTexts& period, data::CalendarDate today);

// Hands visit(const JournalView&) every data record of the journal that
// wanted(const JournalView&) takes and whose date lies in the period, in
// journal order, exactly as a whole scan would; the record count is read
// once at the start. `wanted` is asked first: a cheap test there (the record
// type) spares the date. A journal opened with open_journal_file or
// open_sales_journal is read through its day index (only the period's days
// and the records appended since); any other is scanned whole. The result's
// `visited` counts the records handed to `visit`.
template <typename Wanted, typename Visit>
data::ScanResult scan_period(data::RecordFile& journal, const PeriodKeys& keys,
                             Wanted&& wanted, Visit&& visit) {
  // DaySelection::date_keys takes the dates of the keys, both included.
  return data::scan_journal_days(
      journal, data::DaySelection::date_keys(keys.start, keys.end),
      std::forward<Wanted>(wanted),
      [&](const data::JournalView& record) { visit(record); });
}

// Every record of the period.
template <typename Visit>
data::ScanResult scan_period(data::RecordFile& journal, const PeriodKeys& keys,
                             Visit&& visit) {
  return scan_period(
      journal, keys, [](const data::JournalView&) { return true; },
      std::forward<Visit>(visit));
}

}  // namespace mdc::monitors
