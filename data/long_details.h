// The long payment detail file W_FIJO33.WDO: the breakdown of a ticket paid
// in several modes whose payment_detail in the journal is a "##FICA:"
// reference. This system only reads it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/context.h"
#include "data/record_file.h"
#include "data/record_layout.h"
#include "data/sales_journal.h"

namespace mdc::data {

// Long payment detail file layout: record n + 1 holds reference n.
namespace long_detail {
inline constexpr Field text_0{"", 0, 15, FieldKind::kText};
inline constexpr Field breakdown{"breakdown", 15, 200, FieldKind::kText};
inline constexpr Field text_215{"", 215, 18, FieldKind::kText};
inline constexpr Field bytes_233{"", 233, 8, FieldKind::kBytes};
inline constexpr Field text_241{"", 241, 12, FieldKind::kText};
inline constexpr Field text_253{"", 253, 1, FieldKind::kText};
inline constexpr Field text_254{"", 254, 2, FieldKind::kText};
inline constexpr std::array<Field, 7> kLayout = {
    text_0, breakdown, text_215, bytes_233, text_241, text_253, text_254};
static_assert(covers_record(kLayout, kLongDetailRecordLength));
}  // namespace long_detail

// The payment breakdown of a journal record from its payment_detail (as a
// journal scan hands it): payment_detail as stored (28 characters), or, for
// a "##FICA:" reference, the trimmed breakdown of the referenced record of
// W_FIJO33.WDO.
std::string resolve_payment_detail(Context& ctx,
                                   std::string_view payment_detail);

// Opens W_FIJO33.WDO in slot 33, closing the slot first.
RecordFile& open_long_detail_file(Context& ctx);

// True when payment_detail is a reference to W_FIJO33.WDO ("##FICA:", exact
// case).
bool is_long_detail_reference(std::string_view payment_detail);
// The record of W_FIJO33.WDO that a reference names (its number + 1), or 0
// when it names none (a number below 0 or past any record).
std::int64_t long_detail_record(std::string_view reference);
// The breakdown held by a W_FIJO33.WDO record, trimmed.
std::string long_detail_breakdown(const Record& record);

// Resolves the payment details of many tickets in a row (one refresh): the
// long detail file's path is found once and the file stays open in slot 33
// until the reader goes, instead of being found and opened per ticket; its
// records are read in blocks, since tickets refer to them in the order they
// were written. A missing file is not created; it reads as empty. Gives the
// same texts as resolve_payment_detail.
class LongDetailReader {
 public:
  // Records read at once.
  static constexpr std::int64_t kBlockRecords = 64;

  explicit LongDetailReader(Context& ctx) : ctx_(ctx) {}
  ~LongDetailReader();
  LongDetailReader(const LongDetailReader&) = delete;
  LongDetailReader& operator=(const LongDetailReader&) = delete;

  std::string resolve(std::string_view payment_detail);
  // References read from the file so far, and the reads it took.
  std::int64_t references() const { return references_; }
  std::int64_t block_reads() const { return block_reads_; }

 private:
  // Record n, from the block in memory when it holds all of it.
  Record read(std::int64_t n);

  Context& ctx_;
  RecordFile* file_ = nullptr;
  std::string block_;
  std::int64_t block_first_ = 0;
  std::size_t block_bytes_ = 0;
  std::int64_t references_ = 0;
  std::int64_t block_reads_ = 0;
};

}  // namespace mdc::data
