/*
 * Turns a window's grids into report tables and those tables into tab-separated text or an HTML
 * table. shown_grids gives the visible grids of a window in reading order, and report_table copies
 * each one's shown columns and non-blank rows. Each body cell goes through read_cell, which
 * classes it as a text, an amount or a count. format_decimals gives the number of decimals that
 * read_cell and the two writers share. table_as_text and table_as_html rebuild figures from their
 * values through figure_text, so that amounts carry the caller's decimal point whatever the grid
 * showed.
 */
#include "ui/report.h"

#include <QRegularExpression>
#include <algorithm>

#include "platform/qt/grid.h"
#include "ui/frame.h"

namespace mdc::ui {
namespace {

// Column 0 is always kept as text, whichever key column report_table is given.
constexpr int kKeyColumn = 0;

// Amounts are rebuilt from the value, not from the shown text: 1234.5 with 2 decimals and ','
// gives "1234,50" with no grouping. Counts print as whole numbers, and texts come back as shown.
QString figure_text(const ReportCell& cell, QChar point, int decimals) {
  switch (cell.kind) {
    case CellKind::kAmount: {
      QString text = QString::number(cell.value, 'f', decimals);
      return text.replace(QLatin1Char('.'), point);
    }
    case CellKind::kCount:
      return QString::number(static_cast<long long>(cell.value));
    case CellKind::kText:
      break;
  }
  return cell.text;
}

// Tabs and line breaks become spaces, so that one cell can never split a tab-separated row or a
// line of the copy.
QString one_line(QString text) {
  return text.replace(QLatin1Char('\t'), QLatin1Char(' '))
      .replace(QLatin1Char('\r'), QLatin1Char(' '))
      .replace(QLatin1Char('\n'), QLatin1Char(' '));
}

}  // namespace

// Sums the column widths of each table and keeps the largest sum; a report without tables gives 0.
int Report::widest_twips() const {
  int widest = 0;
  for (const ReportTable& t : tables) {
    int width = 0;
    for (const ReportColumn& c : t.columns) width += c.width_twips;
    widest = std::max(widest, width);
  }
  return widest;
}

// Only the part before the first ';' counts, since the whole string is taken when there is none.
// For "#,##0.00;-#,##0.00" the section is "#,##0.00", which gives 2. Characters after the point
// other than '0' and '#' are passed over.
int format_decimals(const std::string& amount_format) {
  const std::string section = amount_format.substr(0, amount_format.find(';'));
  const std::size_t point = section.find('.');
  if (point == std::string::npos) return 0;
  int decimals = 0;
  for (std::size_t i = point + 1; i < section.size(); ++i) {
    if (section[i] == '0' || section[i] == '#') ++decimals;
  }
  return decimals;
}

// The shown text is always kept, and the kind stays kText unless one of the patterns matches. For
// example, "1 234,50" with ',' and 2 decimals loses its grouping blank, matches the amount pattern
// and reads as 1234.5.
ReportCell read_cell(const QString& text, char decimal_separator, int decimals) {
  ReportCell cell;
  cell.text = text;
  QString plain = text.trimmed();
  // Grouping blanks (the space, the no-break spaces) between digits.
  plain.remove(QRegularExpression(QStringLiteral("(?<=\\d)[ \\x{A0}\\x{202F}](?=\\d)")));
  // The separator is escaped so that a '.' matches only itself and not any character.
  const QString point = QRegularExpression::escape(QString(QLatin1Char(decimal_separator)));
  static const QRegularExpression kCount(QStringLiteral("^-?(0|[1-9]\\d{0,14})$"));
  const QRegularExpression amount(
      QStringLiteral("^-?\\d{1,15}") + point + QStringLiteral("\\d{%1}$").arg(decimals));
  // With 0 decimals no amount is tried, so whole numbers are read as counts.
  if (decimals > 0 && amount.match(plain).hasMatch()) {
    plain.replace(QLatin1Char(decimal_separator), QLatin1Char('.'));
    cell.kind = CellKind::kAmount;
    cell.value = plain.toDouble();
  } else if (kCount.match(plain).hasMatch()) {
    cell.kind = CellKind::kCount;
    cell.value = plain.toDouble();
  }
  return cell;
}

// Builds the table by copying the grid's shown columns, then walking its rows with the fixed rows
// as the header.
ReportTable report_table(const platform::Grid& grid, int key_column,
                         char decimal_separator, int decimals) {
  ReportTable table;
  table.name = grid.objectName();
  const QVariant index = grid.property(kIndexProperty);
  // A grid with an index property gets "(n)" after its name, e.g. "name(2)", so that grids sharing
  // one name stay apart.
  if (index.isValid()) table.name += QStringLiteral("(%1)").arg(index.toInt());
  std::vector<int> shown;
  for (int c = 0; c < grid.cols(); ++c) {
    // `shown` keeps the grid's own indices of the kept columns, so that each row's cells line up
    // with table.columns.
    if (grid.col_width(c) <= 0) continue;
    shown.push_back(c);
    table.columns.push_back(
        {grid.col_width(c), grid.col_alignment(c) == platform::GridAlignment::kRight});
  }
  const int key = std::clamp(key_column, 0, grid.cols() - 1);
  for (int r = 0; r < grid.rows(); ++r) {
    // Rows before fixed_rows() are header rows. With several, each one overwrites table.header, so
    // the last one is kept.
    const bool header = r < grid.fixed_rows();
    if (!header && grid.text_matrix(r, key).trimmed().isEmpty()) continue;
    std::vector<ReportCell> cells;
    for (int c : shown) {
      const QString text = grid.text_matrix(r, c);
      // Header cells and key-column cells are never parsed, so that a code such as "01" keeps its
      // leading zero.
      cells.push_back(header || c == kKeyColumn
                          ? ReportCell{text, CellKind::kText, 0}
                          : read_cell(text, decimal_separator, decimals));
    }
    if (header) {
      table.header = std::move(cells);
    } else {
      table.rows.push_back(std::move(cells));
    }
  }
  return table;
}

// Keeps the grids visible within the window and sorts them by their top-left corner in window
// coordinates: top first, then left. The stable sort leaves grids at the same point in
// findChildren order.
std::vector<const platform::Grid*> shown_grids(const QWidget& window) {
  std::vector<const platform::Grid*> grids;
  for (const platform::Grid* g : window.findChildren<const platform::Grid*>()) {
    if (g->isVisibleTo(&window)) grids.push_back(g);
  }
  const auto at = [&window](const platform::Grid* g) {
    return g->mapTo(&window, QPoint(0, 0));
  };
  std::stable_sort(grids.begin(), grids.end(), [&](auto* a, auto* b) {
    const QPoint pa = at(a), pb = at(b);
    return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
  });
  return grids;
}

// Joins cells with tabs and ends every row with CR LF, header first when there is one.
QString table_as_text(const ReportTable& table, QChar point, int decimals) {
  QString text;
  const auto add_row = [&](const std::vector<ReportCell>& cells) {
    for (std::size_t c = 0; c < cells.size(); ++c) {
      if (c > 0) text += QLatin1Char('\t');
      text += one_line(figure_text(cells[c], point, decimals)).trimmed();
    }
    text += QStringLiteral("\r\n");
  };
  if (!table.header.empty()) add_row(table.header);
  for (const auto& row : table.rows) add_row(row);
  return text;
}

// Header cells go in th and body cells in td. Every cell text is escaped, and figures also get a
// number type and right alignment.
QString table_as_html(const ReportTable& table, QChar point, int decimals) {
  QString html = QStringLiteral("<table border=\"1\">\n");
  const auto add_row = [&](const std::vector<ReportCell>& cells, bool header) {
    html += QStringLiteral("<tr>");
    for (const ReportCell& cell : cells) {
      const QString tag = header ? QStringLiteral("th") : QStringLiteral("td");
      // Figures carry their number type so that a spreadsheet reads them.
      const QString type = cell.kind == CellKind::kText
                               ? QString()
                               : QStringLiteral(" x:num style=\"text-align:right\"");
      html += QLatin1Char('<') + tag + type + QLatin1Char('>') +
              one_line(figure_text(cell, point, decimals)).trimmed().toHtmlEscaped() +
              QStringLiteral("</") + tag + QLatin1Char('>');
    }
    html += QStringLiteral("</tr>\n");
  };
  if (!table.header.empty()) add_row(table.header, true);
  for (const auto& row : table.rows) add_row(row, false);
  html += QStringLiteral("</table>\n");
  return html;
}

}  // namespace mdc::ui
