#include "platform/qt/picture_surface.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "platform/qt/screen_units.h"

namespace mdc::platform {
namespace {

// Pixel of a twips coordinate: the pixel that holds it.
int pixel_of(int twips) {
  return twips >= 0 ? twips / kTwipsPerPixel
                    : -((-twips + kTwipsPerPixel - 1) / kTwipsPerPixel);
}

}  // namespace

PictureSurface::PictureSurface(QWidget* parent)
    : QWidget(parent), back_(Qt::white), colour_(Qt::black) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  clear();
}

void PictureSurface::set_geometry_twips(int left, int top, int width,
                                        int height) {
  setGeometry(twips_rect(left, top, width, height));
  clear();
}

int PictureSurface::back_color() const { return to_windows_colour(back_); }

void PictureSurface::set_back_color(int windows_colour) {
  back_ = platform::windows_colour(windows_colour);
  clear();
}

void PictureSurface::clear() {
  if (image_.size() != size()) {
    image_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  }
  image_.fill(back_);
  drawing_.clear();
  update();
}

void PictureSurface::set_draw_font(const QFont& font) { font_ = font; }

void PictureSurface::draw_line(int x1, int y1, int x2, int y2,
                               const QColor& colour) {
  QPainter painter(&image_);
  painter.setPen(QPen(colour, 1));
  painter.drawLine(pixel_of(x1), pixel_of(y1), pixel_of(x2), pixel_of(y2));
  drawing_.push_back([=](QPainter& p) {
    p.setPen(QPen(colour, kTwipsPerPixel));
    p.drawLine(x1, y1, x2, y2);
  });
  update();
}

void PictureSurface::draw_box(int x1, int y1, int x2, int y2,
                              const QColor& colour, BoxFill fill) {
  const int left = pixel_of(std::min(x1, x2));
  const int right = pixel_of(std::max(x1, x2));
  const int top = pixel_of(std::min(y1, y2));
  const int bottom = pixel_of(std::max(y1, y2));
  const QRect pixels(QPoint(left, top), QPoint(right, bottom));
  QPainter painter(&image_);
  if (fill == BoxFill::kFilled || pixels.width() <= 2 || pixels.height() <= 2) {
    // Too thin for an inside: the outline covers it all.
    painter.fillRect(pixels, colour);
  } else {
    painter.setPen(QPen(colour, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(pixels.adjusted(0, 0, -1, -1));
  }
  const QRect twips(QPoint(std::min(x1, x2), std::min(y1, y2)),
                    QPoint(std::max(x1, x2), std::max(y1, y2)));
  const bool filled = fill == BoxFill::kFilled || pixels.width() <= 2 ||
                      pixels.height() <= 2;
  drawing_.push_back([=](QPainter& p) {
    if (filled) {
      p.fillRect(QRectF(twips).adjusted(0, 0, kTwipsPerPixel, kTwipsPerPixel), colour);
    } else {
      p.setPen(QPen(colour, kTwipsPerPixel));
      p.setBrush(Qt::NoBrush);
      p.drawRect(twips);
    }
  });
  update();
}

void PictureSurface::draw_text(int x, int y, const QString& text) {
  QPainter painter(&image_);
  painter.setFont(font_);
  painter.setPen(colour_);
  const QFontMetrics metrics(font_, &image_);
  painter.drawText(QPoint(pixel_of(x), pixel_of(y) + metrics.ascent()), text);
  QFont twips_font = font_;
  // A point is 20 twips.
  const double font_twips = font_.pointSizeF() > 0 ? font_.pointSizeF() * 20
                                                   : pixels_to_twips(font_.pixelSize());
  twips_font.setPixelSize(std::max(1, static_cast<int>(font_twips + 0.5)));
  drawing_.push_back([=, this, colour = colour_](QPainter& p) {
    p.setFont(twips_font);
    p.setPen(colour);
    p.drawText(QRectF(x, y, pixels_to_twips(width()), pixels_to_twips(height())),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
  });
  update();
}

int PictureSurface::text_width(const QString& text) const {
  const QFontMetrics metrics(font_, &image_);
  return pixels_to_twips(metrics.horizontalAdvance(text));
}

QColor PictureSurface::colour_at(int x, int y) const {
  const QPoint p(pixel_of(x), pixel_of(y));
  if (!image_.valid(p)) return {};
  return image_.pixelColor(p);
}

void PictureSurface::replay(QPainter& painter, const QRectF& box) const {
  const double width = pixels_to_twips(std::max(this->width(), 1));
  const double height = pixels_to_twips(std::max(this->height(), 1));
  painter.save();
  painter.translate(box.topLeft());
  painter.scale(box.width() / width, box.height() / height);
  painter.setClipRect(QRectF(0, 0, width, height));
  painter.fillRect(QRectF(0, 0, width, height), back_);
  for (const auto& step : drawing_) step(painter);
  painter.restore();
}

void PictureSurface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), back_);
  painter.drawImage(0, 0, image_);
}

void PictureSurface::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (image_.size() != size()) {
    QImage kept = image_;
    image_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image_.fill(back_);
    QPainter painter(&image_);
    painter.drawImage(0, 0, kept);
  }
}

}  // namespace mdc::platform
