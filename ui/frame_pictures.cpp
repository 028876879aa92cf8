// The border pieces, button pictures, arrows, the dialog's picture, the
// period presets and the logo.
#include "ui/picture_drawing.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <map>

#include "ui/image_library.h"

namespace mdc::ui::pictures {

// --- Border pieces, button pictures, arrows, presets ---

// Piece i shows the part of one large rounded rectangle that falls in its
// square: corners show a rounded corner, edges a straight stretch of border,
// so that edges can be stretched along their length.
QPixmap border_piece(int index) {
  constexpr int s = kBorderPieceSide;
  constexpr int m = kBorderMargin;
  constexpr int big = 10 * s;
  const QRect kFrames[kBorderPieces] = {
      {m, m, big, big},                        // 0 top left
      {s - m - big, m, big, big},              // 1 top right
      {s - m - big, s - m - big, big, big},    // 2 bottom right
      {m, s - m - big, big, big},              // 3 bottom left
      {m, -big / 2, big, 2 * big},             // 4 left edge
      {-big / 2, m, 2 * big, big},             // 5 top edge
      {s - m - big, -big / 2, big, 2 * big},   // 6 right edge
      {-big / 2, s - m - big, 2 * big, big},   // 7 bottom edge
  };
  return paint(s, s, [&](QPainter& p) {
    p.setPen(QPen(kFrameBlue, kBorderPen));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(kFrames[index]).adjusted(kBorderPen / 2, kBorderPen / 2,
                                                      -kBorderPen / 2, -kBorderPen / 2),
                      kBorderRadius, kBorderRadius);
  });
}

static void draw_button_face(QPainter& p) {
  const QRectF face(1.5, 1.5, kButtonSide - 3, kButtonSide - 3);
  QLinearGradient g(0, face.top(), 0, face.bottom());
  g.setColorAt(0, Qt::white);
  g.setColorAt(0.55, QColor(0xEE, 0xF3, 0xF8));
  g.setColorAt(1, QColor(0xD3, 0xDE, 0xEA));
  p.setBrush(g);
  p.setPen(QPen(QColor(0x7F, 0x93, 0xAB), 1.5));
  p.drawRoundedRect(face, 11, 11);
  p.setPen(QPen(QColor(255, 255, 255, 200), 1.5));
  p.drawLine(QLineF(face.left() + 10, face.top() + 2.5, face.right() - 10,
                    face.top() + 2.5));
}

QPixmap button_picture(int index) {
  if (index == kButtonBackground) return paint(kButtonSide, kButtonSide, draw_button_face);
  return paint(kButtonSide, kButtonSide, [](QPainter& p) {
    draw_button_face(p);
    p.translate(12, 12);
    p.scale(0.49, 0.49);
    draw_exit(p);
  });
}

QPixmap arrow_picture(Qt::ArrowType direction) {
  return paint_unit(kArrowSide, kArrowSide, [direction](QPainter& p) {
    ball(p, kBlue, kDarkBlue);
    p.setPen(round_pen(Qt::white, 13));
    p.setBrush(Qt::NoBrush);
    const QPolygonF right({{40, 26}, {64, 50}, {40, 74}});
    const QPolygonF left({{60, 26}, {36, 50}, {60, 74}});
    p.drawPolyline(direction == Qt::RightArrow ? right : left);
  });
}

QPixmap dialog_picture(int index) {
  return paint_unit(kDialogPictureSide, kDialogPictureSide, [index](QPainter& p) {
    // A speech bubble holding "i", "?" or "!".
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(6, 8, 88, 68), 20, 20);
    QPainterPath tail;
    tail.moveTo(24, 70);
    tail.lineTo(18, 94);
    tail.lineTo(46, 72);
    tail.closeSubpath();
    const QColor colour = index == 1 ? kOrange : kBlue;
    QLinearGradient g(0, 8, 0, 90);
    g.setColorAt(0, colour.lighter(135));
    g.setColorAt(1, colour.darker(110));
    p.setPen(QPen(colour.darker(150), 3));
    p.setBrush(g);
    p.drawPath(bubble.united(tail));
    static const char* const kMarks[] = {"?", "!", "i"};
    p.setPen(Qt::white);
    p.setFont(bold_font(54));
    p.drawText(QRectF(6, 8, 88, 68), Qt::AlignCenter,
               QString::fromLatin1(kMarks[index]));
  });
}

