// The actions every grid of a screen offers in its context menu (right
// click, the menu key, Shift+F10): "Copier" (Ctrl+C) the grid to the
// clipboard, "Exporter vers un classeur…" the screen to an .xlsx file,
// "Imprimer…" and "Enregistrer en PDF…" a report of the screen. A screen
// installs them with one call; they read its grids, never change them.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>

#include "data/context.h"
#include "ui/report.h"
#include "ui/report_print.h"

class QMenu;

namespace mdc::platform {
class Grid;
}

namespace mdc::ui {

// A day or a period shown by a screen, as dates "dd-mm-yyyy"; both empty for
// a screen that shows none.
struct ReportPeriod {
  QString first;
  QString last;
};

struct ReportSetup {
  QString title{};      // the report's title
  QString file_name{};  // start of the proposed file name: "Ventes_par_rayon"
  std::function<ReportPeriod()> period{};  // none: the screen shows no period
  int key_column = 1;  // a row whose cell there is blank is left out
  ReportDrawing drawing{};  // a graph printed after the tables
};

// The keyed value (WFICH_IA.WDO) that remembers the folder of the last
// saved report or workbook.
inline constexpr std::string_view kReportFolderKey = "REF_RAPPORT_DOS";

enum class SaveOutcome { kCancelled, kSaved, kFailed };
struct SaveResult {
  SaveOutcome outcome = SaveOutcome::kCancelled;
  QString path;
  QString message;  // what was shown; empty when nothing was
};

class GridActions : public QObject {
  Q_OBJECT

 public:
  GridActions(data::Context& ctx, QWidget& window, ReportSetup setup);

  // The screen as it shows now.
  Report report() const;
  // Exactly what the actions write.
  std::string workbook() const;
  std::string pdf() const;

  // "Copier": the grid's shown rows and columns as text and HTML.
  void copy(const platform::Grid& grid) const;
  // "Exporter vers un classeur…" and "Enregistrer en PDF…": a file chosen,
  // then written; the outcome is shown.
  SaveResult export_workbook();
  SaveResult save_pdf();
  // "Imprimer…": the print preview.
  void print();

  // The context menu of a grid (built, not shown).
  QMenu* make_menu(platform::Grid& grid, QWidget* parent);
  // Writes bytes under a chosen path: refuses a suite record file (".WDO"),
  // a missing folder and a folder, asks before replacing a file, and on a
  // failed write says which file and why and leaves no file it made.
  SaveResult save_bytes(const QString& path, const std::string& bytes);

  // Asks the file name, given the proposed path and the file filter; empty
  // when cancelled. A file dialog by default; tests put their own.
  std::function<QString(const QString& proposed, const QString& filter)>
      choose_file;

  // The proposed name for an extension: "Ventes_par_rayon_2026-11-01_2026-11-30.xlsx".
  QString proposed_name(const QString& extension) const;
  // The folder proposed: the last used when it is still there, else the
  // desktop, else the data folder.
  QString proposed_folder() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  SaveResult save_as(const QString& extension, const QString& filter,
                     const std::function<std::string()>& bytes);
  void show_menu(platform::Grid& grid, const QPoint& global);

  data::Context& ctx_;
  QWidget& window_;
  ReportSetup setup_;
};

// Installs the actions on every grid of `window` (call once its grids are
// made); the actions belong to the window.
GridActions& install_grid_actions(data::Context& ctx, QWidget& window,
                                  ReportSetup setup);

}  // namespace mdc::ui
