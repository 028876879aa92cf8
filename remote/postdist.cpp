/*
 * Manages the remote register lines in a grid with one row per line, filled from register_line.
 * Double-clicks edit a line's name, category, folder or archive name, toggle whether it is active,
 * start the unpacking program and wait for it, or open the line in consultation and end the
 * program. Each edit is written through write_line, and load then rebuilds the whole screen from
 * the stored table. waiting_ and ended_ block new actions during a wait or after the end, and
 * closeEvent refuses to close the window until ferme_detache has run.
 */
#include "remote/postdist.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <iterator>

#include "data/record_file.h"
#include "platform/qt/grid.h"
#include "remote/core/hand_over.h"
#include "remote/core/register_lines.h"
#include "remote/paced_wait.h"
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
namespace icon = ui::icon;

inline const char* kCaption = "Gestion des Postes distants";
inline const char* kFont = "Arial";

// Design of the window, in twips inside it.
constexpr int kGridLeft = 150, kGridTop = 840, kGridWidth = 14955,
              kGridHeight = 7815;
constexpr int kLabel2Left = 8400, kLabel2Top = 120, kLabel2Width = 6600,
              kLabel2Height = 330;
constexpr int kLine1Top = 450, kLine1Width = 30;
constexpr int kLegendLeft = 1560, kLegendTop = 8760, kLegendStep = 330;
constexpr int kLegendPictureSide = 300, kLegendTextLeft = 1950,
              kLegendTextWidth = 7000;
constexpr int kCreateSlotLeft = 150;
constexpr int kWaitLeft = 8900, kWaitTop = 9000, kWaitWidth = 4800,
              kWaitHeight = 1050;
constexpr double kGridPoints = 9;
constexpr double kSummaryPoints = 8;
constexpr double kLegendPoints = 8.25;
// The row height leaves room for two lines of the 8-point summary shown in column 3.
constexpr int kSummaryLines = 2;
constexpr int kRowHeightMin = 480;
constexpr std::int32_t kFixedCells = platform::rgb(255, 224, 192);
const QColor kHintColour(Qt::red);

constexpr int kRows = data::kRemoteStationCount + 1;
// Columns 0 to 8 are visible. Columns 9 to 19 get width 0 but hold data: 10 the archive name, 15
// "OK" or "NO" for the summary, 19 the active flag.
constexpr int kCols = 20;
// The widths of columns 0 to 3 and 5 to 8, and the margin left of the
// grid's right edge; column 4 takes the rest.
constexpr int kLaidOutWidth = 10200;
// kLaidOutWidth is 1000 + 3000 + 1500 + 1500 + 4 × 800 = 10200. build_controls uses it to place
// Line1, while lit_tableau sums kColumns again for the real layout.
constexpr int kRestMargin = 280;

namespace col {
constexpr int kRef = 0, kName = 1, kCategory = 2, kInfos = 3, kFolder = 4,
              kOk = 5, kParam = 6, kRecup = 7, kVisu = 8;
constexpr int kArchive = 10, kSummaryState = 15, kFlag = 19;
// Columns up to and including this one get a header and a width from kColumns.
constexpr int kLastShown = 8;
}  // namespace col

struct ColumnDesign {
  const char* header;
  int width;
  GridAlignment alignment;
};
// Indexed by column number. Column 4 has width 0 here because its width is always computed from
// the rest.
constexpr ColumnDesign kColumns[col::kLastShown + 1] = {
    {"Ref", 1000, GridAlignment::kCentre},
    {"Nom de la caisse", 3000, GridAlignment::kLeft},
    {"Categorie", 1500, GridAlignment::kLeft},
    {"Infos", 1500, GridAlignment::kLeft},
    {"Chemin d'accès", 0, GridAlignment::kLeft},
    {"Ok", 800, GridAlignment::kLeft},
    {"Param", 800, GridAlignment::kLeft},
    {"Récup", 800, GridAlignment::kLeft},
    {"Visu", 800, GridAlignment::kLeft},
};