// A calendar page with a red binding; the body tells the preset apart.
QPixmap preset_picture(int index) {
  return paint_unit(kPresetSide, kPresetSide, [index](QPainter& p) {
    p.setPen(QPen(kGrey, 4));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(8, 10, 84, 82), 8, 8);
    p.setBrush(kRed);
    p.drawRoundedRect(QRectF(8, 10, 84, 22), 8, 8);
    p.setPen(round_pen(kGrey.darker(140), 6));
    p.drawLine(QLineF(30, 4, 30, 18));
    p.drawLine(QLineF(70, 4, 70, 18));
    p.setPen(Qt::NoPen);
    const auto cells = [&p](int columns, int rows, const QColor& colour,
                            int highlight_row) {
      const double w = 72.0 / columns, h = 48.0 / rows;
      for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
          p.setBrush(r == highlight_row ? kBlue : colour);
          p.drawRect(QRectF(14 + c * w + 1, 38 + r * h + 1, w - 2.5, h - 2.5));
        }
      }
    };
    switch (index) {
      case 0:  // a week
        cells(7, 4, kLightGrey, 2);
        break;
      case 1:  // one day
        p.setPen(kDarkBlue);
        p.setFont(bold_font(50));
        p.drawText(QRectF(8, 32, 84, 60), Qt::AlignCenter, QStringLiteral("1"));
        break;
      case 3:  // a month
        cells(7, 5, kLightBlue, -1);
        break;
      case 6:  // everything: a pile of years
        cells(3, 2, kOrange, -1);
        break;
      default:  // a year: twelve months
        cells(4, 3, kLightBlue, -1);
        break;
    }
  });
}

// The program's emblem: a cash register with its display and receipt.
QPixmap logo_picture() {
  return paint(kLogoWidth, kLogoHeight, [](QPainter& p) {
    // Receipt coming out of the top.
    p.setPen(QPen(kGrey, 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(84, 6, 28, 34));
    p.setPen(QPen(kLightGrey.darker(130), 2));
    for (int y = 14; y < 36; y += 6) p.drawLine(QLineF(89, y, 107, y));
    // Display.
    p.setPen(QPen(kDarkBlue.darker(140), 2));
    p.setBrush(kDarkBlue);
    p.drawRoundedRect(QRectF(16, 16, 62, 30), 5, 5);
    p.setPen(QColor(0x7C, 0xFC, 0x9A));
    p.setFont(bold_font(17));
    p.drawText(QRectF(18, 16, 56, 30), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("12,50"));
    // Body with its keypad.
    QLinearGradient body(0, 40, 0, 96);
    body.setColorAt(0, kFrameBlue.lighter(135));
    body.setColorAt(1, kFrameBlue);
    p.setPen(QPen(kDarkBlue, 2.5));
    p.setBrush(body);
    p.drawPolygon(QPolygonF({{14, 40}, {118, 40}, {126, 94}, {6, 94}}));
    p.setPen(Qt::NoPen);
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 6; ++c) {
        p.setBrush(c == 5 ? kOrange : QColor(0xF4, 0xF7, 0xFB));
        p.drawRoundedRect(QRectF(22 + c * 15 - r * 1.5, 48 + r * 14, 11, 9), 2, 2);
      }
    }
    // Cash drawer.
    p.setPen(QPen(kDarkBlue, 2.5));
    p.setBrush(kLightGrey);
    p.drawRoundedRect(QRectF(2, 94, 128, 16), 3, 3);
    p.setBrush(kGrey);
    p.drawRoundedRect(QRectF(54, 99, 24, 5), 2, 2);
  });
}

}  // namespace mdc::ui::pictures
