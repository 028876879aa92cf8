/*
 * Makes a period screen's read-only date boxes and moves a period between the chooser's one text,
 * the two boxes and date keys. Periods stay UTF-8 in PeriodTexts; shown_period_keys turns them
 * into the suite's code page before period_keys reads them against today.
 */
#include "monitors/period_boxes.h"

#include <QPalette>
#include <cstdint>

#include "data/dates.h"
#include "platform/qt/screen_units.h"
#include "ui/ui_text.h"

namespace mdc::monitors {
namespace {

constexpr std::int32_t kDateBack = platform::rgb(255, 255, 192);

}  // namespace

QLineEdit* make_period_date_box(QWidget* parent, const char* name,
                                const QFont& font) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setFont(font);
  box->setAlignment(Qt::AlignCenter);
  box->setEnabled(false);
  QPalette palette = box->palette();
  // All three colour groups get the same colours, so the disabled box stays black on pale yellow
  // instead of turning grey.
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Base, platform::windows_colour(kDateBack));
    palette.setColor(group, QPalette::Text, Qt::black);
  }
  box->setPalette(palette);
  return box;
}

std::optional<PeriodTexts> period_from_text(const QString& period) {
  if (period.trimmed().isEmpty()) return std::nullopt;
  const auto width = static_cast<qsizetype>(data::kDateTextWidth);
  // The start is the first width characters and the end the next width; left and mid clip a short
  // text, giving a short or empty end rather than failing.
  return PeriodTexts{ui::to_utf8(period.left(width)),
                     ui::to_utf8(period.mid(width, width))};
}

void show_period(const PeriodTexts& period, QLineEdit& start, QLineEdit& end) {
  start.setText(ui::from_utf8(period.start));
  end.setText(ui::from_utf8(period.end));
}

PeriodKeys shown_period_keys(const PeriodTexts& period,
                             data::CalendarDate today) {
  // The texts as the boxes hold them, in the suite's code page.
  return period_keys({ui::to_cp1252(ui::from_utf8(period.start)),
                      ui::to_cp1252(ui::from_utf8(period.end))},
                     today);
}

}  // namespace mdc::monitors
