/*
 * Shows the live takings of the local and remote registers in two grids, with a strip for the
 * refresh time, the grand total, the shown date and the daily base, and an hourly bar graph with
 * an optional last-week overlay. The constructor builds the controls, and load() then reads the
 * stored settings and ends by calling refresh(). Each refresh rewrites the grid headers and
 * labels, clears the graph, computes the figures for shown_date_ and shows them; its TimerRestart
 * guard rearms Timer1 so refreshes repeat. The date arrows, the base box and the graph's menu each
 * change state and refresh again, and fin stores the base and closes.
 */
#include "monitors/monica.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QTimer>
#include <exception>
#include <utility>

#include "data/keyed_values.h"
#include "data/local_stations.h"
#include "data/numbers.h"
#include "data/record_file.h"
#include "monitors/analyse.h"
#include "platform/qt/grid.h"
#include "platform/qt/picture_surface.h"
#include "platform/qt/screen_units.h"
#include "ui/busy_pointer.h"
#include "ui/buttons.h"
#include "ui/focus_order.h"
#include "ui/frame.h"
#include "ui/grid_actions.h"
#include "ui/refresh.h"
#include "ui/image_library.h"
#include "ui/ui_text.h"

namespace mdc::monitors {
namespace {

using platform::GridAlignment;
using platform::Redraw;
using platform::rgb;

// Design of the window, in twips inside it.
namespace design {
inline const char* kCaption = "Moniteur de Caisse";
inline const char* kFont = "Arial";
constexpr int kMargin = 240;

// Top strip: last refresh, grand total, shown date with its arrows, base.
constexpr int kStripTop = 90;
// The strip's labels and the base box share kStripTop and kStripHeight; the arrows and the date
// label use kArrowTop and kArrowSide instead, so they stand 480 twips tall rather than 420.
constexpr int kStripHeight = 420;
constexpr int kAnalyseCaptionLeft = 120, kAnalyseCaptionWidth = 1150;
constexpr int kLabel1Left = 1300, kLabel1Width = 800;
constexpr int kTotalCaptionLeft = 2250, kTotalCaptionWidth = 1250;
constexpr int kLabel2Left = 3500, kLabel2Width = 1650;
constexpr int kArrowSide = 480;
constexpr int kArrowTop = 60;
constexpr int kRetourLeft = 5500;
constexpr int kLabel7Left = 6040, kLabel7Width = 3280;
constexpr int kSuiteLeft = 9380;
constexpr int kBaseCaptionLeft = 10800, kBaseCaptionWidth = 2900;
constexpr int kText1Left = 13800, kText1Width = 1320;

// Local grid: every row shown. Remote grid and legend side by side under it.
constexpr int kG1Top = 600;
constexpr int kG1Width = 14880;
constexpr int kG1Height = 6540;
constexpr int kG2Top = 7200;
constexpr int kG2Width = 11625;
constexpr int kG2Height = 1920;
constexpr int kLegendLeft = 12000;
constexpr int kLegendTop = 7200;
// Each legend row starts kLegendStep below the one before, so the three rows start at 7200, 7840
// and 8480 twips.
constexpr int kLegendStep = 640;
constexpr int kSwatchSide = 300;
constexpr int kLegendPictureSide = 480;
constexpr int kLegendCaptionLeft = 900;  // from kLegendLeft
constexpr int kLegendCaptionWidth = 2300;
constexpr int kLegendCaptionHeight = 600;
constexpr int kMm1Top = 9170;

constexpr double kGridPoints = 11.25;
constexpr double kDatePoints = 18;
constexpr double kStripPoints = 12;
constexpr double kLegendPoints = 8;
constexpr int kRowHeightMin = 360;
}  // namespace design

// The grids.
constexpr int kG1Rows = 18, kG1Cols = 19;
constexpr int kG2Rows = 18, kG2Cols = 18;
// Only these columns get a header, an alignment and a width in lit_tableau; columns 12 to 18 of g1
// and 12 to 17 of g2 are left as the grid sets them.
constexpr int kLaidOutCols = 12;  // columns 0 to 11
constexpr int kRestColumn = 2;
// Column 2 is first given this width and kept out of the sum of laid-out widths, then it receives
// whatever width the grid has left over.
constexpr int kRestColumnFirstWidth = 2000;
constexpr int kShareFontPoints = 9;
// Rows 2 to 9 of g1 get the station colour; row 1 gets the server colour.
constexpr int kStationColourRows = 8;  // stations 1 to 8 get a colour cell

namespace col {
constexpr int kKey = 0, kName = 1, kDetail = 2, kInfo1 = 3, kInfo2 = 4,
              kAmount = 5, kShare = 6, kFirst = 8, kLast = 9, kCount = 10,
              kAverage = 11;
// The colour mark shares column 3 with kInfo1, so it is the back colour of the first info cell.
constexpr int kColour = 3;
}  // namespace col

struct ColumnDesign {
  const char* g1_header;
  const char* g2_header;
  int width;  // twips; the rest column's is computed
  GridAlignment alignment;
};
// Indexed by column number. The width of column 2 is 0 here because lit_tableau computes it, and
// only that column has different headers in g1 and g2.
constexpr ColumnDesign kColumns[kLaidOutCols] = {
    {"N°", "N°", 600, GridAlignment::kCentre},
    {"Nom du Poste", "Nom du Poste", 1800, GridAlignment::kLeft},
    {"Spécificité", "Repertoire", 0, GridAlignment::kLeft},
    {"", "", 500, GridAlignment::kCentre},
    {"", "", 500, GridAlignment::kCentre},
    {"C.A.", "C.A.", 1200, GridAlignment::kRight},
    {"%", "%", 1000, GridAlignment::kRight},
    {"", "", 30, GridAlignment::kRight},
    {"Premier", "Premier", 1000, GridAlignment::kCentre},
    {"Dernier", "Dernier", 1000, GridAlignment::kCentre},
    {"Nb", "Nb", 1000, GridAlignment::kRight},
    {"Moyenne", "Moyenne", 1000, GridAlignment::kRight},
};

// Colours (Windows colour values).
constexpr std::int32_t kFixedCells = rgb(255, 224, 192);
constexpr std::int32_t kGraphBack = rgb(255, 255, 192);
constexpr std::int32_t kServerColour = rgb(255, 128, 0);
constexpr std::int32_t kStationColour = rgb(255, 255, 128);
constexpr std::int32_t kRemoteColour = rgb(128, 255, 128);
constexpr std::int32_t kRemoteMissingColour = rgb(255, 64, 64);
constexpr std::int32_t kGraphInk = 1;
constexpr std::int32_t kBarColour = rgb(255, 0, 0);
constexpr std::int32_t kLocalSwatch = rgb(255, 128, 0);
constexpr std::int32_t kStationSwatch = rgb(255, 255, 192);
constexpr std::int32_t kRemoteSwatch = rgb(0, 255, 0);

struct LegendDesign {
  const char* label;
  const char* image;
  const char* swatch;
  const char* caption;
  const char* picture_file;
  std::int32_t colour;
};
constexpr LegendDesign kLegend[] = {
    {"Label5", "Image2", "Picture1", "Caisses connectées au réseau Local",
     "fc_img_114.gif", kLocalSwatch},
    {"Label9", "Image1", "Picture2", "Caisses connectées au réseau Local",
     "fc_img_115.gif", kStationSwatch},
    {"Label6", "Image3", "Picture3", "Caisses Distantes rapatriées sur Serveur",
     "fc_img_143.gif", kRemoteSwatch},
};

constexpr const char* kFinButton = "000:108:fin";
constexpr const char* kAnalyseButton = "001:003:Analyse";
constexpr int kFinSlot = 0;
constexpr int kAnalyseSlot = 1;
constexpr const char* kLastWeekChoice = "Comparer avec la semaine dernière";

// Every figure and label text is held as code page 1252 and goes through this before it reaches a
// widget.
QString ui(const std::string& cp1252) { return ui::from_cp1252(cp1252); }

using ui::make_label;

void fill_swatch(QLabel& swatch, std::int32_t colour) {
  // A QLabel paints its palette's Window colour only when it fills its own background, so the
  // swatch would show no colour without this.
  swatch.setAutoFillBackground(true);
  QPalette palette = swatch.palette();
  palette.setColor(QPalette::Window, platform::windows_colour(colour));
  swatch.setPalette(palette);
  swatch.setFrameShape(QFrame::Box);
}

// Restarts the timer when a refresh ends, however it ends.
class TimerRestart {
 public:
  explicit TimerRestart(QTimer& timer) : timer_(timer) {}
  // QTimer::start restarts a running timer, so each refresh leaves exactly one countdown of
  // kRefreshIntervalMs. The copies are deleted so that one guard means one restart.
  ~TimerRestart() { timer_.start(monica::kRefreshIntervalMs); }
  TimerRestart(const TimerRestart&) = delete;
  TimerRestart& operator=(const TimerRestart&) = delete;

