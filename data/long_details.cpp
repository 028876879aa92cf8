/*
 * Turns a journal payment_detail into its breakdown text. A plain detail passes through unchanged;
 * a reference is parsed into a record number of W_FIJO33.WDO, and that record's breakdown field is
 * read and trimmed. resolve_payment_detail opens slot 33 and closes it again on every call.
 * LongDetailReader opens the file once, without creating it, and serves records from a 64-record
 * block that it refills on a miss.
 */
#include "data/long_details.h"

#include <algorithm>
#include <limits>

#include "data/numbers.h"

namespace mdc::data {
namespace {

constexpr std::int64_t kMaxLongDetailReference =
    std::numeric_limits<std::int32_t>::max();

}  // namespace

std::string resolve_payment_detail(Context& ctx,
                                   std::string_view payment_detail) {
  if (!is_long_detail_reference(payment_detail)) {
    return std::string(payment_detail);
  }
  RecordFile& details = open_long_detail_file(ctx);
  const std::int64_t n = long_detail_record(payment_detail);
  // A reference that names no record reads as zero bytes, like a record the
  // file does not hold.
  const Record record =
      n > 0 ? details.read(n) : Record(kLongDetailRecordLength, '\0');
  std::string breakdown = long_detail_breakdown(record);
  // Slot 33 is closed after every reference, so any RecordFile& taken from that slot before this
  // call no longer exists.
  ctx.file_slots().close(kLongDetailSlot);
  return breakdown;
}

bool is_long_detail_reference(std::string_view payment_detail) {
  return payment_detail.substr(0, kLongDetailPrefix.size()) == kLongDetailPrefix;
}

std::int64_t long_detail_record(std::string_view reference) {
  // The number is read from the text after the prefix: "##FICA:12" gives 12, which is record 13,
  // and text with no number reads 0, which is record 1.
  const double n = parse_number(reference.substr(
      std::min(reference.size(), kLongDetailPrefix.size())));
  // A reference below 0 or beyond any record number names no record.
  if (!(n > -0.5 && n < static_cast<double>(kMaxLongDetailReference))) return 0;
  return round_half_even(n) + 1;
}

std::string long_detail_breakdown(const Record& record) {
  return trim(get_text(record, long_detail::breakdown));
}

LongDetailReader::~LongDetailReader() {
  // Closes slot 33 only when this reader opened it.
  if (file_) ctx_.file_slots().close(kLongDetailSlot);
}

std::string LongDetailReader::resolve(std::string_view payment_detail) {
  if (!is_long_detail_reference(payment_detail)) {
    return std::string(payment_detail);
  }
  if (!file_) {
    // Opened on the first reference only, and never created; open_path first closes whatever slot
    // 33 held.
    file_ = &ctx_.file_slots().open_path(kLongDetailSlot,
                                         ctx_.path_of(kLongDetailFile),
                                         kLongDetailRecordLength,
                                         platform::OpenMode::kExistingOnly);
  }
  // Counts only references, not plain details passed through.
  ++references_;
  const std::int64_t n = long_detail_record(payment_detail);
  return long_detail_breakdown(n > 0 ? read(n)
                                     : Record(kLongDetailRecordLength, '\0'));
}

Record LongDetailReader::read(std::int64_t n) {
  const auto held = [&] {
    // The block holds n when it starts at or before n and its bytes reach the end of n: with
    // block_first_ 10 and three records' bytes, records 10 to 12 are held and 13 is not.
    return n >= block_first_ &&
           static_cast<std::size_t>(n - block_first_ + 1) * kLongDetailRecordLength <=
               block_bytes_;
  };
  if (!held()) {
    // A record past what the last block got may have been written since.
    block_.resize(static_cast<std::size_t>(kBlockRecords) * kLongDetailRecordLength);
    // A miss refills the block starting at n itself, so reading backwards rereads from the earlier
    // record; with no file opened, 0 bytes come back.
    block_first_ = n;
    block_bytes_ = file_->read_raw(n, std::span<char>(block_.data(), block_.size()));
    ++block_reads_;
  }
  if (!held()) {
    // The end of the file: what it holds of the record, then zero bytes.
    Record r(block_, 0, std::min(block_bytes_, kLongDetailRecordLength));
    r.resize(kLongDetailRecordLength, '\0');
    return r;
  }
  return block_.substr(
      static_cast<std::size_t>(n - block_first_) * kLongDetailRecordLength,
      kLongDetailRecordLength);
}

RecordFile& open_long_detail_file(Context& ctx) {
  return ctx.file_slots().open(kLongDetailSlot, kLongDetailFile,
                          kLongDetailRecordLength);
}

}  // namespace mdc::data
