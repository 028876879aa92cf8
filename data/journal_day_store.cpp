// The day index kept between runs: its file in the monitor's cache folder.
//
// A kept file is "MDCDAYIX", its format number, a checksum of the rest, then
// the journal's path and identity, the journal as last seen (stamp, header
// count, length), the index's end, its first and last records, and each
// date text with its ranges, then the figures kept with the index, each as its
// name and bytes. Numbers are little-endian whatever the machine.
#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstring>
#include <map>

#include "data/journal_day_index.h"
#include "data/record_layout.h"
#include "data/sales_journal.h"

namespace mdc::data {
namespace {

// Writes, reads and tidies the files that keep a journal's day index between runs. kept_bytes lays
// the index and its figures out as a body, then puts the magic text, the format number and a
// checksum of the body in front. take_kept undoes this and checks every part before it changes any
// state. read_kept loads such a file at a first reading, and end_read writes it again whenever the
// index's end or the journal as seen differs from what the file holds. A file is named from a hash
// of the journal's path, device and inode, so a journal replaced at the same path gets a file of
// its own.
constexpr std::string_view kMagic = "MDCDAYIX";
// Changed whenever the layout of a kept file changes: a file of another
// format is built again, never read.
constexpr std::uint32_t kKeptFormat = 3;
constexpr std::string_view kMonitorFolder = "moniteur-caisses";
constexpr std::string_view kKeptSuffix = ".dayindex";

// Hashes one byte at a time; only used for file names, whose keys are short.
std::uint64_t fnv1a(std::string_view bytes) {
  std::uint64_t h = 14695981039346656037ULL;
  for (const char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ULL;
  }
  return h;
}

// The checksum of a kept file: eight bytes at a step (a file of figures
// runs to megabytes, and a byte-by-byte hash of it would cost a start more
// than the rest of its reading).
std::uint64_t checksum(std::string_view bytes) {
  constexpr std::uint64_t kMultiplier = 0xff51afd7ed558ccdULL;
  // The length is mixed in first, so bodies of different lengths start from different states.
  std::uint64_t h = 0x9e3779b97f4a7c15ULL ^ bytes.size();
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, sizeof word);
    // Words are taken as little-endian on every machine, so a file checks the same wherever it was
    // written.
    if constexpr (std::endian::native == std::endian::big) {
      word = __builtin_bswap64(word);
    }
    h = (h ^ word) * kMultiplier;
    h ^= h >> 29;
  }
  // The last 0 to 7 bytes, one at a time: a 21-byte body gives two words, then five single bytes.
  for (; i < bytes.size(); ++i) {
    h = (h ^ static_cast<unsigned char>(bytes[i])) * kMultiplier;
  }
  return h ^ (h >> 32);
}

// Lowest byte first: put_u32(out, 0x01020304) appends 04 03 02 01.
void put_u64(std::string& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}
void put_u32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}
// A 4-byte length and then the bytes, with no terminator, so a text may hold any byte.
void put_text(std::string& out, std::string_view text) {
  put_u32(out, static_cast<std::uint32_t>(text.size()));
  out += text;
}

// Reads the parts of a kept file, failing (for good) on any short part.
class KeptReader {
 public:
  // Only views the bytes: the caller keeps them alive while reading.
  explicit KeptReader(std::string_view bytes) : bytes_(bytes) {}
  bool ok() const { return ok_; }
  bool at_end() const { return at_ == bytes_.size(); }

  // After a failed take the view is empty and the value is 0, so callers read a run of parts and
  // check ok() once.
  std::uint64_t u64() {
    const std::string_view b = take(8);
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
      v |= static_cast<std::uint64_t>(static_cast<unsigned char>(b[i])) << (8 * i);
    }
    return v;
  }
  std::uint32_t u32() {
    const std::string_view b = take(4);
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
      v |= static_cast<std::uint32_t>(static_cast<unsigned char>(b[i])) << (8 * i);
    }
    return v;
  }
  std::int64_t i64() { return static_cast<std::int64_t>(u64()); }
  std::string_view text() { return take(u32()); }
  // n is compared while still 64 bits, so a huge size from a damaged file fails instead of
  // wrapping when narrowed to size_t.
  std::string_view bytes(std::uint64_t n) {
    if (n > bytes_.size()) {
      ok_ = false;
      return {};
    }
    return take(static_cast<std::size_t>(n));
  }

 private:
  std::string_view take(std::size_t n) {
    // Compares n with what is left rather than at_ + n, so the sum cannot overflow; once one take
    // fails, every later one fails too.
    if (!ok_ || n > bytes_.size() - at_) {
      ok_ = false;
      return {};
    }
    const std::string_view part = bytes_.substr(at_, n);
    at_ += n;
    return part;
  }

  std::string_view bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