 private:
  QTimer& timer_;
};

using ui::BusyPointer;

using Suspended = platform::RedrawSuspended;

// Both grids share the font, minimum row height, fixed-cell colour and left margin; only the row
// and column counts, the top and the size differ.
platform::Grid* make_grid(QWidget* parent, const char* name, int rows, int cols,
                          int top, int width, int height) {
  auto* grid = new platform::Grid(parent);
  grid->setObjectName(QString::fromLatin1(name));
  grid->setFont(ui::design_font(design::kFont, design::kGridPoints));
  grid->set_rows(rows);
  grid->set_cols(cols);
  grid->set_row_height_min(design::kRowHeightMin);
  grid->set_back_color_fixed(kFixedCells);
  // Columns past the laid-out ones hold nothing: no sideways scrolling.
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ui::place_twips(*grid, design::kMargin, top, width, height);
  return grid;
}

}  // namespace

monica::monica(data::Context& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx) {
  setObjectName(QStringLiteral("monica"));
  setWindowTitle(QString::fromUtf8(design::kCaption));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  build_controls();
  // Must follow build_controls, because load writes into label7_, text1_, the image labels and the
  // grids, and its final refresh uses timer1_.
  load();
  ui::install_grid_actions(ctx_, *this, {
      .title = QString::fromUtf8(design::kCaption),
      .file_name = QStringLiteral("Ventes_du_jour"),
      .period = [this] {
        // Both ends of the report period are load_day_, the day of the last load, even while the
        // arrows show another date.
        const QString day = QString::fromStdString(load_day_);
        return ui::ReportPeriod{day, day};
      },
      .drawing = ui::ReportDrawing{
          [this](QPainter& painter, const QRectF& box) { mm1_->replay(painter, box); },
          QSizeF(graph::kWidth, graph::kHeight)}});
}

monica::~monica() = default;

void monica::build_controls() {
  const QFont strip_font =
      ui::design_font(design::kFont, design::kStripPoints, QFont::Bold);
  auto* analyse = ui::make_label(this, "Label3", QString::fromUtf8(" Analyse"),
                             strip_font, Qt::AlignLeft | Qt::AlignVCenter);
  ui::place_twips(*analyse, design::kAnalyseCaptionLeft, design::kStripTop,
                     design::kAnalyseCaptionWidth, design::kStripHeight);
  // Receives the refresh time in show_figures.
  label1_ = ui::make_label(this, "Label1", {}, strip_font,
                       Qt::AlignLeft | Qt::AlignVCenter);
  ui::place_twips(*label1_, design::kLabel1Left, design::kStripTop,
                     design::kLabel1Width, design::kStripHeight);
  auto* total = ui::make_label(this, "Label4", QString::fromUtf8(" Total TTC"),
                           strip_font, Qt::AlignLeft | Qt::AlignVCenter);
  ui::place_twips(*total, design::kTotalCaptionLeft, design::kStripTop,
                     design::kTotalCaptionWidth, design::kStripHeight);
  // Receives the grand total text at the end of show_figures.
  label2_ = ui::make_label(this, "Label2", {}, strip_font,
                       Qt::AlignRight | Qt::AlignVCenter);
  label2_->setFrameShape(QFrame::Panel);
  label2_->setFrameShadow(QFrame::Sunken);
  ui::place_twips(*label2_, design::kLabel2Left, design::kStripTop,
                     design::kLabel2Width, design::kStripHeight);

  bt_retour_ = new ui::ClickLabel(this);
  bt_retour_->setObjectName(QStringLiteral("bt_retour"));
  bt_suite_ = new ui::ClickLabel(this);
  bt_suite_->setObjectName(QStringLiteral("bt_suite"));
  for (ui::ClickLabel* arrow : {bt_retour_, bt_suite_}) {
    arrow->setScaledContents(true);
    arrow->setCursor(Qt::PointingHandCursor);
    arrow->take_keyboard();
  }
  ui::place_twips(*bt_retour_, design::kRetourLeft, design::kArrowTop,
                     design::kArrowSide, design::kArrowSide);
  ui::place_twips(*bt_suite_, design::kSuiteLeft, design::kArrowTop,
                     design::kArrowSide, design::kArrowSide);
  connect(bt_retour_, &ui::ClickLabel::clicked, this, &monica::previous_day);
  connect(bt_suite_, &ui::ClickLabel::clicked, this, &monica::next_day);
  label7_ = ui::make_label(this, "Label7", {},
                       ui::design_font(design::kFont, design::kDatePoints),
                       Qt::AlignCenter);
  ui::place_twips(*label7_, design::kLabel7Left, design::kArrowTop,
                     design::kLabel7Width, design::kArrowSide);

  auto* base = ui::make_label(this, "Label8", QString::fromUtf8("Base Quotidienne"),
                          strip_font, Qt::AlignRight | Qt::AlignVCenter);
  ui::place_twips(*base, design::kBaseCaptionLeft, design::kStripTop,
                     design::kBaseCaptionWidth, design::kStripHeight);
  // The box shows kDefaultDailyBase until the daily base step of load replaces it with the stored
  // value.
  text1_ = new QLineEdit(QString::fromLatin1(kDefaultDailyBase.data(),
                                             kDefaultDailyBase.size()),
                         this);
  text1_->setObjectName(QStringLiteral("Text1"));
  text1_->setFont(strip_font);
  text1_->setAlignment(Qt::AlignRight);
  ui::place_twips(*text1_, design::kText1Left, design::kStripTop,
                     design::kText1Width, design::kStripHeight);
  // Lets eventFilter treat Enter and loss of focus in the base box as a commit.
  text1_->installEventFilter(this);

  g1_ = make_grid(this, "g1", kG1Rows, kG1Cols, design::kG1Top,
                  design::kG1Width, design::kG1Height);
  g2_ = make_grid(this, "g2", kG2Rows, kG2Cols, design::kG2Top,
                  design::kG2Width, design::kG2Height);

  const QFont legend_font =
      ui::design_font(design::kFont, design::kLegendPoints);
  for (int i = 0; i < static_cast<int>(std::size(kLegend)); ++i) {
    const LegendDesign& d = kLegend[i];
    const int top = design::kLegendTop + i * design::kLegendStep;
    auto* swatch = ui::make_label(this, d.swatch, {}, legend_font, Qt::AlignCenter);
    fill_swatch(*swatch, d.colour);
    // The swatch is centred vertically against the 480-twip picture: (480 - 300) / 2 = 90, so the
    // first swatch starts at 7290.
    ui::place_twips(*swatch, design::kLegendLeft,
                       top + (design::kLegendPictureSide - design::kSwatchSide) / 2,
                       design::kSwatchSide, design::kSwatchSide);
    auto* image = ui::make_label(this, d.image, {}, legend_font, Qt::AlignCenter);
    image->setScaledContents(true);
    ui::place_twips(*image, design::kLegendLeft + design::kSwatchSide + 60,
                       top, design::kLegendPictureSide,
                       design::kLegendPictureSide);
    auto* caption = ui::make_label(this, d.label, QString::fromUtf8(d.caption),
                               legend_font, Qt::AlignLeft | Qt::AlignVCenter);
    caption->setWordWrap(true);
    // The 600-twip caption is centred against the picture by starting (600 - 480) / 2 = 60 twips
    // above it.
    ui::place_twips(*caption, design::kLegendLeft + design::kLegendCaptionLeft,
                       top - (design::kLegendCaptionHeight -
                              design::kLegendPictureSide) / 2,
                       design::kLegendCaptionWidth, design::kLegendCaptionHeight);
  }
  // The image labels are found by the names kLegend gave them, so Image1 belongs to entry 1 and
  // Image2 to entry 0; load() fills them through these pointers.
  image1_ = findChild<QLabel*>(QStringLiteral("Image1"));
  image2_ = findChild<QLabel*>(QStringLiteral("Image2"));
  image3_ = findChild<QLabel*>(QStringLiteral("Image3"));

  mm1_ = new platform::PictureSurface(this);
  mm1_->setObjectName(QStringLiteral("mm1"));
  mm1_->set_back_color(kGraphBack);
  mm1_->set_geometry_twips(design::kMargin, design::kMm1Top, graph::kWidth,
                           graph::kHeight);

  timer1_ = new QTimer(this);
  timer1_->setObjectName(QStringLiteral("Timer1"));
  // Connected but not started here: the first start comes from the TimerRestart guard when load's
  // first refresh ends.
  connect(timer1_, &QTimer::timeout, this, &monica::refresh);

  mm1_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(mm1_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu(this);
    QAction* week = menu.addAction(QString::fromUtf8(kLastWeekChoice));
    week->setCheckable(true);
    week->setChecked(last_week_shown_);
    // The checkbox mirrors last_week_shown_. Only picking it toggles the overlay; dismissing the
    // menu returns no action and changes nothing.
    if (menu.exec(mm1_->mapToGlobal(at)) == week) set_last_week_shown(!last_week_shown_);
  });

