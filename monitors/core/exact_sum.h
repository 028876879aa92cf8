// Sums of amounts that do not depend on the order they are added in: each
// amount becomes a whole number of units of 2^-60 (exact for every amount of
// 1/256 or more, which covers every amount a register rings; a finer part is
// rounded to the unit, halves to even), and units add up exactly. A period's
// sum is then the same whether its records are added one by one in journal
// order, or day by day from figures kept per day, or in any other grouping;
// it is turned into a number once, rounded to the nearest.
#pragma once

#include <cmath>
#include <compare>
#include <cstdint>
#include <optional>

namespace mdc::monitors {

__extension__ using Units = __int128;
__extension__ using UnitsBits = unsigned __int128;

inline constexpr int kUnitShift = 60;
// Amounts from this size on, like those that are not numbers, are damaged
// records: no sum takes them. A day of the journal, whose records an int32
// count bounds, then never holds more units than Units can.
inline constexpr double kLargestSummedAmount = 68719476736.0;  // 2^36

// The units of an amount, or nothing for one that no sum takes.
inline std::optional<Units> amount_units(double amount) {
  if (!(std::fabs(amount) < kLargestSummedAmount)) return std::nullopt;
  return static_cast<Units>(std::nearbyint(std::ldexp(amount, kUnitShift)));
}

// A sum of units of any size (192 bits, wrapping never reached in practice).
class ExactSum {
 public:
  ExactSum() = default;
  void add(Units units) {
    const UnitsBits before = low_;
    low_ += static_cast<UnitsBits>(units);
    high_ += (low_ < before ? 1 : 0) + (units < 0 ? -1 : 0);
  }
  void add(const ExactSum& other) {
    const UnitsBits before = low_;
    low_ += other.low_;
    high_ += (low_ < before ? 1 : 0) + other.high_;
  }
  bool is_zero() const { return low_ == 0 && high_ == 0; }
  // The sum as a number, rounded to the nearest.
  double value() const {
    const bool fits = (high_ == 0 && static_cast<Units>(low_) >= 0) ||
                      (high_ == -1 && static_cast<Units>(low_) < 0);
    if (fits) {
      return std::ldexp(static_cast<double>(static_cast<Units>(low_)),
                        -kUnitShift);
    }
    // Beyond 2^67: the nearest is not needed, a fixed answer is.
    return std::ldexp(static_cast<double>(high_), 128 - kUnitShift) +
           std::ldexp(static_cast<double>(low_), -kUnitShift);
  }
  friend bool operator==(const ExactSum&, const ExactSum&) = default;

 private:
  UnitsBits low_ = 0;
  std::int64_t high_ = 0;  // the sign and the units beyond 128 bits
};

}  // namespace mdc::monitors
