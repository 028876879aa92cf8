/*
 * Writes a report as a one-sheet xlsx workbook with libxlsxwriter into a temporary folder, then
 * reads the file back as bytes. Row 0 holds a bold heading, and tables follow from row 2. Each
 * table has its header in bold and a blank row after it, and the panes freeze below the first
 * header. Each column's width is the widest that column index has in any table. If any stage
 * fails, the result comes back with an error message and no bytes.
 */
#include "ui/report_workbook.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <xlsxwriter.h>

namespace mdc::ui {
namespace {

// Rows are counted from 0.
constexpr int kFirstTableRow = 2;  // under the title line and a blank line
// A column's width in characters of the default font, from twips
// (about 105 twips a character at 96 dots per inch).
constexpr double kTwipsPerCharacter = 105;
constexpr double kSmallestColumn = 2;
// The longest sheet name the workbook format allows.
constexpr std::size_t kSheetNameLength = 31;

// Characters a sheet name may not hold become spaces; the name is then trimmed and cut to 31
// characters. A title left empty gives "Rapport".
std::string sheet_name(const QString& title) {
  QString name = title;
  static const QString kRefused = QStringLiteral("[]:*?/\\'");
  for (QChar& ch : name) {
    if (kRefused.contains(ch)) ch = QLatin1Char(' ');
  }
  name = name.trimmed().left(kSheetNameLength);
  return name.isEmpty() ? std::string("Rapport") : name.toStdString();
}

// 2 decimals give "0.00", and 0 gives "0".
std::string number_format(int decimals) {
  return decimals > 0 ? "0." + std::string(static_cast<std::size_t>(decimals), '0')
                      : "0";
}

}  // namespace

WorkbookBytes workbook_bytes(const Report& report) {
  WorkbookBytes result;
  // The folder and the file in it are removed when `folder` goes out of scope, after the bytes
  // have been read.
  QTemporaryDir folder;
  if (!folder.isValid()) {
    result.error = folder.errorString().toStdString();
    return result;
  }
  // Encoded for the file system here, and decoded back with fromLocal8Bit to open the same file
  // for reading.
  const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("report.xlsx")));
  lxw_workbook* book = workbook_new(path.constData());
  if (!book) {
    result.error = "workbook not made";
    return result;
  }
  lxw_worksheet* sheet =
      workbook_add_worksheet(book, sheet_name(report.title).c_str());
  lxw_format* bold = workbook_add_format(book);
  format_set_bold(bold);
  lxw_format* amount = workbook_add_format(book);
  const std::string amount_format = number_format(report.decimals);
  format_set_num_format(amount, amount_format.c_str());
  lxw_format* count = workbook_add_format(book);
  format_set_num_format(count, "0");

  QString heading = report.title;
  if (!report.period.isEmpty()) heading += QStringLiteral(" - ") + report.period;
  heading += QStringLiteral(" - ") + report.made_at;
  worksheet_write_string(sheet, 0, 0, heading.toStdString().c_str(), bold);

  std::vector<int> widths;
  lxw_row_t row = kFirstTableRow;
  bool frozen = false;
  for (const ReportTable& table : report.tables) {
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
      // `widths` grows to the largest column count of any table; each entry keeps the widest width
      // seen at that index.
      if (widths.size() <= c) widths.resize(c + 1, 0);
      widths[c] = std::max(widths[c], table.columns[c].width_twips);
    }
    if (!table.header.empty()) {
      for (std::size_t c = 0; c < table.header.size(); ++c) {
        QString text = table.header[c].text;
        // CR LF becomes a single line break, which stays within the cell.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        worksheet_write_string(sheet, row, static_cast<lxw_col_t>(c),
                               text.trimmed().toStdString().c_str(), bold);
      }
      ++row;
      // Only the first header freezes the panes; `row` already points below it, so that header
      // stays in view.
      if (!frozen) worksheet_freeze_panes(sheet, row, 0);
      frozen = true;
    }
    for (const auto& cells : table.rows) {
      for (std::size_t c = 0; c < cells.size(); ++c) {
        const ReportCell& cell = cells[c];
        const auto col = static_cast<lxw_col_t>(c);
        switch (cell.kind) {
          case CellKind::kAmount:
            // Figures are written as numbers in their format, so the spreadsheet can reckon with
            // them.
            worksheet_write_number(sheet, row, col, cell.value, amount);
            break;
          case CellKind::kCount:
            worksheet_write_number(sheet, row, col, cell.value, count);
            break;
          case CellKind::kText:
            // A blank text leaves the cell empty instead of writing an empty string.
            if (!cell.text.trimmed().isEmpty()) {
              worksheet_write_string(sheet, row, col,
                                     cell.text.trimmed().toStdString().c_str(),
                                     nullptr);
            }
            break;
        }
      }
      ++row;
    }
    ++row;  // a blank line between tables
  }
  for (std::size_t c = 0; c < widths.size(); ++c) {
    const auto col = static_cast<lxw_col_t>(c);
    worksheet_set_column(sheet, col, col,
                         std::max(kSmallestColumn, widths[c] / kTwipsPerCharacter),
                         nullptr);
  }
  // Closing writes the file to disk and frees the book, so the file can be read only after this.
  const lxw_error closed = workbook_close(book);
  if (closed != LXW_NO_ERROR) {
    result.error = lxw_strerror(closed);
    return result;
  }
  QFile file(QString::fromLocal8Bit(path));
  if (!file.open(QIODevice::ReadOnly)) {
    result.error = file.errorString().toStdString();
    return result;
  }
  result.bytes = file.readAll().toStdString();
  return result;
}

}  // namespace mdc::ui