struct LegendItem {
  int picture;
  const char* text;
};
// Each entry pairs an icon from the icon group with its legend text; the pictures are set later by
// put_legend.
constexpr LegendItem kLegend[] = {
    {icon::kActive, "La caisse est active dans les analyses"},
    {icon::kInactive, "La caisse n'est pas prise en compte dans les analyses"},
    {icon::kFileName, "Indiquer le nom du fichier à récupérer sur le Bureau"},
    {icon::kUnpack, "Décompresse le fichier dans le répertoire"},
    {icon::kView, "Visualiser la caisse en mode consutation"},
};

inline const char* kHint = "Cliquez deux fois pour activer/Désactiver cette caisse ";
inline const char* kFinButton = "000:108:Fin";
inline const char* kCreateButton = "001:131:Créer";
// ButtonBar slot numbers, dispatched by the lambda in build_controls.
constexpr int kFinSlot = 0, kCreateSlot = 1;

inline const char* kSummaryShown = "OK";
inline const char* kSummaryMissing = "NO";

// Each question is followed, in double_click, by the current text of the cell being edited.
inline const char* kNameQuestion =
    "Entrez le nom de la caisse (Ex: Caisse magasin paris) ?|";
inline const char* kCategoryQuestion = "Entrez le nom de la catégorie ?|";
inline const char* kFolderQuestion =
    "Entrez le chemin des fichiers (Ex: C:\\caisse_15\\ ?|";
inline const char* kFolderTooLong =
    "Le chemin des fichiers est trop long (200 caractères au plus, \\ final "
    "compris) : il n'a pas été changé.";
inline const char* kArchiveQuestion =
    "Entrez le nom du fichier à récupérer sur le bureau (Max 30 caracteres) ?|";
inline const char* kShopQuestion = "Entrez le nom du magasin ?";
inline const char* kNoFreeLine = "Plus de lignes disponibles !";
inline const char* kUnpackerNotStarted =
    "Le programme de décompression durnak02.exe n'a pas pu être lancé : "
    "l'archive n'a pas été récupérée.";
inline const char* kUnpackerCommandNotWritten =
    "Le fichier durnak02.ini n'a pas pu être écrit : l'archive n'a pas été "
    "récupérée.";
inline const char* kConsultationNotWritten =
    "Le fichier wfichdir.wdo n'a pas pu être écrit : la caisse n'est pas "
    "ouverte en consultation.";
inline const char* kWaitText =
    "Décompression de l'archive en cours (durnak02.exe)...";
inline const char* kStopWaitText = "Arrêter l'attente";

QString ui(const std::string& cp1252) { return ui::from_cp1252(cp1252); }
// The UTF-8 text typed by the user, converted to the cp1252 bytes that the register fields store.
std::string stored(const std::string& utf8) {
  return ui::to_cp1252(ui::from_utf8(utf8));
}

}  // namespace

// pause_ms_ sets how long each pause lasts between checks of the unpacking program's end.
postdist::postdist(data::Context& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), pause_ms_(kUnpackerPauseMs) {
  setObjectName(QStringLiteral("postdist"));
  setWindowTitle(QString::fromUtf8(kCaption));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  build_controls();
  load();
  ui::install_grid_actions(ctx_, *this, {.title = QString::fromUtf8(kCaption),
                                         .file_name = QStringLiteral("Postes_distants")});
}

postdist::~postdist() = default;

