// A picture box that keeps its drawing: lines, boxes and text are drawn in
// twips onto a bitmap the size of the box, which is what the screen shows
// until the next clear. Drawing while the box is hidden still lands in the
// bitmap. The bitmap has the screen's device pixel ratio (two pixels a side
// for each pixel of the design at 200 %), so that lines and text stay sharp
// at any scale.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace mdc::platform {

enum class BoxFill { kOutline, kFilled };

class PictureSurface : public QWidget {
  Q_OBJECT
  // Windows colour values, as the colour theme sets them by name.
  Q_PROPERTY(int BackColor READ back_color WRITE set_back_color)
  Q_PROPERTY(int FillColor READ back_color WRITE set_back_color)

 public:
  explicit PictureSurface(QWidget* parent = nullptr);
  ~PictureSurface() override;

  // Places and sizes the box, in twips inside its parent; the drawing is
  // cleared.
  void set_geometry_twips(int left, int top, int width, int height);

  int back_color() const;
  void set_back_color(int windows_colour);

  // Fills the bitmap with the background colour. The bitmap takes the
  // current device pixel ratio here.
  void clear();

  // The device pixel ratio of the bitmap: the screen's, unless one was set
  // (0 brings the screen's back). Setting it clears the drawing.
  qreal device_pixel_ratio() const;
  void set_device_pixel_ratio(qreal ratio);

  // The font and the colour of text; lines and boxes take their own colour.
  void set_draw_font(const QFont& font);
  const QFont& draw_font() const { return font_; }
  void set_draw_colour(const QColor& colour) { colour_ = colour; }

  // A line from (x1, y1) to (x2, y2), ends included.
  void draw_line(int x1, int y1, int x2, int y2, const QColor& colour);
  // A box with corners (x1, y1) and (x2, y2) in any order; an outline always
  // covers at least one pixel, so a flat box shows as a line.
  void draw_box(int x1, int y1, int x2, int y2, const QColor& colour,
                BoxFill fill);
  // Text with its top-left corner at (x, y).
  void draw_text(int x, int y, const QString& text);
  // Width of a text in the drawing font, in twips.
  int text_width(const QString& text) const;

  // Draws what was drawn since the last clear, as vectors, into `box` of a
  // painter (a printed page): the whole surface scaled to the box.
  void replay(QPainter& painter, const QRectF& box) const;

  // The bitmap as drawn: device_pixel_ratio() times the box's size.
  const QImage& image() const { return image_; }
  // The colour of the pixel holding the point (x, y) in twips.
  QColor colour_at(int x, int y) const;

  // Draws with one painter and shows once: while a Batch lives, every
  // draw_* call of its surface paints through the same painter, and the box
  // is repainted once when the batch ends. A clear() ends nothing; it must
  // not be called while a batch lives.
  class Batch {
   public:
    explicit Batch(PictureSurface& surface);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    PictureSurface& surface_;
    bool owner_ = false;  // false for a batch inside another
  };

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The painter of the running batch, else a painter of its own for one
  // call (returned in `own`).
  QPainter& painter(std::unique_ptr<QPainter>& own);
  void drawn();
  void make_image();

  std::unique_ptr<QPainter> batch_;
  bool batch_drew_ = false;
  qreal ratio_set_ = 0;
  QImage image_;
  // The same drawing in twips, for replay.
  std::vector<std::function<void(QPainter&)>> drawing_;
  QColor back_;
  QColor colour_;
  QFont font_;
};

}  // namespace mdc::platform
