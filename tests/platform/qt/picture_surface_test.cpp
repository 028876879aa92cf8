#include "platform/qt/picture_surface.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "tests/support/qt_application.h"

namespace mdc::platform {
namespace {

// The rows of the bitmap that hold a dark pixel.
int inked_rows(const QImage& image) {
  int rows = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y).lightness() < 128) {
        ++rows;
        break;
      }
    }
  }
  return rows;
}

// The same drawing at 100 % and 200 %: the bitmap has twice the box's size
// a side, boxes cover the same design pixels, and text is drawn with twice
// the pixels in height (sharp, not enlarged afterwards).
TEST(PictureSurface, DrawsAtTheDevicePixelRatio) {
  test::ensure_application();
  const struct {
    qreal ratio;
  } kCases[] = {{1}, {2}};
  int text_rows[2] = {};
  for (int i = 0; i < 2; ++i) {
    PictureSurface surface;
    surface.set_geometry_twips(0, 0, 1500, 600);  // 100 x 40 design pixels
    surface.set_device_pixel_ratio(kCases[i].ratio);
    EXPECT_EQ(surface.image().size(), surface.size() * kCases[i].ratio);
    EXPECT_EQ(surface.image().devicePixelRatio(), kCases[i].ratio);
    {
      PictureSurface::Batch batch(surface);
      surface.draw_box(150, 150, 450, 450, Qt::red, BoxFill::kOutline);
      surface.draw_line(600, 0, 600, 585, Qt::blue);
    }
    EXPECT_EQ(surface.colour_at(150, 300), QColor(Qt::red)) << kCases[i].ratio;
    EXPECT_EQ(surface.colour_at(450, 300), QColor(Qt::red)) << kCases[i].ratio;
    EXPECT_EQ(surface.colour_at(300, 300), QColor(Qt::white)) << kCases[i].ratio;
    EXPECT_EQ(surface.colour_at(600, 585), QColor(Qt::blue)) << kCases[i].ratio;
    // Every bitmap pixel of the outline's design pixel is red.
    const int r = static_cast<int>(kCases[i].ratio);
    for (int dy = 0; dy < r; ++dy) {
      for (int dx = 0; dx < r; ++dx) {
        EXPECT_EQ(surface.image().pixelColor(10 * r + dx, 20 * r + dy), QColor(Qt::red));
      }
    }

    PictureSurface text;
    text.set_geometry_twips(0, 0, 1500, 600);
    text.set_device_pixel_ratio(kCases[i].ratio);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(7);
    text.set_draw_font(font);
    text.draw_text(30, 30, QStringLiteral("1 000"));
    text_rows[i] = inked_rows(text.image());
  }
  EXPECT_GE(text_rows[1], 2 * text_rows[0] - 2);
  EXPECT_GE(text_rows[0], 5);
}

// Drawing in a batch gives the same picture as drawing call by call.
TEST(PictureSurface, ABatchDrawsTheSamePicture) {
  test::ensure_application();
  PictureSurface one;
  PictureSurface batched;
  for (PictureSurface* s : {&one, &batched}) {
    s->set_geometry_twips(0, 0, 3000, 1500);
    s->set_device_pixel_ratio(2);
  }
  const auto draw = [](PictureSurface& s) {
    for (int x = 0; x < 2800; x += 45) {
      s.draw_box(x, 1400, x + 30, 1400 - (x % 900), Qt::red, BoxFill::kOutline);
    }
    s.draw_line(0, 0, 2900, 1400, Qt::black);
    s.draw_text(60, 60, QStringLiteral("12"));
  };
  draw(one);
  {
    PictureSurface::Batch batch(batched);
    PictureSurface::Batch inner(batched);  // a batch inside another
    draw(batched);
  }
  EXPECT_EQ(one.image(), batched.image());
}

TEST(PictureSurfaceReplay, DrawsWhatWasDrawnSinceTheLastClearAtAnyScale) {
  test::ensure_application();
  PictureSurface surface;
  surface.set_geometry_twips(0, 0, 1500, 1500);  // 100 pixels
  surface.set_back_color(0xFFFFFF);
  surface.draw_box(0, 0, 300, 300, Qt::blue, BoxFill::kFilled);  // forgotten
  surface.clear();
  surface.draw_box(750, 750, 1500, 1500, Qt::red, BoxFill::kFilled);
  surface.draw_line(0, 0, 1500, 0, Qt::green);
  // Replayed four times larger, as on a printed page.
  QImage page(400, 400, QImage::Format_RGB32);
  page.fill(Qt::black);
  {
    QPainter painter(&page);
    surface.replay(painter, QRectF(0, 0, 400, 400));
  }
  const struct {
    QPoint at;
    QColor colour;
  } kCases[] = {
      {{100, 100}, Qt::white},  // the box drawn before the clear is gone
      {{300, 300}, Qt::red},
      {{399, 399}, Qt::red},
      {{200, 1}, Qt::green},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.at.x());
    EXPECT_EQ(page.pixelColor(c.at), c.colour);
  }
}

}  // namespace
}  // namespace mdc::platform
