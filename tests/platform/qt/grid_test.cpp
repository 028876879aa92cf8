/*
 * Exercises the Grid widget through its public calls and through what it paints: each test starts
 * from the fixture's grid of 5 rows and 4 columns, 400 by 300 pixels, changes texts, formats,
 * sizes or the current cell, then checks values read back, cells found from points, or pixels of a
 * grab of the viewport. Widths and heights are given in twips and checked in pixels, 15 twips to a
 * pixel as the worked sizes show (600 twips, 40 pixels). Grabs render the viewport at once, while
 * the redraw test counts real paint events.
 */
#include "platform/qt/grid.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolTip>
#include <QHelpEvent>
#include <gtest/gtest.h>

#include "platform/qt/screen_units.h"
#include "tests/support/qt_application.h"

namespace mdc::platform {
namespace {

// Shared by every test below; gtest builds a new fixture object for each test, so each one starts
// from a fresh grid.
class GridTest : public ::testing::Test {
 protected:
  // Gives the grid its starting shape; tests that need other sizes change rows, columns or the
  // widget size afterwards.
  void SetUp() override {
    grid_.set_rows(5);
    grid_.set_cols(4);
    grid_.resize(400, 300);
  }
  // Builds a left-button event at a viewport point with the matching screen position and delivers
  // it straight to the viewport; sendEvent is synchronous, so the grid has reacted when the call
  // returns.
  void send_mouse(QEvent::Type type, const QPoint& at) {
    QMouseEvent event(type, at, grid_.viewport()->mapToGlobal(at),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid_.viewport(), &event);
  }
  // Members are built in declaration order, so this comma expression makes the application exist
  // before grid_ is constructed, as a Qt widget requires.
  bool application_ready_ = (test::ensure_application(), true);
  Grid grid_;
};

// Shrinking to 3 rows and 2 columns pulls the current cell (4,3) onto the last cell left, (2,1);
// growing back to 5 by 4 restores the shape but not the text at (4,3), while (1,1), inside both
// shapes, keeps its text.
TEST_F(GridTest, ResizingKeepsTheCellsThatStayAndForgetsTheOthers) {
  grid_.set_text_matrix(1, 1, "kept");
  grid_.set_text_matrix(4, 3, "dropped");
  grid_.set_row(4);
  grid_.set_col(3);
  grid_.set_rows(3);
  grid_.set_cols(2);
  EXPECT_EQ(grid_.row(), 2);  // the current cell moved inside
  EXPECT_EQ(grid_.col(), 1);
  grid_.set_rows(5);
  grid_.set_cols(4);
  EXPECT_EQ(grid_.text_matrix(1, 1), "kept");
  EXPECT_EQ(grid_.text_matrix(4, 3), "");
}

TEST_F(GridTest, CurrentCellAndTextMatrix) {
  ASSERT_TRUE(grid_.set_row(2));
  ASSERT_TRUE(grid_.set_col(3));
  grid_.set_text("current");
  grid_.set_text_matrix(1, 1, "elsewhere");
  EXPECT_EQ(grid_.row(), 2);
  EXPECT_EQ(grid_.col(), 3);
  EXPECT_EQ(grid_.text(), "current");
  EXPECT_EQ(grid_.text_matrix(2, 3), "current");

  // Positions outside the grid: refused, read empty, writes ignored.
  EXPECT_FALSE(grid_.set_row(5));
  // Row 5 and column 4 are each one past the last, since indices run from 0.
  EXPECT_FALSE(grid_.set_col(-1));
  EXPECT_EQ(grid_.row(), 2);
  EXPECT_EQ(grid_.col(), 3);
  grid_.set_text_matrix(5, 0, "x");
  grid_.set_text_matrix(0, 4, "x");
  EXPECT_EQ(grid_.text_matrix(5, 0), "");
  EXPECT_EQ(grid_.text_matrix(-1, 0), "");
  // A width read for a column past the end gives 0 rather than failing.
  EXPECT_EQ(grid_.col_width(9), 0);
}

// The font size and colour set while (1,2) is current stay with that cell: moving to column 3
// reads the grid's own 11.25 points and normal back colour.
TEST_F(GridTest, CellFormatsBelongToTheirCell) {
  grid_.setFont(points_font("Arial", 11.25));
  grid_.set_row(1);
  grid_.set_col(2);
  grid_.set_cell_font_size(9);
  grid_.set_cell_back_color(rgb(255, 128, 0));
  EXPECT_EQ(grid_.cell_font_size(), 9);
  EXPECT_EQ(grid_.cell_back_color(), rgb(255, 128, 0));
  grid_.set_col(3);
  EXPECT_DOUBLE_EQ(grid_.cell_font_size(), 11.25);
  EXPECT_EQ(grid_.cell_back_color(), grid_.back_color());
  // Column 0 is a fixed column, so a cell there without its own colour reads the fixed back
  // colour.
  grid_.set_col(0);
  EXPECT_EQ(grid_.cell_back_color(), grid_.back_color_fixed());
}

// Only contents go: texts, cell colours and pictures are emptied, while counts, column widths and
// both alignments of column 2 survive.
TEST_F(GridTest, ClearEmptiesTextsAndFormatsButKeepsTheShape) {
  grid_.set_col_width(2, 1800);
  grid_.set_col_alignment(2, GridAlignment::kRight);
  grid_.set_fixed_alignment(2, GridAlignment::kCentre);
  grid_.set_text_matrix(0, 2, "head");
  grid_.set_row(3);
  grid_.set_col(2);
  grid_.set_text("x");
  grid_.set_cell_back_color(rgb(1, 2, 3));
  QPixmap picture(8, 8);
  picture.fill(Qt::red);
  grid_.set_cell_picture(picture);

  grid_.clear();

  EXPECT_EQ(grid_.text_matrix(0, 2), "");
  EXPECT_EQ(grid_.text(), "");
  EXPECT_EQ(grid_.cell_back_color(), grid_.back_color());
  EXPECT_TRUE(grid_.cell_picture().isNull());
  EXPECT_EQ(grid_.rows(), 5);
  EXPECT_EQ(grid_.cols(), 4);
  EXPECT_EQ(grid_.col_width(2), 1800);
  EXPECT_EQ(grid_.col_alignment(2), GridAlignment::kRight);
  EXPECT_EQ(grid_.fixed_alignment(2), GridAlignment::kCentre);
}

TEST_F(GridTest, ClickedPointsFindTheirCellAndSkipHiddenColumns) {
  // Columns of 600, 0 (hidden), 1500 and 300 twips: 40, 0, 100 and 20
  // pixels; rows of 360 twips, 24 pixels.
  grid_.set_row_height_min(360);
  grid_.set_col_width(0, 600);
  grid_.set_col_width(1, 0);
  grid_.set_col_width(2, 1500);
  grid_.set_col_width(3, 300);
  // Traced: x 39 is column 0's last pixel (0 to 39); x 40 is column 2 because the hidden column 1
  // has no pixels; x 139 ends column 2 (40 to 139); x 160 lies past 40+0+100+20; y 100 is row 4
  // (96 to 119); y 120 lies past five 24-pixel rows.
  const struct {
    QPoint at;
    bool found;
    int row;
    int col;
  } kCases[] = {
      {{5, 5}, true, 0, 0},     {{39, 30}, true, 1, 0},
      {{40, 30}, true, 1, 2},   {{139, 50}, true, 2, 2},
      {{140, 100}, true, 4, 3}, {{160, 30}, false, 0, 0},
      {{5, 120}, false, 0, 0},  {{-1, 5}, false, 0, 0},
  };
  for (const auto& c : kCases) {
    int row = -1;
    int col = -1;
    // On a miss only the return value is checked, so what cell_at leaves in row and col then is
    // not tested.
    EXPECT_EQ(grid_.cell_at(c.at, row, col), c.found)
        << c.at.x() << "," << c.at.y();
    if (c.found) {
      EXPECT_EQ(row, c.row) << c.at.x() << "," << c.at.y();
      EXPECT_EQ(col, c.col) << c.at.x() << "," << c.at.y();
    }
  }
  // The hidden column's rectangle is empty, which is why no point lands in it.
  EXPECT_TRUE(grid_.cell_rect(1, 1).isEmpty());
}

TEST_F(GridTest, DoubleClickSetsTheCurrentCellBeforeItIsRaised) {
  grid_.set_row_height_min(360);
  for (int c = 0; c < 4; ++c) grid_.set_col_width(c, 1500);
  int raised = 0;
  int row_seen = -1;
  int col_seen = -1;
  // The slot reads the current cell when the signal arrives, so it shows whether the grid moved to
  // the clicked cell before emitting.
  QObject::connect(&grid_, &Grid::DblClick, [&] {
    ++raised;
    row_seen = grid_.row();
    col_seen = grid_.col();
  });
  // With 100-pixel columns and 24-pixel rows this is the centre of cell (3,2).
  send_mouse(QEvent::MouseButtonDblClick, grid_.cell_rect(3, 2).center());
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(row_seen, 3);
  EXPECT_EQ(col_seen, 2);

  // A double-click beside the cells raises nothing.
  send_mouse(QEvent::MouseButtonDblClick, QPoint(395, 295));
  // The point (395, 295) lies below the five 24-pixel rows, which end at y 120, so the count must
  // stay at 1.
  EXPECT_EQ(raised, 1);
}

TEST_F(GridTest, PaintsCellColoursAndThemeColoursSetByName) {
  grid_.set_row_height_min(360);
  for (int c = 0; c < 4; ++c) grid_.set_col_width(c, 1500);
  // Qt's setProperty returns true only when the grid declares a property of that name, so the
  // assert catches a wrong name.
  ASSERT_TRUE(grid_.setProperty("BackColorFixed", rgb(255, 224, 192)));
  ASSERT_TRUE(grid_.setProperty("BackColor", rgb(255, 255, 255)));
  // The colour is set while redraw is off; the later grab must still show it once redraw is back
  // on.
  grid_.set_redraw(Redraw::kOff);
  grid_.set_row(2);
  grid_.set_col(3);
  grid_.set_cell_back_color(rgb(0, 255, 0));
  grid_.set_redraw(Redraw::kOn);

  const QImage shot = grid_.viewport()->grab().toImage();
  const auto colour_in = [&](int row, int col) {
    const QRect r = grid_.cell_rect(row, col);
    return to_windows_colour(shot.pixelColor(r.center()));
  };
  // Row 0 and column 0 are fixed, so (0,1) and (2,0) take the fixed colour while (2,2) keeps the
  // plain back colour.
  EXPECT_EQ(colour_in(0, 1), rgb(255, 224, 192));
  EXPECT_EQ(colour_in(2, 0), rgb(255, 224, 192));
  EXPECT_EQ(colour_in(2, 3), rgb(0, 255, 0));
  EXPECT_EQ(colour_in(2, 2), rgb(255, 255, 255));
}

TEST_F(GridTest, WithoutAFixedRowTheFirstRowIsANormalRow) {
  grid_.set_rows(1);
  // With no fixed row, row 0 is drawn and aligned as a normal row; column 0 stays fixed, as the
  // first colour check shows.
  grid_.set_fixed_rows(0);
  grid_.set_row_height_min(360);
  for (int c = 0; c < 4; ++c) grid_.set_col_width(c, 1500);
  ASSERT_TRUE(grid_.setProperty("BackColorFixed", rgb(255, 224, 192)));
  ASSERT_TRUE(grid_.setProperty("BackColor", rgb(255, 255, 255)));
  grid_.set_text_matrix(0, 2, QStringLiteral("12,50"));
  grid_.set_col_alignment(2, GridAlignment::kRight);
  grid_.set_fixed_alignment(2, GridAlignment::kLeft);

  const QImage shot = grid_.viewport()->grab().toImage();
  const auto colour_at = [&](const QPoint& p) {
    return to_windows_colour(shot.pixelColor(p));
  };
  EXPECT_EQ(colour_at(grid_.cell_rect(0, 0).center()), rgb(255, 224, 192));
  EXPECT_EQ(colour_at(grid_.cell_rect(0, 1).center()), rgb(255, 255, 255));
  // The text takes the normal cells' alignment: ink in the right half only.
  const QRect cell = grid_.cell_rect(0, 2);
  bool ink_left = false;
  bool ink_right = false;
  // Two pixels are skipped at each edge so grid lines are not taken for text; a pixel with
  // lightness under 128 counts as ink.
  for (int x = cell.left() + 2; x < cell.right() - 1; ++x) {
    for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y) {
      if (shot.pixelColor(x, y).lightness() < 128) {
        (x < cell.center().x() ? ink_left : ink_right) = true;
      }
    }
  }
  EXPECT_FALSE(ink_left);
  EXPECT_TRUE(ink_right);
  // Cell (0,1) can be made current and reads the normal back colour, as a normal cell would.
  grid_.set_row(0);
  grid_.set_col(1);
  EXPECT_EQ(grid_.cell_back_color(), rgb(255, 255, 255));
  int row = -1;
  int col = -1;
  ASSERT_TRUE(grid_.cell_at(cell.center(), row, col));
  EXPECT_EQ(row, 0);
  EXPECT_EQ(col, 2);
}

TEST_F(GridTest, ColumnsAddingUpToTheWidthFillTheGridToThePixel) {
  // Widths that each round up or down to whole pixels.
  const struct {
    int cols;
    int width;  // twips, every column but the last
  } kCases[] = {{12, 954}, {25, 538}, {8, 1007}, {4, 1500}};
  grid_.set_rows(2);
  grid_.resize(997, 300);
  for (const auto& c : kCases) {
    grid_.set_cols(c.cols);
    const int total = grid_.width_twips();
    for (int col = 0; col + 1 < c.cols; ++col) grid_.set_col_width(col, c.width);
    // The last column takes what is left, so the widths add up to width_twips exactly; 12 columns
    // of 954 twips are 63.6 pixels each, and the grid must not drift by rounding each one.
    grid_.set_col_width(c.cols - 1, total - c.width * (c.cols - 1));
    const QRect last = grid_.cell_rect(1, c.cols - 1);
    // The last column's right edge must land on the last inside pixel: total twips divided by
    // twips per pixel.
    EXPECT_EQ(last.right() + 1, total / kTwipsPerPixel) << c.width;
    // Columns 0 and 1 must touch, with neither gap nor overlap.
    EXPECT_EQ(grid_.cell_rect(1, 1).left(), grid_.cell_rect(1, 0).right() + 1);
  }
}

// Counts the paint events of a widget.
class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  // Counts paint events reaching the watched widget and returns false so each one still goes on to
  // be painted.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

TEST_F(GridTest, RedrawOffPaintsNothingAndOnPaintsOnce) {
  PaintCounter counter;
  grid_.viewport()->installEventFilter(&counter);
  grid_.show();
  // Lets the first show paint and settle before the count starts from zero.
  QCoreApplication::processEvents();

  counter.paints = 0;
  grid_.set_redraw(Redraw::kOff);
  // Fifty passes of texts, cell colours, font sizes and clears, then width and alignment changes,
  // all with redraw off; none may paint even after pending events are processed.
  for (int pass = 0; pass < 50; ++pass) {
    for (int r = 0; r < grid_.rows(); ++r) {
      for (int c = 0; c < grid_.cols(); ++c) {
        grid_.set_text_matrix(r, c, QString::number(pass));
        grid_.set_row(r);
        grid_.set_col(c);
        grid_.set_cell_back_color(rgb(pass, 0, 0));
        grid_.set_cell_font_size(9);
      }
    }
    grid_.clear();
  }
  grid_.set_col_width(1, 1200);
  grid_.set_col_alignment(1, GridAlignment::kRight);
  QCoreApplication::processEvents();
  EXPECT_EQ(counter.paints, 0);

  // Turning redraw back on must give exactly one paint for everything changed.
  grid_.set_redraw(Redraw::kOn);
  QCoreApplication::processEvents();
  EXPECT_EQ(counter.paints, 1);
}

TEST_F(GridTest, PicturesAndTextsSitWhereTheirAlignmentPutsThem) {
  // Cells of 1500 twips (100 pixels) by 360 twips (24 pixels).
  grid_.set_row_height_min(360);
  for (int c = 0; c < 4; ++c) grid_.set_col_width(c, 1500);
  grid_.resize(500, 200);
  QPixmap red(10, 10);
  red.fill(Qt::red);
  const struct {
    GridAlignment alignment;
    int from;  // first red column inside the cell, in pixels
  } kPictures[] = {{GridAlignment::kLeft, 0},
                   {GridAlignment::kCentre, 45},
                   {GridAlignment::kRight, 90}};
  // A 10-pixel picture in a 100-pixel cell: left starts at 0, centre at (100 - 10) / 2 = 45, right
  // at 100 - 10 = 90; the scan along the cell's middle row finds the first and last red pixel.
  for (const auto& p : kPictures) {
    grid_.set_row(2);
    grid_.set_col(2);
    grid_.set_cell_picture(red);
    grid_.set_cell_picture_alignment(p.alignment);
    const QImage shot = grid_.viewport()->grab().toImage();
    const QRect cell = grid_.cell_rect(2, 2);
    int first = -1;
    int last = -1;
    for (int x = cell.left(); x <= cell.right(); ++x) {
      if (shot.pixelColor(x, cell.center().y()) == QColor(Qt::red)) {
        if (first < 0) first = x - cell.left();
        last = x - cell.left();
      }
    }
    EXPECT_EQ(first, p.from) << static_cast<int>(p.alignment);
    EXPECT_EQ(last, p.from + 9) << static_cast<int>(p.alignment);
  }

  // The header cell follows the fixed alignment, the cells below it the
  // column's.
  grid_.clear();
  // Column 1 gets opposite alignments for its fixed row and normal rows, so the side of the ink
  // shows which one the grid used.
  grid_.set_fixed_alignment(1, GridAlignment::kRight);
  grid_.set_col_alignment(1, GridAlignment::kLeft);
  grid_.set_text_matrix(0, 1, "WW");
  grid_.set_text_matrix(2, 1, "WW");
  const QImage shot = grid_.viewport()->grab().toImage();
  // Where the ink of a cell's text lies: -1 left half, 1 right half.
  const auto ink_side = [&](int row) {
    // Shrunk to stay off grid lines; the top-left pixel is taken as the back colour and any other
    // colour counts as ink.
    const QRect cell = grid_.cell_rect(row, 1).adjusted(1, 1, -2, -2);
    const QColor back = shot.pixelColor(cell.topLeft());
    int left = 0;
    int right = 0;
    for (int x = cell.left(); x <= cell.right(); ++x) {
      for (int y = cell.top(); y <= cell.bottom(); ++y) {
        if (shot.pixelColor(x, y) != back) {
          ++(x < cell.center().x() ? left : right);
        }
      }
    }
    // Equal counts are taken as the right half.
    return left > right ? -1 : 1;
  };
  EXPECT_EQ(ink_side(0), 1);
  EXPECT_EQ(ink_side(2), -1);
}

TEST_F(GridTest, WidthIsWhatTheColumnsCanFillInTwips) {
  // The frame's width is taken on both sides of the grid.
  const int border = 2 * grid_.frameWidth();
  const int scroll_bar = grid_.verticalScrollBar()->sizeHint().width();
  const struct {
    int rows;
    int height;
    Qt::ScrollBarPolicy policy;
    int inside;  // pixels
  } kCases[] = {
      {2, 400, Qt::ScrollBarAsNeeded, 642 - border},
      {200, 400, Qt::ScrollBarAsNeeded, 642 - border - scroll_bar},
      {200, 400, Qt::ScrollBarAlwaysOff, 642 - border},
      {2, 400, Qt::ScrollBarAlwaysOn, 642 - border - scroll_bar},
  };
  for (const auto& c : kCases) {
    grid_.set_rows(c.rows);
    grid_.resize(642, c.height);
    grid_.setVerticalScrollBarPolicy(c.policy);
    // Inside pixels times twips per pixel: 2 rows fit in 400 pixels so an as-needed bar stays
    // hidden, 200 rows bring it in and lose its width, and the policy can force it off or on.
    EXPECT_EQ(grid_.width_twips(), c.inside * kTwipsPerPixel) << c.rows;
  }
}

}  // namespace
}  // namespace mdc::platform

