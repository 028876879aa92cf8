/*
 * Keeps a drawing in two forms at once. One is an opaque bitmap at the device pixel ratio that
 * paintEvent shows, drawn by each call with twips turned into logical pixels. The other is a list
 * of steps recorded in twips that replay draws again at any scale on another painter. Each call
 * opens its own painter on the bitmap or, inside a Batch, shares the batch's painter and leaves
 * the repaint to the batch's end. Changing geometry, background or ratio clears both forms.
 */
#include "platform/qt/picture_surface.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "platform/qt/screen_units.h"

namespace mdc::platform {
namespace {

// Pixel of a twips coordinate: the pixel that holds it.
int pixel_of(int twips) {
  // Rounds down, not toward zero, so negative coordinates map to whole pixels: -1 twips is pixel
  // -1, as is -kTwipsPerPixel, while -kTwipsPerPixel - 1 is pixel -2.
  return twips >= 0 ? twips / kTwipsPerPixel
                    : -((-twips + kTwipsPerPixel - 1) / kTwipsPerPixel);
}

}  // namespace

PictureSurface::PictureSurface(QWidget* parent)
    : QWidget(parent), back_(Qt::white), colour_(Qt::black) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  clear();
}

PictureSurface::~PictureSurface() = default;

qreal PictureSurface::device_pixel_ratio() const {
  return ratio_set_ > 0 ? ratio_set_ : std::max<qreal>(1, devicePixelRatioF());
}

void PictureSurface::set_device_pixel_ratio(qreal ratio) {
  // A ratio at or below 0 goes back to the widget's own. Either way clear remakes the bitmap as
  // needed and drops the drawing.
  ratio_set_ = ratio > 0 ? ratio : 0;
  clear();
}

void PictureSurface::make_image() {
  const qreal ratio = device_pixel_ratio();
  // At least 1 × 1 so the bitmap is never null; RGB32 has no alpha, matching the opaque paint
  // attribute.
  const QSize logical = size().expandedTo(QSize(1, 1));
  image_ = QImage(logical * ratio, QImage::Format_RGB32);
  image_.setDevicePixelRatio(ratio);
}

QPainter& PictureSurface::painter(std::unique_ptr<QPainter>& own) {
  // Inside a batch, calls share its painter and mark that something was drawn. Otherwise a new
  // painter lives in the caller's own until the draw call ends.
  if (batch_) {
    batch_drew_ = true;
    return *batch_;
  }
  own = std::make_unique<QPainter>(&image_);
  return *own;
}

void PictureSurface::drawn() {
  if (!batch_) update();
}

PictureSurface::Batch::Batch(PictureSurface& surface) : surface_(surface) {
  // Only the outermost Batch owns the painter; a nested one does nothing at either end.
  if (surface_.batch_) return;
  owner_ = true;
  surface_.batch_ = std::make_unique<QPainter>(&surface_.image_);
  surface_.batch_drew_ = false;
}

PictureSurface::Batch::~Batch() {
  if (!owner_) return;
  surface_.batch_.reset();
  if (surface_.batch_drew_) surface_.update();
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
  const qreal ratio = device_pixel_ratio();
  if (image_.deviceIndependentSize().toSize() != size().expandedTo(QSize(1, 1)) ||
      image_.devicePixelRatio() != ratio) {
    make_image();
  }
  image_.fill(back_);
  drawing_.clear();
  update();
}

void PictureSurface::set_draw_font(const QFont& font) { font_ = font; }

void PictureSurface::draw_line(int x1, int y1, int x2, int y2,
                               const QColor& colour) {
  std::unique_ptr<QPainter> own;
  QPainter& p = painter(own);
  const QPoint a(pixel_of(x1), pixel_of(y1));
  const QPoint b(pixel_of(x2), pixel_of(y2));
  // QRect(a, b) includes both ends, so a level line from pixel 2 to pixel 6 covers 5 pixels.
  if (a.x() == b.x() || a.y() == b.y()) {
    // Upright and level lines cover whole design pixels, ends included, at
    // any ratio.
    p.fillRect(QRect(a, b).normalized(), colour);
  } else {
    p.setPen(QPen(colour, 1));
    p.drawLine(a, b);
  }
  drawing_.push_back([=](QPainter& p) {
    p.setPen(QPen(colour, kTwipsPerPixel));
    p.drawLine(x1, y1, x2, y2);
  });
  drawn();
}

