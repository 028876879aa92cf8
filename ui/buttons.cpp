/*
 * Reads "NNN:PPP:Caption" button descriptors, makes the button bar's hidden slots and shows a slot
 * when its descriptor arrives. ButtonBar::add_slot creates each slot's button, icon and caption
 * under names carrying the slot number, and add_program_button later finds them by that name and
 * slot, so a slot must exist before a descriptor can show it. ClickLabel makes a label emit
 * clicked on a left-button release inside it, or on Space or Enter once take_keyboard has given it
 * Tab focus.
 */
#include "ui/buttons.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

#include "data/numbers.h"
#include "ui/frame.h"
#include "ui/image_library.h"
#include "ui/ui_text.h"

namespace mdc::ui {
namespace {

// Zero-based positions in the descriptor: "012:045:Ventes" gives slot text "012", icon text "045"
// and caption "Ventes"; characters 3 and 7 are skipped.
constexpr qsizetype kSlotStart = 0, kSlotWidth = 3;
constexpr qsizetype kIconStart = 4, kIconWidth = 3;
constexpr qsizetype kCaptionStart = 8;

// The text goes through data::parse_number and is then narrowed by data::to_int16 before becoming
// an int.
int leading_int(const QString& text) {
  return static_cast<int>(data::to_int16(data::parse_number(to_utf8(text))));
}

// The focus frame of a picture button, as the menu's buttons show it.
const QColor kFocusFrame(0x2F, 0x65, 0xA7);
constexpr int kFocusFramePixels = 2;

QFont caption_font() {
  return design_font(QStringLiteral("Arial"), kCaptionPoints, QFont::Bold);
}

}  // namespace

ButtonDescriptor parse_button_descriptor(const QString& descriptor) {
  return {leading_int(descriptor.mid(kSlotStart, kSlotWidth)),
          leading_int(descriptor.mid(kIconStart, kIconWidth)),
          descriptor.mid(kCaptionStart)};
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  // A release outside the label, after a press inside and a drag out, does not click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit clicked();
  }
}

void ClickLabel::take_keyboard() { setFocusPolicy(Qt::TabFocus); }

void ClickLabel::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // The keypad modifier is masked off, so Enter on the numeric keypad counts as a plain key.
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  // Keys click only after take_keyboard; without Tab focus they go to QLabel unchanged.
  if ((focusPolicy() & Qt::TabFocus) && plain &&
      (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
    emit clicked();
    return;
  }
  QLabel::keyPressEvent(event);
}

void ClickLabel::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (!hasFocus()) return;
  QPainter painter(this);
  QPen pen(kFocusFrame);
  pen.setWidth(kFocusFramePixels);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  // With the 2-pixel pen centred on a rectangle inset by one pixel, the frame covers pixels 0 to 2
  // from each edge and stays fully inside the widget.
  painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

void add_program_button(QWidget& window, const QString& descriptor) {
  const ButtonDescriptor d = parse_button_descriptor(descriptor);
  QWidget* button = find_control(window, kButtonName, d.slot);
  if (!button) return;
  if (auto* picture = qobject_cast<QLabel*>(button)) {
    picture->setPixmap(icc().picture(kButtonGroup, kButtonBackground));
  }
  button->setEnabled(true);
  button->show();
  button->raise();

  // The icon and caption are placed from the button's current position, so they follow the button
  // wherever add_slot or a layout put it.
  const QPoint origin = button->pos();
  if (auto* icon = find_control_as<QLabel>(window, kIconName, d.slot)) {
    const QPixmap picture = icc().picture(kIconGroup, d.icon);
    // A missing icon picture hides the icon, leaving only the background and caption.
    if (picture.isNull()) {
      icon->hide();
    } else {
      icon->setPixmap(picture);
      icon->move(origin + QPoint(twips_to_pixels(kIconOffsetLeft),
                                 twips_to_pixels(kIconOffsetTop)));
      icon->show();
      icon->raise();
    }
  }
  if (auto* caption = find_control_as<QLabel>(window, kCaptionName, d.slot)) {
    caption->setText(d.caption);
    caption->setEnabled(true);
    QPalette palette = caption->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    caption->setPalette(palette);
    // The caption keeps its current width, but its height is reset to the design height.
    caption->setGeometry(origin.x() + twips_to_pixels(kCaptionOffsetLeft),
                         origin.y() + twips_to_pixels(kCaptionOffsetTop),
                         caption->width(), twips_to_pixels(kCaptionHeightTwips));
    caption->show();
    caption->raise();
  }
}

ButtonBar::ButtonBar(QWidget& window) : QObject(&window), window_(window) {}

void ButtonBar::add_slot(int slot, int left_twips, int top_twips) {
  auto* button = new ClickLabel(&window_);
  set_control_name(*button, kButtonName, slot);
  place_twips(*button, left_twips, top_twips, kButtonSideTwips, kButtonSideTwips);
  button->setScaledContents(true);
  button->setCursor(Qt::PointingHandCursor);
  button->take_keyboard();
  button->hide();

  auto* icon = new QLabel(&window_);
  set_control_name(*icon, kIconName, slot);
  place_twips(*icon, left_twips + kIconOffsetLeft, top_twips + kIconOffsetTop,
              kIconWidthTwips, kIconHeightTwips);
  icon->setAlignment(Qt::AlignCenter);
  // Clicks on the icon pass through to the button below it; the caption instead has its own
  // clicked connection.
  icon->setAttribute(Qt::WA_TransparentForMouseEvents);
  icon->hide();

  auto* caption = new ClickLabel(&window_);
  set_control_name(*caption, kCaptionName, slot);
  place_twips(*caption, left_twips + kCaptionOffsetLeft, top_twips + kCaptionOffsetTop,
              kCaptionWidthTwips, kCaptionHeightTwips);
  caption->setFont(caption_font());
  caption->setAlignment(Qt::AlignCenter);
  caption->setAttribute(Qt::WA_TranslucentBackground);
  caption->setAutoFillBackground(false);
  caption->setCursor(Qt::PointingHandCursor);
  caption->hide();

  connect(button, &ClickLabel::clicked, this, [this, slot] { emit clicked(slot); });
  connect(caption, &ClickLabel::clicked, this, [this, slot] { emit clicked(slot); });
}

void ButtonBar::add_usual_slot(int slot) {
  // Slot 0 sits at 14000 twips, slot 1 at 12800 and slot 2 at 11600; because the 1200 step exceeds
  // the 1095 button side, neighbouring buttons are 105 twips apart.
  add_slot(slot, kUsualSlotLeft - slot * kUsualSlotStep, kUsualSlotTop);
}

}  // namespace mdc::ui
