#include "monitors/core/exact_sum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace mdc::monitors {
namespace {

// What the units of an amount are: the amount times 2^60, rounded to the
// nearest whole number, halves to even, as the library rounds.
std::optional<Units> reference_units(double amount) {
  if (!(std::fabs(amount) < kLargestSummedAmount)) return std::nullopt;
  return static_cast<Units>(std::nearbyint(std::ldexp(amount, kUnitShift)));
}

TEST(AmountUnitsTest, AreTheAmountTimesTwoToTheSixtyRoundedHalvesToEven) {
  const double kAmounts[] = {
      0.0, -0.0, 0.01, -0.01, 0.1, 12.5, 1234.56, 1.0 / 3.0, 0.00390625,
      std::ldexp(1.0, -60), std::ldexp(1.0, -61), std::ldexp(3.0, -61),
      std::ldexp(5.0, -62), -std::ldexp(3.0, -61), std::ldexp(1.0, -200),
      std::numeric_limits<double>::denorm_min(), 1e-20,
      std::nextafter(kLargestSummedAmount, 0.0), -std::nextafter(kLargestSummedAmount, 0.0),
      kLargestSummedAmount, -kLargestSummedAmount, 1e308,
      std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
      std::numeric_limits<double>::quiet_NaN()};
  for (const double amount : kAmounts) {
    EXPECT_EQ(amount_units(amount), reference_units(amount)) << amount;
  }
  // Any bit pattern a damaged record may hold.
  std::mt19937_64 random(3);
  for (int i = 0; i < 200000; ++i) {
    const auto amount = std::bit_cast<double>(random());
    ASSERT_EQ(amount_units(amount), reference_units(amount)) << amount;
    const double near = std::ldexp(std::bit_cast<double>((random() >> 12) | 0x3ff0000000000000),
                                   static_cast<int>(random() % 120) - 84);
    ASSERT_EQ(amount_units(near), reference_units(near)) << near;
  }
}

// A sum is the same in any order and grouping, and reads as the number
// nearest to the exact sum of the units.
TEST(ExactSumTest, DoesNotDependOnOrderOrGrouping) {
  std::mt19937_64 random(9);
  std::vector<Units> units;
  for (int i = 0; i < 5000; ++i) {
    const double amount = static_cast<double>(static_cast<int>(random() % 2000001) - 1000000) / 1000;
    units.push_back(*amount_units(amount));
  }
  ExactSum forward;
  for (const Units u : units) forward.add(u);
  std::shuffle(units.begin(), units.end(), random);
  ExactSum grouped;
  for (std::size_t first = 0; first < units.size(); first += 37) {
    ExactSum part;
    for (std::size_t i = first; i < std::min(first + 37, units.size()); ++i) {
      part.add(units[i]);
    }
    grouped.add(part);
  }
  EXPECT_TRUE(forward == grouped);
  EXPECT_EQ(forward.value(), grouped.value());

  const struct {
    std::vector<double> amounts;
    double value;
  } kCases[] = {
      {{0.1, 0.2}, 0.30000000000000004},  // the nearest to 0.1 + 0.2 as held
      {{0.1, 0.2, -0.3}, std::ldexp(1.0, -55)},
      {{1e10, 0.01, -1e10}, 0.01},  // no digit lost on the way
      {{}, 0.0},
  };
  for (const auto& c : kCases) {
    ExactSum sum;
    for (const double a : c.amounts) sum.add(*amount_units(a));
    EXPECT_EQ(sum.value(), c.value);
  }
}

// Sums far beyond any journal's still add up and never wrap into the other
// sign.
TEST(ExactSumTest, HoldsSumsBeyondOneHundredAndTwentyEightBits) {
  const Units largest = *amount_units(std::nextafter(kLargestSummedAmount, 0.0));
  ExactSum sum;
  for (int i = 0; i < (1 << 20); ++i) sum.add(largest);
  for (int i = 0; i < 40; ++i) sum.add(sum);
  // The largest amount 2^60 times over.
  const double expected = std::ldexp(std::nextafter(kLargestSummedAmount, 0.0), 60);
  EXPECT_NEAR(sum.value() / expected, 1.0, 1e-12);
  ExactSum negative;
  for (int i = 0; i < (1 << 20); ++i) negative.add(-largest);
  for (int i = 0; i < 40; ++i) negative.add(negative);
  EXPECT_EQ(negative.value(), -sum.value());
  sum.add(negative);
  EXPECT_TRUE(sum.is_zero());
}

}  // namespace
}  // namespace mdc::monitors