void postdist::build_controls() {
  g1_ = new platform::Grid(this);
  g1_->setObjectName(QStringLiteral("g1"));
  g1_->setFont(ui::design_font(QString::fromLatin1(kFont), kGridPoints));
  g1_->set_rows(kRows);
  g1_->set_cols(kCols);
  // The row height is the larger of 480 twips and the height of two 8-point lines.
  g1_->set_row_height_min(std::max(
      kRowHeightMin, g1_->lines_height_twips(kSummaryLines, kSummaryPoints)));
  g1_->set_back_color_fixed(kFixedCells);
  g1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ui::place_twips(*g1_, kGridLeft, kGridTop, kGridWidth, kGridHeight);
  connect(g1_, &platform::Grid::DblClick, this, &postdist::double_click);

  auto* hint = new QLabel(QString::fromUtf8(kHint), this);
  hint->setObjectName(QStringLiteral("Label2"));
  hint->setFont(ui::design_font(QString::fromLatin1(kFont), kLegendPoints,
                                   QFont::Bold));
  hint->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QPalette hint_palette = hint->palette();
  hint_palette.setColor(QPalette::WindowText, kHintColour);
  hint->setPalette(hint_palette);
  ui::place_twips(*hint, kLabel2Left, kLabel2Top, kLabel2Width, kLabel2Height);

  // Line1 runs from the hint down to the middle of the "Ok" column.
  int ok_left = kGridLeft;
  // Adds up the column widths left of "Ok", with column 4 taking its design share: 150 + 1000 +
  // 3000 + 1500 + 1500 + (14955 - 280 - 10200 = 4475) = 11625. Half of 800 then puts Line1 at
  // 12025.
  for (int c = 0; c < col::kOk; ++c) {
    ok_left += c == col::kFolder ? kGridWidth - kRestMargin - kLaidOutWidth
                                 : kColumns[c].width;
  }
  auto* line = new QFrame(this);
  line->setObjectName(QStringLiteral("Line1"));
  line->setStyleSheet(
      QStringLiteral("QFrame { border: none; border-left: 2px dotted red; }"));
  ui::place_twips(*line, ok_left + kColumns[col::kOk].width / 2, kLine1Top,
                     kLine1Width, kGridTop - kLine1Top);

  const QFont legend_font =
      ui::design_font(QString::fromLatin1(kFont), kLegendPoints);
  for (int i = 0; i < static_cast<int>(std::size(kLegend)); ++i) {
    const int top = kLegendTop + i * kLegendStep;
    auto* picture = new QLabel(this);
    // Each picture is named "Image1" with its legend position; it stays empty until put_legend
    // finds it by that name and sets its icon.
    ui::set_control_name(*picture, QStringLiteral("Image1"), i);
    picture->setScaledContents(true);
    ui::place_twips(*picture, kLegendLeft, top, kLegendPictureSide,
                       kLegendPictureSide);
    auto* text = new QLabel(QString::fromUtf8(kLegend[i].text), this);
    ui::set_control_name(*text, QStringLiteral("Label1"), i);
    text->setFont(legend_font);
    text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ui::place_twips(*text, kLegendTextLeft, top, kLegendTextWidth,
                       kLegendPictureSide);
  }

  auto* bar = new ui::ButtonBar(*this);
  bar->add_usual_slot(kFinSlot);
  bar->add_slot(kCreateSlot, kCreateSlotLeft, ui::kUsualSlotTop);
  // Fin ends the program through ferme_detache; Créer asks for a new line.
  connect(bar, &ui::ButtonBar::clicked, this, [this](int slot) {
    if (slot == kFinSlot) {
      ferme_detache();
    } else if (slot == kCreateSlot) {
      creer_ligne();
    }
  });

  // Shown while appel_dezip waits for the unpacking program.
  attente_ = new QFrame(this);
  attente_->setObjectName(QStringLiteral("attente"));
  attente_->setFrameShape(QFrame::Box);
  ui::place_twips(*attente_, kWaitLeft, kWaitTop, kWaitWidth, kWaitHeight);
  auto* wait_text = new QLabel(QString::fromUtf8(kWaitText), attente_);
  wait_text->setFont(legend_font);
  wait_text->setWordWrap(true);
  ui::place_twips(*wait_text, 90, 60, kWaitWidth - 180, 420);
  auto* stop = new QPushButton(QString::fromUtf8(kStopWaitText), attente_);
  stop->setObjectName(QStringLiteral("attente_stop"));
  ui::place_twips(*stop, 90, 540, kWaitWidth - 180, 420);
  connect(stop, &QPushButton::clicked, this, &postdist::stop_waiting);
  // Stays hidden except while appel_dezip waits.
  attente_->hide();
  ui::order_tab_by_position_keeping_first(*this);
}