  auto* bar = new ui::ButtonBar(*this);
  bar->add_usual_slot(0);
  bar->add_usual_slot(1);
  // Slots 0 and 1 are the two usual slots added just above; no other slot does anything.
  connect(bar, &ui::ButtonBar::clicked, this, [this](int slot) {
    if (slot == kFinSlot) fin();
    if (slot == kAnalyseSlot) open_analysis();
  });
  ui::order_tab_by_position_keeping_first(*this);
}

void monica::load() {
  // A step that fails is passed over and the load goes on; what it was and
  // why stay readable in skipped_load_steps().
  load_steps_.clear();
  const auto skip = [this](const char* name, const std::string& why) {
    load_steps_.skip(name, why);
  };
  const auto step = [this](const char* name, auto&& run) {
    load_steps_.run(name, run);
  };
  step("screen frame", [&] { ui::apply_screen_frame(*this); });
  // load_day_ is recomputed on every load from the current time. shown_date_ is set only when
  // empty, so a reload after a commit keeps the day being browsed.
  load_day_ = data::date_text(ctx_.now());
  if (shown_date_.empty()) shown_date_ = load_day_;
  label7_->setText(QString::fromStdString(shown_date_));
  step("button bar", [&] {
    ui::add_program_button(*this, QString::fromUtf8(kFinButton));
    ui::add_program_button(*this, QString::fromUtf8(kAnalyseButton));
  });
  step("last week", [&] { last_week_shown_ = read_last_week_overlay(ctx_); });
  step("daily base", [&] {
    const std::string base =
        daily_base_at_load(data::keyed_value_get(ctx_, kDailyBaseKey));
    text1_->setText(ui(base));
    // committed_base_ is parsed from the same text the box shows, and refresh later combines it
    // with the box's current text.
    committed_base_ = data::parse_number(base);
  });
  step("local stations", [&] { data::ensure_local_stations(ctx_); });
  step("pictures", [&] {
    // A legend picture that cannot be loaded leaves its place empty.
    std::string missing;
    const auto load_picture = [&](QLabel& image, const char* file) {
      // A file that fails to load still sets a null pixmap, which empties the label; its name is
      // gathered into missing.
      const QPixmap picture(QString::fromStdString(ctx_.path_of(file)));
      if (picture.isNull()) {
        if (!missing.empty()) missing += ' ';
        missing += file;
      }
      image.setPixmap(picture);
    };
    // Each picture goes to the label named by its kLegend entry: entry 1 to Image1, entry 0 to
    // Image2 and entry 2 to Image3.
    load_picture(*image1_, kLegend[1].picture_file);
    load_picture(*image2_, kLegend[0].picture_file);
    load_picture(*image3_, kLegend[2].picture_file);
    bt_retour_->setPixmap(ui::icc().picture(ui::kPreviousGroup, 0));
    bt_suite_->setPixmap(ui::icc().picture(ui::kNextGroup, 0));
    // Pictures that did load stay shown; the missing file names are only recorded as a skipped
    // step.
    if (!missing.empty()) skip("pictures", missing + " not loaded");
  });
  step("start record",
       [&] { load_day_start_ = find_local_start_record(ctx_, load_day_); });
  // The refresh keeps what stopped it, and starts the timer however it ends.
  refresh();
}