void PictureSurface::draw_box(int x1, int y1, int x2, int y2,
                              const QColor& colour, BoxFill fill) {
  const int left = pixel_of(std::min(x1, x2));
  const int right = pixel_of(std::max(x1, x2));
  const int top = pixel_of(std::min(y1, y2));
  const int bottom = pixel_of(std::max(y1, y2));
  const QRect pixels(QPoint(left, top), QPoint(right, bottom));
  std::unique_ptr<QPainter> own;
  QPainter& p = painter(own);
  if (fill == BoxFill::kFilled || pixels.width() <= 2 || pixels.height() <= 2) {
    // Too thin for an inside: the outline covers it all.
    p.fillRect(pixels, colour);
  } else {
    // The outline as four strips one design pixel wide, so that it covers
    // whole pixels of the bitmap at any ratio.
    p.fillRect(QRect(pixels.left(), pixels.top(), pixels.width(), 1), colour);
    p.fillRect(QRect(pixels.left(), pixels.bottom(), pixels.width(), 1), colour);
    p.fillRect(QRect(pixels.left(), pixels.top(), 1, pixels.height()), colour);
    p.fillRect(QRect(pixels.right(), pixels.top(), 1, pixels.height()), colour);
  }
  const QRect twips(QPoint(std::min(x1, x2), std::min(y1, y2)),
                    QPoint(std::max(x1, x2), std::max(y1, y2)));
  const bool filled = fill == BoxFill::kFilled || pixels.width() <= 2 ||
                      pixels.height() <= 2;
  drawing_.push_back([=](QPainter& p) {
    if (filled) {
      // The fill is widened by one pixel's worth of twips, so it covers the last row and column as
      // the inclusive bitmap fill does.
      p.fillRect(QRectF(twips).adjusted(0, 0, kTwipsPerPixel, kTwipsPerPixel), colour);
    } else {
      p.setPen(QPen(colour, kTwipsPerPixel));
      p.setBrush(Qt::NoBrush);
      p.drawRect(twips);
    }
  });
  drawn();
}

void PictureSurface::draw_text(int x, int y, const QString& text) {
  std::unique_ptr<QPainter> own;
  QPainter& p = painter(own);
  p.setFont(font_);
  p.setPen(colour_);
  const QFontMetrics metrics(font_, &image_);
  // y is the top of the text, so the baseline goes one ascent lower.
  p.drawText(QPoint(pixel_of(x), pixel_of(y) + metrics.ascent()), text);
  QFont twips_font = font_;
  // A point is 20 twips.
  const double font_twips = font_.pointSizeF() > 0 ? font_.pointSizeF() * 20
                                                   : pixels_to_twips(font_.pixelSize());
  // The recorded font is sized in twips used as pixels, so it scales with the replay painter: 9
  // points give 180.
  twips_font.setPixelSize(std::max(1, static_cast<int>(font_twips + 0.5)));
  drawing_.push_back([=, this, colour = colour_](QPainter& p) {
    p.setFont(twips_font);
    p.setPen(colour);
    // The surface's width and height are read when the step replays, not when it was recorded.
    p.drawText(QRectF(x, y, pixels_to_twips(width()), pixels_to_twips(height())),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
  });
  drawn();
}

int PictureSurface::text_width(const QString& text) const {
  const QFontMetrics metrics(font_, &image_);
  return pixels_to_twips(metrics.horizontalAdvance(text));
}

void PictureSurface::replay(QPainter& painter, const QRectF& box) const {
  const double width = pixels_to_twips(std::max(this->width(), 1));
  const double height = pixels_to_twips(std::max(this->height(), 1));
  painter.save();
  painter.translate(box.topLeft());
  // Maps the surface's twips space onto box: a box twice the surface's width in twips doubles
  // every step horizontally.
  painter.scale(box.width() / width, box.height() / height);
  painter.setClipRect(QRectF(0, 0, width, height));
  painter.fillRect(QRectF(0, 0, width, height), back_);
  for (const auto& step : drawing_) step(painter);
  painter.restore();
}

QColor PictureSurface::colour_at(int x, int y) const {
  const qreal ratio = image_.devicePixelRatio();
  // Twips give a logical pixel, then the ratio gives the bitmap pixel: pixel (3, 4) at ratio 2
  // reads (6, 8). Outside the bitmap an invalid colour is returned.
  const QPoint p(static_cast<int>(pixel_of(x) * ratio),
                 static_cast<int>(pixel_of(y) * ratio));
  if (!image_.valid(p)) return {};
  return image_.pixelColor(p);
}

void PictureSurface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), back_);
  painter.drawImage(0, 0, image_);
}

void PictureSurface::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (image_.deviceIndependentSize().toSize() != size().expandedTo(QSize(1, 1))) {
    // The old bitmap stays at the top left of the new one and the rest is filled with the
    // background. The recorded steps are kept unchanged.
    QImage kept = image_;
    make_image();
    image_.fill(back_);
    QPainter painter(&image_);
    painter.drawImage(0, 0, kept);
  }
}

}  // namespace mdc::platform
