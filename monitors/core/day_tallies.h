// Figures kept per day beside a journal's day index, as tallies: for each
// date text, counts and exact sums under keys that the figures choose (a
// register and a department, a register and a payment mode), and the numbers
// of records that cannot be tallied ahead (a ticket whose payments lie in
// another file), to be read when asked. Days are held packed, a few bytes a
// tally, side by side in the order of their date texts, so that a reading
// walks them without chasing one allocation per day; the day being appended
// to is held open, its tallies found through a small hash table (a record
// costs a few nanoseconds).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/journal_day_index.h"
#include "monitors/core/exact_sum.h"

namespace mdc::monitors {

struct Tally {
  std::int64_t count = 0;
  Units units = 0;
  friend bool operator==(const Tally&, const Tally&) = default;
};

class DayTallies : public data::DayFigures {
 public:
  struct Day {
    // Each key once; in key order, but for the day held open.
    std::vector<std::pair<std::uint32_t, Tally>> tallies;
    std::vector<std::int64_t> records;  // in journal order
  };

  void clear() override;
  std::string kept_bytes() const override;
  bool take_kept(std::string_view bytes) override;
  std::size_t memory_bytes() const override;

  // Hands visit(std::string_view date, const Day&) each day `days` selects.
  template <typename Visit>
  void for_each_day(const data::DaySelection& days, Visit&& visit) const {
    Day unpacked;
    for (std::size_t i = 0; i < days_.size(); ++i) {
      const PackedDay& packed = days_[i];
      if (!days.matches(packed.date)) continue;
      if (i == open_) {
        visit(std::string_view(packed.date), open_day_);
        continue;
      }
      unpack(packed.bytes, unpacked);
      visit(std::string_view(packed.date), unpacked);
    }
  }
  std::size_t day_count() const { return days_.size(); }

 protected:
  // The tallies of a date, opened for adding.
  Day& day(std::string_view date) {
    if (open_ != kNoDay && same_text(days_[open_].date, date)) return open_day_;
    return open(date);
  }
  // Adds to the tally of `key` of the open day.
  void add(Day& day, std::uint32_t key, std::int64_t count, Units units) {
    std::size_t at = slot_of(key);
    for (;; at = (at + 1) & mask_) {
      const std::uint32_t slot = slots_[at];
      if (slot == 0) break;
      auto& [slot_key, tally] = day.tallies[slot - 1];
      if (slot_key == key) {
        tally.count += count;
        tally.units += units;
        return;
      }
    }
    day.tallies.push_back({key, Tally{count, units}});
    slots_[at] = static_cast<std::uint32_t>(day.tallies.size());
    if (2 * day.tallies.size() > mask_) rehash();
  }

 private:
  // Date texts are ten characters: compared as two words.
  static bool same_text(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    if (a.size() != 10) return a == b;
    std::uint64_t a8, b8;
    std::uint16_t a2, b2;
    std::memcpy(&a8, a.data(), 8);
    std::memcpy(&b8, b.data(), 8);
    std::memcpy(&a2, a.data() + 8, 2);
    std::memcpy(&b2, b.data() + 8, 2);
    return a8 == b8 && a2 == b2;
  }
  std::size_t slot_of(std::uint32_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> 40) & mask_;
  }
  static std::string pack(const Day& day);
  static bool unpack(std::string_view packed, Day& day);
  Day& open(std::string_view date);
  void close_open_day();
  void rehash();

  struct PackedDay {
    std::string date;
    std::string bytes;
  };
  static constexpr std::size_t kNoDay = static_cast<std::size_t>(-1);

  std::vector<PackedDay> days_;  // by date text
  // The day being added to, unpacked; its packed bytes are stale meanwhile.
  std::size_t open_ = kNoDay;
  Day open_day_;
  // The open day's tallies by key: index + 1, 0 for a free slot.
  std::vector<std::uint32_t> slots_ = std::vector<std::uint32_t>(kFirstSlots);
  std::size_t mask_ = kFirstSlots - 1;
  static constexpr std::size_t kFirstSlots = 256;
};

}  // namespace mdc::monitors