void monica::lit_tableau(const LiveLabels& labels) {
  for (platform::Grid* grid : {g1_, g2_}) {
    // Redraw is switched off before clearing, so the headers and widths are rebuilt without
    // intermediate repaints.
    grid->set_redraw(Redraw::kOff);
    grid->clear();
    const bool local = grid == g1_;
    int laid_out = 0;
    for (int c = 0; c < kLaidOutCols; ++c) {
      const ColumnDesign& d = kColumns[c];
      // Header cells are always centred, while body cells take the alignment from kColumns.
      grid->set_fixed_alignment(c, GridAlignment::kCentre);
      grid->set_col_alignment(c, d.alignment);
      grid->set_text_matrix(0, c,
                            QString::fromUtf8(local ? d.g1_header : d.g2_header));
      if (c == kRestColumn) {
        grid->set_col_width(c, kRestColumnFirstWidth);
      } else {
        grid->set_col_width(c, d.width);
        laid_out += d.width;
      }
    }
    // The laid-out widths other than column 2 add up to 9630 twips, so a grid 14880 twips wide
    // would give column 2 a width of 5250.
    grid->set_col_width(kRestColumn, grid->width_twips() - laid_out);
  }

  g1_->set_row(1);
  // The column chosen here stays current through the loop below, which only moves the row.
  g1_->set_col(col::kColour);
  g1_->set_cell_back_color(kServerColour);
  for (int r = 2; r < 2 + kStationColourRows; ++r) {
    g1_->set_row(r);
    g1_->set_cell_back_color(kStationColour);
  }
  show_labels(labels);
  // g1 is switched back on here, but refresh switches it off again straight after clearing the
  // graph.
  g1_->set_redraw(Redraw::kOn);
}

