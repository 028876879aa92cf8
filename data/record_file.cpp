/*
 * Provides fixed-length record access over platform files, the slot table that holds them open,
 * and the header and backup routines that tables share. FileSlots owns one RecordFile per slot
 * number, and opening a slot always closes what it held. A RecordFile whose file failed to open
 * still exists and reads as zero bytes. ensure_table chains the steps: open the slot, accept a
 * valid header, and otherwise keep a copy of a non-empty file before its defaults are written.
 */
#include "data/record_file.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace mdc::data {

// Only spaces are removed; tabs and zero bytes stay. "  ab " gives "ab".
std::string trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

RecordFile::RecordFile(std::unique_ptr<platform::File> file,
                       std::size_t record_length, std::string path)
    : file_(std::move(file)), record_length_(record_length),
      path_(std::move(path)) {}

Record RecordFile::read(std::int64_t n) {
  // Records are numbered from 1, at offset (n - 1) × length. An n below 1, a missing file or a
  // failed read gives a record of zero bytes.
  Record record(record_length_, '\0');
  if (n < 1 || !file_) return record;
  const auto got = file_->read_at(
      static_cast<std::uint64_t>(n - 1) * record_length_, record);
  if (!got) std::fill(record.begin(), record.end(), '\0');
  return record;
}

bool RecordFile::write(std::int64_t n, const Record& record) {
  // A record of the wrong length is refused rather than written short or long.
  if (n < 1 || !file_ || record.size() != record_length_) return false;
  return file_->write_at(static_cast<std::uint64_t>(n - 1) * record_length_,
                         record);
}

bool RecordFile::write_block(std::int64_t first, std::string_view records) {
  // The records are whole and back to back, written in one call from record first on.
  if (first < 1 || !file_ || records.size() % record_length_ != 0) return false;
  return file_->write_at(static_cast<std::uint64_t>(first - 1) * record_length_,
                         records);
}

std::size_t RecordFile::read_raw(std::int64_t first, std::span<char> out) {
  if (first < 1 || !file_ || out.empty()) return 0;
  const auto got = file_->read_at(
      static_cast<std::uint64_t>(first - 1) * record_length_, out);
  // Gives the number of bytes read, which may be short at the end of the file, and 0 on failure.
  return got.value_or(0);
}

std::uint64_t RecordFile::size_bytes() {
  if (!file_) return 0;
  return file_->size().value_or(0);
}

std::optional<platform::FileStamp> RecordFile::stamp() {
  if (!file_) return std::nullopt;
  return file_->stamp();
}

std::int64_t RecordFile::records_held() {
  const std::uint64_t bytes = size_bytes();
  // Rounded up, so a short last record counts: 2500 bytes of 1024-byte records make 3.
  return static_cast<std::int64_t>((bytes + record_length_ - 1) / record_length_);
}

std::int64_t RecordFile::data_records_held() {
  // Record 1 is the header; an empty file holds 0 data records, not -1.
  return std::max<std::int64_t>(records_held() - 1, 0);
}

std::optional<std::string> RecordFile::content() {
  if (!file_) return std::nullopt;
  const auto bytes = file_->size();
  if (!bytes) return std::nullopt;
  std::string content(static_cast<std::size_t>(*bytes), '\0');
  const auto got = file_->read_at(0, content);
  if (!got) return std::nullopt;
  // Shrunk to the bytes actually read when the read gets fewer than the size.
  content.resize(*got);
  return content;
}

RecordFile& FileSlots::open(int slot, std::string_view name,
                            std::size_t record_length) {
  // Closing first destroys the slot's earlier RecordFile, so a reference from an earlier open must
  // not be kept across this call.
  close(slot);
  const std::string path = platform::resolve_suite_path(env_, folder_, name);
  // A missing file is created; a failed open still fills the slot, with a RecordFile that has no
  // file.
  auto file = env_.open_file(path, platform::OpenMode::kCreateIfMissing);
  auto& held = slots_[slot];
  held = std::make_unique<RecordFile>(std::move(file), record_length, path);
  return *held;
}

