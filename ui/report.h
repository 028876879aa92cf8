// A screen as a report: its title, the day or period it shows, the time the
// report was made, and every shown grid with its shown rows and columns,
// each cell read as a text, an amount or a count. What the copy, the
// workbook and the printed report are made from; a window fills it from its
// grids and holds no figure of its own.
#pragma once

#include <QString>
#include <QWidget>
#include <string>
#include <vector>

namespace mdc::platform {
class Grid;
}

namespace mdc::ui {

enum class CellKind { kText, kAmount, kCount };

struct ReportCell {
  QString text;  // as the grid shows it
  CellKind kind = CellKind::kText;
  double value = 0;  // the amount or count; 0 for a text
};

struct ReportColumn {
  int width_twips = 0;
  bool right_aligned = false;
};

struct ReportTable {
  QString name;  // the grid's control name
  std::vector<ReportColumn> columns;
  std::vector<ReportCell> header;  // empty for a grid without a header row
  std::vector<std::vector<ReportCell>> rows;
};

struct Report {
  QString title;
  QString period;      // the day or period shown; empty for none
  QString made_at;     // "11-12-2026 18:00:00"
  QString file_stem;   // "Ventes_par_rayon_2026-11-01_2026-11-30"
  int decimals = 2;    // of the shop's amount format
  std::vector<ReportTable> tables;
  int widest_twips() const;
};

// How a shown cell text reads. An amount has the decimal separator and
// exactly `decimals` decimals (grouping blanks allowed); a count is a whole
// number without a leading zero (so that codes such as "01" stay texts).
ReportCell read_cell(const QString& text, char decimal_separator, int decimals);

// The number of decimals of an amount format ("0.00" gives 2).
int format_decimals(const std::string& amount_format);

// A grid as a report table: columns of width 0 left out, rows whose key
// column is blank left out; the header row is kept as texts. The first
// column holds keys: always texts.
ReportTable report_table(const platform::Grid& grid, int key_column,
                         char decimal_separator, int decimals);

// The shown grids of a window, top to bottom then left to right.
std::vector<const platform::Grid*> shown_grids(const QWidget& window);

// Tab-separated text and an HTML table of a report table, amounts written
// with the decimal point of `locale_decimal_point` and no grouping, so that
// a spreadsheet of that locale reads numbers.
QString table_as_text(const ReportTable& table, QChar locale_decimal_point,
                      int decimals);
QString table_as_html(const ReportTable& table, QChar locale_decimal_point,
                      int decimals);

}  // namespace mdc::ui
