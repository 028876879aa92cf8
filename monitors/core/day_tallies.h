// Figures kept per day beside a journal's day index, as tallies: for each
// date text, counts and exact sums under keys that the figures choose (a
// register and a department, a register and a payment mode), and the numbers
// of records that cannot be tallied ahead (a ticket whose payments lie in
// another file), to be read when asked. Days are held packed, a few bytes a
// tally; the day being appended to is held open.
#pragma once

#include <cstdint>
#include <map>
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
    for (const auto& [date, packed] : days_) {
      if (!days.matches(date)) continue;
      if (open_ != nullptr && open_ == &date) {
        visit(std::string_view(date), open_day_);
        continue;
      }
      unpack(packed, unpacked);
      visit(std::string_view(date), unpacked);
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

  std::map<std::string, std::string, std::less<>> days_;
  // The day being added to, unpacked; its packed text is stale meanwhile.
  const std::string* open_ = nullptr;
  Day open_day_;
};

}  // namespace mdc::monitors
