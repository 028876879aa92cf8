// The day index of a sales journal: for each date_text the journal holds, the
// ranges of records holding it, so that a reading of some days costs the
// records of those days and not the whole journal. An index is built by one
// block scan the first time its journal is read in the run, is then only
// extended with the records appended since, and is thrown away and built
// again when its journal was replaced or shortened. Its memory grows with the
// days and ranges of the journal, not with its records.
//
// Reading through the index: scan_journal_days (data/journal_day_scan.h).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/env.h"

namespace mdc::data {

class RecordFile;
class JournalScan;

// Records first to end - 1 of a journal.
struct RecordRange {
  std::int64_t first = 0;
  std::int64_t end = 0;
  std::int64_t size() const { return end - first; }
  friend bool operator==(const RecordRange&, const RecordRange&) = default;
};

// Which records a reading wants, decided by their date_text alone: one day
// (the live monitor's exact text comparison) or the date keys of a period
// (the period monitors' test, keys compared as texts).
class DaySelection {
 public:
  static DaySelection day(std::string_view date_text);
  static DaySelection date_keys(std::string_view first_key,
                                std::string_view last_key);

  bool matches(std::string_view date_text) const;

 private:
  enum class Kind { kDay, kDateKeys };
  DaySelection(Kind kind, std::string_view a, std::string_view b)
      : kind_(kind), a_(a), b_(b) {}
  Kind kind_;
  std::string a_;  // the date text, or the first key
  std::string b_;  // the last key
};

// DaySelection::matches over a run of records, asked once per run of equal
// date texts (records of one day follow each other).
class DayMatcher {
 public:
  explicit DayMatcher(const DaySelection& days) : days_(days) {}
  bool operator()(std::string_view date_text);

 private:
  const DaySelection& days_;
  std::string last_date_;
  bool last_answer_ = false;
  bool asked_ = false;
};

// Why an index was last thrown away (for tests and the benchmarks' notes).
enum class IndexReset {
  kNone,
  kCountDown,        // the header count went down
  kFileShorter,      // the file no longer holds the indexed records
  kAnotherFile,      // the path names another file, or no file
  kRecordsChanged,   // the first or last indexed record changed
};

class JournalDayIndex {
 public:
  // What one reading walks, decided at its start from the header count
  // (read once) and the file's length.
  struct Read {
    std::int32_t record_count = 0;
    // Records the count announces beyond the end of the file (as ScanResult).
    std::int64_t not_held = 0;
    // Spans of indexed records to read, in order, each in large blocks; they
    // cover the selected ranges, with short gaps between ranges read through.
    std::vector<RecordRange> spans;
    // Records past the index, read whole and indexed as they go; the last
    // may be a truncated record, handed but not indexed.
    RecordRange tail;
    // Records below this are whole in the file and announced by the count.
    std::int64_t whole_end = 0;
  };

  // Checks that the index still describes `journal`, throwing it away when
  // not, and plans the reading of `days`.
  Read begin_read(RecordFile& journal, const DaySelection& days);
  // Indexes the records of the scan's current block that lie at the index's
  // end and below whole_end.
  void add_block(const JournalScan& scan, std::int64_t whole_end);

  // One past the last indexed record.
  std::int64_t indexed_end() const { return end_; }
  // The ranges of a date text, in journal order.
  const std::vector<RecordRange>* ranges_of(std::string_view date_text) const;
  std::size_t date_count() const { return days_.size(); }
  std::size_t range_count() const { return range_count_; }
  // Bytes held by the index (an estimate of its memory).
  std::size_t memory_bytes() const;
  IndexReset last_reset() const { return last_reset_; }
  int resets() const { return resets_; }

 private:
  IndexReset check(RecordFile& journal, std::int32_t count,
                   const std::optional<platform::FileStamp>& stamp,
                   std::uint64_t size);
  void clear();

  std::map<std::string, std::vector<RecordRange>, std::less<>> days_;
  std::size_t range_count_ = 0;
  // The date of the last indexed record with its ranges, the last of which
  // its successors of the same date extend.
  std::pair<const std::string, std::vector<RecordRange>>* last_day_ = nullptr;
  std::int64_t end_ = 0;  // 0: nothing indexed yet
  // The first and last indexed records as they were indexed.
  std::string first_record_;
  std::string last_record_;
  // What the last reading saw.
  std::int32_t last_count_ = 0;
  std::uint64_t last_size_ = 0;
  std::optional<platform::FileStamp> last_stamp_;
  IndexReset last_reset_ = IndexReset::kNone;
  int resets_ = 0;
};

// The indexes of the journals read in the run, one per journal path.
class JournalDayIndexes {
 public:
  JournalDayIndex& of(const std::string& path);
  std::size_t size() const { return indexes_.size(); }
  std::size_t memory_bytes() const;

 private:
  std::map<std::string, std::unique_ptr<JournalDayIndex>, std::less<>>
      indexes_;
};

}  // namespace mdc::data
