// The plain test of a period on one record, as the tests check the journal
// walks against it: a record belongs to the period when its date key is not
// less than the start key and not greater than the end key, compared as
// texts. The monitors reach a period's records through the day index
// instead (monitors/core/period_scan.h).
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "data/dates.h"
#include "data/journal_scan.h"
#include "data/sales_journal.h"
#include "monitors/core/period_scan.h"

namespace mdc::test {

// The date key of a journal record, built in place without allocating.
class RecordDateKey {
 public:
  explicit RecordDateKey(std::string_view date_text) {
    // As date_key: the last four characters, then characters 4 and 5, then
    // characters 1 and 2. A journal's date_text is always 10 characters.
    std::fill(std::begin(key_), std::end(key_), ' ');
    if (date_text.size() < data::kDateTextWidth) {
      const std::string key = data::date_key(date_text);
      std::copy_n(key.begin(), std::min(key.size(), kWidth), key_);
      return;
    }
    const char* d = date_text.data();
    const std::size_t y = date_text.size() - 4;
    key_[0] = d[y];
    key_[1] = d[y + 1];
    key_[2] = d[y + 2];
    key_[3] = d[y + 3];
    key_[4] = d[3];
    key_[5] = d[4];
    key_[6] = d[0];
    key_[7] = d[1];
  }
  std::string_view view() const { return {key_, kWidth}; }
  static constexpr std::size_t kWidth = 8;

 private:
  char key_[kWidth];
};

// The keys of a period packed for a quick comparison: eight-character keys
// read as big-endian numbers compare as their texts do.
class PeriodFilter {
 public:
  explicit PeriodFilter(const monitors::PeriodKeys& keys)
      : keys_(keys),
        packed_(keys.start.size() == RecordDateKey::kWidth &&
                keys.end.size() == RecordDateKey::kWidth) {
    if (packed_) {
      start_ = pack(keys_.start);
      end_ = pack(keys_.end);
    }
  }

  bool contains(std::string_view date_text) const {
    const RecordDateKey key(date_text);
    if (packed_) {
      const std::uint64_t value = pack(key.view());
      return value >= start_ && value <= end_;
    }
    return key.view() >= keys_.start && key.view() <= keys_.end;
  }

 private:
  static std::uint64_t pack(std::string_view key) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < RecordDateKey::kWidth; ++i) {
      value = value << 8 | static_cast<unsigned char>(key[i]);
    }
    return value;
  }

  monitors::PeriodKeys keys_;
  bool packed_ = false;
  std::uint64_t start_ = 0;
  std::uint64_t end_ = 0;
};

// A sale line ("L") whose date key lies in the period, both ends included.
inline bool is_sale_line_in(const data::JournalView& record,
                            const monitors::PeriodKeys& keys) {
  return record.is_sale_line() && PeriodFilter(keys).contains(record.date_text());
}

}  // namespace mdc::test
