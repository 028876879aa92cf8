/*
 * Places windows in twips, finds the members of a control array by objectName and "index"
 * property, and builds the dialog's border from eight pictures. frame_place and dialog_place are
 * plain arithmetic; screen_width_twips supplies the live screen, and apply_screen_frame and
 * centre_dialog convert the result to pixels and move the window. draw_rounded_border finds
 * existing pieces through find_control_as, so calling it again moves them instead of adding more
 * labels.
 */
#include "ui/frame.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "ui/image_library.h"

namespace mdc::ui {
namespace {

const QString kBorderPieceName = QStringLiteral("ccb");

struct TwipsRect {
  int left, top, width, height;
};

// Piece i of the border of a window of W × H twips.
TwipsRect border_piece_place(int piece, int w, int h) {
  constexpr int s = kBorderPieceTwips;
  const TwipsRect kPlaces[kBorderPieces] = {
      {0, 0, s, s},                  // 0 top left corner
      {w - s, 0, s, s},              // 1 top right corner
      {w - s, h - s, s, s},          // 2 bottom right corner
      {0, h - s, s, s},              // 3 bottom left corner
      {0, s, s, h - 2 * s},          // 4 left edge
      {s, 0, w - 2 * s, s},          // 5 top edge
      {w - s, s, s, h - 2 * s},      // 6 right edge
      {s, h - s, w - 2 * s, s},      // 7 bottom edge
  };
  return kPlaces[piece];
}

}  // namespace

TwipsPoint frame_place(int screen_width_twips) {
  // A 1920-pixel screen is 28800 twips, which gives left (28800 - 15360) / 2 = 7200.
  return {(screen_width_twips - kFrameWidth) / 2, 0};
}

TwipsPoint dialog_place(int screen_width_twips, int width_twips, int height_twips) {
  // Form97 (9930 × 6825) on that screen goes at left 9435 and top (11070 - 6825) / 2 = 2122, with
  // integer division.
  return {(screen_width_twips - width_twips) / 2, (kFrameHeight - height_twips) / 2};
}

int screen_width_twips(const QWidget& window) {
  const QScreen* screen = window.screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  // With no screen at all, the frame width comes back, so frame_place gives left 0.
  return screen ? pixels_to_twips(screen->geometry().width()) : kFrameWidth;
}

void apply_screen_frame(QWidget& window) {
  const TwipsPoint place = frame_place(screen_width_twips(window));
  window.setFixedSize(twips_to_pixels(kFrameWidth), twips_to_pixels(kFrameHeight));
  window.move(twips_to_pixels(place.left), twips_to_pixels(place.top));
  window.raise();
  window.activateWindow();
}

void centre_dialog(QWidget& window) {
  const TwipsPoint place =
      dialog_place(screen_width_twips(window), pixels_to_twips(window.width()),
                   pixels_to_twips(window.height()));
  window.move(twips_to_pixels(place.left), twips_to_pixels(place.top));
}

QFont design_font(const QString& family, double points, QFont::Weight weight) {
  QFont font = platform::points_font(family, points, weight);
  font.setFamilies({family, QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                    QStringLiteral("DejaVu Sans")});
  return font;
}

QLabel* make_label(QWidget* parent, const char* name, const QString& text,
                   const QFont& font, Qt::Alignment alignment) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(font);
  label->setAlignment(alignment);
  return label;
}

void place_twips(QWidget& control, int left, int top, int width, int height) {
  control.setGeometry(platform::twips_rect(left, top, width, height));
}

void set_control_name(QWidget& control, const QString& name, int index) {
  control.setObjectName(name);
  control.setProperty(kIndexProperty, index);
}

QWidget* find_control(const QWidget& window, const QString& name, int index) {
  for (QWidget* control : window.findChildren<QWidget*>(name)) {
    const QVariant value = control->property(kIndexProperty);
    // A control without the property never matches, even when its name does.
    if (value.isValid() && value.toInt() == index) return control;
  }
  return nullptr;
}

void draw_rounded_border(QWidget& window) {
  // The size is read back from pixels, so the border fits the window's current size.
  const int w = pixels_to_twips(window.width());
  const int h = pixels_to_twips(window.height());
  for (int piece = 0; piece < kBorderPieces; ++piece) {
    auto* label = find_control_as<QLabel>(window, kBorderPieceName, piece);
    if (!label) {
      label = new QLabel(&window);
      set_control_name(*label, kBorderPieceName, piece);
    }
    const TwipsRect r = border_piece_place(piece, w, h);
    place_twips(*label, r.left, r.top, r.width, r.height);
    label->setScaledContents(true);
    label->setPixmap(icc().picture(kBorderGroup, piece));
    // Clicks pass through the pieces to the window beneath.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->show();
    // Lowering after show puts each piece behind the controls that were made before it.
    label->lower();
  }
}

}  // namespace mdc::ui