// Runs at construction and again after every change. Each run applies the frame, calls
// ouvre_postes_distants, adds both program buttons, sets the legend icons and refills the grid.
void postdist::load() {
  ui::apply_screen_frame(*this);
  data::ouvre_postes_distants(ctx_);
  ui::add_program_button(*this, QString::fromUtf8(kFinButton));
  ui::add_program_button(*this, QString::fromUtf8(kCreateButton));
  put_legend();
  lit_tableau();
}

// Looks each legend picture up by name and index; a picture that is not found is skipped.
void postdist::put_legend() {
  for (int i = 0; i < static_cast<int>(std::size(kLegend)); ++i) {
    if (auto* picture = ui::find_control_as<QLabel>(
            *this, QStringLiteral("Image1"), i)) {
      picture->setPixmap(ui::icc().picture(ui::kIconGroup, kLegend[i].picture));
    }
  }
}

// Rebuilds the headers, widths and rows. Column 4's width is the grid's width in twips less the
// margin and the widths actually laid out.
void postdist::lit_tableau() {
  g1_->set_redraw(Redraw::kOff);
  g1_->clear();
  int laid_out = 0;
  for (int c = 0; c <= col::kLastShown; ++c) {
    const ColumnDesign& d = kColumns[c];
    g1_->set_text_matrix(0, c, QString::fromUtf8(d.header));
    g1_->set_fixed_alignment(c, GridAlignment::kCentre);
    g1_->set_col_alignment(c, d.alignment);
    if (c != col::kFolder) {
      g1_->set_col_width(c, d.width);
      laid_out += d.width;
    }
  }
  g1_->set_col_width(col::kFolder,
                     ui::pixels_to_twips(g1_->width()) - kRestMargin - laid_out);
  for (int c = col::kLastShown + 1; c < kCols; ++c) g1_->set_col_width(c, 0);

  const QPixmap active = ui::icc().picture(ui::kIconGroup, icon::kActive);
  const QPixmap inactive = ui::icc().picture(ui::kIconGroup, icon::kInactive);
  // Selects the cell first, since the picture and its alignment apply to the current cell.
  const auto put_picture = [this](int r, int c, const QPixmap& picture,
                                  GridAlignment alignment) {
    g1_->set_row(r);
    g1_->set_col(c);
    g1_->set_cell_picture(picture);
    g1_->set_cell_picture_alignment(alignment);
  };
  for (int n = 1; n <= data::kRemoteStationCount; ++n) {
    const RegisterLine line =
        register_line(ctx_, data::read_poste_distant(ctx_, n));
    g1_->set_text_matrix(n, col::kRef, ui(line.ref));
    g1_->set_text_matrix(n, col::kName, ui(line.nom));
    g1_->set_text_matrix(n, col::kCategory, ui(line.categorie));
    g1_->set_text_matrix(n, col::kArchive, ui(line.fichier));
    g1_->set_text_matrix(n, col::kFolder, ui(line.chemin));
    // A line not in use shows its texts only: no pictures, flag or summary state.
    if (!line.in_use) continue;
    put_picture(n, col::kOk, line.active ? active : inactive,
                GridAlignment::kCentre);
    // The flag kept in hidden column 19 is what toggle_active receives on a double-click in "Ok".
    g1_->set_text_matrix(n, col::kFlag, ui(line.actif));
    put_picture(n, col::kParam,
                ui::icc().picture(ui::kIconGroup, icon::kFileName),
                GridAlignment::kCentre);
    put_picture(n, col::kRecup,
                ui::icc().picture(ui::kIconGroup, icon::kUnpack),
                GridAlignment::kCentre);
    put_picture(n, col::kVisu,
                ui::icc().picture(ui::kIconGroup, icon::kView),
                GridAlignment::kCentre);
    // Column 15 says "NO" unless a summary is shown. Without a summary, a not-read icon sits at
    // the right of the folder cell instead.
    g1_->set_text_matrix(n, col::kSummaryState, QString::fromLatin1(kSummaryMissing));
    if (line.summary) {
      g1_->set_row(n);
      g1_->set_col(col::kInfos);
      // The smaller font applies to the current cell, which is why row n and column 3 are selected
      // first.
      g1_->set_cell_font_size(kSummaryPoints);
      g1_->set_text_matrix(n, col::kInfos, ui(summary_text(*line.summary)));
      g1_->set_text_matrix(n, col::kSummaryState, QString::fromLatin1(kSummaryShown));
    } else {
      put_picture(n, col::kFolder,
                  ui::icc().picture(ui::kIconGroup, icon::kNotRead),
                  GridAlignment::kRight);
    }
  }
  g1_->set_row(1);
  g1_->set_col(1);
  g1_->set_redraw(Redraw::kOn);
}

