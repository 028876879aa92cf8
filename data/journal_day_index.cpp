#include "data/journal_day_index.h"

#include <algorithm>

#include "data/journal_scan.h"
#include "data/record_file.h"
#include "data/sales_journal.h"

namespace mdc::data {
namespace {

// Selected ranges this close are read as one span: reading the records
// between costs less than one more system call.
constexpr std::int64_t kReadThroughGap = 64;

// Records wholly or partly in `bytes` of a journal, and records wholly in.
std::int64_t records_held_in(std::uint64_t bytes) {
  return static_cast<std::int64_t>((bytes + kJournalRecordLength - 1) /
                                   kJournalRecordLength);
}
std::int64_t whole_records_in(std::uint64_t bytes) {
  return static_cast<std::int64_t>(bytes / kJournalRecordLength);
}

}  // namespace

DaySelection DaySelection::day(std::string_view date_text) {
  return DaySelection(Kind::kDay, date_text, {});
}

DaySelection DaySelection::date_keys(std::string_view first_key,
                                     std::string_view last_key) {
  return DaySelection(Kind::kDateKeys, first_key, last_key);
}

DaySelection DaySelection::none() { return DaySelection(Kind::kNone, {}, {}); }

bool DaySelection::matches(std::string_view date_text) const {
  switch (kind_) {
    case Kind::kNone:
      return false;
    case Kind::kDay:
      return date_text == a_;
    case Kind::kDateKeys: {
      const std::string key = date_key(date_text);
      return key >= a_ && key <= b_;
    }
  }
  return false;
}

bool DayMatcher::operator()(std::string_view date_text) {
  if (!asked_ || date_text != last_date_) {
    last_date_.assign(date_text);
    last_answer_ = days_.matches(date_text);
    asked_ = true;
  }
  return last_answer_;
}

JournalDayIndex::Read JournalDayIndex::begin_read(RecordFile& journal,
                                                  const DaySelection& days) {
  // The count first, then the length: a record appended in between is held
  // but not yet announced, as in a plain scan.
  const std::int32_t count =
      get_int32(journal.read(kJournalHeaderRecord), journal::record_count);
  const std::optional<platform::FileStamp> stamp = journal.stamp();
  const std::uint64_t size = stamp ? stamp->size : journal.size_bytes();

  // The kept index, looked for once per run before anything is indexed,
  // then checked as one built in this run.
  if (kept_.env != nullptr && !kept_.read && end_ == 0 && stamp) {
    kept_.read = true;
    read_kept(*stamp);
  }
  if (end_ != 0) {
    const IndexReset reset = check(journal, count, stamp, size);
    if (reset != IndexReset::kNone) {
      clear();
      last_reset_ = reset;
      ++resets_;
    }
  }
  if (end_ == 0) end_ = kFirstJournalDataRecord;
  last_count_ = count;
  last_size_ = size;
  last_stamp_ = stamp;

  Read read;
  read.record_count = count;
  const std::int64_t announced_last = static_cast<std::int64_t>(count) + 1;
  const std::int64_t held = records_held_in(size);
  const std::int64_t whole = whole_records_in(size);
  read.not_held =
      std::max<std::int64_t>(0, announced_last - std::max<std::int64_t>(held, 1));
  read.tail = {end_, std::max(end_, std::min(announced_last, held) + 1)};
  read.whole_end = std::max(end_, std::min(announced_last, whole) + 1);

  // A reading of no day (one that brings the index and its figures up to
  // date) walks no day.
  std::vector<RecordRange> selected;
  if (!days.selects_nothing()) {
    for (const auto& [date, ranges] : days_) {
      if (days.matches(date)) {
        selected.insert(selected.end(), ranges.begin(), ranges.end());
      }
    }
  }
  std::sort(selected.begin(), selected.end(),
            [](const RecordRange& a, const RecordRange& b) {
              return a.first < b.first;
            });
  for (const RecordRange& r : selected) {
    if (!read.spans.empty() &&
        r.first - read.spans.back().end <= kReadThroughGap) {
      read.spans.back().end = std::max(read.spans.back().end, r.end);
    } else {
      read.spans.push_back(r);
    }
  }
  return read;
}

IndexReset JournalDayIndex::check(
    RecordFile& journal, std::int32_t count,
    const std::optional<platform::FileStamp>& stamp, std::uint64_t size) {
  const std::int64_t indexed_last = end_ - 1;
  if (count < last_count_ || static_cast<std::int64_t>(count) + 1 < indexed_last) {
    return IndexReset::kCountDown;
  }
  if (whole_records_in(size) < indexed_last) return IndexReset::kFileShorter;
  if (stamp.has_value() != last_stamp_.has_value() ||
      (stamp && !stamp->same_file(*last_stamp_))) {
    return IndexReset::kAnotherFile;
  }
  if (indexed_last >= kFirstJournalDataRecord &&
      (journal.read(indexed_last) != last_record_ ||
       journal.read(kFirstJournalDataRecord) != first_record_)) {
    return IndexReset::kRecordsChanged;
  }
  // The modification time alone tells nothing: the writer appends the
  // records and then updates the count, and a reading that takes the count
  // before that update and the time after it sees a time that moved over
  // the same length and count, in the middle of an append.
  return IndexReset::kNone;
}

void JournalDayIndex::add_block(const JournalScan& scan,
                                std::int64_t whole_end) {
  const std::int64_t first = std::max(scan.block_first(), end_);
  const std::int64_t end =
      std::min(scan.block_first() + scan.block_records(), whole_end);
  // Only records that follow the index are added, so that it has no hole.
  if (first != end_ || first >= end) return;
  for (std::int64_t n = first; n < end; ++n) {
    const JournalView record = scan.at(n - scan.block_first());
    const std::string_view date = record.date_text();
    if (last_day_ != nullptr && last_day_->first == date) {
      last_day_->second.back().end = n + 1;
      continue;
    }
    auto day = days_.find(date);
    if (day == days_.end()) {
      day = days_.emplace(std::string(date), std::vector<RecordRange>()).first;
    }
    day->second.push_back({n, n + 1});
    ++range_count_;
    last_day_ = &*day;
  }
  for (const std::unique_ptr<DayFigures>& figures : figures_) {
    figures->add_records(scan, first, end);
  }
  if (first == kFirstJournalDataRecord) {
    first_record_ = scan.at(first - scan.block_first()).record();
  }
  last_record_ = scan.at(end - 1 - scan.block_first()).record();
  end_ = end;
}

const std::vector<RecordRange>* JournalDayIndex::ranges_of(
    std::string_view date_text) const {
  const auto day = days_.find(date_text);
  return day == days_.end() ? nullptr : &day->second;
}

std::size_t JournalDayIndex::memory_bytes() const {
  // A map node holds its key and value beside three pointers and a colour.
  constexpr std::size_t kNodeOverhead = 4 * sizeof(void*);
  std::size_t bytes = sizeof(*this) + first_record_.capacity() +
                      last_record_.capacity();
  for (const auto& [date, ranges] : days_) {
    bytes += kNodeOverhead + sizeof(date) + sizeof(ranges) +
             ranges.capacity() * sizeof(RecordRange);
    if (date.capacity() >= sizeof(date)) bytes += date.capacity();
  }
  for (const std::unique_ptr<DayFigures>& figures : figures_) {
    bytes += figures->memory_bytes();
  }
  return bytes;
}

void JournalDayIndex::add_figures(std::unique_ptr<DayFigures> figures) {
  const std::string name = figures->name();
  std::erase_if(figures_, [&](const std::unique_ptr<DayFigures>& f) {
    return f->name() == name;
  });
  figures_.push_back(std::move(figures));
  if (end_ != 0) {
    // The records indexed so far are not in the new figures: the index is
    // made again, from the kept file when it holds them.
    clear();
    kept_.read = false;
    kept_.end = -1;
  }
}

void JournalDayIndex::replace_figures(
    std::vector<std::unique_ptr<DayFigures>> figures) {
  figures_.clear();
  for (std::unique_ptr<DayFigures>& f : figures) add_figures(std::move(f));
}

DayFigures* JournalDayIndex::figures(std::string_view name) const {
  for (const std::unique_ptr<DayFigures>& figures : figures_) {
    if (figures->name() == name) return figures.get();
  }
  return nullptr;
}

void JournalDayIndex::clear() {
  days_.clear();
  range_count_ = 0;
  last_day_ = nullptr;
  end_ = 0;
  first_record_.clear();
  last_record_.clear();
  from_kept_file_ = false;
  for (const std::unique_ptr<DayFigures>& figures : figures_) figures->clear();
}

JournalDayIndex& JournalDayIndexes::of(const std::string& path) {
  auto found = indexes_.find(path);
  if (found == indexes_.end()) {
    found = indexes_.emplace(path, std::make_unique<JournalDayIndex>()).first;
    if (!kept_folder().empty()) {
      found->second->keep_in(*env_, *kept_folder_, path);
    }
    if (figures_maker_) {
      for (auto& figures : figures_maker_()) {
        found->second->add_figures(std::move(figures));
      }
    }
  }
  return *found->second;
}

void JournalDayIndexes::keep_figures(FiguresMaker maker) {
  figures_maker_ = std::move(maker);
  for (auto& [path, index] : indexes_) index->replace_figures(figures_maker_());
}

bool JournalDayIndexes::keeps_figures(std::string_view name) const {
  if (!figures_maker_) return false;
  for (const std::unique_ptr<DayFigures>& figures : figures_maker_()) {
    if (figures->name() == name) return true;
  }
  return false;
}

std::size_t JournalDayIndexes::memory_bytes() const {
  std::size_t bytes = 0;
  for (const auto& [path, index] : indexes_) bytes += index->memory_bytes();
  return bytes;
}

}  // namespace mdc::data
