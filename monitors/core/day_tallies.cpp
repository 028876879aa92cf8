/*
 * Packs, unpacks and maintains per-day tallies. Each closed day is a string of varints in days_,
 * sorted by date text, while the one open day lives unpacked in open_day_ with a linear-probing
 * table slots_ over its tallies. Opening a day packs the previous open one back and drops the
 * cached month sums of both dates, so a cached sum never misses an addition. Month sums are built
 * lazily from closed days and packed in the same format as a day. The whole set is saved as a
 * count followed by length-prefixed date and packed-day strings.
 */
#include "monitors/core/day_tallies.h"

#include <algorithm>

namespace mdc::monitors {
namespace {

// Numbers are packed seven bits a byte, low bits first; signed ones zigzag
// first, so that small negative numbers stay short.
void put_varint(std::string& out, UnitsBits v) {
  // Seven bits per byte, the high bit set on every byte but the last: 300 becomes 0xAC then 0x02.
  while (v >= 0x80) {
    out += static_cast<char>(static_cast<unsigned char>(v & 0x7f) | 0x80);
    v >>= 7;
  }
  out += static_cast<char>(v);
}
UnitsBits zigzag(Units v) {
  // The shift by 127 spreads the sign over all bits, so negatives flip the doubled bits: 0, -1, 1,
  // -2 map to 0, 1, 2, 3.
  return (static_cast<UnitsBits>(v) << 1) ^ static_cast<UnitsBits>(v >> 127);
}
Units unzigzag(UnitsBits v) {
  // The low bit says negative, and negating it gives 0 or all ones to xor with: 3 gives 1 ^ -1 =
  // -2.
  return static_cast<Units>(v >> 1) ^ -static_cast<Units>(v & 1);
}

class Unpacker {
 public:
  explicit Unpacker(std::string_view bytes) : bytes_(bytes) {}
  bool ok() const { return ok_; }
  bool at_end() const { return at_ == bytes_.size(); }
  UnitsBits varint() {
    if (!ok_) return 0;
    // The first 63 bits in a machine word: nearly every number ends there.
    std::uint64_t low = 0;
    int shift = 0;
    // Shifts 0 to 56 cover nine bytes in 64 bits; a longer number continues in the 128-bit loop
    // from shift 63.
    for (; shift < 63; shift += 7) {
      if (at_ == bytes_.size()) {
        ok_ = false;
        return 0;
      }
      const auto byte = static_cast<unsigned char>(bytes_[at_++]);
      low |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
      if ((byte & 0x80) == 0) return low;
    }
    UnitsBits v = low;
    for (; ok_; shift += 7) {
      // Past shift 126 no byte fits in 128 bits, so a number longer than 19 bytes is damage.
      if (at_ == bytes_.size() || shift > 126) {
        ok_ = false;
        break;
      }
      const auto byte = static_cast<unsigned char>(bytes_[at_++]);
      v |= static_cast<UnitsBits>(byte & 0x7f) << shift;
      if ((byte & 0x80) == 0) return v;
    }
    // Reached only after a failure, with ok() false.
    return 0;
  }
  // A varint that must fit in 63 bits.
  std::int64_t small() {
    const UnitsBits v = varint();
    if (v > static_cast<UnitsBits>(INT64_MAX)) ok_ = false;
    return ok_ ? static_cast<std::int64_t>(v) : 0;
  }
  std::string_view take(std::size_t n) {
    // Written as n > size - at so that a huge n cannot overflow at_ + n.
    if (!ok_ || n > bytes_.size() - at_) {
      ok_ = false;
      return {};
    }
    const std::string_view part = bytes_.substr(at_, n);
    at_ += n;
    return part;
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace

void DayTallies::clear() {
  days_.clear();
  months_.clear();
  open_ = kNoDay;
  open_day_ = {};
  rehash();
}

// Sizes the table to at least four slots per tally, a power of two so mask_ acts as a modulo, then
// reinserts each index + 1 by linear probing: 100 tallies give 512 slots.
void DayTallies::rehash() {
  std::size_t size = kFirstSlots;
  while (size < 4 * open_day_.tallies.size()) size *= 2;
  slots_.assign(size, 0);
  mask_ = size - 1;
  for (std::size_t i = 0; i < open_day_.tallies.size(); ++i) {
    std::size_t at = slot_of(open_day_.tallies[i].first);
    while (slots_[at] != 0) at = (at + 1) & mask_;
    slots_[at] = static_cast<std::uint32_t>(i + 1);
  }
}

std::string DayTallies::pack(const Day& day) {
  // Sorted on a copy because the open day's tallies are in insertion order, and unpack requires
  // ascending keys.
  auto tallies = day.tallies;
  std::sort(tallies.begin(), tallies.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string out;
  put_varint(out, tallies.size());
  for (const auto& [key, tally] : tallies) {
    put_varint(out, key);
    put_varint(out, static_cast<UnitsBits>(tally.count));
    put_varint(out, zigzag(tally.units));
  }
  // Record numbers are stored as differences, so rising numbers stay short: 1000, 1003, 1010 store
  // 1000, 3, 7.
  put_varint(out, day.records.size());
  std::int64_t last = 0;
  for (const std::int64_t n : day.records) {
    put_varint(out, static_cast<UnitsBits>(n - last));
    last = n;
  }
  return out;
}

bool DayTallies::unpack(std::string_view packed, Day& day) {
  day.tallies.clear();
  day.records.clear();
  Unpacker in(packed);
  const std::int64_t tallies = in.small();
  // Each tally takes three bytes at least: a count beyond that is damage.
  if (!in.ok() || tallies > static_cast<std::int64_t>(packed.size())) return false;
  for (std::int64_t t = 0; t < tallies && in.ok(); ++t) {
    const std::int64_t key = in.small();
    const std::int64_t count = in.small();
    const Units units = unzigzag(in.varint());
    // Keys must rise strictly, as pack sorts them, so a repeat or disorder means damage.
    if (key > UINT32_MAX ||
        (!day.tallies.empty() && key <= day.tallies.back().first)) {
      return false;
    }
    day.tallies.push_back({static_cast<std::uint32_t>(key), Tally{count, units}});
  }
  const std::int64_t records = in.small();
  if (!in.ok() || records > static_cast<std::int64_t>(packed.size())) return false;
  std::int64_t last = 0;
  for (std::int64_t r = 0; r < records && in.ok(); ++r) {
    const std::int64_t step = in.small();
    // After the first, steps must be positive: record numbers rise strictly.
    if (step <= 0 && r > 0) return false;
    last += step;
    day.records.push_back(last);
  }
  // Trailing bytes also count as damage.
  return in.ok() && in.at_end();
}

namespace {

constexpr std::size_t kMonthWidth = 6;

// A date key of eight digits, whose month its first six are.
bool is_digit_key(std::string_view key) {
  return key.size() == 8 && std::all_of(key.begin(), key.end(), [](char c) {
           return c >= '0' && c <= '9';
         });
}

}  // namespace

std::string DayTallies::whole_month(
    const std::string& key,
    const std::pair<std::string_view, std::string_view>& bounds) {
  // A key that is not eight digits has no month and is read day by day.
  if (!is_digit_key(key)) return {};
  std::string month = key.substr(0, kMonthWidth);
  // Every key of the month lies between its "00" and its "99".
  if (month + "00" < bounds.first || month + "99" > bounds.second) return {};
  return month;
}

const std::string* DayTallies::month_sum(const std::string& month) const {
  // months_ is mutable so a const reading can fill it; a sum that does not fit is cached too, so
  // it is not tried again until a day of the month changes.
  auto found = months_.find(month);
  if (found == months_.end()) {
    std::map<std::uint32_t, Tally> sums;
    Day sum;
    Day day;
    bool fits = true;
    for (std::size_t i = 0; i < days_.size() && fits; ++i) {
      // The open day's packed bytes are stale; add_up_days reads it unpacked instead.
      if (i == open_) continue;
      const std::string key = data::date_key(days_[i].date);
      if (!is_digit_key(key) || key.compare(0, kMonthWidth, month) != 0) {
        continue;
      }
      unpack(days_[i].bytes, day);
      for (const auto& [k, tally] : day.tallies) {
        Tally& to = sums[k];
        // Once an addition overflows, the month is marked as not fitting and add_up_days reads its
        // days one by one.
        fits = fits && !__builtin_add_overflow(to.count, tally.count, &to.count) &&
               !__builtin_add_overflow(to.units, tally.units, &to.units);
      }
      sum.records.insert(sum.records.end(), day.records.begin(), day.records.end());
    }
    MonthSum kept;
    kept.fits = fits;
    if (fits) {
      sum.tallies.assign(sums.begin(), sums.end());
      // The days' records are sorted and deduplicated so the packed differences stay positive.
      std::sort(sum.records.begin(), sum.records.end());
      sum.records.erase(std::unique(sum.records.begin(), sum.records.end()),
                        sum.records.end());
      kept.bytes = pack(sum);
    }
    found = months_.emplace(month, std::move(kept)).first;
  }
  return found->second.fits ? &found->second.bytes : nullptr;
}

void DayTallies::drop_month_of(std::string_view date) {
  if (months_.empty()) return;
  const std::string key = data::date_key(date);
  if (is_digit_key(key)) months_.erase(key.substr(0, kMonthWidth));
}

void DayTallies::close_open_day() {
  if (open_ == kNoDay) return;
  // The month is dropped so its cached sum cannot miss the open day's additions.
  drop_month_of(days_[open_].date);
  days_[open_].bytes = pack(open_day_);
  open_ = kNoDay;
}

DayTallies::Day& DayTallies::open(std::string_view date) {
  close_open_day();
  // The day about to be added to invalidates its month as well.
  drop_month_of(date);
  const auto found = std::lower_bound(
      days_.begin(), days_.end(), date,
      [](const PackedDay& d, std::string_view text) { return d.date < text; });
  // close_open_day ran first, so inserting here cannot shift an index held in open_.
  if (found == days_.end() || found->date != date) {
    const auto added =
        days_.insert(found, PackedDay{std::string(date), std::string()});
    open_ = static_cast<std::size_t>(added - days_.begin());
    open_day_ = {};
  } else {
    open_ = static_cast<std::size_t>(found - days_.begin());
    // An existing day arrives with sorted keys; rehash below rebuilds the table from them.
    unpack(found->bytes, open_day_);
  }
  rehash();
  return open_day_;
}

std::string DayTallies::kept_bytes() const {
  std::string out;
  put_varint(out, days_.size());
  for (std::size_t i = 0; i < days_.size(); ++i) {
    const std::string& date = days_[i].date;
    // The open day is packed on the fly, its stored bytes being stale.
    const std::string bytes = i == open_ ? pack(open_day_) : days_[i].bytes;
    put_varint(out, date.size());
    out += date;
    put_varint(out, bytes.size());
    out += bytes;
  }
  return out;
}

bool DayTallies::take_kept(std::string_view bytes) {
  clear();
  Unpacker in(bytes);
  const std::int64_t days = in.small();
  // Each day takes at least two bytes, so a larger count cannot be real.
  if (!in.ok() || days > static_cast<std::int64_t>(bytes.size())) return false;
  // The kept file's checksum vouches for each day's bytes, so they are not
  // unpacked here (that would cost a start more than the rest of its
  // reading); an unpacking stays within its bytes whatever they hold.
  for (std::int64_t d = 0; d < days; ++d) {
    const std::string_view date = in.take(static_cast<std::size_t>(in.small()));
    const std::string_view packed = in.take(static_cast<std::size_t>(in.small()));
    // Kept in the order of their date texts, each once.
    if (!in.ok() ||
        (!days_.empty() && !(days_.back().date < date))) {
      // On any failure everything read so far is cleared, leaving no days.
      clear();
      return false;
    }
    days_.push_back({std::string(date), std::string(packed)});
  }
  if (!in.at_end()) {
    clear();
    return false;
  }
  return true;
}

std::size_t DayTallies::memory_bytes() const {
  // An estimate of heap use: vector capacities, string buffers only when their capacity reaches
  // the size of a string object, smaller ones being counted as held inside it, and about four
  // pointers of overhead per map node.
  std::size_t bytes = sizeof(*this) + slots_.capacity() * sizeof(std::uint32_t) +
                      open_day_.tallies.capacity() *
                          sizeof(std::pair<std::uint32_t, Tally>) +
                      open_day_.records.capacity() * sizeof(std::int64_t) +
                      days_.capacity() * sizeof(PackedDay);
  for (const PackedDay& day : days_) {
    if (day.date.capacity() >= sizeof(day.date)) bytes += day.date.capacity();
    if (day.bytes.capacity() >= sizeof(day.bytes)) bytes += day.bytes.capacity();
  }
  constexpr std::size_t kNodeOverhead = 4 * sizeof(void*);
  for (const auto& [month, sum] : months_) {
    bytes += kNodeOverhead + sizeof(month) + sizeof(sum) + sum.bytes.capacity();
  }
  return bytes;
}

}  // namespace mdc::monitors
