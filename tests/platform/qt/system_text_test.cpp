/*
 * Checks that general_date_time_text gives the same day/month/year and hours:minutes:seconds text
 * under a French locale and under the C locale.
 */
#include "platform/qt/system_text.h"

#include <gtest/gtest.h>

namespace mdc::platform {
namespace {

TEST(SystemText, GeneralDateAndTimeCutToSixteenGiveDateHoursAndMinutes) {
  const LocalDateTime t{2018, 3, 5, 9, 30, 12};
  const struct {
    QLocale locale;
    QString text;
  } kCases[] = {
      {QLocale(QLocale::French, QLocale::France), "05/03/2018 09:30:12"},
      {QLocale::c(), "05/03/2018 09:30:12"},  // no regional settings
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.locale.name().toStdString());
    const QString text = general_date_time_text(t, c.locale);
    EXPECT_EQ(text, c.text);
    // The first 16 characters are the ten of the date, one space and the five of hours and
    // minutes: 10 + 1 + 5 = 16.
    EXPECT_EQ(text.left(16), "05/03/2018 09:30");
  }
}

}  // namespace
}  // namespace mdc::platform