// On kYes returns the typed text, or the question itself when the answer carries no text; any
// other code gives an empty string.
std::string postdist::ask_input(const std::string& question_utf8) {
  const ui::DialogResult answer = ui::ask(
      ctx_, this, ui::interpret_request(question_utf8, ui::kInputMode));
  return answer.code == ui::kYes ? answer.text.value_or(question_utf8)
                                 : std::string();
}

void postdist::message(const std::string& text_utf8) {
  ui::show_message(ctx_, this, text_utf8);
}

// Ignored during a wait or after the end, and on rows whose name cell is blank. record_ is reread
// from the table, edited according to the column, then written and the screen reloaded; a case
// that returns early writes nothing.
void postdist::double_click() {
  if (waiting_ || ended_) return;
  const int r = g1_->row();
  const int c = g1_->col();
  if (r < 1 || r > data::kRemoteStationCount) return;
  if (g1_->text_matrix(r, col::kName).trimmed().isEmpty()) return;
  record_ = data::read_poste_distant(ctx_, r);
  const auto with_cell = [&](const char* question, int cell_col) {
    return std::string(question) + ui::to_utf8(g1_->text_matrix(r, cell_col));
  };
  switch (c) {
    case col::kName:
      apply_name(record_, stored(ask_input(with_cell(kNameQuestion, col::kName))));
      break;
    case col::kCategory:
      apply_category(record_,
                     stored(ask_input(with_cell(kCategoryQuestion, col::kCategory))));
      break;
    case col::kFolder: {
      const std::string answer =
          stored(ask_input(with_cell(kFolderQuestion, col::kFolder)));
      // A folder that is too long is refused with a message, and the record is left unwritten.
      if (folder_too_long(answer)) {
        message(kFolderTooLong);
        return;
      }
      if (!apply_folder(record_, answer)) return;
      break;
    }
    case col::kOk:
      // The current flag comes from hidden column 19, not from the picture shown in "Ok".
      toggle_active(record_, ui::to_cp1252(g1_->text_matrix(r, col::kFlag)));
      break;
    case col::kParam:
      // The question shows the archive name from hidden column 10, not the Param cell, which holds
      // only an icon.
      if (!apply_archive_name(record_, stored(ask_input(with_cell(
                                           kArchiveQuestion, col::kArchive))))) {
        return;
      }
      break;
    case col::kRecup:
      // Returns only after the wait ends or is stopped; record_ is then written and the screen
      // reloaded like any other edit.
      appel_dezip();
      break;
    case col::kVisu:
      // True only once ferme_detache has run, so nothing more may be written.
      if (appel_dossier()) return;  // the program has ended
      break;
    default:
      break;
  }
  write_line(r, record_);
  load();
}

