// Reading the records of some days of a sales journal through its day index:
// the records a whole scan would hand for those days, in journal order, read
// in large blocks, without walking the other days.
#pragma once

#include <algorithm>
#include <type_traits>
#include <utility>

#include "data/journal_day_index.h"
#include "data/journal_scan.h"

namespace mdc::data {

// Hands visit(const JournalView&) every data record whose date_text `days`
// selects, exactly as scan_journal followed by that test would, in order; a
// visit that returns bool stops the reading by returning false. The header
// count is read once. A journal opened with open_journal_file or
// open_sales_journal reads through its day index, bringing it up to date; any
// other is scanned whole. The result's `visited` counts the records handed.
//
// With `wanted`, a record is handed only when wanted(const JournalView&) also
// takes it; it is asked before the date, so that a cheap test there (the
// record type) spares the date of most records.
template <typename Wanted, typename Visit>
ScanResult scan_journal_days(RecordFile& journal, const DaySelection& days,
                             Wanted&& wanted, Visit&& visit) {
  using Returned = std::invoke_result_t<Visit&, const JournalView&>;
  DayMatcher selected(days);
  ScanResult result;
  // Hands one record when it is wanted and its date selected; false to stop.
  const auto hand = [&](const JournalView& record) {
    if (!wanted(record) || !selected(record.date_text())) return true;
    ++result.visited;
    if constexpr (std::is_same_v<Returned, bool>) {
      if (!visit(record)) {
        result.stopped = true;
        return false;
      }
    } else {
      visit(record);
    }
    return true;
  };

  JournalDayIndex* index = journal.day_index();
  if (index == nullptr) {
    const ScanResult whole = scan_journal(journal, hand);
    result.record_count = whole.record_count;
    result.not_held = whole.not_held;
    return result;
  }

  const JournalDayIndex::Read read = index->begin_read(journal, days);
  result.record_count = read.record_count;
  result.not_held = read.not_held;
  // Hands the records; false when a visit stopped the reading.
  const auto read_records = [&] {
    JournalScan scan(journal, RecordRange{});
    for (const RecordRange& span : read.spans) {
      scan.move_to(span);
      while (scan.next_block()) {
        for (std::int64_t i = 0; i < scan.block_records(); ++i) {
          if (!hand(scan.at(i))) return false;
        }
      }
    }
    scan.move_to(read.tail);
    scan.read_ahead();
    while (scan.next_block()) {
      index->add_block(scan, read.whole_end);
      for (std::int64_t i = 0; i < scan.block_records(); ++i) {
        if (!hand(scan.at(i))) return false;
      }
    }
    return true;
  };
  read_records();
  index->end_read();
  return result;
}

// Brings the journal's day index, and the figures kept with it, up to date
// with the records appended since its last reading, and hands
// visit(const JournalView&) the records a whole scan would hand that the
// index does not take (a last record cut short, in the middle of its
// writing) when `wanted` takes them and their date_text `days` selects: the
// figures of those days are then the sum of their kept figures and of those
// records. Null when the journal has no day index (it was not opened with
// open_journal_file or open_sales_journal); the reading is then the
// caller's. The result's `visited` counts the records handed.
template <typename Wanted, typename Visit>
JournalDayIndex* update_day_index(RecordFile& journal, const DaySelection& days,
                                  Wanted&& wanted, Visit&& visit,
                                  ScanResult& result) {
  JournalDayIndex* index = journal.day_index();
  if (index == nullptr) return nullptr;
  DayMatcher selected(days);
  const JournalDayIndex::Read read =
      index->begin_read(journal, DaySelection::none());
  result.record_count = read.record_count;
  result.not_held = read.not_held;
  JournalScan scan(journal, read.tail);
  scan.read_ahead();
  while (scan.next_block()) {
    index->add_block(scan, read.whole_end);
    for (std::int64_t n = std::max(scan.block_first(), read.whole_end);
         n < scan.block_first() + scan.block_records(); ++n) {
      const JournalView record = scan.at(n - scan.block_first());
      if (!wanted(record) || !selected(record.date_text())) continue;
      ++result.visited;
      visit(record);
    }
  }
  index->end_read();
  return index;
}

template <typename Visit>
ScanResult scan_journal_days(RecordFile& journal, const DaySelection& days,
                             Visit&& visit) {
  return scan_journal_days(
      journal, days, [](const JournalView&) { return true; },
      std::forward<Visit>(visit));
}

}  // namespace mdc::data
