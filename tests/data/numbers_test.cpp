/*
 * Tests the number helpers. parse_number reads the leading number of a text. round_half_even and
 * to_int16 turn doubles into integers. format_amount renders an amount through a number format
 * built from 0, #, grouping commas, quoted text and an optional negative section, using a chosen
 * decimal separator. read_shown_figure reads such a shown figure back. Most tests run tables of
 * cases; one test compares parse_number with std::strtod on random decimals.
 */
#include "data/numbers.h"

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <limits>

#include <gtest/gtest.h>

namespace mdc::data {
namespace {

// Parsing stops at the first character that cannot continue the number, so text after it is
// ignored and text before it gives 0. A space may follow the sign, and a comma is not a decimal
// point. An exponent with no digits is dropped, and an exponent too large gives 0 rather than
// infinity.
TEST(ParseNumber, ReadsTheLeadingNumber) {
  const struct {
    const char* text;
    double expected;
  } kCases[] = {
      {"", 0},          {"   ", 0},       {"abc", 0},        {"12", 12},
      {"  12", 12},     {"12abc", 12},    {"-1", -1},        {"+3", 3},
      {"- 4", -4},      {"1.5", 1.5},     {"1.5.6", 1.5},    {".5", 0.5},
      {"1,5", 1},       {"1E2", 100},     {"1e2", 100},      {"2E-1", 0.2},
      {"3E", 3},        {"3Ex", 3},       {"1 ", 1},         {" 1", 1},
      {"x1", 0},        {"-", 0},         {".", 0},          {"1E999", 0},
      {"00012.50", 12.5},
  };
  for (const auto& c : kCases) {
    EXPECT_DOUBLE_EQ(parse_number(c.text), c.expected) << '"' << c.text << '"';
  }
}

TEST(ParseNumber, PlainDecimalsReadToTheNearestDouble) {
  // Every plain decimal of up to 15 digits reads as the correctly rounded
  // double, whether it ends the text or a "|" follows it.
  std::mt19937_64 random(3);
  for (int i = 0; i < 20000; ++i) {
    // Up to 15 significant digits, the range in which parse_number is expected to agree exactly
    // with strtod.
    const int digits = 1 + static_cast<int>(random() % 15);
    std::string text;
    for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + random() % 10);
    // The point goes after the first point + 1 digits. For example, "123" with point 0 gives
    // "1.23", point 2 gives "123.", and point 3 leaves it whole.
    const int point = static_cast<int>(random() % (digits + 1));
    if (point < digits) text.insert(static_cast<std::size_t>(point) + 1, ".");
    const double expected = std::strtod(text.c_str(), nullptr);
    EXPECT_EQ(parse_number(text), expected) << text;
    // A "|" ends the number like any other character that cannot continue it.
    EXPECT_EQ(parse_number(text + "|ESP"), expected) << text;
  }
}

TEST(ParseNumber, HundredDigitsDoNotOverflowTheReader) {
  // A hundred nines must not overflow the reader; the result is 1e100 within double precision.
  EXPECT_DOUBLE_EQ(parse_number(std::string(100, '9')), 1e100);
}

// Exact halves go to the even integer; anything off the half rounds to the nearest integer. NaN
// and infinity give 0, and to_int16 clamps to the int16 range.
TEST(Rounding, HalvesGoToTheEvenNeighbour) {
  const struct {
    double value;
    std::int64_t expected;
  } kCases[] = {{2.5, 2},  {3.5, 4},   {-2.5, -2}, {-3.5, -4}, {0.5, 0},
                {1.5, 2},  {2.4999, 2}, {2.5001, 3}, {0, 0},   {-0.4, 0}};
  for (const auto& c : kCases) {
    EXPECT_EQ(round_half_even(c.value), c.expected) << c.value;
  }
  EXPECT_EQ(round_half_even(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(round_half_even(std::numeric_limits<double>::infinity()), 0);
  EXPECT_EQ(to_int16(40000), 32767);
  EXPECT_EQ(to_int16(-40000), -32768);
  EXPECT_EQ(to_int16(-1), -1);
}

TEST(FormatAmount, FollowsTheNumberFormat) {
  const struct {
    double value;
    const char* format;
    char separator;
    const char* expected;
  } kCases[] = {
      {12.5, "0.00", ',', "12,50"},
      {12.5, "0.00", '.', "12.50"},
      {0.004, "0.00", ',', "0,00"},
      {0.005, "0.00", ',', "0,01"},
      {2.675, "0.00", '.', "2.68"},      // read at 15 digits, half away from zero
      {1.005, "0.00", '.', "1.01"},
      {-2.675, "0.00", '.', "-2.68"},
      {-0.001, "0.00", '.', "0.00"},     // no minus on a shown zero
      {0.1 + 0.2, "0.00", '.', "0.30"},
      {9.999, "0.00", '.', "10.00"},
      {1234567.891, "#,##0.00", ',', "1 234 567,89"},
      {1234567.891, "#,##0.00", '.', "1,234,567.89"},
      {999.5, "#,##0", '.', "1,000"},
      {12.3456, "0.000", ',', "12,346"},
      {12.5, "0", ',', "13"},
      {0.5, "#.##", '.', ".5"},
      {3, "0.##", '.', "3"},
      {7, "00", '.', "07"},
      {12.5, "0.00 \"EUR\"", ',', "12,50 EUR"},
      {-5, "0.00;(0.00)", '.', "(5.00)"},
      {1e15, "0", '.', "1000000000000000"},
      {0, "0.00", ',', "0,00"},
      {12.5, "", ',', "12,5"},          // no format: the number as it is
      {0.1 + 0.2, "", '.', "0.3"},
      {-3, "", ',', "-3"},
      {-0.0, "", ',', "0"},
  };
  // The format decides the digits and the grouping, and the separator decides the decimal mark.
  // With ',' the grouping uses spaces, as in 1 234 567,89. An empty format prints only the
  // decimals the value needs.
  for (const auto& c : kCases) {
    EXPECT_EQ(format_amount(c.value, c.format, c.separator), c.expected)
        << c.value << " with " << c.format;
  }
}

TEST(FormatAmount, NonFiniteAmountsShowNothing) {
  // NaN and infinity give an empty string rather than any digits.
  EXPECT_EQ(format_amount(std::numeric_limits<double>::quiet_NaN(), "0.00", ','), "");
  EXPECT_EQ(format_amount(std::numeric_limits<double>::infinity(), "0.00", ','), "");
}

TEST(ReadShownFigure, ReadsWhatWasShown) {
  const struct {
    const char* shown;
    char separator;
    double expected;
  } kCases[] = {
      {"", ',', 0},          {"0,50", ',', 0.5},     {"0.50", '.', 0.5},
      {"0,00", ',', 0},      {"1 234,56", ',', 1234.56},
      {"1,234.56", '.', 1234.56},                    {"-3,20", ',', -3.2},
      {"12", ',', 12},       {"12,50 EUR", ',', 12.5},
  };
  // Reading accepts the grouping that matches the given separator, and ignores trailing text such
  // as a currency name.
  for (const auto& c : kCases) {
    EXPECT_DOUBLE_EQ(read_shown_figure(c.shown, c.separator), c.expected)
        << '"' << c.shown << '"';
  }
  // A figure reads 0 exactly when it shows zero at its format's precision.
  EXPECT_EQ(read_shown_figure(format_amount(0.004, "0.00", ','), ','), 0);
  EXPECT_EQ(read_shown_figure(format_amount(0.5, "0.00", ','), ','), 0.5);
}

}  // namespace
}  // namespace mdc::data
