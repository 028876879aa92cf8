/*
 * Reads numbers from the text fields of the suite's files and writes amounts with spreadsheet-like
 * formats. parse_number first tries an exact quick path for plain unsigned decimals, then builds a
 * cleaned copy for std::from_chars. format_amount splits the chosen format section into a Section
 * and takes the rounded digits of the value from its 15-significant-digit scientific text. It then
 * trims, pads and groups those digits and wraps them in the section's literals. read_shown_figure
 * reads back figures formatted this way.
 */
#include "data/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace mdc::data {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
// Only space, tab, line feed and carriage return count as blanks.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A format section split into what the number needs.
struct Section {
  std::string prefix;       // literal text before the first placeholder
  std::string suffix;       // literal text after it, in order
  int int_zeros = 0;        // "0" placeholders before the point
  bool has_point = false;
  bool grouping = false;
  int dec_places = 0;       // placeholders after the point
  int dec_min = 0;          // places that always show (up to the last "0")
};

// For "#,##0.0#" this gives int_zeros 1, grouping, has_point, dec_places 2 and dec_min 1; for "$0"
// the "$" is the prefix. Placeholders are counted wherever they stand, so literal text between two
// of them joins the suffix.
Section parse_section(std::string_view fmt) {
  Section s;
  bool seen_placeholder = false;
  bool after_point = false;
  for (std::size_t i = 0; i < fmt.size(); ++i) {
    const char c = fmt[i];
    std::string literal;
    if (c == '0' || c == '#') {
      seen_placeholder = true;
      if (after_point) {
        ++s.dec_places;
        // dec_min is the position of the last "0" after the point, so "0.#0" always shows two
        // places.
        if (c == '0') s.dec_min = s.dec_places;
      } else if (c == '0') {
        ++s.int_zeros;
      }
      continue;
    }
    if (c == '.' && !after_point) {
      after_point = true;
      s.has_point = true;
      // The point counts as a placeholder, so literals after it go to the suffix; a second "." is
      // literal text.
      seen_placeholder = true;
      continue;
    }
    // A comma before any placeholder or after the point is literal text.
    if (c == ',' && seen_placeholder && !after_point) {
      s.grouping = true;
      continue;
    }
    // A backslash with nothing after it is kept as itself.
    if (c == '\\' && i + 1 < fmt.size()) {
      literal = fmt[++i];
    } else if (c == '"') {
      // An unclosed quote takes the rest of the format as literal.
      const std::size_t end = fmt.find('"', i + 1);
      const std::size_t stop = end == std::string_view::npos ? fmt.size() : end;
      literal = std::string(fmt.substr(i + 1, stop - i - 1));
      i = stop;
    } else {
      literal = c;
    }
    (seen_placeholder ? s.suffix : s.prefix) += literal;
  }
  return s;
}

// The decimal digits of |value| rounded to `places` decimals, half away from
// zero, from its 15 significant digits: integer part and decimal part.
void rounded_digits(double value, int places, std::string& int_part,
                    std::string& dec_part) {
  char buf[64];
  // %.14e gives 15 significant digits: the first digit is at buf[0], the next 14 start at buf[2],
  // and the exponent with its sign starts at buf[17].
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
  // buf: d.dddddddddddddde[+-]xx
  std::string mantissa;
  mantissa += buf[0];
  mantissa.append(buf + 2, 14);
  const int exponent = std::atoi(buf + 17);
  // digits of mantissa stand for d.ddd × 10^exponent; the point falls after
  // (exponent + 1) digits.
  int point = exponent + 1;
  std::string digits = mantissa;
  // A value below 1 gets leading zeros so that one integer digit stays: 0.00456 has exponent -3
  // and point -2, and three zeros give "000456…" with the point after the first digit.
  if (point <= 0) {
    digits.insert(0, static_cast<std::size_t>(-point) + 1, '0');
    point = 1;
  }
  // Zeros are padded so that the digit after the last kept place exists for the rounding test.
  if (static_cast<int>(digits.size()) < point + places + 1) {
    digits.append(static_cast<std::size_t>(point + places + 1) - digits.size(), '0');
  }
  // Example: 9.995 is held a little below 9.995 but reads 9.99500000000000 at 15 digits; with 2
  // places the next digit is 5, "999" carries to "1000", and point becomes 2, giving "10" and
  // "00".
  const bool round_up = digits[static_cast<std::size_t>(point + places)] >= '5';
  digits.resize(static_cast<std::size_t>(point + places));
  if (round_up) {
    int i = static_cast<int>(digits.size()) - 1;
    while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
      digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i < 0) {
      digits.insert(digits.begin(), '1');
      ++point;
    } else {
      ++digits[static_cast<std::size_t>(i)];
    }
  }
  int_part = digits.substr(0, static_cast<std::size_t>(point));
  dec_part = digits.substr(static_cast<std::size_t>(point));
  const std::size_t first = int_part.find_first_not_of('0');
  // Leading zeros are stripped, so a value below 1 has an empty integer part; format_amount relies
  // on that to spot a zero result.
  int_part = first == std::string::npos ? std::string() : int_part.substr(first);
}

