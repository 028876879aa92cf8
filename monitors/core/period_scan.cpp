#include "monitors/core/period_scan.h"

#include <algorithm>

namespace mdc::monitors {

PeriodKeys period_keys(std::string_view start_text, std::string_view end_text,
                       data::CalendarDate today) {
  return {data::date_key(data::normalise_date(start_text, today).text),
          data::date_key(data::normalise_date(end_text, today).text)};
}

RecordDateKey::RecordDateKey(std::string_view date_text) {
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

namespace {

constexpr std::size_t kKeyWidth = 8;

std::uint64_t pack(std::string_view key) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < kKeyWidth; ++i) {
    value = value << 8 | static_cast<unsigned char>(key[i]);
  }
  return value;
}

}  // namespace

PeriodFilter::PeriodFilter(const PeriodKeys& keys)
    : keys_(keys),
      packed_(keys.start.size() == kKeyWidth && keys.end.size() == kKeyWidth) {
  if (packed_) {
    start_ = pack(keys_.start);
    end_ = pack(keys_.end);
  }
}

bool PeriodFilter::contains(std::string_view date_text) const {
  const RecordDateKey key(date_text);
  if (packed_) {
    const std::uint64_t value = pack(key.view());
    return value >= start_ && value <= end_;
  }
  return key.view() >= keys_.start && key.view() <= keys_.end;
}

}  // namespace mdc::monitors
