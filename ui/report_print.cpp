/*
 * Lays out and paints a Report on a paged device, in twips, with the painter scaled so that one
 * unit is one twip. A first pass places every table row, each repeated header and the optional
 * drawing on pages as (top, block) pairs. Laying out first gives the page count that the footers
 * need. A second pass paints, on each page, the heading lines, that page's blocks through
 * draw_cell, and "Page n / N". report_orientation picks portrait or landscape from the widest
 * table, and report_pdf runs print_report on a QPdfWriter that writes into memory.
 */
#include "ui/report_print.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <variant>
#include <vector>

namespace mdc::ui {
namespace {

// Sizes in twips (1440 an inch).
constexpr double kTwipsPerInch = 1440;
// The page margin on each side, used by report_orientation and by the PDF page layout.
constexpr double kMarginMm = 10;
// Font sizes are given as pixel sizes in twips; this works because the painter is scaled to twips.
// At 20 twips a point, 180 is 9 points.
constexpr int kTextTwips = 180;      // 9 points
constexpr int kTitleTwips = 280;     // 14 points
constexpr int kSmallestTwips = 120;  // 6 points
constexpr double kRowTwips = 300;
constexpr double kCellPadTwips = 45;
constexpr double kGapTwips = 240;
constexpr double kFootTwips = 360;
constexpr const char* kFont = "Arial";
// Shown instead of a figure too wide for its column even at the smallest size.
constexpr const char* kTooNarrow = "###";
const QColor kHeaderBack(224, 224, 224);
const QColor kLines(128, 128, 128);

QFont font_of(int twips, bool bold = false) {
  QFont f(QString::fromLatin1(kFont));
  f.setPixelSize(twips);
  f.setBold(bold);
  return f;
}

// One thing placed on a page.
struct TableRow {
  // These pointers lead into the report, which outlives the layout because both live within one
  // call of print_report. `cells` is either the table's header or one of its rows.
  const ReportTable* table;
  const std::vector<ReportCell>* cells;
  bool header;
};
// Carries nothing: the drawing is taken from print_report's argument and its size from
// drawing_size.
struct DrawingBlock {};
using Block = std::variant<TableRow, DrawingBlock>;
struct Page {
  // Each block's top is in twips from the top of the printable page.
  std::vector<std::pair<double, Block>> blocks;  // top, block
};

bool is_figure(const ReportCell& cell) { return cell.kind != CellKind::kText; }

// Draws a cell text in its box: smaller down to 6 points when too wide;
// a figure that still does not fit shows "###", a text is cut.
void draw_cell(QPainter& painter, const QRectF& box, const ReportCell& cell,
               bool right, bool bold) {
  // Line breaks become spaces, since the text is drawn on a single line.
  QString text = cell.text.trimmed();
  text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  if (text.isEmpty()) return;
  const QRectF inner = box.adjusted(kCellPadTwips, 0, -kCellPadTwips, 0);
  // The size falls by 10 twips (half a point) at a time while the text is too wide: from 180 it
  // goes down to 120 at the least, in at most six steps.
  int size = kTextTwips;
  QFont f = font_of(size, bold);
  while (size > kSmallestTwips &&
         QFontMetricsF(f, painter.device()).horizontalAdvance(text) > inner.width()) {
    size -= 10;
    f = font_of(size, bold);
  }
  // Even at the smallest size a figure that does not fit is replaced rather than cut, so a partial
  // number is never printed; a text is simply clipped to its box.
  if (QFontMetricsF(f, painter.device()).horizontalAdvance(text) > inner.width() &&
      is_figure(cell)) {
    text = QString::fromLatin1(kTooNarrow);
  }
  painter.setFont(f);
  // save and restore keep the clip to this cell only.
  painter.save();
  painter.setClipRect(box);
  painter.drawText(inner, (right ? Qt::AlignRight : Qt::AlignLeft) |
                              Qt::AlignVCenter | Qt::TextSingleLine,
                   text);
  painter.restore();
}

double table_width(const ReportTable& table) {
  double w = 0;
  for (const ReportColumn& c : table.columns) w += c.width_twips;
  return w;
}

}  // namespace

// A4 is 210 mm wide; less 2 × 10 mm that leaves 190 mm, about 10772 twips. A wider report is
// printed landscape.
QPageLayout::Orientation report_orientation(const Report& report) {
  const double portrait_width =
      (QPageSize(QPageSize::A4).size(QPageSize::Millimeter).width() - 2 * kMarginMm) /
      25.4 * kTwipsPerInch;
  return report.widest_twips() > portrait_width ? QPageLayout::Landscape
                                                : QPageLayout::Portrait;
}

int print_report(const Report& report, const ReportDrawing& drawing,
                 QPagedPaintDevice& device) {
  QPainter painter;
  // A device that cannot be painted on gives 0 pages.
  if (!painter.begin(&device)) return 0;
  // Converts twips to device units: at 1200 dpi one twip is 0.833 units. The page size is worked
  // out back in twips.
  const double scale_to_device = device.logicalDpiX() / kTwipsPerInch;
  const QRectF page(QPointF(0, 0), QSizeF(device.width() / scale_to_device,
                                          device.height() / scale_to_device));
  // Tables wider than the page are drawn smaller, all by the same factor.
  const double widest = std::max(1, report.widest_twips());
  // One factor for all tables, so stacked tables keep their columns aligned. A page of 10772 twips
  // and a table of 15000 give 0.718. The max with 1 avoids dividing by zero when there are no
  // tables.
  const double fit = std::min(1.0, page.width() / widest);
  painter.scale(scale_to_device, scale_to_device);

  QStringList heading{report.title};
  if (!report.period.isEmpty()) heading << report.period;
  heading << QStringLiteral("Imprimé le ") + report.made_at;
  // The title band is 1.5 title sizes, with one row for each further line and half a gap after.
  // Three lines give 420 + 600 + 120 = 1140 twips.
  const double heading_height =
      kTitleTwips * 1.5 + (heading.size() - 1) * kRowTwips + kGapTwips / 2;
  const double body_top = heading_height;
  const double body_bottom = page.height() - kFootTwips;
  // Rows shrink with the tables but never below 60 %: a fit of 0.5 gives 180 twips. The text is
  // not scaled; draw_cell shrinks it when needed.
  const double row = kRowTwips * std::max(fit, 0.6);

  // Pages laid out first, so that "Page n / N" knows N.
  std::vector<Page> pages(1);
  double y = body_top;
  const auto new_page = [&] {
    pages.emplace_back();
    y = body_top;
  };
  for (const ReportTable& table : report.tables) {
    const bool has_header = !table.header.empty();
    // A table starts where its header and a first row fit.
    if (y + row * (has_header ? 2 : 1) > body_bottom && y > body_top) new_page();
    if (has_header) {
      pages.back().blocks.emplace_back(y, TableRow{&table, &table.header, true});
      y += row;
    }
    for (const auto& cells : table.rows) {
      // A row that would cross the foot starts a new page, with the header repeated at its top.
      if (y + row > body_bottom) {
        new_page();
        if (has_header) {
          pages.back().blocks.emplace_back(y, TableRow{&table, &table.header, true});
          y += row;
        }
      }
      pages.back().blocks.emplace_back(y, TableRow{&table, &cells, false});
      y += row;
    }
    y += kGapTwips;
  }
  QSizeF drawing_size;
  if (drawing) {
    drawing_size = drawing.size_twips;
    const double room = body_bottom - body_top;
    // The drawing is scaled down, never up, to fit the page width and the body height, keeping its
    // proportions; the max with 1 guards against a zero size.
    const double shrink = std::min({1.0, page.width() / std::max(1.0, drawing_size.width()),
                                    room / std::max(1.0, drawing_size.height())});
    drawing_size *= shrink;
    if (y + drawing_size.height() > body_bottom && y > body_top) new_page();
    pages.back().blocks.emplace_back(y, DrawingBlock{});
  }

  const int count = static_cast<int>(pages.size());
  for (int p = 0; p < count; ++p) {
    // A new page is started before each page but the first, since the device already holds one.
    if (p > 0) device.newPage();
    // The heading is repeated at the top of every page.
    double hy = 0;
    painter.setPen(Qt::black);
    painter.setFont(font_of(kTitleTwips, true));
    painter.drawText(QRectF(0, hy, page.width(), kTitleTwips * 1.5),
                     Qt::AlignLeft | Qt::AlignVCenter, heading.front());
    hy += kTitleTwips * 1.5;
    painter.setFont(font_of(kTextTwips));
    for (int i = 1; i < heading.size(); ++i) {
      painter.drawText(QRectF(0, hy, page.width(), kRowTwips),
                       Qt::AlignLeft | Qt::AlignVCenter, heading[i]);
      hy += kRowTwips;
    }
    for (const auto& [top, block] : pages[p].blocks) {
      if (std::holds_alternative<DrawingBlock>(block)) {
        drawing.draw(painter, QRectF(QPointF(0, top), drawing_size));
        continue;
      }
      const TableRow& r = std::get<TableRow>(block);
      double x = 0;
      const double width = table_width(*r.table) * fit;
      if (r.header) painter.fillRect(QRectF(0, top, width, row), kHeaderBack);
      // A pen of width 0 is cosmetic: one device pixel thick whatever the scale.
      painter.setPen(QPen(kLines, 0));
      painter.drawRect(QRectF(0, top, width, row));
      // Stops at the shorter of the cells and the columns, so a row with an odd count draws no box
      // beyond the table.
      for (std::size_t c = 0; c < r.cells->size() && c < r.table->columns.size(); ++c) {
        const double w = r.table->columns[c].width_twips * fit;
        const QRectF box(x, top, w, row);
        painter.setPen(QPen(kLines, 0));
        // Each column but the first gets a left separator; the outer rectangle already draws the
        // first one.
        if (c > 0) painter.drawLine(box.topLeft(), box.bottomLeft());
        painter.setPen(Qt::black);
        draw_cell(painter, box, (*r.cells)[c],
                  !r.header && r.table->columns[c].right_aligned, r.header);
        x += w;
      }
    }
    painter.setPen(Qt::black);
    painter.setFont(font_of(kTextTwips));
    // The page number is drawn in the bottom band that body_bottom keeps free.
    painter.drawText(QRectF(0, page.height() - kFootTwips, page.width(), kFootTwips),
                     Qt::AlignHCenter | Qt::AlignBottom,
                     QStringLiteral("Page %1 / %2").arg(p + 1).arg(count));
  }
  painter.end();
  return count;
}

// The writer lives in an inner block, so it is gone before the buffer's bytes are taken.
std::string report_pdf(const Report& report, const ReportDrawing& drawing) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&buffer);
    pdf.setTitle(report.title);
    pdf.setCreator(report.title);
    // A4 with 10 mm margins and the orientation from report_orientation; print_report then
    // measures the printable area of this layout.
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), report_orientation(report),
                                  QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                  QPageLayout::Millimeter));
    print_report(report, drawing, pdf);
  }
  return buffer.data().toStdString();
}

}  // namespace mdc::ui
