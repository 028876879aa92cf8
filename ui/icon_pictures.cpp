// The icons of the p11 group.
#include "ui/picture_drawing.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <map>

#include "ui/image_library.h"

namespace mdc::ui::pictures {

// --- Icons of the p11 group (100 × 100 design square) ---

static void draw_check(QPainter& p) {
  // A short stroke down-right from (16, 54) to (40, 78), then a long one up-right to (86, 24).
  outlined_polyline(p, QPolygonF({{16, 54}, {40, 78}, {86, 24}}), kGreen,
                    kDarkGreen, 13);
}

static void draw_cross(QPainter& p) {
  // The two diagonals of the square from 24 to 76.
  outlined_lines(p, {QLineF(24, 24, 76, 76), QLineF(76, 24, 24, 76)}, kRed,
                 kDarkRed, 13);
}

static void draw_plus(QPainter& p) {
  // Arms centred on 50, reaching from 14 to 86 on each axis.
  outlined_lines(p, {QLineF(50, 14, 50, 86), QLineF(14, 50, 86, 50)}, kGreen,
                 kDarkGreen, 14);
}

static void draw_chart(QPainter& p) {
  // Every bar stands on y = 86. The last, 72 high, spans 14 to 86.
  const struct {
    double x, height;
    QColor colour;
  } kBars[] = {{18, 34, kBlue}, {37, 56, kOrange}, {56, 42, kGreen}, {75, 72, kRed}};
  p.setPen(QPen(kGrey.darker(130), 2));
  for (const auto& bar : kBars) {
    // A horizontal gradient across the bar's 15 units of width, lighter at its left edge.
    QLinearGradient g(bar.x, 0, bar.x + 15, 0);
    g.setColorAt(0, bar.colour.lighter(125));
    g.setColorAt(1, bar.colour);
    p.setBrush(g);
    p.drawRect(QRectF(bar.x, 86 - bar.height, 15, bar.height));
  }
  p.setPen(round_pen(kGrey.darker(150), 6));
  // The axes are drawn after the bars, so they lie on top of them.
  p.drawPolyline(QPolygonF({{8, 8}, {8, 90}, {94, 90}}));
}

static void draw_export(QPainter& p) {
  p.setBrush(Qt::NoBrush);
  p.setPen(round_pen(kGrey, 9));
  // An open tray: down the left side, across the bottom at 88, and up the right side, open at the
  // top.
  p.drawPolyline(QPolygonF({{14, 52}, {14, 88}, {86, 88}, {86, 52}}));
  outlined_lines(p, {QLineF(50, 70, 50, 26)}, kBlue, kDarkBlue, 12);
  p.setPen(QPen(kDarkBlue, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(kBlue);
  // The arrowhead's base at 36 covers the top of the shaft, which ends at 26. Its tip is at 8.
  p.drawPolygon(QPolygonF({{26, 36}, {50, 8}, {74, 36}}));
}

void draw_exit(QPainter& p) {
  // Door frame and the door itself, ajar.
  p.setPen(QPen(kGrey.darker(140), 4));
  p.setBrush(QColor(0xEE, 0xEE, 0xEE));
  // The frame spans x 12 to 58, while the door below reaches only 44. The gap shows the door ajar.
  p.drawRect(QRectF(12, 8, 46, 84));
  QLinearGradient wood(14, 0, 50, 0);
  wood.setColorAt(0, kBrown.lighter(130));
  wood.setColorAt(1, kBrown);
  p.setBrush(wood);
  p.setPen(QPen(kBrown.darker(160), 3));
  // The right edge runs from 18 to 92 against 10 to 90 on the left, slanting the door.
  p.drawPolygon(QPolygonF({{14, 10}, {44, 18}, {44, 92}, {14, 90}}));
  p.setBrush(kYellow);
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(37, 54), 4, 4);
  // The way out.
  outlined_lines(p, {QLineF(48, 50, 78, 50)}, kRed, kDarkRed, 11);
  p.setPen(QPen(kDarkRed, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(kRed);
  // The head starts at 70, inside the shaft that ends at 78, and its tip is at 96.
  p.drawPolygon(QPolygonF({{70, 30}, {96, 50}, {70, 70}}));
}

static void draw_green_mark(QPainter& p) {
  ball(p, kGreen, kDarkGreen);
  p.setPen(round_pen(Qt::white, 12));
  p.setBrush(Qt::NoBrush);
  // A white check drawn over the ball after clearing the brush, so only the stroke shows.
  p.drawPolyline(QPolygonF({{28, 52}, {44, 68}, {72, 34}}));
}

static void draw_red_mark(QPainter& p) {
  ball(p, kRed, kDarkRed);
  p.setPen(round_pen(Qt::white, 12));
  p.drawLine(QLineF(33, 33, 67, 67));
  p.drawLine(QLineF(67, 33, 33, 67));
}

static void draw_warning(QPainter& p) {
  QLinearGradient g(0, 10, 0, 90);
  g.setColorAt(0, kYellow.lighter(115));
  g.setColorAt(1, kOrange);
  p.setBrush(g);
  p.setPen(QPen(kOrange.darker(170), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // The triangle's apex is at (50, 8) and its base is at y 88.
  p.drawPolygon(QPolygonF({{50, 8}, {94, 88}, {6, 88}}));
  p.setPen(round_pen(Qt::black, 10));
  // The bar runs from 36 to 62 and the dot sits below it at 76.
  p.drawLine(QLineF(50, 36, 50, 62));
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawEllipse(QPointF(50, 76), 5.5, 5.5);
}

static void draw_page(QPainter& p, const QRectF& r) {
  // For the 58-wide page of draw_file_name, the fold is 17.4.
  const double fold = r.width() * 0.3;
  p.setPen(QPen(kGrey, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::white);
  p.drawPolygon(QPolygonF({r.topLeft(), {r.right() - fold, r.top()},
                           {r.right(), r.top() + fold}, r.bottomRight(),
                           r.bottomLeft()}));
  p.setBrush(kLightGrey);
  p.drawPolygon(QPolygonF({{r.right() - fold, r.top()},
                           {r.right() - fold, r.top() + fold},
                           {r.right(), r.top() + fold}}));
  p.setPen(QPen(kLightGrey.darker(115), 4));
  // Lines are spaced 12 apart, starting below the fold. For the rectangle (10, 6, 58, 80) they
  // fall at 31.4, 43.4, 55.4 and 67.4; 79.4 fails the test y < 78.
  for (double y = r.top() + fold + 8; y < r.bottom() - 8; y += 12) {
    p.drawLine(QLineF(r.left() + 9, y, r.right() - 12, y));
  }
}

static void draw_file_name(QPainter& p) {
  draw_page(p, QRectF(10, 6, 58, 80));
  // Pencil across the page.
  p.save();
  p.translate(64, 60);
  // Turning 45° lays the pencil's local rectangles along a diagonal through (64, 60).
  p.rotate(45);
  p.setPen(QPen(kGrey.darker(160), 2.5));
  p.setBrush(kYellow);
  p.drawRect(QRectF(-8, -38, 16, 52));
  p.setBrush(QColor(0xF0, 0x9A, 0xB0));
  p.drawRect(QRectF(-8, -48, 16, 10));
  p.setBrush(QColor(0xF5, 0xDE, 0xB3));
  p.drawPolygon(QPolygonF({{-8, 14}, {8, 14}, {0, 32}}));
  p.setBrush(Qt::black);
  p.drawPolygon(QPolygonF({{-3, 25}, {3, 25}, {0, 32}}));
  p.restore();
}

static void draw_folder(QPainter& p, const QRectF& r) {
  p.setPen(QPen(kDarkYellow, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(kYellow.darker(108));
  // The tab rises 10 above the body and ends between 38 % and 48 % of the width. For draw_unpack's
  // rectangle, that is x 39.9 to 48.3.
  p.drawPolygon(QPolygonF({r.topLeft(), {r.left() + r.width() * 0.38, r.top()},
                           {r.left() + r.width() * 0.48, r.top() + 10},
                           {r.right(), r.top() + 10}, r.bottomRight(),
                           r.bottomLeft()}));
  QLinearGradient g(0, r.top() + 18, 0, r.bottom());
  g.setColorAt(0, kYellow.lighter(120));
  g.setColorAt(1, kYellow);
  p.setBrush(g);
  // The front panel starts 20 below the top, leaving the back and the tab visible above it.
  p.drawRect(QRectF(r.left(), r.top() + 20, r.width(), r.height() - 20));
}

static void draw_unpack(QPainter& p) {
  draw_folder(p, QRectF(8, 40, 84, 52));
  outlined_lines(p, {QLineF(50, 6, 50, 46)}, kGreen, kDarkGreen, 12);
  p.setPen(QPen(kDarkGreen, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(kGreen);
  // The head points down from 40 to a tip at 66, over the folder that starts at 40.
  p.drawPolygon(QPolygonF({{28, 40}, {72, 40}, {50, 66}}));
}

static void draw_view(QPainter& p) {
  p.setPen(round_pen(kBrown.darker(130), 15));
  // The handle is drawn first, so the lens covers its inner end.
  p.drawLine(QLineF(64, 64, 90, 90));
  QRadialGradient glass(QPointF(34, 32), 36);
  glass.setColorAt(0, Qt::white);
  glass.setColorAt(1, kLightBlue);
  p.setBrush(glass);
  p.setPen(QPen(kGrey.darker(130), 9));
  p.drawEllipse(QPointF(42, 42), 30, 30);
  p.setPen(round_pen(Qt::white, 6));
  // Qt angles are in sixteenths of a degree: the highlight starts at 100° and sweeps 70°.
  p.drawArc(QRectF(24, 24, 36, 36), 100 * 16, 70 * 16);
}

// A neutral picture for an icon number that no screen names.
static void draw_generic(QPainter& p) {
  QLinearGradient g(0, 14, 0, 86);
  g.setColorAt(0, kLightGrey.lighter(108));
  g.setColorAt(1, kLightGrey.darker(108));
  p.setBrush(g);
  p.setPen(QPen(kGrey, 4));
  // A rounded square with a blue dot in its centre.
  p.drawRoundedRect(QRectF(14, 14, 72, 72), 16, 16);
  p.setPen(Qt::NoPen);
  p.setBrush(kFrameBlue);
  p.drawEllipse(QPointF(50, 50), 13, 13);
}

QPixmap icon_picture(int index) {
  // Built once, on the first call.
  static const std::map<int, void (*)(QPainter&)> kIcons = {
      {icon::kAnalysis, draw_chart},      {icon::kFileName, draw_file_name},
      {icon::kExport, draw_export},       {icon::kActive, draw_green_mark},
      {icon::kInactive, draw_red_mark},   {icon::kNotRead, draw_warning},
      {icon::kExit, draw_exit},           {icon::kConfirm, draw_check},
      {icon::kCancel, draw_cross},        {icon::kCreate, draw_plus},
      {icon::kUnpack, draw_unpack},       {icon::kView, draw_view},
  };
  const auto it = kIcons.find(index);
  // An index with no entry in the map gets draw_generic, so every index yields a picture.
  return paint_unit(kIconWidth, kIconHeight,
                    it != kIcons.end() ? it->second : draw_generic);
}

}  // namespace mdc::ui::pictures