RecordFile& FileSlots::open_path(int slot, const std::string& path,
                                 std::size_t record_length,
                                 platform::OpenMode mode) {
  close(slot);
  // Unlike open, the path is taken as given and the mode is chosen by the caller.
  auto file = env_.open_file(path, mode);
  auto& held = slots_[slot];
  held = std::make_unique<RecordFile>(std::move(file), record_length, path);
  return *held;
}

RecordFile* FileSlots::get(int slot) {
  const auto it = slots_.find(slot);
  return it == slots_.end() ? nullptr : it->second.get();
}

void FileSlots::close(int slot) { slots_.erase(slot); }

void FileSlots::close_all() { slots_.clear(); }

int FileSlots::first_free_slot() const {
  // Gives the lowest unused slot number from 1: with 1, 2 and 4 open it gives 3.
  int slot = 1;
  while (slots_.contains(slot)) ++slot;
  return slot;
}

std::int64_t entries_held(RecordFile& file, std::int64_t header_count) {
  const std::int64_t held = file.data_records_held();
  // A header count below 0 or above the data records held is replaced by that number: a count of
  // 20 with 12 data records gives 12.
  return header_count < 0 || header_count > held ? held : header_count;
}

bool has_init_marker(const Record& header) {
  // A header shorter than the marker does not match.
  return header.compare(0, kInitMarker.size(), kInitMarker) == 0;
}

std::string date_stamp(const platform::LocalDateTime& t) {
  char buf[16];
  // Month first, "MM-DD-YYYY"; the modulos keep each part to its width, so the text fits the
  // buffer.
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", t.month % 100, t.day % 100,
                t.year % 10000);
  return buf;
}

std::string time_stamp(const platform::LocalDateTime& t) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour % 100, t.minute % 100,
                t.second % 100);
  return buf;
}

std::string date_text(const platform::LocalDateTime& t) {
  char buf[16];
  // Day first, "DD-MM-YYYY", unlike date_stamp.
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", t.day % 100, t.month % 100,
                t.year % 10000);
  return buf;
}

bool keep_copy(platform::Env& env, RecordFile& file) {
  const std::optional<std::string> content = file.content();
  if (!content) return false;
  // Tries "path.bak", then "path.bak2" and so on. The first free name is written, and a copy
  // already holding the same bytes counts as kept. The result is false when every name holds other
  // content.
  for (int n = 1; n <= kKeptCopies; ++n) {
    const std::string copy = kept_copy_path(file.path(), n);
    if (!env.exists(copy)) return env.write_whole_file(copy, *content);
    // Record length 1 only serves to read the copy whole through content().
    RecordFile kept(env.open_file(copy, platform::OpenMode::kExistingOnly), 1,
                    copy);
    if (kept.content() == content) return true;
  }
  return false;
}

Reinitialise confirm_reinitialise(
    platform::Env& env, RecordFile& file,
    const std::function<bool(const Record& header)>& header_is_valid) {
  // An empty file has nothing to lose and is rewritten without a copy; a file with a bad header is
  // rewritten only once its bytes are kept.
  if (file.size_bytes() == 0) return Reinitialise::kYes;
  if (header_is_valid(file.read(1))) return Reinitialise::kNo;
  return keep_copy(env, file) ? Reinitialise::kYes : Reinitialise::kNo;
}

TableReady ensure_table(
    platform::Env& env, FileSlots& slots, int slot, std::string_view name,
    std::size_t record_length,
    const std::function<bool(const Record& header)>& header_is_valid,
    const std::function<bool(RecordFile& table)>& write_defaults) {
  RecordFile& table = slots.open(slot, name, record_length);
  if (header_is_valid(table.read(1))) return TableReady::kValid;
  // kLeft means the file was neither copied nor changed; in every case the table stays open in its
  // slot.
  if (confirm_reinitialise(env, table, header_is_valid) == Reinitialise::kNo) {
    return TableReady::kLeft;
  }
  return write_defaults(table) ? TableReady::kWritten : TableReady::kNotWritten;
}

std::string kept_copy_path(const std::string& path, int n) {
  constexpr std::string_view kCopySuffix = ".bak";
  std::string copy = path + std::string(kCopySuffix);
  if (n > 1) copy += std::to_string(n);
  return copy;
}

}  // namespace mdc::data
