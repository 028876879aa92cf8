#include "monitors/period_boxes.h"

#include <QPalette>
#include <cstdint>

#include "data/dates.h"
#include "platform/qt/screen_units.h"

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
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Base, platform::windows_colour(kDateBack));
    palette.setColor(group, QPalette::Text, Qt::black);
  }
  box->setPalette(palette);
  return box;
}

bool show_period(const QString& period, QLineEdit& start, QLineEdit& end) {
  if (period.trimmed().isEmpty()) return false;
  const auto width = static_cast<qsizetype>(data::kDateTextWidth);
  start.setText(period.left(width));
  end.setText(period.mid(width, width));
  return true;
}

}  // namespace mdc::monitors
