#include "platform/qt/picture_surface.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace mdc::platform {
namespace {

void ensure_application() {
  if (QApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  static int argc = 1;
  static char name[] = "platform_qt_tests";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

TEST(PictureSurfaceReplay, DrawsWhatWasDrawnSinceTheLastClearAtAnyScale) {
  ensure_application();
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
