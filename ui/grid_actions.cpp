/*
 * Builds a report from the grids a window shows and offers it through a context menu: copied to
 * the clipboard as text and HTML, saved as a workbook or PDF, or printed through a preview. An
 * event filter on each grid and its viewport opens the menu on a context-menu event or Shift+F10,
 * and copies on the copy shortcut. Saving asks choose_file for a path, builds the bytes under a
 * busy pointer, then save_bytes checks the path, asks before replacing, writes and shows the
 * outcome. Each action rebuilds the report, so names and contents follow what the screen shows at
 * that moment.
 */
#include "ui/grid_actions.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <cerrno>
#include <cstring>

#include "data/keyed_values.h"
#include "data/own_files.h"
#include "platform/core/special_folders.h"
#include "platform/qt/grid.h"
#include "ui/busy_pointer.h"
#include "ui/form97.h"
#include "ui/report_workbook.h"
#include "ui/ui_text.h"

namespace mdc::ui {
namespace {

constexpr const char* kCopy = "Copier";
constexpr const char* kExport = "Exporter vers un classeur…";
constexpr const char* kPrint = "Imprimer…";
constexpr const char* kSavePdf = "Enregistrer en PDF…";
constexpr const char* kWorkbookFilter = "Classeur (*.xlsx)";
constexpr const char* kPdfFilter = "PDF (*.pdf)";
constexpr const char* kSaved = "Fichier enregistré :\n";
constexpr const char* kNotSaved = "Le fichier n'a pas été enregistré :\n";
constexpr const char* kReplace = "Ce fichier existe déjà :\n%1\nLe remplacer ?";
constexpr const char* kRecordFile = "c'est un fichier de la suite (.WDO)";
constexpr const char* kNoFolder = "le dossier n'existe pas";
constexpr const char* kIsFolder = "c'est un dossier";
constexpr const char* kWriteFailed = "l'écriture a échoué";

// Pads to at least two digits: 7 gives "07" and 12 stays "12". A value with more digits is kept
// whole, because the width is only a minimum.
QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QString date_time_text(const platform::LocalDateTime& t) {
  // Each chained arg fills the lowest placeholder still left. So day 5 and month 3 fill %1 and %2,
  // the year fills %3, and 9:04:07 fills %4 to %6, giving "05-03-<year> 09:04:07".
  return QStringLiteral("%1-%2-%3 %4:%5:%6")
      .arg(two(t.day), two(t.month))
      .arg(t.year)
      .arg(two(t.hour), two(t.minute), two(t.second));
}

// "dd-mm-yyyy" as "yyyy-mm-dd" for a file name.
QString iso_date(const QString& date) {
  // Only the order is changed and the parts are not checked. "1-2-3" becomes "3-2-1", and a text
  // without exactly two dashes comes back trimmed but not reordered.
  const QStringList parts = date.trimmed().split(QLatin1Char('-'));
  if (parts.size() != 3) return date.trimmed();
  return parts[2] + QLatin1Char('-') + parts[1] + QLatin1Char('-') + parts[0];
}

// Trimmed and compared without case, so " x.WDO " counts as a record file too.
bool is_record_file(const QString& path) {
  return path.trimmed().endsWith(QStringLiteral(".wdo"), Qt::CaseInsensitive);
}

// The path is turned into the 8-bit file-name encoding that the context's environment calls take.
std::string native(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

// The window is the QObject parent, so the actions are deleted with the window.
GridActions::GridActions(data::Context& ctx, QWidget& window, ReportSetup setup)
    : QObject(&window), ctx_(ctx), window_(window), setup_(std::move(setup)) {
  setObjectName(QStringLiteral("grid_actions"));
  // DontConfirmOverwrite is set because save_bytes asks its own replace question. Without it, the
  // user would be asked twice.
  choose_file = [this](const QString& proposed, const QString& filter) {
    return QFileDialog::getSaveFileName(&window_, QString(), proposed, filter,
                                        nullptr,
                                        QFileDialog::DontConfirmOverwrite);
  };
}

// The clock and the grids are read again on each call. Both the proposed name and the file
// contents come from this.
Report GridActions::report() const {
  Report report;
  report.title = setup_.title;
  const platform::LocalDateTime now = ctx_.now();
  report.made_at = date_time_text(now);
  QString stem = setup_.file_name;
  if (setup_.period) {
    const ReportPeriod period = setup_.period();
    // Equal first and last dates give the single-day heading. Any other pair gives the "Du … au …"
    // range.
    if (period.first == period.last) {
      report.period = QStringLiteral("Journée du ") + period.first;
    } else {
      report.period = QStringLiteral("Du ") + period.first +
                      QStringLiteral(" au ") + period.last;
    }
    // With file_name "Ventes" and one day "dd-mm-yyyy", the stem is "Ventes_yyyy-mm-dd". A range
    // adds a second date for its last day.
    stem += QLatin1Char('_') + iso_date(period.first);
    if (period.last != period.first) stem += QLatin1Char('_') + iso_date(period.last);
  } else {
    // With no period, today's date is appended. The year fills %1 and the padded month and day
    // fill %2 and %3.
    stem += QStringLiteral("_%1-%2-%3").arg(now.year).arg(two(now.month), two(now.day));
  }
  report.file_stem = stem;
  report.decimals = format_decimals(ctx_.settings().amount_format);
  // One table per grid that shown_grids returns, in that order, all with the same decimal count
  // and separator.
  for (const platform::Grid* grid : shown_grids(window_)) {
    report.tables.push_back(report_table(*grid, setup_.key_column,
                                         ctx_.decimal_separator(), report.decimals));
  }
  return report;
}

std::string GridActions::workbook() const {
  const WorkbookBytes book = workbook_bytes(report());
  // A workbook that could not be built yields empty bytes, which save_as reports as not saved.
  return book.bytes.value_or(std::string());
}

std::string GridActions::pdf() const { return report_pdf(report(), setup_.drawing); }

// Copies this one grid only, unlike the report, which covers every shown grid.
void GridActions::copy(const platform::Grid& grid) const {
  const int decimals = format_decimals(ctx_.settings().amount_format);
  const ReportTable table =
      report_table(grid, setup_.key_column, ctx_.decimal_separator(), decimals);
  const QString point = QLocale().decimalPoint();
  // The system locale's decimal point is used here, with '.' when the locale gives none. The
  // separator passed to report_table comes from the context.
  const QChar p = point.isEmpty() ? QLatin1Char('.') : point.front();
  auto* mime = new QMimeData;
  mime->setText(table_as_text(table, p, decimals));
  mime->setHtml(table_as_html(table, p, decimals));
  // The clipboard takes ownership of the mime data, so it is not deleted here.
  QApplication::clipboard()->setMimeData(mime);
}

QString GridActions::proposed_name(const QString& extension) const {
  // Builds a whole report, which reads the clock and every shown grid, just to get the stem.
  return report().file_stem + extension;
}

QString GridActions::proposed_folder() const {
  // Stored as cp1252, which is the form save_bytes writes it in. It is used only while the folder
  // still exists.
  QString folder = from_cp1252(data::keyed_value_get(ctx_, kReportFolderKey));
  if (folder.isEmpty() || !ctx_.env().is_folder(native(folder))) {
    folder = QFile::decodeName(QByteArray::fromStdString(
        platform::dossier_special(ctx_.env(), platform::kDesktopFolder)));
  }
  // Last fallback, used when the desktop lookup also gives nothing.
  if (folder.isEmpty()) folder = QFile::decodeName(QByteArray::fromStdString(ctx_.folder()));
  return folder;
}

SaveResult GridActions::save_bytes(const QString& chosen, const std::string& bytes) {
  SaveResult result;
  result.path = chosen;
  // A blank path returns kCancelled with no message and nothing written.
  if (chosen.trimmed().isEmpty()) return result;
  const std::string path = native(chosen);
  const std::string folder = native(QFileInfo(chosen).absolutePath());
  QString reason;
  // The checks run in order and the first one that matches sets the reason: a record file, then a
  // path that is itself a folder, then a parent folder that does not exist.
  if (is_record_file(chosen)) {
    reason = QString::fromUtf8(kRecordFile);
  } else if (ctx_.env().is_folder(path)) {
    reason = QString::fromUtf8(kIsFolder);
  } else if (!ctx_.env().is_folder(folder)) {
    reason = QString::fromUtf8(kNoFolder);
  }
  // The replace question is asked only for a path that passed every check and already exists.
  const bool existed = reason.isEmpty() && ctx_.env().exists(path);
  if (existed) {
    const DialogRequest question = interpret_request(
        std::string(kYesNoPrefix) +
            QString::fromUtf8(kReplace).arg(chosen).toStdString(),
        kYesNoMode);
    // Any answer but yes returns kCancelled, keeping the path and leaving the file as it was.
    if (ask(ctx_, &window_, question).code != kYes) return result;
  }
  if (reason.isEmpty()) {
    // errno is cleared so that an error left over from an earlier call is not reported for this
    // write.
    errno = 0;
    bool written = false;
    {
      BusyPointer busy;
      // Never a journal or table under another name (a link to one).
      written = data::write_own_file(ctx_, path, bytes);
    }
    // errno is read at once, before other calls can change it.
    const int error = errno;
    if (!written) {
      reason = error != 0 ? QString::fromLocal8Bit(std::strerror(error))
                          : QString::fromUtf8(kWriteFailed);
      // No part of a file this write made is left behind.
      if (!existed && ctx_.env().exists(path)) ctx_.env().remove_file(path);
    }
  }
  if (!reason.isEmpty()) {
    result.outcome = SaveOutcome::kFailed;
    result.message = QString::fromUtf8(kNotSaved) + chosen + QStringLiteral("\n(") +
                     reason + QLatin1Char(')');
    show_message(ctx_, &window_, to_utf8(result.message));
    return result;
  }
  result.outcome = SaveOutcome::kSaved;
  // The folder is remembered when the keyed value file can hold it as it is.
  const QString used = QFileInfo(chosen).absolutePath();
  // Stored only if the cp1252 text converts back to the same folder and fits the keyed value's
  // width. Otherwise the folder remembered before stays.
  const std::string stored = to_cp1252(used);
  if (from_cp1252(stored) == used && stored.size() <= data::keyed_value::value.width) {
    data::keyed_value_set(ctx_, kReportFolderKey, stored);
  }
  result.message = QString::fromUtf8(kSaved) + chosen;
  show_message(ctx_, &window_, to_utf8(result.message));
  return result;
}

SaveResult GridActions::save_as(const QString& extension, const QString& filter,
                                const std::function<std::string()>& bytes) {
  // The proposed path is the folder, a slash, then the stem and extension.
  const QString proposed =
      proposed_folder() + QLatin1Char('/') + proposed_name(extension);
  QString chosen = choose_file(proposed, filter);
  // A cancelled dialog returns a default result: kCancelled, with an empty path and message.
  if (chosen.trimmed().isEmpty()) return {};
  // The extension is added only when the name has no suffix. "rapport" becomes "rapport.xlsx", but
  // "rapport.v2" is kept as typed.
  if (QFileInfo(chosen).suffix().isEmpty()) chosen += extension;
  std::string content;
  {
    BusyPointer busy;
    content = bytes();
  }
  // Empty bytes count as a failure before save_bytes is called, so no file is touched and the
  // message has no reason.
  if (content.empty()) {
    SaveResult failed;
    failed.outcome = SaveOutcome::kFailed;
    failed.path = chosen;
    failed.message = QString::fromUtf8(kNotSaved) + chosen;
    show_message(ctx_, &window_, to_utf8(failed.message));
    return failed;
  }
  return save_bytes(chosen, content);
}

SaveResult GridActions::export_workbook() {
  return save_as(QStringLiteral(".xlsx"), QString::fromUtf8(kWorkbookFilter),
                 [this] { return workbook(); });
}

SaveResult GridActions::save_pdf() {
  return save_as(QStringLiteral(".pdf"), QString::fromUtf8(kPdfFilter),
                 [this] { return pdf(); });
}

void GridActions::print() {
  // The report is taken once, so every repaint of the preview draws the same content.
  const Report shown = report();
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(report_orientation(shown));
  printer.setDocName(shown.file_stem);
  QPrintPreviewDialog preview(&printer, &window_);
  connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
          [&](QPrinter* p) { print_report(shown, setup_.drawing, *p); });
  preview.exec();
}

// The caller owns the returned menu. The copy lambda holds a reference to the grid, so the grid
// must outlive the menu.
QMenu* GridActions::make_menu(platform::Grid& grid, QWidget* parent) {
  auto* menu = new QMenu(parent);
  menu->setObjectName(QStringLiteral("grid_menu"));
  QAction* copy_action = menu->addAction(QString::fromUtf8(kCopy));
  copy_action->setShortcut(QKeySequence::Copy);
  connect(copy_action, &QAction::triggered, this, [this, &grid] { copy(grid); });
  connect(menu->addAction(QString::fromUtf8(kExport)), &QAction::triggered, this,
          [this] { export_workbook(); });
  connect(menu->addAction(QString::fromUtf8(kPrint)), &QAction::triggered, this,
          [this] { print(); });
  connect(menu->addAction(QString::fromUtf8(kSavePdf)), &QAction::triggered, this,
          [this] { save_pdf(); });
  return menu;
}

void GridActions::show_menu(platform::Grid& grid, const QPoint& global) {
  QMenu* menu = make_menu(grid, &window_);
  // The menu deletes itself once closed, because popup returns without waiting.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(global);
}

bool GridActions::eventFilter(QObject* watched, QEvent* event) {
  platform::Grid* grid = qobject_cast<platform::Grid*>(watched);
  // The filter is also installed on the viewport, whose events arrive with the viewport as
  // watched. Its parent is then checked for the grid.
  if (!grid && watched->parent()) grid = qobject_cast<platform::Grid*>(watched->parent());
  if (!grid) return false;
  if (event->type() == QEvent::ContextMenu) {
    const auto& menu_event = static_cast<const QContextMenuEvent&>(*event);
    QPoint at = menu_event.globalPos();
    // A menu opened from the keyboard is placed at the centre of the current cell, not at the
    // pointer.
    if (menu_event.reason() == QContextMenuEvent::Keyboard) {
      at = grid->viewport()->mapToGlobal(grid->cell_rect(grid->row(), grid->col()).center());
    }
    show_menu(*grid, at);
    return true;
  }
  if (event->type() == QEvent::KeyPress) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (key.matches(QKeySequence::Copy)) {
      copy(*grid);
      return true;
    }
    // Needs Shift alone. If the current cell has an empty rectangle, the menu opens at the
    // viewport's top-left corner.
    if (key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier) {
      const QRect cell = grid->cell_rect(grid->row(), grid->col());
      show_menu(*grid, grid->viewport()->mapToGlobal(
                           cell.isEmpty() ? QPoint(0, 0) : cell.center()));
      return true;
    }
  }
  // Other events go on to the grid unchanged.
  return false;
}

GridActions& install_grid_actions(data::Context& ctx, QWidget& window,
                                  ReportSetup setup) {
  auto* actions = new GridActions(ctx, window, std::move(setup));
  // Only grids that already exist get the filter. A grid created later gets no menu or copy key.
  for (platform::Grid* grid : window.findChildren<platform::Grid*>()) {
    grid->installEventFilter(actions);
    grid->viewport()->installEventFilter(actions);
  }
  return *actions;
}

}  // namespace mdc::ui
