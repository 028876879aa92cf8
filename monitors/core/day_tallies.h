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

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/journal_day_index.h"
#include "data/sales_journal.h"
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

  // Hands visit_tally(std::uint32_t key, const Tally&) the tallies of the
  // days `days` selects (a key may come more than once) and
  // visit_record(std::int64_t) their kept record numbers, for figures that
  // are only added up. The closed days of a month that a selection of date
  // keys holds whole are read from the month's sums, made at its first such
  // reading and dropped when a day of the month changes: a year costs about
  // twelve months and not 365 days.
  template <typename VisitTally, typename VisitRecord>
  void add_up_days(const data::DaySelection& days, VisitTally&& visit_tally,
                   VisitRecord&& visit_record) const {
    const auto bounds = days.key_bounds();
    if (!bounds) {
      for_each_day(days, [&](std::string_view, const Day& day) {
        for (const auto& [key, tally] : day.tallies) visit_tally(key, tally);
        for (const std::int64_t n : day.records) visit_record(n);
      });
      return;
    }
    Day unpacked;
    const auto visit_day = [&](const Day& day) {
      for (const auto& [key, tally] : day.tallies) visit_tally(key, tally);
      for (const std::int64_t n : day.records) visit_record(n);
    };
    std::vector<std::string> whole_months;
    for (std::size_t i = 0; i < days_.size(); ++i) {
      const std::string key = data::date_key(days_[i].date);
      if (key < bounds->first || key > bounds->second) continue;
      if (i == open_) {
        visit_day(open_day_);
        continue;
      }
      const std::string month = whole_month(key, *bounds);
      if (!month.empty() && month_sum(month) != nullptr) {
        if (std::find(whole_months.begin(), whole_months.end(), month) ==
            whole_months.end()) {
          whole_months.push_back(month);
        }
        continue;
      }
      unpack(days_[i].bytes, unpacked);
      visit_day(unpacked);
    }
    for (const std::string& month : whole_months) {
      unpack(*month_sum(month), unpacked);
      visit_day(unpacked);
    }
  }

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
  // The month ("yyyymm") of a date key when the bounds hold every day of it,
  // else empty.
  static std::string whole_month(
      const std::string& key,
      const std::pair<std::string_view, std::string_view>& bounds);
  // The packed sums of the closed days of a month, made when missing; null
  // when they do not fit a tally.
  const std::string* month_sum(const std::string& month) const;
  void drop_month_of(std::string_view date);
  Day& open(std::string_view date);
  void close_open_day();
  void rehash();

  struct PackedDay {
    std::string date;
    std::string bytes;
  };
  static constexpr std::size_t kNoDay = static_cast<std::size_t>(-1);

  std::vector<PackedDay> days_;  // by date text
  // Sums of months' closed days, packed as a day; empty when they do not
  // fit a tally.
  struct MonthSum {
    bool fits = false;
    std::string bytes;
  };
  mutable std::map<std::string, MonthSum, std::less<>> months_;
  // The day being added to, unpacked; its packed bytes are stale meanwhile.
  std::size_t open_ = kNoDay;
  Day open_day_;
  // The open day's tallies by key: index + 1, 0 for a free slot.
  std::vector<std::uint32_t> slots_ = std::vector<std::uint32_t>(kFirstSlots);
  std::size_t mask_ = kFirstSlots - 1;
  static constexpr std::size_t kFirstSlots = 256;
};

}  // namespace mdc::monitors
