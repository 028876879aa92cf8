/*
 * Turns a chosen period's start and end texts into the date keys that the journal walks compare
 * against.
 */
#include "monitors/core/period_scan.h"

namespace mdc::monitors {

// Each text goes through normalise_date against `today`, so an empty text becomes today's key; the
// two dates are not checked for order, and a start after the end gives a range that no record
// falls in.
PeriodKeys period_keys(const PeriodTexts& period, data::CalendarDate today) {
  return {data::date_key(data::normalise_date(period.start, today).text),
          data::date_key(data::normalise_date(period.end, today).text)};
}

}  // namespace mdc::monitors