// An empty or blank name creates nothing. The name goes into the first free line; when none is
// left, the user is told and nothing is written.
void postdist::creer_ligne() {
  if (waiting_ || ended_) return;
  const std::string answer = ask_input(kShopQuestion);
  if (data::trim(answer).empty()) return;  // blanks would name nothing
  const std::optional<int> n = first_free_line(ctx_);
  if (!n) {
    message(kNoFreeLine);
    return;
  }
  data::poste_distant line = data::read_poste_distant(ctx_, *n);
  apply_name(line, stored(answer));
  write_line(*n, line);
  load();
}

// A failed write is only recorded in write_errors_ as the table's file name and line number; the
// edit goes on.
void postdist::write_line(int n, const data::poste_distant& line) {
  if (!data::write_poste_distant(ctx_, n, line)) {
    write_errors_.push_back(std::string(data::kRemoteStationsFile) + " line " +
                            std::to_string(n));
  }
}

void postdist::appel_dezip() {
  if (waiting_) return;
  // Without a whole command file the unpacking program would read none, or
  // an older one naming another register or archive: it is not started.
  if (!prepare_unpacking(ctx_, record_)) {
    message(kUnpackerCommandNotWritten);
    return;
  }
  // Pending events are handled before the unpacking program is started.
  QApplication::processEvents();
  if (!ctx_.env().start_program(program_path(ctx_, kUnpackerProgram), {},
                                ctx_.folder())) {
    // Nothing will empty the signal: it is taken back, and the user told.
    withdraw_unpacking(ctx_);
    message(kUnpackerNotStarted);
    return;
  }
  // waiting_ blocks double_click, creer_ligne and another appel_dezip until the wait ends.
  // stop_waiting_ is cleared so an earlier stop does not end this wait.
  waiting_ = true;
  stop_waiting_ = false;
  attente_->show();
  attente_->raise();
  // Each pause ends with a check: the wait ends when the user stops it or when unpacking_done
  // reports the program finished.
  if (!wait_paced(this, pause_ms_, [this] {
        return stop_waiting_ || unpacking_done(ctx_);
      })) {
    return;  // the window is gone
  }
  waiting_ = false;
  attente_->hide();
}

// Only sets the flag; the wait notices it at its next check. The unpacking program itself is not
// touched here.
void postdist::stop_waiting() { stop_waiting_ = true; }

// Asks yes or no with the line's name. On yes, writes the consultation file and ends the program
// through ferme_detache, returning true. A refusal or a failed write returns false.
bool postdist::appel_dossier() {
  const ui::DialogRequest question = ui::interpret_request(
      consultation_question(ui::to_utf8(ui(record_.nom()))), ui::kYesNoMode);
  if (ui::ask(ctx_, this, question).code != ui::kYes) return false;
  if (!write_data_text_file(ctx_, kConsultationFile, consultation_text(record_))) {
    message(kConsultationNotWritten);
    return false;
  }
  ferme_detache();
  return true;
}

// Runs at most once. ended_ is set before end_program, so closeEvent accepts any close from then
// on, and double_click and creer_ligne do nothing.
void postdist::ferme_detache() {
  if (ended_) return;
  // This program ends either way: a point-of-sale program that could not be
  // started is started again by the user, as after any end of this one.
  static_cast<void>(hand_over_to_point_of_sale(ctx_));
  QApplication::processEvents();
  ctx_.file_slots().close_all();
  ended_ = true;
  ctx_.env().end_program(0);
}

// The window cannot be closed from its frame while the program is running; only ferme_detache,
// through Fin or consultation, ends it.
void postdist::closeEvent(QCloseEvent* event) {
  if (ended_) {
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace mdc::remote
