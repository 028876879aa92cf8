// normalise_date, verifie_date and the calendar around them, over any typed
// text and any today. Properties: a date normalised twice is unchanged; a
// valid date is one that carries to itself; verifie_date shows its message
// exactly when the date is wrong.
#include <chrono>

#include "data/dates.h"
#include "data/sales_journal.h"
#include "fuzz/fuzz_support.h"

using mdc::fuzz::check;
namespace data = mdc::data;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  mdc::fuzz::Input in(bytes, size);
  const auto day_number = in.take<std::uint16_t>();
  // Any day from 1900 to about 2079 as today.
  const std::chrono::sys_days today_days =
      std::chrono::sys_days{std::chrono::year{1900} / 1 / 1} +
      std::chrono::days{day_number};
  const data::CalendarDate today{today_days};
  const std::string typed = in.rest();

  const data::NormalisedDate once = data::normalise_date(typed, today);
  const data::NormalisedDate twice = data::normalise_date(once.text, today);
  check(twice.text == once.text, "a date normalised twice is unchanged");

  bool shown = false;
  const bool valid =
      data::verifie_date(typed, [&](const std::string&) { shown = true; });
  check(valid == data::date_is_valid(typed), "verifie_date agrees with date_is_valid");
  check(shown == !valid, "the message is shown exactly for a wrong date");
  if (valid) {
    check(data::format_date(data::carried_date(typed)) == typed,
          "a valid date carries to itself");
  }
  (void)data::date_key(typed);
  (void)data::format_date(data::carried_date(typed));
  return 0;
}
