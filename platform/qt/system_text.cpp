/*
 * Builds the general date and time text and shows the error box. A handler kept in a
 * function-local static can take the box's place; while that std::function is empty, the box is
 * shown.
 */
#include "platform/qt/system_text.h"

#include <QDate>
#include <QMessageBox>
#include <QTime>

namespace mdc::platform {
namespace {

SystemErrorHandler& handler() {
  static SystemErrorHandler held;
  return held;
}

}  // namespace

QString general_date_time_text(const LocalDateTime& t, const QLocale& locale) {
  const QDate date(t.year, t.month, t.day);
  const QTime time(t.hour, t.minute, t.second);
  // The C locale has no regional date format, so French of France stands in for it.
  const QLocale shown = locale.language() == QLocale::C
                            ? QLocale(QLocale::French, QLocale::France)
                            : locale;
  // Only the date follows the locale. The time always uses the fixed 24-hour HH:mm:ss form.
  return shown.toString(date, QLocale::ShortFormat) + QLatin1Char(' ') +
         time.toString(QStringLiteral("HH:mm:ss"));
}

void system_error_box(QWidget* parent, const QString& system_text) {
  if (handler()) {
    handler()(system_text);
    return;
  }
  QMessageBox box(QMessageBox::Critical, QString(), system_text,
                  QMessageBox::Ok, parent);
  box.setObjectName(QStringLiteral("system_error"));
  box.exec();
}

void set_system_error_box(SystemErrorHandler handler_to_use) {
  handler() = std::move(handler_to_use);
}

}  // namespace mdc::platform
