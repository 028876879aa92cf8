/*
 * Decodes sales journal records and the register number, minute and date key held in their texts,
 * and opens journals in file slots, each tied to the day index of its path. open_sales_journal
 * opens the local journal first, then the companion file. When the companion file is open and 300
 * bytes or shorter, it fills one blank record per journal data record, in blocks, and writes
 * status record 1 last. Readers find a journal by slot number; an empty slot reads as a zeroed
 * record.
 */
#include "data/sales_journal.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/numbers.h"

namespace mdc::data {
namespace {

std::string_view part(std::string_view text, std::size_t offset,
                      std::size_t width) {
  // Checked first: substr would throw for an offset past the end, and a short text gives empty
  // instead.
  if (offset >= text.size()) return {};
  return text.substr(offset, width);
}

// Companion records written per call when the companion file is built.
constexpr int kCompanionBlockRecords = 512;

int leading_int(std::string_view text) {
  return static_cast<int>(to_int32(parse_number(text)));
}

}  // namespace

JournalRecord decode_journal_record(const Record& record) {
  JournalRecord r;
  r.date_text = get_text(record, journal::date_text);
  r.time_text = get_text(record, journal::time_text);
  r.amount = get_double(record, journal::amount);
  r.kind_code = get_text(record, journal::kind_code);
  // Taken as one raw byte, with no padding removed.
  r.record_type = record[journal::record_type.offset];
  r.payment_detail = get_text(record, journal::payment_detail);
  r.record_count = get_int32(record, journal::record_count);
  r.station_text = get_text(record, journal::station_text);
  return r;
}

int register_number(std::string_view station_text) {
  const int n = leading_int(
      part(station_text, journal::kRegisterOffset, journal::kRegisterWidth));
  return n < 0 || n > kLocalStationMax ? 0 : n;
}

// For "14:35": 14 * 60 + 35 = 875.
int minute_of_day(std::string_view time_text) {
  const int hours = leading_int(
      part(time_text, journal::kHourOffset, journal::kTimePartWidth));
  const int minutes = leading_int(
      part(time_text, journal::kMinuteOffset, journal::kTimePartWidth));
  return hours * 60 + minutes;
}

void open_sales_journal(Context& ctx) {
  RecordFile& journal =
      ctx.file_slots().open(kJournalSlot, kJournalFile, kJournalRecordLength);
  journal.set_day_index(&ctx.journal_indexes().of(journal.path()));
  RecordFile& companion =
      ctx.file_slots().open(kCompanionSlot, kCompanionFile, kCompanionRecordLength);
  // A file that could not be opened reports 0 bytes, so it passes this check and is stopped by the
  // next one.
  if (companion.size_bytes() > companion::kRebuildLimitBytes) return;
  // A companion file that cannot be opened is left alone.
  if (!companion.is_open()) return;

  // One blank record per data record the journal holds: a count announcing
  // more (a damaged header, an append under way) would otherwise make the
  // companion file grow without bound.
  const std::int64_t count = std::clamp<std::int64_t>(
      get_int32(journal.read(kJournalHeaderRecord), journal::record_count), 0,
      journal.data_records_held());
  // The blank data record, later reused as the status record, so record 1 keeps the same zero
  // bytes and ok text.
  Record buffer(kCompanionRecordLength, ' ');
  set_text(buffer, companion::status_text, "");
  set_bytes(buffer, companion::zero_bytes, '\0');
  set_text(buffer, companion::ok_text, companion::kOk);
  set_text(buffer, companion::last_text, "");
  std::string block;
  // Built once; each write takes a prefix of it.
  for (int i = 0; i < kCompanionBlockRecords; ++i) block += buffer;
  // With count 1000: n = 2 writes 512 records (2 to 513), then n = 514 writes 1002 - 514 = 488
  // (514 to 1001). With count 0 nothing is written here.
  for (std::int64_t n = 2; n <= count + 1; n += kCompanionBlockRecords) {
    const std::int64_t records =
        std::min<std::int64_t>(kCompanionBlockRecords, count + 2 - n);
    if (!companion.write_block(n, std::string_view(block).substr(
                                      0, static_cast<std::size_t>(records) *
                                             kCompanionRecordLength))) {
      return;  // without its status record, the file is built again next time
    }
  }
  const platform::LocalDateTime now = ctx.now();
  // For example "#I#|" + "mm-dd-yyyy" + "hh:mm:ss" + ":".
  std::string status(companion::kStatusPrefix);
  status += date_stamp(now);
  status += time_stamp(now);
  status += companion::kStatusEnd;
  set_text(buffer, companion::status_text, status);
  // Written last: without it, the file is built again next time.
  static_cast<void>(companion.write(1, buffer));
}

RecordFile& open_journal_file(Context& ctx, int slot, const std::string& path) {
  RecordFile& journal = ctx.file_slots().open_path(
      slot, path, kJournalRecordLength, platform::OpenMode::kExistingOnly);
  // Indexes are looked up by path, so reopening the same path in any slot gets the same index.
  journal.set_day_index(&ctx.journal_indexes().of(path));
  return journal;
}

std::int32_t journal_record_count(Context& ctx, int slot) {
  RecordFile* journal = ctx.file_slots().get(slot);
  if (!journal) return 0;
  // The header count as written, not limited to the records held as in open_sales_journal.
  return get_int32(journal->read(kJournalHeaderRecord), journal::record_count);
}

JournalRecord read_journal_record(Context& ctx, std::int64_t n, int slot) {
  RecordFile* journal = ctx.file_slots().get(slot);
  return decode_journal_record(journal ? journal->read(n)
                                       : Record(kJournalRecordLength, '\0'));
}

// "25-12-2024" gives "2024" + "12" + "25" = "20241225"; "1-2" gives "1-2" + "" + "1-" = "1-21-".
std::string date_key(std::string_view date_text) {
  constexpr std::size_t kYearWidth = 4;
  constexpr std::size_t kMonthOffset = 3;
  constexpr std::size_t kDayOffset = 0;
  constexpr std::size_t kPartWidth = 2;
  std::string key;
  const std::size_t year_from =
      date_text.size() > kYearWidth ? date_text.size() - kYearWidth : 0;
  key += date_text.substr(year_from);
  key += part(date_text, kMonthOffset, kPartWidth);
  key += part(date_text, kDayOffset, kPartWidth);
  return key;
}

}  // namespace mdc::data