void monica::show_labels(const LiveLabels& labels) {
  // Row 0 holds the headers, so local row r takes labels.local[r - 1].
  for (int r = 1; r <= kLocalRows; ++r) {
    const RowLabels& l = labels.local[static_cast<std::size_t>(r - 1)];
    g1_->set_text_matrix(r, col::kKey, ui(l.key));
    g1_->set_text_matrix(r, col::kName, ui(l.name));
    g1_->set_text_matrix(r, col::kDetail, ui(l.detail));
    g1_->set_text_matrix(r, col::kInfo1, ui(l.info_1));
    g1_->set_text_matrix(r, col::kInfo2, ui(l.info_2));
  }
  g2_->set_col(col::kColour);
  for (int r = 1; r <= kRemoteRowsListed; ++r) {
    const RowLabels& l = labels.remote[static_cast<std::size_t>(r - 1)];
    g2_->set_text_matrix(r, col::kKey, ui(l.key));
    g2_->set_text_matrix(r, col::kName, ui(l.name));
    g2_->set_text_matrix(r, col::kDetail, ui(l.detail));
    g2_->set_row(r);
    // Every listed remote row first gets the remote colour; show_figures repaints it red when that
    // register could not be read.
    g2_->set_cell_back_color(kRemoteColour);
  }
}

