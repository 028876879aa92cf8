/*
 * Paints every cell itself over plain storage: one row-major vector of rows_ × cols_ cells, each
 * with its text and an optional index into formats_, a list that grows when a format of the
 * current cell is first set. Column widths stay in twips and are turned into pixels at each
 * layout, paint and hit test. Changes to counts, widths, fixed rows or row height go through
 * layout_changed, which resets the scroll bars and repaints; text and format changes only repaint.
 * With redraw off both steps are skipped until set_redraw turns it back on.
 */
#include "platform/qt/grid.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>

#include "platform/qt/screen_units.h"

namespace mdc::platform {
namespace {

// Blank pixels kept on each side of a cell's text; shown_text takes twice this off the column
// width when it tests whether a text fits.
constexpr int kTextMarginPixels = 3;
constexpr int kMinRowPaddingPixels = 4;
constexpr std::int32_t kWhite = rgb(255, 255, 255);
constexpr std::int32_t kBlack = rgb(0, 0, 0);
constexpr std::int32_t kFixedGrey = rgb(192, 192, 192);
constexpr std::int32_t kGridLineGrey = rgb(160, 160, 160);

Qt::Alignment qt_alignment(GridAlignment a) {
  switch (a) {
    case GridAlignment::kCentre: return Qt::AlignHCenter | Qt::AlignVCenter;
    case GridAlignment::kRight: return Qt::AlignRight | Qt::AlignVCenter;
    case GridAlignment::kLeft: break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

// A text that reads as a figure: digits with separators, signs and blanks.
bool shows_figure(const QString& text) {
  // A text needs at least one digit, with only spaces and the listed signs around it, so "1 234,50
  // €" and "-12%" count as figures while "12 h" and an empty text do not.
  bool digit = false;
  for (const QChar ch : text) {
    if (ch.isDigit()) {
      digit = true;
    } else if (!ch.isSpace() && !QStringLiteral(".,:/%+-\u20AC").contains(ch)) {
      return false;
    }
  }
  return digit;
}

const QString& empty_text() {
  static const QString kEmpty;
  return kEmpty;
}

}  // namespace

Grid::Grid(QWidget* parent)
    : QAbstractScrollArea(parent),
      back_color_(kWhite),
      fore_color_(kBlack),
      back_color_fixed_(kFixedGrey),
      fore_color_fixed_(kBlack) {
  setFrameShape(QFrame::Box);
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // cells_ is still empty here, so resize_storage only allocates the 2 × 2 defaults and sizes the
  // column vectors.
  resize_storage(rows_, cols_);
}

void Grid::resize_storage(int rows, int cols) {
  // Counts below 1 are raised to 1: set_rows(0) leaves a grid of one row, the header.
  rows = std::max(rows, kFixedRows);
  cols = std::max(cols, kFixedCols);
  std::vector<Cell> cells(static_cast<std::size_t>(rows) * cols);
  const int keep_rows = std::min(rows, rows_);
  const int keep_cols = std::min(cols, cols_);
  // Cells are moved while cells_ and cols_ still describe the old layout, since cell() indexes
  // with the old column count. Going from 3 to 2 columns, for example, moves cell (1,1) from index
  // 4 to index 3.
  if (!cells_.empty()) {
    for (int r = 0; r < keep_rows; ++r) {
      for (int c = 0; c < keep_cols; ++c) {
        cells[static_cast<std::size_t>(r) * cols + c] = std::move(cell(r, c));
      }
    }
  }
  cells_ = std::move(cells);
  rows_ = rows;
  cols_ = cols;
  col_width_.resize(cols, kDefaultColWidthTwips);
  col_alignment_.resize(cols, GridAlignment::kLeft);
  fixed_alignment_.resize(cols, GridAlignment::kLeft);
  // The current cell is pulled back inside when rows or columns are removed.
  row_ = std::clamp(row_, 0, rows_ - 1);
  col_ = std::clamp(col_, 0, cols_ - 1);
  layout_changed();
}

void Grid::set_rows(int rows) {
  if (rows != rows_) resize_storage(rows, cols_);
}

void Grid::set_cols(int cols) {
  if (cols != cols_) resize_storage(rows_, cols);
}

void Grid::set_fit_header_text(bool fit) {
  fit_header_text_ = fit;
  repaint_if_drawing();
}

namespace {
// Width of a text in a font: whole pixels as headers have always been
// measured, or the exact advance, so that no pixel of a figure is cut.
double advance(const QFont& font, const QString& text, Grid::Measure measure) {
  return measure == Grid::Measure::kExact
             ? QFontMetricsF(font).horizontalAdvance(text)
             : QFontMetrics(font).horizontalAdvance(text);
}
}  // namespace

QFont Grid::fitted_font(QFont font, const QString& text, int width,
                        Measure measure) {
  // A text that already fits, or that measures nothing, keeps its font untouched.
  const double wide = advance(font, text, measure);
  if (wide <= width || wide <= 0) return font;
  // The first guess scales the size by the width ratio: 10 points over 120 pixels into 90 pixels
  // gives 7.5 points. A zero or negative width goes straight to 6.
  double points = std::max(kSmallestFittedPoints,
                           font.pointSizeF() * std::max(width, 0) / wide);
  font.setPointSizeF(points);
  // Glyph widths do not scale exactly with the size: step down until it fits.
  while (points > kSmallestFittedPoints && advance(font, text, measure) > width) {
    points = std::max(kSmallestFittedPoints, points - kFitStepPoints);
    font.setPointSizeF(points);
  }
  // The font can still be too wide at 6 points, so callers measure again.
  return font;
}

QFont Grid::cell_font(int row, int col) const {
  QFont f = font();
  const CellFormat* format = format_at(row, col);
  if (format && format->font_size > 0) f.setPointSizeF(format->font_size);
  return f;
}

Grid::ShownText Grid::shown_text(int row, int col) const {
  ShownText shown;
  if (!inside(row, col)) return shown;
  const QString& text = cell(row, col).text;
  QFont f = cell_font(row, col);
  shown.text = text;
  shown.points = f.pointSizeF();
  // This can be negative for a hidden or very narrow column; fitted_font then gives 6 points.
  const int width = col_pixels(col) - 2 * kTextMarginPixels;
  // Headers of a grid that fits them: smaller, never replaced.
  if (row < fixed_rows_ && fit_header_text_) {
    // Only the size changes and whole stays true, so a header that still overflows at 6 points is
    // cut by the clip and gets no tooltip.
    shown.points = fitted_font(f, text, width, Measure::kPixels).pointSizeF();
    return shown;
  }
  // Texts of several lines keep their font: their rows were sized for it.
  if (text.isEmpty() || text.contains(QLatin1Char('\n'))) return shown;
  // Blanks at the end (fixed-length record fields) show nothing: what must
  // fit is the text up to its last visible character.
  qsizetype end = text.size();
  while (end > 0 && text.at(end - 1).isSpace()) --end;
  const QString visible = text.left(end);
  if (advance(f, visible, Measure::kExact) <= width) return shown;
  shown.text = visible;
  f = fitted_font(f, visible, width, Measure::kExact);
  shown.points = f.pointSizeF();
  if (advance(f, visible, Measure::kExact) <= width) return shown;
  shown.whole = false;
  // A non-figure is left to be cut by the cell's clip. Both cases mark the text as not whole,
  // which turns on its tooltip.
  if (shows_figure(visible)) shown.text = QString::fromLatin1(kTooNarrow);
  return shown;
}

void Grid::set_fixed_rows(int fixed_rows) {
  // Only 0 or 1 fixed rows are allowed. The value changes scroll ranges and painting, hence the
  // layout.
  fixed_rows_ = std::clamp(fixed_rows, 0, kFixedRows);
  layout_changed();
}

bool Grid::set_row(int row) {
  // Only the index changes; no repaint is requested here.
  if (row < 0 || row >= rows_) return false;
  row_ = row;
  return true;
}

bool Grid::set_col(int col) {
  if (col < 0 || col >= cols_) return false;
  col_ = col;
  return true;
}

const QString& Grid::text_matrix(int row, int col) const {
  return inside(row, col) ? cell(row, col).text : empty_text();
}

void Grid::set_text_matrix(int row, int col, const QString& text) {
  if (!inside(row, col)) return;
  cell(row, col).text = text;
  repaint_if_drawing();
}

int Grid::col_width(int col) const {
  return col >= 0 && col < cols_ ? col_width_[col] : 0;
}

void Grid::set_col_width(int col, int twips) {
  if (col < 0 || col >= cols_) return;
  col_width_[col] = std::max(twips, 0);
  layout_changed();
}

GridAlignment Grid::col_alignment(int col) const {
  return col >= 0 && col < cols_ ? col_alignment_[col] : GridAlignment::kLeft;
}

void Grid::set_col_alignment(int col, GridAlignment alignment) {
  if (col < 0 || col >= cols_) return;
  col_alignment_[col] = alignment;
  repaint_if_drawing();
}

GridAlignment Grid::fixed_alignment(int col) const {
  return col >= 0 && col < cols_ ? fixed_alignment_[col] : GridAlignment::kLeft;
}

void Grid::set_fixed_alignment(int col, GridAlignment alignment) {
  if (col < 0 || col >= cols_) return;
  fixed_alignment_[col] = alignment;
  repaint_if_drawing();
}

Grid::CellFormat& Grid::format_of_current() {
  // Formats are made on demand: the first format write to a cell appends a default CellFormat and
  // stores its index for format_at. Indexes stay valid until clear drops the whole list.
  Cell& c = cell(row_, col_);
  if (c.format < 0) {
    c.format = static_cast<int>(formats_.size());
    formats_.emplace_back();
  }
  return formats_[c.format];
}

const Grid::CellFormat* Grid::format_at(int row, int col) const {
  if (!inside(row, col)) return nullptr;
  const int f = cell(row, col).format;
  return f < 0 ? nullptr : &formats_[f];
}

double Grid::cell_font_size() const {
  const CellFormat* f = format_at(row_, col_);
  return f && f->font_size > 0 ? f->font_size : font().pointSizeF();
}

void Grid::set_cell_font_size(double points) {
  format_of_current().font_size = std::max(points, 0.0);
  repaint_if_drawing();
}

std::int32_t Grid::cell_back_color() const {
  const CellFormat* f = format_at(row_, col_);
  if (f && f->back_color != -1) return f->back_color;
  return row_ < fixed_rows_ || col_ < kFixedCols ? back_color_fixed_
                                                 : back_color_;
}

void Grid::set_cell_back_color(std::int32_t windows_colour) {
  format_of_current().back_color = windows_colour;
  repaint_if_drawing();
}

QPixmap Grid::cell_picture() const {
  const CellFormat* f = format_at(row_, col_);
  return f ? f->picture : QPixmap();
}

void Grid::set_cell_picture(const QPixmap& picture) {
  format_of_current().picture = picture;
  repaint_if_drawing();
}

GridAlignment Grid::cell_picture_alignment() const {
  const CellFormat* f = format_at(row_, col_);
  return f ? f->picture_alignment : GridAlignment::kLeft;
}

void Grid::set_cell_picture_alignment(GridAlignment alignment) {
  format_of_current().picture_alignment = alignment;
  repaint_if_drawing();
}

void Grid::set_row_height_min(int twips) {
  row_height_min_ = std::max(twips, 0);
  layout_changed();
}

void Grid::clear() {
  for (Cell& c : cells_) {
    c.text.clear();
    c.format = -1;
  }
  formats_.clear();
  repaint_if_drawing();
}

void Grid::set_redraw(Redraw redraw) {
  redraw_ = redraw;
  // Turning redraw on recomputes the scroll ranges skipped while it was off, and repaints.
  if (redraw_ == Redraw::kOn) layout_changed();
}

int Grid::width_twips() const {
  const int border = 2 * frameWidth();
  int inside = width() - border;
  const Qt::ScrollBarPolicy policy = verticalScrollBarPolicy();
  // Overflow is judged from all rows' height against the widget's inner height: 30 rows of 20
  // pixels overflow a grid 400 pixels high, so the bar's width is taken off.
  const bool rows_overflow = rows_ * row_pixels() > height() - border;
  if (policy == Qt::ScrollBarAlwaysOn ||
      (policy == Qt::ScrollBarAsNeeded && rows_overflow)) {
    inside -= verticalScrollBar()->sizeHint().width();
  }
  return pixels_to_twips(std::max(inside, 0));
}

void Grid::set_back_color(int windows_colour) {
  back_color_ = windows_colour;
  repaint_if_drawing();
}
void Grid::set_fore_color(int windows_colour) {
  fore_color_ = windows_colour;
  repaint_if_drawing();
}
void Grid::set_back_color_fixed(int windows_colour) {
  back_color_fixed_ = windows_colour;
  repaint_if_drawing();
}
void Grid::set_fore_color_fixed(int windows_colour) {
  fore_color_fixed_ = windows_colour;
  repaint_if_drawing();
}

int Grid::lines_height_twips(int lines, double points) const {
  QFont sized = font();
  if (points > 0) sized.setPointSizeF(points);
  const QFontMetrics metrics(sized);
  // At least one line is counted: two lines at a line spacing of 16 pixels give 36 pixels, which
  // are then converted to twips.
  return pixels_to_twips(std::max(lines, 1) * metrics.lineSpacing() +
                         kMinRowPaddingPixels);
}

int Grid::col_pixels(int col) const {
  // Edges are rounded from the widths before them, so that columns adding up
  // to the grid's width fill it to the pixel, however each one rounds.
  int before = 0;
  for (int c = 0; c < col; ++c) before += col_width_[c];
  // Summed over columns 0..n-1, these differences telescope to twips_to_pixels of the total width
  // minus twips_to_pixels(0), so no rounding builds up.
  return twips_to_pixels(before + col_width_[col]) - twips_to_pixels(before);
}

int Grid::row_pixels() const {
  // A row is at least its minimum height and at least the grid font's height plus padding.
  return std::max(twips_to_pixels(row_height_min_),
                  fontMetrics().height() + kMinRowPaddingPixels);
}

void Grid::repaint_if_drawing() {
  if (redraw_ == Redraw::kOn) viewport()->update();
}

void Grid::layout_changed() {
  if (redraw_ == Redraw::kOff) return;
  int content_width = 0;
  for (int c = kFixedCols; c < cols_; ++c) content_width += col_pixels(c);
  int fixed_width = 0;
  for (int c = 0; c < kFixedCols; ++c) fixed_width += col_pixels(c);
  // Only content beyond the space beside the fixed parts scrolls. Content 800 pixels wide in a
  // 500-pixel view with a 60-pixel fixed column scrolls from 0 to 360, with a page of 440.
  const int content_height = (rows_ - fixed_rows_) * row_pixels();
  const int fixed_height = fixed_rows_ * row_pixels();
  const QSize view = viewport()->size();
  horizontalScrollBar()->setRange(
      0, std::max(0, content_width - (view.width() - fixed_width)));
  horizontalScrollBar()->setPageStep(std::max(1, view.width() - fixed_width));
  verticalScrollBar()->setRange(
      0, std::max(0, content_height - (view.height() - fixed_height)));
  verticalScrollBar()->setPageStep(std::max(1, view.height() - fixed_height));
  verticalScrollBar()->setSingleStep(row_pixels());
  viewport()->update();
}

int Grid::x_of(int col) const {
  int x = 0;
  for (int c = 0; c < col && c < cols_; ++c) x += col_pixels(c);
  // Columns from kFixedCols on slide with the horizontal bar; the fixed column keeps its place.
  if (col >= kFixedCols) x -= horizontalScrollBar()->value();
  return x;
}

int Grid::y_of(int row) const {
  const int y = row * row_pixels();
  return row >= fixed_rows_ ? y - verticalScrollBar()->value() : y;
}

QRect Grid::cell_rect(int row, int col) const {
  // A hidden column gives an empty rectangle, which paintEvent uses to skip the focus frame.
  if (!inside(row, col) || col_pixels(col) == 0) return {};
  return {x_of(col), y_of(row), col_pixels(col), row_pixels()};
}

bool Grid::cell_at(const QPoint& p, int& row, int& col) const {
  const int rh = std::max(row_pixels(), 1);
  if (p.x() < 0 || p.y() < 0) return false;
  const int fixed_height = fixed_rows_ * rh;
  // Header rows are hit without scrolling; other rows add the bar's value. With rows 20 pixels
  // high and the bar at 45, a point at y 25 gives (25 + 45) / 20 = row 3.
  const int r = p.y() < fixed_height
                    ? p.y() / rh
                    : (p.y() + verticalScrollBar()->value()) / rh;
  if (r >= rows_) return false;
  int fixed_width = 0;
  for (int c = 0; c < kFixedCols; ++c) fixed_width += col_pixels(c);
  // The fixed column lies over the scrolled ones.
  const bool in_fixed = p.x() < fixed_width;
  const int x = in_fixed ? p.x() : p.x() + horizontalScrollBar()->value();
  // Scrolled columns are searched in content coordinates, starting just right of the fixed column.
  // A point right of the last column, or over a hidden one, finds nothing.
  int left = in_fixed ? 0 : fixed_width;
  for (int c = in_fixed ? 0 : kFixedCols; c < (in_fixed ? kFixedCols : cols_);
       ++c) {
    const int w = col_pixels(c);
    if (x >= left && x < left + w) {
      row = r;
      col = c;
      return true;
    }
    left += w;
  }
  return false;
}

struct Grid::Palette {
  QColor back;
  QColor fore;
  QColor back_fixed;
  QColor fore_fixed;
  QColor line;
  int row_height = 0;
  QSize view;
};

void Grid::paint_cell(QPainter& painter, const Palette& colours, int r, int c,
                      int left) const {
  const int w = col_pixels(c);
  if (w == 0) return;
  const int rh = colours.row_height;
  const QRect rect(left, y_of(r), w, rh);
  if (rect.right() < 0 || rect.left() >= colours.view.width() ||
      rect.bottom() < 0 || rect.top() >= colours.view.height()) {
    return;
  }
  const bool fixed = r < fixed_rows_ || c < kFixedCols;
  const CellFormat* f = format_at(r, c);
  QColor cell_back = fixed ? colours.back_fixed : colours.back;
  if (f && f->back_color != -1) cell_back = windows_colour(f->back_color);
  painter.fillRect(rect, cell_back);
  painter.setPen(colours.line);
  // Only the right and bottom edges are drawn; the left and top edges come from the neighbouring
  // cells.
  painter.drawLine(rect.topRight(), rect.bottomRight());
  painter.drawLine(rect.bottomLeft(), rect.bottomRight());
  const QRect inner = rect.adjusted(kTextMarginPixels, 0, -kTextMarginPixels, 0);
  if (f && !f->picture.isNull()) {
    // A picture goes into a rectangle no larger than the cell in either direction, placed left,
    // centred or right, and centred vertically.
    const QSize size = f->picture.size().boundedTo(rect.size());
    int px = rect.left();
    if (f->picture_alignment == GridAlignment::kCentre) {
      px = rect.left() + (rect.width() - size.width()) / 2;
    } else if (f->picture_alignment == GridAlignment::kRight) {
      px = rect.right() + 1 - size.width();
    }
    painter.drawPixmap(
        QRect(QPoint(px, rect.top() + (rh - size.height()) / 2), size),
        f->picture);
  }
  if (cell(r, c).text.isEmpty()) return;
  const ShownText shown = shown_text(r, c);
  QFont font = cell_font(r, c);
  if (shown.points != font.pointSizeF()) font.setPointSizeF(shown.points);
  painter.setFont(font);
  painter.setPen(fixed ? colours.fore_fixed : colours.fore);
  const GridAlignment a = r < fixed_rows_ ? fixed_alignment_[c] : col_alignment_[c];
  painter.save();
  // The clip keeps a cut text inside its cell; save and restore drop the clip again for the next
  // cell.
  painter.setClipRect(rect);
  // A text with line ends (CR LF, as the suite writes them) shows its
  // lines one under the other, the block centred vertically.
  if (shown.text.contains(QLatin1Char('\n'))) {
    QString lines = shown.text;
    lines.remove(QLatin1Char('\r'));
    painter.drawText(inner, static_cast<int>(qt_alignment(a)), lines);
  } else {
    painter.drawText(inner, static_cast<int>(qt_alignment(a)) | Qt::TextSingleLine,
                     shown.text);
  }
  painter.restore();
}

void Grid::paintEvent(QPaintEvent*) {
  if (redraw_ == Redraw::kOff) return;
  QPainter painter(viewport());
  const Palette colours{windows_colour(back_color_),
                        windows_colour(fore_color_),
                        windows_colour(back_color_fixed_),
                        windows_colour(fore_color_fixed_),
                        windows_colour(kGridLineGrey),
                        row_pixels(),
                        viewport()->size()};
  // The whole viewport is cleared first, so space past the last row or column shows the base
  // colour.
  painter.fillRect(viewport()->rect(), palette().color(QPalette::Base));

  const int rh = colours.row_height;
  const int view_w = colours.view.width();
  const int view_h = colours.view.height();
  int fixed_w = 0;
  for (int c = 0; c < kFixedCols; ++c) fixed_w += col_pixels(c);
  const int fixed_h = fixed_rows_ * rh;

  // Left edges of every column, scrolled columns already shifted.
  std::vector<int> left(cols_ + 1);
  int x = 0;
  for (int c = 0; c < cols_; ++c) {
    left[c] = c >= kFixedCols ? x - horizontalScrollBar()->value() : x;
    x += col_pixels(c);
  }
  const auto paint_block = [&](const QRect& clip, int row_from, int row_to,
                               int col_from, int col_to) {
    painter.save();
    painter.setClipRect(clip);
    for (int r = row_from; r < row_to && y_of(r) < view_h; ++r) {
      for (int c = col_from; c < col_to; ++c) {
        paint_cell(painter, colours, r, c, left[c]);
      }
    }
    painter.restore();
  };

  // This is the first scrolled row that can still show. With one header row, rows 20 pixels high
  // and the bar at 45, it is 1 + 2 = row 3, whose top at 15 lies partly under the header.
  const int first_row =
      fixed_rows_ + std::max(0, verticalScrollBar()->value() / std::max(rh, 1));
  // Scrolled cells first, then the fixed column and row over them.
  paint_block(QRect(fixed_w, fixed_h, view_w, view_h), first_row, rows_,
              kFixedCols, cols_);
  paint_block(QRect(0, fixed_h, view_w, view_h), first_row, rows_, 0,
              kFixedCols);
  paint_block(QRect(fixed_w, 0, view_w, fixed_h), 0, fixed_rows_, kFixedCols,
              cols_);
  paint_block(QRect(0, 0, view_w, view_h), 0, fixed_rows_, 0, kFixedCols);

  if (hasFocus()) {
    const QRect current = cell_rect(row_, col_);
    if (!current.isEmpty()) {
      painter.setPen(QPen(colours.fore, 1, Qt::DotLine));
      // A dotted frame, inset one pixel, marks the current cell only while the grid has focus and
      // the cell's column is not hidden.
      painter.drawRect(current.adjusted(1, 1, -2, -2));
    }
  }
}

bool Grid::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const auto& help = static_cast<const QHelpEvent&>(*event);
    int r = 0;
    int c = 0;
    // The full text shows as a tooltip only when the cell shows less than its whole text. Either
    // way the event counts as handled; otherwise any tooltip is hidden and the event marked
    // ignored.
    if (cell_at(help.pos(), r, c) && !shown_text(r, c).whole) {
      QToolTip::showText(help.globalPos(), cell(r, c).text, viewport(),
                         cell_rect(r, c));
    } else {
      QToolTip::hideText();
      event->ignore();
    }
    return true;
  }
  return QAbstractScrollArea::viewportEvent(event);
}

void Grid::mousePressEvent(QMouseEvent* event) {
  int r = 0;
  int c = 0;
  if (event->button() == Qt::LeftButton &&
      cell_at(event->position().toPoint(), r, c)) {
    row_ = r;
    col_ = c;
    repaint_if_drawing();
    // Click is emitted on each left press over a cell, even the current one; the base class still
    // sees the press.
    emit Click();
  }
  QAbstractScrollArea::mousePressEvent(event);
}

void Grid::mouseDoubleClickEvent(QMouseEvent* event) {
  int r = 0;
  int c = 0;
  if (event->button() == Qt::LeftButton &&
      cell_at(event->position().toPoint(), r, c)) {
    row_ = r;
    col_ = c;
    repaint_if_drawing();
    emit DblClick();
  }
}

void Grid::resizeEvent(QResizeEvent* event) {
  // The base class resizes the viewport first, so layout_changed reads the new view size.
  QAbstractScrollArea::resizeEvent(event);
  layout_changed();
}

// The deltas are ignored: painting reads the bars' values through x_of and y_of, so the whole
// viewport is repainted rather than scrolled.
void Grid::scrollContentsBy(int, int) { viewport()->update(); }

}  // namespace mdc::platform
