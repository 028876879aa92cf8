// The two date boxes of a period screen (Text1 and Text2): they show the
// chosen period and are never typed into; a click beside them opens the
// period chooser.
#pragma once

#include <QFont>
#include <QLineEdit>
#include <QString>
#include <optional>

#include "data/dates.h"
#include "monitors/core/period_scan.h"

namespace mdc::monitors {

// A date box: disabled, centred, black on pale yellow.
QLineEdit* make_period_date_box(QWidget* parent, const char* name,
                                const QFont& font);

// A period given as one text (start date then end date, ten characters
// each, as the snapshot tool hands it); none when the text is blank, as a
// cancelled choice.
std::optional<PeriodTexts> period_from_text(const QString& period);

// Shows a period (UTF-8 texts) in the two boxes.
void show_period(const PeriodTexts& period, QLineEdit& start, QLineEdit& end);

// The date keys of a period as its boxes show it.
PeriodKeys shown_period_keys(const PeriodTexts& period,
                             data::CalendarDate today);

}  // namespace mdc::monitors