// Always 16 digits, most significant first, zero-padded: 0xff gives fourteen zeros and then "ff".
std::string hex16(std::uint64_t v) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i) {
    out[static_cast<std::size_t>(i)] = kDigits[v & 0xf];
    v >>= 4;
  }
  return out;
}

}  // namespace

std::string day_index_folder(platform::Env& env) {
  const std::string cache = env.special_folder(platform::kLocalAppDataFolder);
  // An empty cache folder gives an empty result, which callers take as "indexes are not kept".
  if (cache.empty()) return {};
  return cache + "/" + std::string(kMonitorFolder);
}

namespace {

// Keeps only the date, so ages come out in whole days.
std::chrono::sys_days day_of(const platform::LocalDateTime& t) {
  return std::chrono::sys_days(std::chrono::year(t.year) /
                               std::chrono::month(static_cast<unsigned>(t.month)) /
                               std::chrono::day(static_cast<unsigned>(t.day)));
}

}  // namespace

void remove_old_day_indexes(platform::Env& env, const std::string& folder) {
  const std::chrono::sys_days today = day_of(env.now());
  for (const platform::FolderEntry& entry : env.list_folder(folder)) {
    // Skips folders, names that lack the suffix and names that are only the suffix, so other files
    // in the folder are left alone.
    if (entry.is_folder || entry.name.size() <= kKeptSuffix.size() ||
        !entry.name.ends_with(kKeptSuffix)) {
      continue;
    }
    const std::string path = folder + "/" + entry.name;
    const std::optional<platform::LocalDateTime> modified = env.modified(path);
    // A file whose time cannot be read is kept. The test is strictly greater: a file 60 days old
    // stays, one 61 days old goes.
    if (modified && today - day_of(*modified) > kKeptDaysUnused) {
      env.remove_file(path);
    }
  }
}

// Computed once per object; that first call is also the only one that removes old files.
const std::string& JournalDayIndexes::kept_folder() {
  if (!kept_folder_) {
    kept_folder_ = env_ != nullptr ? day_index_folder(*env_) : std::string();
    if (!kept_folder_->empty()) remove_old_day_indexes(*env_, *kept_folder_);
  }
  return *kept_folder_;
}

void JournalDayIndex::keep_in(platform::Env& env, std::string cache_folder,
                              std::string journal_path) {
  // Resets read, failed and the recorded file state as well, so nothing seen in a former folder
  // counts for this one.
  kept_ = Kept{};
  kept_.env = &env;
  kept_.folder = std::move(cache_folder);
  kept_.journal_path = std::move(journal_path);
}

std::string JournalDayIndex::kept_file_name(const std::string& journal_path,
                                            const platform::FileStamp& stamp) {
  // The newline separates the path from the identity bytes.
  std::string key = journal_path;
  key += '\n';
  put_u64(key, stamp.device);
  put_u64(key, stamp.inode);
  return hex16(fnv1a(key)) + std::string(kKeptSuffix);
}

std::string JournalDayIndex::kept_bytes(const std::string& journal_path) const {
  // With no stamp seen, zeros are written; end_read never writes in that case.
  const platform::FileStamp stamp = last_stamp_.value_or(platform::FileStamp{});
  std::string body;
  put_text(body, journal_path);
  put_u64(body, stamp.device);
  put_u64(body, stamp.inode);
  put_u64(body, stamp.size);
  put_u64(body, static_cast<std::uint64_t>(stamp.modified_ns));
  put_u32(body, static_cast<std::uint32_t>(last_count_));
  put_u64(body, last_size_);
  put_u64(body, static_cast<std::uint64_t>(end_));
  put_text(body, first_record_);
  put_text(body, last_record_);
  put_u32(body, static_cast<std::uint32_t>(days_.size()));
  for (const auto& [date, ranges] : days_) {
    put_text(body, date);
    put_u32(body, static_cast<std::uint32_t>(ranges.size()));
    for (const RecordRange& r : ranges) {
      put_u64(body, static_cast<std::uint64_t>(r.first));
      put_u64(body, static_cast<std::uint64_t>(r.end));
    }
  }
  put_u32(body, static_cast<std::uint32_t>(figures_.size()));
  for (const std::unique_ptr<DayFigures>& figures : figures_) {
    put_text(body, figures->name());
    const std::string bytes = figures->kept_bytes();
    put_u64(body, bytes.size());
    body += bytes;
  }
  // The checksum covers only the body. The head is 8 + 4 + 8 = 20 bytes, which take_kept skips as
  // kHeadBytes.
  std::string out(kMagic);
  put_u32(out, kKeptFormat);
  put_u64(out, checksum(body));
  return out + body;
}

