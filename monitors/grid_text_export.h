// tableau_module: the export of a window's grid g1 to a delimited text file
// that a spreadsheet can read. The user picks the file and the options in
// the export settings dialog; the outcome is told through the message
// dialog. The grid is never changed by an export.
#pragma once

#include <QWidget>
#include <cstdint>
#include <string>

#include "data/context.h"
#include "monitors/core/grid_export.h"

namespace mdc::monitors {

// What the caller asks for.
struct ExportRequest {
  int last_column = 0;      // columns 0 to this one are exported
  int key_column = 1;       // a row is exported when this cell is not blank
  std::string title = " ";  // "|TIT|" and the title, or no title line
  std::string settings_key;        // handed to the export settings dialog
  std::string proposed_file_name;  // handed to the export settings dialog
};

enum class ExportOutcome {
  kCancelled,  // no file chosen: nothing written, nothing shown
  kWritten,    // the file was written and its line count shown
  kFailed,     // nothing or not all written: the error message was shown
};

struct ExportResult {
  ExportOutcome outcome = ExportOutcome::kCancelled;
  std::int64_t lines = 0;
  std::string path;  // as given to the file system
};

inline constexpr std::string_view kExportedSuffix = " lignes exportées !";
inline constexpr std::string_view kExportError =
    "Erreur d'exportation, vérifiez le chemin !";

// The message of a written export: the count formatted "0" and
// " lignes exportées !".
std::string exported_message(std::int64_t lines);

// export_grid: asks the export settings dialog, writes the grid g1 of
// `window` to the chosen file (replacing it) and shows the outcome. A window
// without a grid g1 exports nothing and shows the error message.
ExportResult export_grid(data::Context& ctx, QWidget& window,
                         const ExportRequest& request);

// The cells of a grid widget as code page 1252 texts (rows × columns).
GridCells grid_cells(const QWidget& window);

}  // namespace mdc::monitors