// A separator goes before every third digit counted from the right: "1234567" gives "1,234,567".
std::string group(const std::string& digits, char separator) {
  std::string out;
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

// The usual texts of the suite's files, blanks then a few digits with at
// most one point and no sign or exponent, read without building a copy: a whole
// number of at most 15 digits divided by a power of ten up to 10^15 are both
// exact doubles, so their quotient is the correctly rounded value, as the
// general reading gives. False when the text is not of that form.
bool parse_plain_decimal(std::string_view text, double& value) {
  constexpr int kMaxDigits = 15;
  constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  std::int64_t mantissa = 0;
  int digits = 0;
  int decimals = 0;
  bool point = false;
  std::size_t i = 0;
  while (i < text.size() && is_blank(text[i])) ++i;
  // A sign, a leading point or leading text falls to the general reading in parse_number.
  if (i == text.size() || !is_digit(text[i])) return false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (is_digit(c)) {
      // The count covers digits on both sides of the point, so decimals stays at most 15 and
      // kPowers is indexed in range.
      if (++digits > kMaxDigits) return false;
      mantissa = mantissa * 10 + (c - '0');
      if (point) ++decimals;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  // An exponent is left to the general reading. Example: "  12.50" gives 1250 / 10^2 = 12.5.
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) return false;
  value = static_cast<double>(mantissa) / kPowers[decimals];
  return true;
}

}  // namespace

double parse_number(std::string_view text) {
  if (double plain = 0; parse_plain_decimal(text, plain)) return plain;
  std::size_t i = 0;
  while (i < text.size() && is_blank(text[i])) ++i;
  std::string clean;
  // A blank may follow the sign, so "- 5" reads -5; a "+" is dropped because from_chars does not
  // take one.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') clean += '-';
    ++i;
    while (i < text.size() && is_blank(text[i])) ++i;
  }
  bool digits = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (is_digit(c)) {
      clean += c;
      digits = true;
    } else if (c == '.' && !point) {
      clean += c;
      point = true;
    } else {
      break;
    }
  }
  // Text with no digit, such as "", "." or "-abc", gives 0.
  if (!digits) return 0.0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    std::size_t j = i + 1;
    std::string exp = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exp += text[j++];
    const std::size_t start = j;
    while (j < text.size() && is_digit(text[j])) exp += text[j++];
    // An "E" with no digits after it is ignored: "1E" reads 1 and "2e+" reads 2.
    if (j > start) clean += exp;
  }
  double value = 0.0;
  const auto [ptr, ec] =
      std::from_chars(clean.data(), clean.data() + clean.size(), value);
  (void)ptr;
  // A value outside the double range gives an error or an infinity; either way the result is 0.
  if (ec != std::errc() || !std::isfinite(value)) return 0.0;
  return value;
}

std::int64_t round_half_even(double value) {
  // 9.2e18 is below 2^63 (about 9.22e18), so the cast cannot overflow; nearbyint rounds halves to
  // even under the default rounding mode.
  if (!std::isfinite(value) || std::fabs(value) >= 9.2e18) return 0;
  return static_cast<std::int64_t>(std::nearbyint(value));
}

