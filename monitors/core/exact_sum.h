// Sums of amounts that do not depend on the order they are added in: each
// amount becomes a whole number of units of 2^-60 (exact for every amount of
// 1/256 or more, which covers every amount a register rings; a finer part is
// rounded to the unit, halves to even), and units add up exactly. A period's
// sum is then the same whether its records are added one by one in journal
// order, or day by day from figures kept per day, or in any other grouping;
// it is turned into a number once, rounded to the nearest.
#pragma once

#include <bit>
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

// The units of an amount, or nothing for one that no sum takes: the amount
// times 2^60 rounded to the nearest whole number, halves to even, worked out
// from the number's bits (the library's scaling and rounding cost more than
// the rest of a record's figures).
inline std::optional<Units> amount_units(double amount) {
  constexpr int kMantissaBits = 52;
  constexpr int kExponentBias = 1023;
  const auto bits = std::bit_cast<std::uint64_t>(amount);
  const int exponent = static_cast<int>((bits >> kMantissaBits) & 0x7ff);
  // 2^36 and beyond, infinities and numbers that are none.
  if (exponent >= kExponentBias + 36) return std::nullopt;
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << kMantissaBits) - 1);
  if (exponent != 0) mantissa |= std::uint64_t{1} << kMantissaBits;
  // amount = mantissa * 2^(e - 1075), e being 1 for the smallest numbers.
  const int shift =
      (exponent == 0 ? 1 : exponent) - kExponentBias - kMantissaBits + kUnitShift;
  Units units = 0;
  if (shift >= 0) {
    units = static_cast<Units>(mantissa) << shift;
  } else if (shift > -(kMantissaBits + 2)) {
    const int down = -shift;
    std::uint64_t whole = mantissa >> down;
    const std::uint64_t rest = mantissa & ((std::uint64_t{1} << down) - 1);
    const std::uint64_t half = std::uint64_t{1} << (down - 1);
    if (rest > half || (rest == half && (whole & 1) != 0)) ++whole;
    units = static_cast<Units>(whole);
  }
  return (bits >> 63) != 0 ? -units : units;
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
