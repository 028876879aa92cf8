/*
 * Exports the grid g1 of a window to a delimited text file. export_grid asks the settings dialog
 * for a target and options, reads the grid's cells as code page 1252 texts through grid_cells, and
 * has export_text turn them into bytes. It writes those bytes as the application's own file and
 * shows either the line count or the error message. A blank target ends the export quietly as a
 * cancel, while a missing grid or a target ending in ".wdo" counts as a failure.
 */
#include "monitors/grid_text_export.h"

#include <QFile>

#include "data/numbers.h"
#include "data/own_files.h"
#include "monitors/export_settings.h"
#include "platform/qt/grid.h"
#include "ui/busy_pointer.h"
#include "ui/form97.h"
#include "ui/ui_text.h"

namespace mdc::monitors {
namespace {

const QString kGridName = QStringLiteral("g1");

// The suite's record files end in ".WDO": an export never replaces one.
bool is_record_file(const QString& path) {
  // The check ignores case and surrounding spaces, so " x.WDO " is refused as well.
  return path.trimmed().endsWith(QStringLiteral(".wdo"), Qt::CaseInsensitive);
}

}  // namespace

std::string exported_message(std::int64_t lines) {
  return data::format_count(static_cast<double>(lines)) +
         std::string(kExportedSuffix);
}

GridCells grid_cells(const QWidget& window) {
  GridCells cells;
  const auto* grid = window.findChild<const platform::Grid*>(kGridName);
  if (!grid) return cells;
  cells.resize(static_cast<std::size_t>(grid->rows()));
  for (int r = 0; r < grid->rows(); ++r) {
    auto& row = cells[static_cast<std::size_t>(r)];
    row.reserve(static_cast<std::size_t>(grid->cols()));
    for (int c = 0; c < grid->cols(); ++c) {
      row.push_back(ui::to_cp1252(grid->text_matrix(r, c)));
    }
  }
  return cells;
}

ExportResult export_grid(data::Context& ctx, QWidget& window,
                         const ExportRequest& request) {
  ExportResult result;
  const ExportChoice choice = ask_export_settings(
      ctx, &window, request.settings_key, request.proposed_file_name);
  // A path of only spaces counts as cancelled: the outcome stays kCancelled, path stays empty and
  // no message is shown.
  if (choice.target_path.trimmed().isEmpty()) return result;
  result.path = QFile::encodeName(choice.target_path).toStdString();

  bool written = false;
  if (window.findChild<const platform::Grid*>(kGridName) &&
      !is_record_file(choice.target_path)) {
    ui::BusyPointer busy;
    const ExportText text =
        export_text(grid_cells(window), request.last_column, request.key_column,
                    request.title, choice.options);
    result.lines = text.lines;
    written = data::write_own_file(ctx, result.path, text.bytes);
  }
  // Also reached when the grid is missing or the target is a record file, so lines is reset to 0
  // for every failure.
  if (!written) {
    result.outcome = ExportOutcome::kFailed;
    result.lines = 0;
    ui::show_message(ctx, &window, kExportError);
    return result;
  }
  result.outcome = ExportOutcome::kWritten;
  ui::show_message(ctx, &window, exported_message(result.lines));
  return result;
}

}  // namespace mdc::monitors
