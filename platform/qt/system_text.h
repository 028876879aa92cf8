// The system's general date and time text and its error box, as the update
// status screen shows them.
#pragma once

#include <QLocale>
#include <QString>
#include <functional>

#include "platform/core/env.h"

class QWidget;

namespace mdc::platform {

// A date and time in the system's general format: the locale's short date,
// a space and the time as hh:mm:ss ("05/03/2018 09:30:00" with French
// settings). A system without regional settings (the C locale) is taken as
// French, the suite's language.
QString general_date_time_text(const LocalDateTime& t,
                               const QLocale& locale = QLocale::system());

// A message box with an OK button showing the system's text of an error,
// modal over `parent`; returns once it has been closed. A handler set with
// set_system_error_box takes its place (tools that must never wait for a
// user); an empty handler brings the box back.
void system_error_box(QWidget* parent, const QString& system_text);
using SystemErrorHandler = std::function<void(const QString& system_text)>;
void set_system_error_box(SystemErrorHandler handler);

}  // namespace mdc::platform
