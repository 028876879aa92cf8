// The two date boxes of a period screen (Text1 and Text2): they show the
// chosen period and are never typed into; a click beside them opens the
// period chooser.
#pragma once

#include <QFont>
#include <QLineEdit>
#include <QString>

namespace mdc::monitors {

// A date box: disabled, centred, black on pale yellow.
QLineEdit* make_period_date_box(QWidget* parent, const char* name,
                                const QFont& font);

// Shows a chosen period (start date then end date, ten characters each) in
// the two boxes. A blank period (a cancelled choice) changes nothing and
// gives false.
bool show_period(const QString& period, QLineEdit& start, QLineEdit& end);

}  // namespace mdc::monitors
