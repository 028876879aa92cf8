// The day index of a sales journal: for each date_text the journal holds, the
// ranges of records holding it, so that a reading of some days costs the
// records of those days and not the whole journal. An index is built by one
// block scan the first time its journal is read in the run, is then only
// extended with the records appended since, and is thrown away and built
// again when its journal was replaced or shortened. Its memory grows with the
// days and ranges of the journal, not with its records.
//
// An index may also be kept between runs, in a file of the monitor's own
// cache folder (never the suite's data folder): at the first reading of a run
// the kept index is taken as if it had been built in this run, and trusted
// only as a built one is (the same file, no shorter, the same first and last
// indexed records, no rewrite); it is written again at the end of a reading
// that changed it. A kept file that cannot be read, is damaged, of another
// format or for another journal is ignored, and one that cannot be written is
// given up for the run: the index is then built as without one.
//
// Reading through the index: scan_journal_days (data/journal_day_scan.h).
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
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
  // No day: a reading that only brings the index up to date.
  static DaySelection none();

  bool matches(std::string_view date_text) const;
  bool selects_nothing() const { return kind_ == Kind::kNone; }
  // The first and last date keys of a selection of date keys; none for
  // another.
  std::optional<std::pair<std::string_view, std::string_view>> key_bounds()
      const {
    if (kind_ != Kind::kDateKeys) return std::nullopt;
    return std::pair<std::string_view, std::string_view>(a_, b_);
  }

 private:
  enum class Kind { kDay, kDateKeys, kNone };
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

// Figures kept per day beside an index, made by the layer that knows what
// they add up. The index hands them each record as it indexes it, in journal
// order, once; throws them away with itself; and keeps them in its kept file,
// so that they always describe exactly the indexed records. A figure's
// reading of some days is then the sum of those days' figures, plus the
// records past the index (see update_day_index in data/journal_day_scan.h).
class DayFigures {
 public:
  virtual ~DayFigures() = default;
  // Names the figures and everything they depend on besides the records
  // (with a format number): a kept part of another name is never read.
  virtual std::string name() const = 0;
  virtual void clear() = 0;
  // Records first to end - 1 of the scan's current block (numbers in the
  // journal), newly indexed.
  virtual void add_records(const JournalScan& scan, std::int64_t first,
                           std::int64_t end) = 0;
  // The figures as the kept file holds them, and back; false when the bytes
  // are not whole figures of this name.
  virtual std::string kept_bytes() const = 0;
  virtual bool take_kept(std::string_view bytes) = 0;
  virtual std::size_t memory_bytes() const = 0;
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
  // Ends a reading: writes the kept index when this one changed.
  void end_read();

  // Keeps this index, the index of the journal at `journal_path`, in
  // `cache_folder` (made when missing) between runs.
  void keep_in(platform::Env& env, std::string cache_folder,
               std::string journal_path);
  // Whether the index was taken from its kept file in this run (and not
  // thrown away since).
  bool from_kept_file() const { return from_kept_file_; }
  // The kept file's name for a journal, from its path and identity.
  static std::string kept_file_name(const std::string& journal_path,
                                    const platform::FileStamp& stamp);
  // The index as its kept file holds it.
  std::string kept_bytes(const std::string& journal_path) const;
  // Takes the index from a kept file's bytes when they are whole, of this
  // format, and for this journal path and identity; false (and the index
  // left empty) otherwise.
  bool take_kept(std::string_view bytes, const std::string& journal_path,
                 const platform::FileStamp& stamp);

  // Keeps `figures` with the index, in place of figures of the same name.
  // Records already indexed without them are indexed again at the next
  // reading (from the kept file when it holds these figures).
  void add_figures(std::unique_ptr<DayFigures> figures);
  // Keeps exactly `figures` with the index, dropping any other.
  void replace_figures(std::vector<std::unique_ptr<DayFigures>> figures);
  // The figures of that name kept with the index, or none.
  DayFigures* figures(std::string_view name) const;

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
  void read_kept(const platform::FileStamp& stamp);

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

  // Where the index is kept between runs; none without an env.
  struct Kept {
    platform::Env* env = nullptr;
    std::string folder;
    std::string journal_path;
    bool read = false;    // the kept file was looked for in this run
    bool failed = false;  // a write failed: not tried again in this run
    // What the kept file holds: the index's end and the journal as seen.
    std::int64_t end = -1;
    std::int32_t count = 0;
    std::uint64_t size = 0;
    std::optional<platform::FileStamp> stamp;
  };
  Kept kept_;
  bool from_kept_file_ = false;
  std::vector<std::unique_ptr<DayFigures>> figures_;
};

// The indexes of the journals read in the run, one per journal path.
// With an env, each index is kept in the monitor's folder of the user's
// cache folder (platform::kLocalAppDataFolder); without one, or when that
// folder is not known, indexes live in memory only. The kept indexes left
// unused for long are removed when the first index is made.
class JournalDayIndexes {
 public:
  JournalDayIndexes() = default;
  explicit JournalDayIndexes(platform::Env& env) : env_(&env) {}

  JournalDayIndex& of(const std::string& path);
  // What makes the figures kept with every index: given to the indexes
  // made since and to those already made, in place of the figures of a
  // former maker.
  using FiguresMaker =
      std::function<std::vector<std::unique_ptr<DayFigures>>()>;
  void keep_figures(FiguresMaker maker);
  bool keeps_figures() const { return static_cast<bool>(figures_maker_); }
  // Whether the figures kept with every index include figures of that name.
  bool keeps_figures(std::string_view name) const;
  // The folder indexes are kept in; empty when they are not kept.
  const std::string& kept_folder();
  std::size_t size() const { return indexes_.size(); }
  std::size_t memory_bytes() const;

 private:
  std::map<std::string, std::unique_ptr<JournalDayIndex>, std::less<>>
      indexes_;
  platform::Env* env_ = nullptr;
  std::optional<std::string> kept_folder_;
  FiguresMaker figures_maker_;
};

// The folder of the monitor's kept day indexes under the user's cache
// folder; empty when that is not known.
std::string day_index_folder(platform::Env& env);

// A kept index left unwritten this long belongs to a journal that is gone or
// no longer read (an unpacked archive, a shop moved).
inline constexpr std::chrono::days kKeptDaysUnused{60};
// Removes the kept indexes of `folder` left unwritten for kKeptDaysUnused
// days; done once per run, when the first index is made.
void remove_old_day_indexes(platform::Env& env, const std::string& folder);

}  // namespace mdc::data