void monica::efface_graph() {
  const QColor ink = platform::windows_colour(kGraphInk);
  mm1_->clear();
  // The axes, ticks and hour labels are drawn as one batch on the freshly cleared surface.
  const platform::PictureSurface::Batch batch(*mm1_);
  mm1_->draw_line(graph::kLeft, graph::kAxisTop, graph::kLeft, graph::kBaseline,
                  ink);
  mm1_->draw_line(graph::kLeft, graph::kBaseline, graph::kRight,
                  graph::kBaseline, ink);
  mm1_->set_draw_font(ui::design_font(design::kFont, graph::kFontPoints));
  mm1_->set_draw_colour(ink);
  for (int h = 0; h < kHoursPerDay; ++h) {
    // Hour h has its tick at kLeft + kHourStep × h, so hour 0 sits on the vertical axis.
    const int x = graph::kLeft + graph::kHourStep * h;
    mm1_->draw_line(x, graph::kBaseline, x, graph::kTickBottom, ink);
    mm1_->draw_text(x, graph::kHourLabelTop, QString::number(h));
  }
}

void monica::refresh() {
  // The timer starts again however the refresh ends.
  TimerRestart restart(*timer1_);
  // These guards are built after restart and so destroyed before it, which means the grids' redraw
  // state is restored before the timer starts again.
  platform::RedrawSuspended g1_suspended(*g1_);
  platform::RedrawSuspended g2_suspended(*g2_);
  ui::run_refresh(*timer1_, last_refresh_error_, [&] {
    const LiveLabels labels = read_live_labels(ctx_);
    lit_tableau(labels);
    efface_graph();
    // Switched off again because lit_tableau ended by switching g1 back on.
    g1_->set_redraw(Redraw::kOff);
    LiveQuery query;
    query.shown_date = shown_date_;
    query.load_day = load_day_;
    query.load_day_start = load_day_start_;
    // The base sent is derived from the box's current text together with committed_base_, so it
    // need not be the stored value.
    query.daily_base =
        refresh_daily_base(ui::to_cp1252(text1_->text()), committed_base_);
    {
      ui::BusyPointer busy;
      figures_ = compute_live_figures(ctx_, query, labels.remote_lines);
      // last_week_ is recomputed only while the overlay is shown; otherwise it keeps its last
      // value and is not drawn.
      if (last_week_shown_) {
        last_week_ = compute_last_week(ctx_, shown_date_, last_week_minute(),
                                       labels.remote_lines);
      }
    }
    // Shown after the busy pointer has gone, because its scope ends above.
    show_figures(figures_);
  });
}

