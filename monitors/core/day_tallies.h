// Figures kept per day beside a journal's day index, as tallies: for each
// date text, counts and exact sums under keys that the figures choose (a
// register and a department, a register and a payment mode), and the numbers
// of records that cannot be tallied ahead (a ticket whose payments lie in
// another file), to be read when asked. Days are held packed, a few bytes a
// tally, side by side in the order of their date texts, so that a reading
// walks them without chasing one allocation per day; the day being appended
// to is held open.
#pragma once

#include <cstdint>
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
    std::vector<std::pair<std::uint32_t, Tally>> tallies;  // by key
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
  Day& day(std::string_view date);
  static void add(Day& day, std::uint32_t key, std::int64_t count, Units units);

 private:
  static std::string pack(const Day& day);
  static bool unpack(std::string_view packed, Day& day);
  void close_open_day();

  struct PackedDay {
    std::string date;
    std::string bytes;
  };
  static constexpr std::size_t kNoDay = static_cast<std::size_t>(-1);

  std::vector<PackedDay> days_;  // by date text
  // The day being added to, unpacked; its packed bytes are stale meanwhile.
  std::size_t open_ = kNoDay;
  Day open_day_;
};

}  // namespace mdc::monitors