namespace mdc::platform {
namespace {

TEST_F(GridTest, TextWithLineEndsShowsItsTwoLinesInARowTallEnough) {
  grid_.set_col_width(1, 2400);
  // The minimum row height is the height of two 8-point lines, so a two-line text has room; the
  // next line checks two lines are taller than one.
  grid_.set_row_height_min(grid_.lines_height_twips(2, 8));
  EXPECT_GT(grid_.lines_height_twips(2, 8), grid_.lines_height_twips(1, 8));
  const struct {
    QString text;
    bool two_lines;
  } kCases[] = {
      {"NB : 12\r\nDate : 01-12-2026", true},
      {"NB : 12", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text.toStdString());
    grid_.clear();
    grid_.set_row(1);
    grid_.set_col(1);
    grid_.set_cell_font_size(8);
    grid_.set_text_matrix(1, 1, c.text);
    // The text reads back with its line ends as stored.
    EXPECT_EQ(grid_.text_matrix(1, 1), c.text);
    const QImage shot = grid_.viewport()->grab().toImage();
    const QRect cell = grid_.cell_rect(1, 1).adjusted(1, 1, -2, -2);
    const QColor back = shot.pixelColor(cell.topLeft());
    // Ink in the top and bottom quarters of the cell: only two lines reach
    // them.
    const auto ink_between = [&](int top, int bottom) {
      int ink = 0;
      for (int y = top; y <= bottom; ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
          ink += shot.pixelColor(x, y) != back;
        }
      }
      return ink;
    };
    // Only a text of two lines puts ink in both the top and the bottom quarter; a single line
    // reaches neither.
    const int quarter = cell.height() / 4;
    EXPECT_EQ(ink_between(cell.top(), cell.top() + quarter) > 0, c.two_lines);
    EXPECT_EQ(ink_between(cell.bottom() - quarter, cell.bottom()) > 0, c.two_lines);
  }
}

TEST_F(GridTest, FiguresWiderThanTheirColumnShrinkThenShowHashesNeverCut) {
  grid_.setFont(points_font(QStringLiteral("Arial"), 10));
  grid_.set_cols(3);
  const struct {
    const char* text;
    int twips;
    bool smaller;
    const char* shown;  // null: the text itself
  } kCases[] = {
      {"127643.72", 1000, true, nullptr},
      {"127643.72", 400, true, Grid::kTooNarrow},
      {"-1 127 643,72", 300, true, Grid::kTooNarrow},
      {"12.50", 1000, false, nullptr},
      // A name is made smaller, then cut as before: never hashes.
      {"Total des caisses locales", 300, true, nullptr},
      // Blanks at the end of a record field show nothing and need no room.
      {"Caisse Boulangerie                      ", 2000, false, nullptr},
  };
  // The figure fits at 1000 twips once made smaller and shows kTooNarrow at 400 twips; a name too
  // wide is shrunk, then cut; trailing blanks are left out of the measure.
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.twips));
    grid_.set_col_width(1, c.twips);
    grid_.set_text_matrix(1, 1, QString::fromUtf8(c.text));
    const Grid::ShownText shown = grid_.shown_text(1, 1);
    EXPECT_EQ(shown.text, QString::fromUtf8(c.shown ? c.shown : c.text));
    EXPECT_EQ(shown.points < 10, c.smaller);
    // Shrinking never goes below 6 points.
    EXPECT_GE(shown.points, 6);
    // Room is the column's pixels less 6; whole says whether the trimmed text fits that room at
    // the size drawn.
    const int room = twips_to_pixels(c.twips) - 6;
    QFont drawn = grid_.font();
    drawn.setPointSizeF(shown.points);
    EXPECT_EQ(shown.whole, QFontMetricsF(drawn).horizontalAdvance(
                               QString::fromUtf8(c.text).trimmed()) <= room);
    // The cell keeps its text: only the drawing changes.
    EXPECT_EQ(grid_.text_matrix(1, 1), QString::fromUtf8(c.text));
  }
}

TEST_F(GridTest, ACellShowingHashesGivesItsWholeTextAsTooltip) {
  grid_.setFont(points_font(QStringLiteral("Arial"), 10));
  grid_.set_col_width(1, 400);
  grid_.set_col_width(2, 2000);
  grid_.set_text_matrix(1, 1, QStringLiteral("127643.72"));
  grid_.set_text_matrix(1, 2, QStringLiteral("127643.72"));
  grid_.show();
  const auto help_at = [&](int col) {
    const QPoint at = grid_.cell_rect(1, col).center();
    QHelpEvent help(QEvent::ToolTip, at, grid_.viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid_.viewport(), &help);
  };
  // Column 2 shows the whole figure: no tooltip.
  help_at(2);
  EXPECT_FALSE(QToolTip::isVisible());
  // Column 1 at 400 twips shows hashes, so only the help event over it shows a tooltip, holding
  // the text as stored.
  help_at(1);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), QStringLiteral("127643.72"));
  // Hidden so the tooltip does not stay visible into the next test.
  QToolTip::hideText();
}

}  // namespace
}  // namespace mdc::platform