bool JournalDayIndex::take_kept(std::string_view bytes,
                                const std::string& journal_path,
                                const platform::FileStamp& stamp) {
  // Cleared first, so every false return leaves the index empty.
  clear();
  if (bytes.substr(0, kMagic.size()) != kMagic) return false;
  KeptReader head(bytes.substr(kMagic.size()));
  const std::uint32_t format = head.u32();
  const std::uint64_t kept_checksum = head.u64();
  constexpr std::size_t kHeadBytes = 8 + 4 + 8;
  // Thanks to short-circuiting, the body is checksummed only when the head is whole and of this
  // format.
  if (!head.ok() || format != kKeptFormat ||
      checksum(bytes.substr(kHeadBytes)) != kept_checksum) {
    return false;
  }

  KeptReader in(bytes.substr(kHeadBytes));
  const std::string_view path = in.text();
  platform::FileStamp kept_stamp;
  kept_stamp.device = in.u64();
  kept_stamp.inode = in.u64();
  kept_stamp.size = in.u64();
  kept_stamp.modified_ns = in.i64();
  const auto count = static_cast<std::int32_t>(in.u32());
  const std::uint64_t size = in.u64();
  const std::int64_t end = in.i64();
  const std::string_view first_record = in.text();
  const std::string_view last_record = in.text();
  // A file written for another path, or for another file at this path, is refused; an end below
  // the first data record is damage.
  if (!in.ok() || path != journal_path || !kept_stamp.same_file(stamp) ||
      end < kFirstJournalDataRecord) {
    return false;
  }
  // An index with nothing in it keeps no records; any other must keep exactly one whole record at
  // each side.
  const std::size_t record_bytes =
      end == kFirstJournalDataRecord ? 0 : kJournalRecordLength;
  if (first_record.size() != record_bytes || last_record.size() != record_bytes) {
    return false;
  }

  // Every indexed record in exactly one range, each date's ranges in
  // journal order.
  const std::uint32_t dates = in.u32();
  std::vector<RecordRange> all;
  decltype(days_) days;
  // The loop stops at the first failed read, and the checks that follow turn that failure into
  // false.
  for (std::uint32_t d = 0; d < dates && in.ok(); ++d) {
    const std::string_view date = in.text();
    const std::uint32_t count_of_ranges = in.u32();
    // Each range takes 16 bytes: a count beyond what is left is damage.
    if (!in.ok() || count_of_ranges == 0 ||
        count_of_ranges > bytes.size() / 16) {
      return false;
    }
    std::vector<RecordRange> ranges;
    ranges.reserve(count_of_ranges);
    for (std::uint32_t r = 0; r < count_of_ranges; ++r) {
      RecordRange range;
      range.first = in.i64();
      range.end = in.i64();
      if (!in.ok() || range.first < kFirstJournalDataRecord ||
          range.end <= range.first || range.end > end ||
          (!ranges.empty() && range.first < ranges.back().end)) {
        return false;
      }
      ranges.push_back(range);
    }
    all.insert(all.end(), ranges.begin(), ranges.end());
    // A date that appears twice is damage.
    if (!days.emplace(std::string(date), std::move(ranges)).second) return false;
  }
  // Every figure kept with this index must be in the file, whole.
  std::map<std::string_view, std::string_view> kept_figures;
  const std::uint32_t figure_parts = in.u32();
  // Parts of names not kept with this index are read only to reach the end of the file.
  for (std::uint32_t f = 0; f < figure_parts && in.ok(); ++f) {
    const std::string_view name = in.text();
    const std::uint64_t size = in.u64();
    const std::string_view part = in.bytes(size);
    if (in.ok()) kept_figures.emplace(name, part);
  }
  // Bytes left over after the last part are damage too.
  if (!in.ok() || !in.at_end()) return false;
  for (const std::unique_ptr<DayFigures>& figures : figures_) {
    const auto part = kept_figures.find(figures->name());
    if (part == kept_figures.end() || !figures->take_kept(part->second)) {
      // Figures earlier in this loop have already taken their parts, so the index is cleared
      // again.
      clear();
      return false;
    }
  }
  // Sorted by first record, the ranges must follow one another without gap or overlap from the
  // first data record up to end. Ranges {f, f+3} and {f+3, f+5} with end f+5 pass; {f, f+3} and
  // {f+4, f+5} fail.
  std::sort(all.begin(), all.end(), [](const RecordRange& a, const RecordRange& b) {
    return a.first < b.first;
  });
  std::int64_t next = kFirstJournalDataRecord;
  for (const RecordRange& r : all) {
    if (r.first != next) return false;
    next = r.end;
  }
  if (next != end) return false;

  // State changes only here, once every check has passed.
  days_ = std::move(days);
  range_count_ = all.size();
  end_ = end;
  first_record_.assign(first_record);
  last_record_.assign(last_record);
  last_count_ = count;
  last_size_ = size;
  last_stamp_ = kept_stamp;
  last_day_ = nullptr;
  // The day whose last range ends at end_ is the one the next record of the same date extends. A
  // pointer into a std::map node stays valid while other entries are added.
  for (auto& day : days_) {
    if (day.second.back().end == end_) last_day_ = &day;
  }
  from_kept_file_ = true;
  return true;
}

