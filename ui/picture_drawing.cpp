// The painting helpers of the image library's pictures.
#include "ui/picture_drawing.h"

#include <QImage>
#include <algorithm>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <map>

#include "ui/image_library.h"

namespace mdc::ui::pictures {

// A transparent picture of the given size, drawn antialiased.
QPixmap paint(int width, int height, const Draw& draw) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  draw(p);
  p.end();
  return QPixmap::fromImage(image);
}

// Draws `draw` in a 100 × 100 design square centred in width × height.
QPixmap paint_unit(int width, int height, const Draw& draw) {
  return paint(width, height, [&](QPainter& p) {
    const double side = std::min(width, height);
    p.translate((width - side) / 2.0, (height - side) / 2.0);
    p.scale(side / 100.0, side / 100.0);
    draw(p);
  });
}

QPen round_pen(const QColor& colour, double width) {
  return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A stroke with a darker outline, so that a small icon stays legible on the
// light button background.
void outlined_lines(QPainter& p, const QList<QLineF>& lines, const QColor& fill,
                    const QColor& outline, double width) {
  p.setPen(round_pen(outline, width + 5));
  p.drawLines(lines);
  p.setPen(round_pen(fill, width));
  p.drawLines(lines);
}

void outlined_polyline(QPainter& p, const QPolygonF& line, const QColor& fill,
                       const QColor& outline, double width) {
  p.setBrush(Qt::NoBrush);
  p.setPen(round_pen(outline, width + 5));
  p.drawPolyline(line);
  p.setPen(round_pen(fill, width));
  p.drawPolyline(line);
}

QFont bold_font(double pixel_size) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
  font.setPixelSize(static_cast<int>(pixel_size));
  font.setBold(true);
  return font;
}

void ball(QPainter& p, const QColor& colour, const QColor& dark) {
  QRadialGradient g(QPointF(38, 34), 60);
  g.setColorAt(0, colour.lighter(140));
  g.setColorAt(1, colour);
  p.setPen(QPen(dark, 4));
  p.setBrush(g);
  p.drawEllipse(QPointF(50, 50), 42, 42);
}

}  // namespace mdc::ui::pictures
