/*
 * Shows, for each remote register line, whether the update archive waits in its folder, and starts
 * the restore tool on a double-click. The constructor builds the controls, calls
 * data::ouvre_postes_distants and fills the grid once through lit_tableau. For each line,
 * lit_tableau calls update_line, which reuses the one FileList the dialog owns, and puts a picture
 * from bt_valid_picture into column 2. The folder text stored in hidden column 13 is what
 * double_click later hands to start_restore, so the grid is the only link between the fill and the
 * restore.
 */
#include "remote/mpdist.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <iterator>

#include "platform/core/file_list.h"
#include "platform/qt/grid.h"
#include "platform/qt/system_text.h"
#include "remote/core/hand_over.h"
#include "remote/core/update_status.h"
#include "ui/buttons.h"
#include "ui/focus_order.h"
#include "ui/form97.h"
#include "ui/frame.h"
#include "ui/grid_actions.h"
#include "ui/image_library.h"
#include "ui/ui_text.h"

namespace mdc::remote {
namespace {

using platform::GridAlignment;
using platform::Redraw;

inline const char* kCaption = "Mise à jour des Postes distants";
inline const char* kFont = "Arial";

// Design of the window, in twips inside it.
constexpr int kGridLeft = 180, kGridTop = 300, kGridWidth = 14955,
              kGridHeight = 7815;
constexpr int kFile1Left = 9870, kFile1Top = 9300, kFile1Width = 2985,
              kFile1Height = 285;
constexpr int kImage3Left = 14070, kImage3Top = 9420, kImage3Side = 1095;
constexpr int kLegendLeft = 600, kLegendTop = 8520, kLegendStep = 480;
constexpr int kLegendPictureSide = 360, kLegendTextLeft = 1140,
              kLegendTextWidth = 5000;
constexpr double kGridPoints = 9;
constexpr double kLegendPoints = 9.75;
constexpr int kRowHeightMin = 420;
constexpr std::int32_t kFixedCells = platform::rgb(192, 224, 255);

// Row 0 holds the headers; row n, for n from 1 to kRemoteStationCount, shows register line n.
constexpr int kRows = data::kRemoteStationCount + 1;
// Only columns 0 to 5 get a width; columns 6 to 13 are set to width 0, and column 13 still stores
// the folder that double_click reads.
constexpr int kCols = 14;
constexpr int kLaidOutWidth = 8000;  // columns 0 to 3 and 5
// Column 4 takes what is left: in a grid measuring 14955 twips it gets 14955 - 280 - 8000 = 6675,
// where 8000 is 800 + 3000 + 2200 + 1500 + 500.
constexpr int kRestMargin = 280;
// The restored-column text is padded with spaces or cut to exactly 16 characters.
constexpr int kDateWidth = 16;       // date, hours and minutes

namespace col {
constexpr int kRef = 0, kName = 1, kArchive = 2, kRestored = 3, kRestore = 4,
              kOk = 5, kFolder = 13;
}  // namespace col

// One visible column: where it goes, its header, its width in twips and its cells' alignment.
// Every header is centred whatever the alignment given here.
struct ColumnDesign {
  int col;
  const char* header;
  int width;
  GridAlignment alignment;
};
constexpr ColumnDesign kColumns[] = {
    {col::kRef, "Ref", 800, GridAlignment::kCentre},
    {col::kName, "Nom de la caisse", 3000, GridAlignment::kLeft},
    {col::kArchive, "Fichier Disponible", 2200, GridAlignment::kCentre},
    {col::kRestored, "Dernière Restauration", 1500, GridAlignment::kLeft},
    {col::kOk, "Ok", 500, GridAlignment::kLeft},
};

// bt_valid indexes.
constexpr int kNoArchive = 3, kArchiveWaits = 0, kArchiveUnpacked = 1;
// Each legend row pairs a bt_valid index with its text label's object name and text; rows stand
// kLegendStep twips apart from kLegendTop.
struct LegendItem {
  int picture;
  const char* label;
  const char* text;
};
constexpr LegendItem kLegend[] = {
    {kNoArchive, "Label1", "Pas de fichier à importer"},
    {kArchiveWaits, "Label2", "Fichier importé mais pas décompressé"},
    {kArchiveUnpacked, "Label3", "Fichier importé et décompressé"},
};

inline const char* kNoFile = "Pas de fichier";
inline const char* kExitTip = "Sortie";
inline const char* kRestoreNotWritten =
    "Le fichier transzip.arc n'a pas pu être écrit dans le dossier ";
inline const char* kRestoreNotStarted =
    "L'outil de restauration kervadol.exe n'a pas pu être lancé depuis le "
    "dossier ";

// Register fields are stored as cp1252 bytes; this turns them into display text.
QString ui(const std::string& cp1252) { return ui::from_cp1252(cp1252); }

}  // namespace

// Draws a 24-pixel transparent square with a filled, outlined circle and a white mark.
// kArchiveWaits gets orange with two clock hands, kNoArchive grey with a dash. Every other index
// gets the tick, and only kArchiveUnpacked makes it green.
QPixmap bt_valid_picture(int index) {
  constexpr int kSide = 24;
  QPixmap picture(kSide, kSide);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor colour(0x9A, 0x9A, 0x9A);  // no archive: grey
  if (index == kArchiveWaits) colour = QColor(0xF0, 0x8C, 0x00);
  if (index == kArchiveUnpacked) colour = QColor(0x2E, 0xA0, 0x3C);
  painter.setPen(QPen(colour.darker(140), 1.5));
  painter.setBrush(colour);
  painter.drawEllipse(QRectF(2.5, 2.5, kSide - 5, kSide - 5));
  painter.setPen(QPen(Qt::white, 2.5));
  if (index == kNoArchive) {
    painter.drawLine(QPointF(8, 12), QPointF(16, 12));
  } else if (index == kArchiveWaits) {
    painter.drawLine(QPointF(12, 7), QPointF(12, 13));
    painter.drawLine(QPointF(12, 13), QPointF(16, 16));
  } else {
    painter.drawLine(QPointF(7.5, 12.5), QPointF(10.5, 15.5));
    painter.drawLine(QPointF(10.5, 15.5), QPointF(16.5, 8.5));
  }
  return picture;
}

mpdist::mpdist(data::Context& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx),
      file_list_(std::make_unique<platform::FileList>(ctx.env())) {
  setObjectName(QStringLiteral("mpdist"));
  setWindowTitle(QString::fromUtf8(kCaption));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  build_controls();
  ui::apply_screen_frame(*this);
  data::ouvre_postes_distants(ctx_);
  lit_tableau();
  ui::install_grid_actions(
      ctx_, *this, {.title = QString::fromUtf8(kCaption),
                    .file_name = QStringLiteral("Mise_a_jour_postes_distants")});
}

mpdist::~mpdist() = default;

void mpdist::build_controls() {
  g1_ = new platform::Grid(this);
  g1_->setObjectName(QStringLiteral("g1"));
  g1_->setFont(ui::design_font(QString::fromLatin1(kFont), kGridPoints));
  g1_->set_rows(kRows);
  g1_->set_cols(kCols);
  g1_->set_row_height_min(kRowHeightMin);
  g1_->set_back_color_fixed(kFixedCells);
  // The column widths are computed to fill the grid's width, so no horizontal scrolling is
  // offered.
  g1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ui::place_twips(*g1_, kGridLeft, kGridTop, kGridWidth, kGridHeight);
  connect(g1_, &platform::Grid::DblClick, this, &mpdist::double_click);

  file1_ = new QListWidget(this);
  file1_->setObjectName(QStringLiteral("File1"));
  file1_->setToolTip(QString::fromLatin1(kUpdateArchive.data(),
                                         static_cast<int>(kUpdateArchive.size())));
  ui::place_twips(*file1_, kFile1Left, kFile1Top, kFile1Width, kFile1Height);
  // update_line sets the same pattern again for every line it examines.
  file_list_->set_pattern(std::string(kUpdateArchive));

  const QFont legend_font =
      ui::design_font(QString::fromLatin1(kFont), kLegendPoints);
  for (int i = 0; i < static_cast<int>(std::size(kLegend)); ++i) {
    const int top = kLegendTop + i * kLegendStep;
    auto* picture = new QLabel(this);
    // Pictures are named after their bt_valid index (3, 0, 1), not after their position in the
    // legend.
    ui::set_control_name(*picture, QStringLiteral("bt_valid"), kLegend[i].picture);
    picture->setPixmap(bt_valid_picture(kLegend[i].picture));
    picture->setAlignment(Qt::AlignCenter);
    ui::place_twips(*picture, kLegendLeft, top, kLegendPictureSide,
                       kLegendPictureSide);
    auto* text = new QLabel(QString::fromUtf8(kLegend[i].text), this);
    text->setObjectName(QString::fromLatin1(kLegend[i].label));
    text->setFont(legend_font);
    text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ui::place_twips(*text, kLegendTextLeft, top, kLegendTextWidth,
                       kLegendPictureSide);
  }

  auto* exit = new ui::ClickLabel(this);
  exit->setObjectName(QStringLiteral("Image3"));
  exit->setToolTip(QString::fromUtf8(kExitTip));
  exit->setPixmap(ui::icc().picture(ui::kButtonGroup, ui::kExitPicture));
  exit->setScaledContents(true);
  exit->setCursor(Qt::PointingHandCursor);
  exit->take_keyboard();
  ui::place_twips(*exit, kImage3Left, kImage3Top, kImage3Side, kImage3Side);
  connect(exit, &ui::ClickLabel::clicked, this, &QDialog::accept);
  // Tab order follows the controls' positions; the first control keeps its place.
  ui::order_tab_by_position_keeping_first(*this);
}

void mpdist::lit_tableau() {
  // Redraw stays off for the whole fill and is switched back on at its end.
  g1_->set_redraw(Redraw::kOff);
  g1_->clear();
  for (const ColumnDesign& d : kColumns) {
    g1_->set_text_matrix(0, d.col, QString::fromUtf8(d.header));
    g1_->set_fixed_alignment(d.col, GridAlignment::kCentre);
    g1_->set_col_alignment(d.col, d.alignment);
    g1_->set_col_width(d.col, d.width);
  }
  g1_->set_col_alignment(col::kRestore, GridAlignment::kLeft);
  // The width of column 4 is derived from the grid's actual width, converted from pixels to twips.
  g1_->set_col_width(col::kRestore, ui::pixels_to_twips(g1_->width()) -
                                        kRestMargin - kLaidOutWidth);
  // Hidden columns keep their texts; a width of 0 only keeps them out of sight.
  for (int c = col::kOk + 1; c < kCols; ++c) g1_->set_col_width(c, 0);

  const QPixmap no_archive = bt_valid_picture(kNoArchive);
  const QPixmap archive_waits = bt_valid_picture(kArchiveWaits);
  for (int n = 1; n <= data::kRemoteStationCount; ++n) {
    const UpdateLine line =
        update_line(ctx_, data::read_poste_distant(ctx_, n), *file_list_);
    g1_->set_text_matrix(n, col::kRef, ui(line.ref));
    g1_->set_text_matrix(n, col::kName, ui(line.name_field));
    g1_->set_text_matrix(n, col::kFolder, ui(line.chemin));
    file1_->clear();
    for (const std::string& name : file_list_->files()) file1_->addItem(ui(name));
    if (!line.error.empty()) {
      // Each failing folder gets its own box, and the loop goes on with the next line.
      platform::system_error_box(this, QString::fromLocal8Bit(line.error.c_str()));
    }
    // set_cell_picture and its alignment act on the current cell, so row and column are selected
    // first.
    g1_->set_row(n);
    g1_->set_col(col::kArchive);
    g1_->set_cell_picture_alignment(GridAlignment::kCentre);
    // Blank folders, folders whose listing failed and folders without the archive all end here,
    // with the grey picture and "Pas de fichier".
    if (!line.archive_waits) {
      g1_->set_text_matrix(n, col::kRestored, QString::fromUtf8(kNoFile));
      g1_->set_cell_picture(no_archive);
      continue;
    }
    // An archive whose change time is unknown leaves the restored column as 16 spaces.
    QString when = line.archive_time
                       ? platform::general_date_time_text(*line.archive_time)
                       : QString();
    g1_->set_text_matrix(n, col::kRestored,
                         when.leftJustified(kDateWidth, QLatin1Char(' '), true));
    g1_->set_cell_picture(archive_waits);
  }
  // The current cell is left at row 1, column 1 after the fill.
  g1_->set_row(1);
  g1_->set_col(1);
  g1_->set_redraw(Redraw::kOn);
}

// Only a double-click in column 4 on a register row acts. The folder is read back from hidden
// column 13 and converted to cp1252 before it is handed to start_restore.
void mpdist::double_click() {
  const int r = g1_->row();
  if (g1_->col() != col::kRestore || r < 1 || r > data::kRemoteStationCount) {
    return;
  }
  const std::string folder = ui::to_cp1252(g1_->text_matrix(r, col::kFolder));
  if (folder.empty()) return;  // a free line: no folder to restore
  const RestoreOutcome outcome = start_restore(ctx_, folder);
  // Two separate failures are told apart: the command file was not written, or it was written but
  // the tool did not start.
  if (!outcome.command_written) {
    ui::show_message(ctx_, this,
                        kRestoreNotWritten + ui::to_utf8(ui(folder)));
  } else if (!outcome.started) {
    ui::show_message(ctx_, this,
                        kRestoreNotStarted + ui::to_utf8(ui(folder)));
  }
}

}  // namespace mdc::remote
