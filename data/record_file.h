// Record files: fixed-length records numbered from 1, shared with the
// point-of-sale program, read and written whole.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "data/record_layout.h"
#include "platform/core/env.h"

namespace mdc::data {

class JournalDayIndex;

class RecordFile {
 public:
  // `file` may be null (the file could not be opened): such a record file
  // reads every record as zero bytes and fails every write.
  RecordFile(std::unique_ptr<platform::File> file, std::size_t record_length,
             std::string path);

  std::size_t record_length() const { return record_length_; }
  const std::string& path() const { return path_; }
  bool is_open() const { return file_ != nullptr; }

  // Record n (from 1), whole. A record beyond the end of the file, the part
  // of a truncated last record past the end, and a record that cannot be
  // read, read as zero bytes.
  Record read(std::int64_t n);
  // Writes record n whole, extending the file when needed; false when the
  // write failed or n is below 1.
  [[nodiscard]] bool write(std::int64_t n, const Record& record);

  // Writes whole records from record `first` on, in one call; `records`
  // holds a whole number of records. False when the write failed, first is
  // below 1 or the size is not a whole number of records.
  [[nodiscard]] bool write_block(std::int64_t first, std::string_view records);

  // Reads up to out.size() bytes from the start of record `first`, in one
  // call, without touching the rest of out; returns how many bytes were read
  // (0 past the end of the file, on an error, or with no file).
  std::size_t read_raw(std::int64_t first, std::span<char> out);

  // Length of the file in bytes; 0 when unknown.
  std::uint64_t size_bytes();
  // Records wholly or partly held by the file.
  std::int64_t records_held();
  // Records held after the header record (record 1).
  std::int64_t data_records_held();

  // The whole content of the file; nullopt when it cannot be read.
  std::optional<std::string> content();

  // Identity, length and modification time of the open file; nullopt when
  // unknown or with no file.
  std::optional<platform::FileStamp> stamp();

  // The day index of a sales journal opened in a slot (see
  // open_journal_file); null for any other record file. It is owned by the
  // context's registry and outlives the record file.
  JournalDayIndex* day_index() const { return day_index_; }
  void set_day_index(JournalDayIndex* index) { day_index_ = index; }

 private:
  std::unique_ptr<platform::File> file_;
  JournalDayIndex* day_index_ = nullptr;
  std::size_t record_length_;
  std::string path_;
};

// The table of file slots: each record file is held in a numbered slot, and
// opening a slot closes what it held.
class FileSlots {
 public:
  FileSlots(platform::Env& env, std::string folder)
      : env_(env), folder_(std::move(folder)) {}

  // Opens the suite file `name` (Windows rules: any case, trailing blanks
  // dropped, "\" as separator) relative to the data folder, in `slot`,
  // creating it empty when missing.
  RecordFile& open(int slot, std::string_view name, std::size_t record_length);
  // Opens the file at `path`, a path of this machine taken as it is, in
  // `slot`. With kExistingOnly a missing file is not created: the slot then
  // holds a record file that reads zero bytes and fails every write.
  RecordFile& open_path(int slot, const std::string& path,
                        std::size_t record_length, platform::OpenMode mode);
  // The file held by the slot, or null.
  RecordFile* get(int slot);
  void close(int slot);
  void close_all();
  bool is_open(int slot) const { return slots_.contains(slot); }
  // The lowest slot number from 1 that holds no file.
  int first_free_slot() const;

 private:
  platform::Env& env_;
  std::string folder_;
  std::map<int, std::unique_ptr<RecordFile>> slots_;
};

// The number of entries of a file whose header counts them, kept to the data
// records the file holds: a count below 0 or past them (a damaged header) is
// taken as every data record held, so that an append never overwrites an
// entry nor lands far past the end.
std::int64_t entries_held(RecordFile& file, std::int64_t header_count);

// The init marker that heads a file this system may create.
inline constexpr std::string_view kInitMarker = "#INIT#";
bool has_init_marker(const Record& header);

// Stamps written into headers: "mm-dd-yyyy" and "hh:mm:ss".
std::string date_stamp(const platform::LocalDateTime& t);
std::string time_stamp(const platform::LocalDateTime& t);
// The date as the suite shows it, "dd-mm-yyyy".
std::string date_text(const platform::LocalDateTime& t);

// Before a file that initialises itself writes its defaults: an empty file
// may be initialised at once. A file that is not empty has its header read
// once more (a read torn by a concurrent write is not a foreign file); when
// it is still not valid, a copy of the file as it was is kept beside it, in
// the first free name of kept_copy_path; an earlier copy is never replaced,
// and a content already kept needs no new copy. Returns true when the
// defaults may be written: the header is still not valid and the file is
// empty or its content is kept. With every copy name taken by other contents
// the file is left as it is.
enum class Reinitialise { kNo, kYes };
inline constexpr int kKeptCopies = 9;
// The path of copy n (1 to kKeptCopies) of the file at `path`: "<name>.bak"
// for the first, then "<name>.bak2" to "<name>.bak9".
std::string kept_copy_path(const std::string& path, int n);
// Keeps a copy of the file as it is, in the first free name of
// kept_copy_path; true when it is kept, now or by an earlier copy.
[[nodiscard]] bool keep_copy(platform::Env& env, RecordFile& file);
Reinitialise confirm_reinitialise(
    platform::Env& env, RecordFile& file,
    const std::function<bool(const Record& header)>& header_is_valid);

// What making a self-initialising table ready (the local stations, the
// payment modes, the remote stations) came to.
enum class TableReady {
  kValid,       // its header was valid: nothing written
  kLeft,        // not valid, and left as it is (see confirm_reinitialise)
  kWritten,     // its defaults were written, header last
  kNotWritten,  // a write of the defaults failed: the header is not
                // written, so the table is made again at the next opening
};
// Opens the table `name` in `slot` and, when its header is not valid and
// confirm_reinitialise allows it, writes its defaults with
// `write_defaults`, which writes the header last and returns false as soon
// as a write fails.
[[nodiscard]] TableReady ensure_table(
    platform::Env& env, FileSlots& slots, int slot, std::string_view name,
    std::size_t record_length,
    const std::function<bool(const Record& header)>& header_is_valid,
    const std::function<bool(RecordFile& table)>& write_defaults);

}  // namespace mdc::data