std::int16_t to_int16(double value) {
  if (std::isnan(value)) return 0;
  // The ends of the range are tested on the double before rounding: 40000 gives 32767, -1e9 gives
  // -32768, and infinities clamp too, so round_half_even only sees values that fit.
  if (value >= std::numeric_limits<std::int16_t>::max()) {
    return std::numeric_limits<std::int16_t>::max();
  }
  if (value <= std::numeric_limits<std::int16_t>::min()) {
    return std::numeric_limits<std::int16_t>::min();
  }
  return static_cast<std::int16_t>(round_half_even(value));
}

std::int32_t to_int32(double value) {
  if (std::isnan(value)) return 0;
  // The same clamping for 32 bits: 3e9 gives 2147483647.
  if (value >= std::numeric_limits<std::int32_t>::max()) {
    return std::numeric_limits<std::int32_t>::max();
  }
  if (value <= std::numeric_limits<std::int32_t>::min()) {
    return std::numeric_limits<std::int32_t>::min();
  }
  return static_cast<std::int32_t>(round_half_even(value));
}

std::string format_amount(double value, std::string_view format,
                          char decimal_separator) {
  if (!std::isfinite(value)) return {};
  if (format.empty()) {
    // No format: the number as it is, to 15 significant digits.
    char buf[32];
    // -0 is shown as "0"; %G may use an exponent form, as in "1.5E+20".
    std::snprintf(buf, sizeof buf, "%.15G", value == 0 ? 0.0 : value);
    std::string out = buf;
    for (char& c : out) {
      if (c == '.') c = decimal_separator;
    }
    return out;
  }
  std::string_view section_text = format;
  const std::size_t semicolon = format.find(';');
  bool negative = value < 0;
  bool sign_in_format = false;
  // Only the first ";" splits the format. A negative amount takes everything after it and adds no
  // "-" of its own, so "0.00;(0.00)" shows -3.456 as "(3.46)".
  if (semicolon != std::string_view::npos) {
    section_text = format.substr(0, semicolon);
    if (negative) {
      section_text = format.substr(semicolon + 1);
      sign_in_format = true;
    }
  }
  const Section s = parse_section(section_text);
  std::string int_part;
  std::string dec_part;
  rounded_digits(value, s.dec_places, int_part, dec_part);
  if (int_part.empty() && dec_part.find_first_not_of('0') == std::string::npos) {
    negative = false;  // -0.001 shown with "0.00" is 0.00
  }
  // Trailing zeros beyond dec_min are dropped: "0.0#" shows 2.50 as "2.5" and 2 as "2.0".
  while (static_cast<int>(dec_part.size()) > s.dec_min && !dec_part.empty() &&
         dec_part.back() == '0') {
    dec_part.pop_back();
  }
  // int_part is empty for values below 1, so "0.00" pads it to "0" while "#.##" shows 0.5 as ".5".
  if (static_cast<int>(int_part.size()) < s.int_zeros) {
    int_part.insert(0, static_cast<std::size_t>(s.int_zeros) - int_part.size(), '0');
  }
  if (s.grouping) int_part = group(int_part, decimal_separator == ',' ? ' ' : ',');
  std::string out;
  if (negative && !sign_in_format) out += '-';
  out += s.prefix;
  out += int_part;
  // The point is written when decimals remain or when the format has no placeholder after its
  // point ("0." shows 3 as "3."); "#.##" shows 2 as "2".
  if (s.has_point && (!dec_part.empty() || s.dec_places == 0)) {
    out += decimal_separator;
  }
  out += dec_part;
  out += s.suffix;
  return out;
}

// Halves round away from zero here, unlike round_half_even: 2.5 gives "3".
std::string format_count(double value) { return format_amount(value, "0", '.'); }

// Keeps digits, every "-", and the separator as "."; everything else is dropped, grouping
// included. "1 234,50" with "," reads 1234.5, and "(3.46)" reads 3.46 because parentheses are not
// kept.
double read_shown_figure(std::string_view shown, char decimal_separator) {
  std::string clean;
  for (char c : shown) {
    if (is_digit(c) || c == '-') {
      clean += c;
    } else if (c == decimal_separator) {
      clean += '.';
    }
  }
  return parse_number(clean);
}

}  // namespace mdc::data