void monica::show_figures(const LiveFigures& f) {
  for (int s = 0; s < kLocalRows; ++s) {
    const FigureRow& row = f.local[static_cast<std::size_t>(s)];
    const int r = s + 1;
    // The red mark overrides the server or station colour that lit_tableau gave the row.
    if (row.unreadable) {
      // Marked as an unreadable remote register is.
      g1_->set_row(r);
      g1_->set_col(col::kColour);
      g1_->set_cell_back_color(kRemoteMissingColour);
    }
    g1_->set_text_matrix(r, col::kAmount, ui(row.amount));
    g1_->set_text_matrix(r, col::kFirst, ui(row.first_time));
    g1_->set_text_matrix(r, col::kLast, ui(row.last_time));
    g1_->set_text_matrix(r, col::kCount, ui(row.count));
    g1_->set_text_matrix(r, col::kAverage, ui(row.average));
    g1_->set_text_matrix(r, col::kShare, ui(row.share));
    // The smaller font is set only on rows that have a share text.
    if (!row.share.empty()) {
      g1_->set_row(r);
      g1_->set_col(col::kShare);
      g1_->set_cell_font_size(kShareFontPoints);
    }
  }
  label1_->setText(ui(f.refresh_time));

  g2_->set_col(col::kColour);
  for (int i = 0; i < kRemoteRowsListed; ++i) {
    const FigureRow& row = f.remote[static_cast<std::size_t>(i)];
    const int r = i + 1;
    // A remote register with no folder or an unreadable one turns red; any state other than kRead
    // leaves the row's figures blank from the clearing in lit_tableau.
    const RemoteRowState state = f.remote_state[static_cast<std::size_t>(i)];
    if (state == RemoteRowState::kNoFolder ||
        state == RemoteRowState::kUnreadable) {
      g2_->set_row(r);
      g2_->set_cell_back_color(kRemoteMissingColour);
    }
    if (state != RemoteRowState::kRead) continue;
    g2_->set_text_matrix(r, col::kFirst, ui(row.first_time));
    g2_->set_text_matrix(r, col::kLast, ui(row.last_time));
    g2_->set_text_matrix(r, col::kCount, ui(row.count));
    g2_->set_text_matrix(r, col::kAverage, ui(row.average));
    g2_->set_text_matrix(r, col::kAmount, ui(row.amount));
  }

  draw_graph(f);
  // The overlay is drawn after the bars, so it lies on top of them.
  if (last_week_shown_) draw_last_week(f);
  label2_->setText(ui(f.grand_total_text));
}

void monica::draw_graph(const LiveFigures& f) {
  // The scale and the day's bars with one painter, shown once.
  const platform::PictureSurface::Batch batch(*mm1_);
  for (const ScaleLabel& label : f.scale) {
    const QString text = ui(label.text);
    // The scale labels are right-aligned on kScaleRight: a label 300 wide starts at kScaleRight -
    // 300.
    mm1_->draw_text(graph::kScaleRight - mm1_->text_width(text), label.top,
                    text);
  }
  const QColor red = platform::windows_colour(kBarColour);
  for (const Bar& bar : f.bars) {
    // Each bar is an outlined box from the baseline up to its top.
    mm1_->draw_box(bar.left, graph::kBaseline, bar.right, bar.top, red,
                   platform::BoxFill::kOutline);
  }
}

