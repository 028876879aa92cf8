// parse_number, round_half_even, read_shown_figure and the amount format
// with any format text. Properties: the leading number ignores what follows
// it and the blanks before it; rounding moves a value by half a unit at
// most; an amount formatted with a plain format and read back gives the
// amount to the unit of the format.
#include <cmath>
#include <limits>

#include "data/numbers.h"
#include "fuzz/fuzz_support.h"

using mdc::fuzz::check;

namespace {

// A plain amount format made from the input: optional grouping, one or more
// integer zeros, up to six decimal places.
std::string plain_format(std::uint8_t shape) {
  std::string format = (shape & 0x80) ? "#,##0" : "0";
  const int places = shape % 7;
  if (places > 0) format += "." + std::string(static_cast<std::size_t>(places), '0');
  return format;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  mdc::fuzz::Input in(data, size);
  const double value = in.take<double>();
  const std::uint8_t shape = in.take<std::uint8_t>();
  const char separator = (shape & 0x40) ? ',' : '.';
  const std::string format = in.text(64);
  const std::string text = in.rest();

  const double parsed = mdc::data::parse_number(text);
  check(!std::isnan(parsed), "parse_number never gives NaN");
  check(mdc::data::parse_number("  " + text) == parsed,
        "blanks before a number are skipped");
  check(mdc::data::parse_number(text + "x") == parsed,
        "reading stops at the first other character");

  const double shown = mdc::data::read_shown_figure(text, separator);
  check(!std::isnan(shown), "read_shown_figure never gives NaN");

  if (std::isfinite(value) && std::fabs(value) < 1e15) {
    const auto rounded = static_cast<double>(mdc::data::round_half_even(value));
    check(std::fabs(rounded - value) <= 0.5, "rounding moves at most half a unit");
  }
  (void)mdc::data::to_int16(value);
  (void)mdc::data::to_int32(value);

  // Any format text: a result, never a crash, and none for no number.
  const std::string any = mdc::data::format_amount(value, format, separator);
  if (!std::isfinite(value)) check(any.empty(), "no text for NaN or infinity");
  (void)mdc::data::format_count(value);

  // A plain format read back gives the amount to its unit.
  if (std::isfinite(value) && std::fabs(value) < 1e12) {
    const std::string plain = plain_format(shape);
    const int places = shape % 7;
    const std::string out = mdc::data::format_amount(value, plain, separator);
    const double back = mdc::data::read_shown_figure(out, separator);
    const double unit = std::pow(10.0, -places);
    check(std::fabs(back - value) <= unit / 2 + std::fabs(value) * 1e-14 + 1e-12,
          "a plain format read back gives the amount to its unit");
  }
  return 0;
}