void JournalDayIndex::read_kept(const platform::FileStamp& stamp) {
  const std::string path =
      kept_.folder + "/" + kept_file_name(kept_.journal_path, stamp);
  const std::unique_ptr<platform::File> file =
      kept_.env->open_file(path, platform::OpenMode::kExistingOnly);
  // No kept file just leaves the index to be built.
  if (!file) return;
  const std::optional<std::uint64_t> size = file->size();
  // A kept index holds a few hundred bytes a day: anything far larger is
  // not one.
  constexpr std::uint64_t kLargestKeptFile = std::uint64_t{1} << 30;
  // An unknown size, or one over 1 GiB, is refused before any memory is allocated for it.
  if (!size || *size > kLargestKeptFile) return;
  std::string bytes(static_cast<std::size_t>(*size), '\0');
  const std::optional<std::size_t> got = file->read_at(0, bytes);
  // A short read is refused as a whole.
  if (!got || *got != bytes.size()) return;
  if (!take_kept(bytes, kept_.journal_path, stamp)) {
    clear();
    return;
  }
  // Records what the file now holds, so that end_read does not write it again unchanged.
  kept_.end = end_;
  kept_.count = last_count_;
  kept_.size = last_size_;
  kept_.stamp = last_stamp_;
}

void JournalDayIndex::end_read() {
  // Nothing is written without an env, after a failed write, before a stamp was seen, or while
  // nothing has been indexed.
  if (kept_.env == nullptr || kept_.failed || !last_stamp_ || end_ == 0) return;
  // The file already holds this index of this journal as seen.
  if (kept_.end == end_ && kept_.count == last_count_ &&
      kept_.size == last_size_ && kept_.stamp == last_stamp_) {
    return;
  }
  platform::Env& env = *kept_.env;
  const std::string cache = env.special_folder(platform::kLocalAppDataFolder);
  // The user's cache folder, then the monitor's in it.
  if (!cache.empty() && !env.is_folder(kept_.folder)) {
    env.make_folder(cache);
    env.make_folder(kept_.folder);
  }
  const std::string name = kept_file_name(kept_.journal_path, *last_stamp_);
  if (!env.write_whole_file(kept_.folder + "/" + name,
                            kept_bytes(kept_.journal_path))) {
    // After one failed write, no further writes are tried in this run.
    kept_.failed = true;
    return;
  }
  // The journal's path now names another file: its old kept index is of no
  // more use.
  if (kept_.stamp && !kept_.stamp->same_file(*last_stamp_)) {
    env.remove_file(kept_.folder + "/" +
                    kept_file_name(kept_.journal_path, *kept_.stamp));
  }
  kept_.end = end_;
  kept_.count = last_count_;
  kept_.size = last_size_;
  kept_.stamp = last_stamp_;
}

}  // namespace mdc::data