void monica::previous_day() { show_date(step_day(shown_date_, -1)); }

void monica::next_day() { show_date(step_day(shown_date_, 1)); }

// Only the shown date changes; load_day_ and load_day_start_ stay those of the last load.
void monica::show_date(std::string date) {
  shown_date_ = std::move(date);
  label7_->setText(QString::fromStdString(shown_date_));
  refresh();
}

bool monica::store_daily_base(const std::string& text) {
  // Returns whether keyed_value_set stored the text.
  return data::keyed_value_set(ctx_, kDailyBaseKey, text);
}

void monica::commit_daily_base() {
  const std::string committed =
      committed_daily_base(ui::to_cp1252(text1_->text()));
  text1_->setText(ui(committed));
  // Stored before load() so that the reload reads the new base back into the box and into
  // committed_base_.
  const bool stored = store_daily_base(committed);
  load();
  // The reload shows the base still stored; why the committed one is not
  // stays readable with the load's steps.
  if (!stored) load_steps_.skip("daily base", "not stored");
}

void monica::fin() {
  // Set first so that the focus loss caused by closing commits nothing, and so that a queued
  // commit that runs later does nothing.
  closing_ = true;
  // The window closes: a base that cannot be stored leaves the one stored
  // at the last commit, which is all there is to do about it.
  static_cast<void>(store_daily_base(ui::to_cp1252(text1_->text())));
  // Stopped before accept so that no refresh starts while the window closes.
  timer1_->stop();
  accept();
}

bool monica::eventFilter(QObject* watched, QEvent* event) {
  if (watched == text1_ && event->type() == QEvent::KeyPress && !closing_) {
    // Enter applies the base as leaving the box does, and goes no further
    // (no button of the window is pressed by it).
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      commit_daily_base();
      text1_->selectAll();
      // Returning true consumes the key, so the dialog never sees Enter.
      return true;
    }
  }
  if (watched == text1_ && event->type() == QEvent::FocusOut && !closing_) {
    // Another window taking the focus is no commit; another control is.
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason &&
        reason != Qt::PopupFocusReason) {
      // After the box has handled its own focus loss.
      QTimer::singleShot(0, this, [this] {
        if (!closing_) commit_daily_base();
      });
    }
  }
  // Every other event goes on to the base class unchanged.
  return QDialog::eventFilter(watched, event);
}

void monica::open_analysis() {
  analyse screen(ctx_, this);
  // exec runs a nested event loop, so Timer1 can keep firing refreshes behind the analysis window.
  screen.exec();
}

// The minute the day's figures stop at: now for today, the day's end for
// any other day.
int monica::last_week_minute() {
  const platform::LocalDateTime now = ctx_.now();
  if (shown_date_ != data::date_text(now)) return kMinutesPerDay - 1;
  // Minutes since midnight: with 60 minutes an hour, 14:35 gives 875. Any day other than today
  // gives the day's last minute.
  return now.hour * kMinutesPerHour + now.minute;
}

void monica::draw_last_week(const LiveFigures& f) {
  const ChartSteps steps =
      last_week_steps(ctx_, last_week_, f.daily_base, last_week_minute(),
                      f.grand_total_text);
  for (const ChartStep& s : steps) {
    // The step colour is read as 0xRRGGBB: 0xFF8000 gives red 255, green 128 and blue 0.
    const QColor colour(static_cast<int>((s.colour >> 16) & 0xFF),
                        static_cast<int>((s.colour >> 8) & 0xFF),
                        static_cast<int>(s.colour & 0xFF));
    if (s.kind == ChartStep::Kind::kText) {
      // Text steps set the drawing colour first, while line steps pass their colour directly.
      mm1_->set_draw_colour(colour);
      mm1_->draw_text(s.x1, s.y1, QString::fromStdString(s.text));
    } else {
      mm1_->draw_line(s.x1, s.y1, s.x2, s.y2, colour);
    }
  }
}

void monica::set_last_week_shown(bool shown) {
  last_week_shown_ = shown;
  // Stored before the refresh; the store's result is not checked, so the overlay still toggles for
  // this window if it fails.
  store_last_week_overlay(ctx_, shown);
  refresh();
}

}  // namespace mdc::monitors
