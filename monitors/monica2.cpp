/*
 * Builds and fills the period monitor: five grids of sales by department for a chosen period,
 * stacked above the period boxes, a font-size box and the button bar. The grids are the local
 * registers, their total, the remote registers, their total and the overall total. The constructor
 * lays out the controls, then load() runs its steps and the first refresh. Each refresh rereads
 * the labels, rewrites the headers through lit_tableau, computes the figures for period_ and
 * writes them with show_figures, which ends by sharing column widths across all five grids. Cell
 * colour and font size act on a grid's current row and column, so each caller sets these first.
 */
#include "monitors/monica2.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <exception>

#include "data/dates.h"
#include "data/local_stations.h"
#include "data/numbers.h"
#include "monitors/ch_perio.h"
#include "monitors/period_boxes.h"
#include "platform/qt/grid.h"
#include "platform/qt/screen_units.h"
#include "ui/busy_pointer.h"
#include "ui/buttons.h"
#include "ui/focus_order.h"
#include "ui/frame.h"
#include "ui/grid_actions.h"
#include "ui/refresh.h"
#include "ui/ui_text.h"

namespace mdc::monitors {
namespace {

using platform::Grid;
using platform::GridAlignment;
using platform::RedrawSuspended;
using platform::rgb;

// Design of the window, in twips inside it. The five grids stand one under
// the other above the button bar, lined up column for column.
namespace design {
inline const char* kCaption = "Moniteur de Caisse";
inline const char* kFont = "Arial";
constexpr int kLeft = 240;
constexpr int kGridWidth = 14955;
constexpr int kTitleHeight = 255;
constexpr int kLabel5Top = 45;
constexpr int kG1Top = 300;
constexpr int kG1Height = 4200;  // the header and eleven rows, then scrolled
// Each control starts where the one above ends: g1 at 300 plus 4200 reaches 4500, where the local
// total starts, and g2 at 5160 plus 3510 reaches 8670, the remote total; 8670 plus 390 gives 9060,
// the overall total.
constexpr int kG30Top = 4500;
constexpr int kTotalHeight = 390;  // one row of 360 twips inside its border
// Label6 starts 15 twips after the local total ends (4500 + 390 = 4890), and its 255 twips end at
// g2's top, 5160.
constexpr int kLabel6Top = 4905;
constexpr int kG2Top = 5160;
constexpr int kG2Height = 3510;  // the header and the nine remote registers
constexpr int kG31Top = 8670;
constexpr int kG32Top = 9060;

// The period under the grids, left of the button bar.
constexpr int kDateTop = 9600;
constexpr int kDateHeight = 420;
// Text2 at 2040 leaves 100 twips after Text1 ends at 240 + 1700 = 1940, and it ends at 3740, the
// same right edge as imgdate (240 + 3500).
constexpr int kText1Left = 240, kText2Left = 2040, kDateWidth = 1700;
constexpr int kImgdateTop = 10080, kImgdateHeight = 330;
constexpr int kImgdateWidth = 3500;
constexpr int kLabel7Left = 4200, kLabel7Width = 900;
// Combo1 starts where Label7 ends, 4200 + 900 = 5100.
constexpr int kCombo1Left = 5100, kCombo1Width = 900;

constexpr double kGridPoints = 11.25;
constexpr double kTitlePoints = 10;
constexpr double kDatePoints = 12;
constexpr double kImgdatePoints = 8;
constexpr int kRowHeightMin = 345;
constexpr int kTotalRowHeightMin = 360;
}  // namespace design

// Both table grids get 30 rows and 31 columns whether or not they are filled; columns from
// period_col::kLaidOut on are hidden with width 0.
constexpr int kGridRows = 30;
constexpr int kGridCols = 31;
constexpr int kFixedAlignedCols = 30;  // fixed cells of columns 0 to 29
constexpr int kRightAlignedFrom = 2, kRightAlignedTo = 25;
// Row 1 of g1 is the server; local register k goes to row k + 1.
constexpr int kServerRow = 1;
// g3_[0] is the local total, g3_[1] the remote total, g3_[2] the overall total, and only the last
// gets kOverallCells.
constexpr int kTotalGrids = 3;

// Colours (Windows colour values).
constexpr std::int32_t kFixedCells = rgb(255, 224, 192);
constexpr std::int32_t kOverallCells = rgb(255, 192, 128);
constexpr std::int32_t kUnreadColour = rgb(255, 64, 64);
// Set on the key cell of a remote row that is not marked unread, in place of kUnreadColour.
constexpr std::int32_t kOwnColour = -1;

constexpr const char* kFinButton = "000:108:Fin";
constexpr int kFinSlot = 0;
// Combo1 offers sizes 7 to 11 inclusive, five entries.
constexpr int kFontSizeFirst = 7, kFontSizeLast = 11;
constexpr int kFontSizeAtLoad = 3;  // the fourth entry, "10"

struct ColumnDesign {
  const char* g1_header;
  const char* g2_header;
  GridAlignment alignment;
};
// One entry per label column: g1 and g2 share each column's alignment, but g1 leaves the count and
// margin headers empty.
constexpr ColumnDesign kLabelColumns[period_col::kFirstDepartment] = {
    {"N°", "N°", GridAlignment::kCentre},
    {"Poste", "Poste", GridAlignment::kLeft},
    {"", "Nb", GridAlignment::kRight},
    {"Total", "Total", GridAlignment::kRight},
    {"", "Marge", GridAlignment::kRight},
};
// Only g1 receives these widths, in lit_tableau; show_widths replaces them on all five grids after
// each refresh's figures.
constexpr int kLoadWidths[period_col::kFirstDepartment] = {
    period_width::kKey, period_width::kNameAtLoad, period_width::kKind,
    period_width::kTotal, period_width::kInfo2};

// Captions of the total rows, in the name column.
constexpr const char* kTotalCaptions[kTotalGrids] = {
    "Total des caisses locales", "Total des caisses distantes",
    "Total général"};

// The department name of a setting ("A Epicerie" gives "Epicerie").
constexpr std::size_t kDepartmentNameOffset = 2;

// Converts cp1252 bytes from the data layer into a QString for the grids.
QString ui(const std::string& cp1252) { return ui::from_cp1252(cp1252); }

using ui::make_label;

// Setup shared by all five grids: same font, 31 columns, fixed-cell colour, left edge and width,
// so their columns can line up.
Grid* make_grid(QWidget* parent, int top, int height) {
  auto* grid = new Grid(parent);
  grid->setFont(ui::design_font(design::kFont, design::kGridPoints));
  grid->set_cols(kGridCols);
  grid->set_back_color_fixed(kFixedCells);
  // Columns 25 and beyond are never written: no sideways scrolling.
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ui::place_twips(*grid, design::kLeft, top, design::kGridWidth, height);
  return grid;
}

Grid* make_table_grid(QWidget* parent, const char* name, int top, int height) {
  Grid* grid = make_grid(parent, top, height);
  grid->setObjectName(QString::fromLatin1(name));
  grid->set_rows(kGridRows);
  grid->set_row_height_min(design::kRowHeightMin);
  grid->set_fit_header_text(true);
  return grid;
}

// A single row 0 with no fixed row, named g3 with its index. The vertical scroll bar is off
// because the 390-twip height holds the one row.
Grid* make_total_grid(QWidget* parent, int index, int top) {
  Grid* grid = make_grid(parent, top, design::kTotalHeight);
  ui::set_control_name(*grid, QStringLiteral("g3"), index);
  grid->set_rows(1);
  grid->set_fixed_rows(0);
  grid->set_row_height_min(design::kTotalRowHeightMin);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const bool overall = index == kTotalGrids - 1;
  grid->set_back_color(overall ? kOverallCells : kFixedCells);
  grid->set_back_color_fixed(overall ? kOverallCells : kFixedCells);
  grid->set_col_alignment(period_col::kName, GridAlignment::kLeft);
  for (int c = kRightAlignedFrom; c <= kRightAlignedTo; ++c) {
    grid->set_col_alignment(c, GridAlignment::kRight);
  }
  return grid;
}

// The figure cells of a row: column 3 and the departments.
void show_row(Grid& grid, int row, const DepartmentRow& figures) {
  // Only the total and department cells are written; the key, name, kind and margin cells are left
  // to the caller.
  grid.set_text_matrix(row, period_col::kTotal, ui(figures.total));
  for (int d = 0; d < kShownDepartments; ++d) {
    grid.set_text_matrix(row, period_col::kFirstDepartment + d,
                         ui(figures.departments[static_cast<std::size_t>(d)]));
  }
}

}  // namespace

// The grid actions read the period from Text1 and Text2 each time they run, not from period_.
monica2::monica2(data::Context& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx) {
  setObjectName(QStringLiteral("monica2"));
  setWindowTitle(QString::fromUtf8(design::kCaption));
  // No close box in the title bar; with reject() doing nothing, fin() is the way out.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  build_controls();
  load();
  ui::install_grid_actions(ctx_, *this, {
      .title = QString::fromUtf8("Moniteur de Caisse par rayons"),
      .file_name = QStringLiteral("Ventes_par_rayon"),
      .period = [this] { return ui::ReportPeriod{text1_->text(), text2_->text()}; }});
}

monica2::~monica2() = default;

void monica2::build_controls() {
  const QFont title_font =
      ui::design_font(design::kFont, design::kTitlePoints, QFont::Bold);
  auto* label5 = make_label(
      this, "Label5", QString::fromUtf8("Caisses connectées au réseau Local"),
      title_font, Qt::AlignLeft | Qt::AlignVCenter);
  ui::place_twips(*label5, design::kLeft, design::kLabel5Top,
                     design::kGridWidth, design::kTitleHeight);
  g1_ = make_table_grid(this, "g1", design::kG1Top, design::kG1Height);
  g3_[0] = make_total_grid(this, 0, design::kG30Top);
  auto* label6 = make_label(
      this, "Label6",
      QString::fromUtf8("Caisses Distantes rapatriées sur Serveur"), title_font,
      Qt::AlignLeft | Qt::AlignVCenter);
  ui::place_twips(*label6, design::kLeft, design::kLabel6Top,
                     design::kGridWidth, design::kTitleHeight);
  g2_ = make_table_grid(this, "g2", design::kG2Top, design::kG2Height);
  g3_[1] = make_total_grid(this, 1, design::kG31Top);
  g3_[2] = make_total_grid(this, 2, design::kG32Top);

  const QFont date_font =
      ui::design_font(design::kFont, design::kDatePoints, QFont::Bold);
  text1_ = make_period_date_box(this, "Text1", date_font);
  text2_ = make_period_date_box(this, "Text2", date_font);
  ui::place_twips(*text1_, design::kText1Left, design::kDateTop,
                     design::kDateWidth, design::kDateHeight);
  ui::place_twips(*text2_, design::kText2Left, design::kDateTop,
                     design::kDateWidth, design::kDateHeight);
  auto* imgdate = make_label(
      this, "imgdate", QString::fromUtf8("Cliquer pour choisir la période"),
      ui::design_font(design::kFont, design::kImgdatePoints),
      Qt::AlignCenter);
  imgdate->setFrameShape(QFrame::Panel);
  imgdate->setFrameShadow(QFrame::Raised);
  ui::place_twips(*imgdate, design::kText1Left, design::kImgdateTop,
                     design::kImgdateWidth, design::kImgdateHeight);
  // Transparent, over the date boxes and imgdate: a click chooses a period.
  label8_ = new ui::ClickLabel(this);
  label8_->setObjectName(QStringLiteral("Label8"));
  label8_->setCursor(Qt::PointingHandCursor);
  label8_->take_keyboard();
  // It spans from the date boxes' top (9600) to imgdate's bottom (10080 + 330 = 10410), 810 twips
  // high and 3500 wide, covering Text1, Text2 and imgdate.
  ui::place_twips(*label8_, design::kText1Left, design::kDateTop,
                     design::kImgdateWidth,
                     design::kImgdateTop + design::kImgdateHeight -
                         design::kDateTop);
  // Raised over the date boxes created before it, so a click reaches the chooser rather than the
  // line edits.
  label8_->raise();
  connect(label8_, &ui::ClickLabel::clicked, this, &monica2::choose_period);

  auto* label7 = make_label(this, "Label7", QString::fromUtf8(" Taille"),
                            title_font, Qt::AlignRight | Qt::AlignVCenter);
  ui::place_twips(*label7, design::kLabel7Left, design::kDateTop,
                     design::kLabel7Width, design::kDateHeight);
  combo1_ = new QComboBox(this);
  combo1_->setObjectName(QStringLiteral("Combo1"));
  ui::place_twips(*combo1_, design::kCombo1Left, design::kDateTop,
                     design::kCombo1Width, design::kDateHeight);

  timer1_ = new QTimer(this);
  timer1_->setObjectName(QStringLiteral("Timer1"));
  // Timer1 runs refresh on each timeout; no interval is set here.
  connect(timer1_, &QTimer::timeout, this, &monica2::refresh);

  auto* bar = new ui::ButtonBar(*this);
  bar->add_usual_slot(kFinSlot);
  // Only slot 0 is handled; any other slot does nothing.
  connect(bar, &ui::ButtonBar::clicked, this, [this](int slot) {
    if (slot == kFinSlot) fin();
  });
  ui::order_tab_by_position_keeping_first(*this);
}

void monica2::load() {
  // A step that fails is passed over and the load goes on; what it was and
  // why stay readable in skipped_load_steps().
  load_steps_.clear();
  const auto step = [this](const char* name, auto&& run) {
    load_steps_.run(name, run);
  };
  step("screen frame", [&] { ui::apply_screen_frame(*this); });
  step("button bar", [&] {
    ui::add_program_button(*this, QString::fromUtf8(kFinButton));
  });
  step("local stations", [&] { data::ensure_local_stations(ctx_); });
  step("font size", [&] {
    for (int size = kFontSizeFirst; size <= kFontSizeLast; ++size) {
      combo1_->addItem(QString::number(size));
    }
    // Selecting by program runs the handler, as a click does.
    connect(combo1_, &QComboBox::currentIndexChanged, this,
            &monica2::apply_font_size);
    // Connected only after the five items are added, so adding them runs nothing. This change from
    // index 0 to 3 then runs apply_font_size once, before the first refresh.
    combo1_->setCurrentIndex(kFontSizeAtLoad);
  });
  step("proposed month", [&] {
    // A period already held is kept; only an empty start brings in the month proposed for today's
    // date.
    if (!period_.start.empty()) return;
    period_ = proposed_period(data::calendar_date(ctx_.now()));
    show_period(period_, *text1_, *text2_);
  });
  // The refresh keeps what stopped it.
  refresh();
}

// Each refresh calls this before computing figures, so headers and remote labels follow the
// settings even when the computation ends the refresh early.
void monica2::lit_tableau(const PeriodLabels& labels) {
  // Both suspensions end when the function returns, so g1 and g2 repaint once.
  RedrawSuspended g1_suspended(*g1_);
  RedrawSuspended g2_suspended(*g2_);
  const auto& names = ctx_.settings().department_names;
  for (Grid* grid : {g1_, g2_}) {
    const bool local = grid == g1_;
    for (int c = 0; c < period_col::kFirstDepartment; ++c) {
      const ColumnDesign& d = kLabelColumns[c];
      grid->set_text_matrix(0, c,
                            QString::fromUtf8(local ? d.g1_header : d.g2_header));
      grid->set_col_alignment(c, d.alignment);
      if (local) grid->set_col_width(c, kLoadWidths[c]);
    }
    for (int d = 0; d < kShownDepartments; ++d) {
      // department_names is indexed up to kShownDepartments - 1, so it must hold at least that
      // many entries.
      const std::string& name = names[static_cast<std::size_t>(d)];
      grid->set_text_matrix(
          0, period_col::kFirstDepartment + d,
          ui(name.size() > kDepartmentNameOffset
                 ? name.substr(kDepartmentNameOffset)
                 : std::string()));
      grid->set_col_width(period_col::kFirstDepartment + d,
                          period_width::kDepartmentAtLoad);
    }
    for (int c = kRightAlignedFrom; c <= kRightAlignedTo; ++c) {
      grid->set_col_alignment(c, GridAlignment::kRight);
    }
    for (int c = period_col::kLaidOut; c < kGridCols; ++c) {
      grid->set_col_width(c, 0);
    }
  }
  // Header cells of columns 0 to 29 are centred on all five grids, the total grids included.
  for (Grid* grid : {g1_, g2_, g3_[0], g3_[1], g3_[2]}) {
    for (int c = 0; c < kFixedAlignedCols; ++c) {
      grid->set_fixed_alignment(c, GridAlignment::kCentre);
    }
  }
  // Only the server row's key and name are set here; show_figures writes the other local rows'
  // labels, from labels.local[1] on.
  g1_->set_text_matrix(kServerRow, period_col::kKey, ui(labels.local[0].key));
  g1_->set_text_matrix(kServerRow, period_col::kName, ui(labels.local[0].name));
  // Remote rows start under the header at row 1, so row r reads labels.remote[r - 1].
  for (int r = 1; r <= kPeriodRemoteRegisters; ++r) {
    const PeriodLabels::Remote& l = labels.remote[static_cast<std::size_t>(r - 1)];
    g2_->set_text_matrix(r, period_col::kKey, ui(l.key));
    g2_->set_text_matrix(r, period_col::kName, ui(l.name));
  }
}

void monica2::refresh() {
  ui::run_refresh(*timer1_, last_refresh_error_, [&] {
    const PeriodLabels labels = read_period_labels(ctx_);
    lit_tableau(labels);
    // The keys come from period_ and today's date, both read anew on each refresh.
    const PeriodKeys keys =
        shown_period_keys(period_, data::calendar_date(ctx_.now()));
    {
      ui::BusyPointer busy;
      // figures_ is assigned only when the computation returns, so if it throws the previous
      // figures stay in figures_.
      figures_ = compute_period_figures(ctx_, keys, labels.remote_lines);
    }
    show_figures(labels, figures_);
  });
}

void monica2::show_figures(const PeriodLabels& labels, const PeriodFigures& f) {
  {
    RedrawSuspended suspended(*g1_);
    // Starts at 1 because register 0 is the server; register 1 goes to row 2.
    for (int k = 1; k < kPeriodLocalRegisters; ++k) {
      const PeriodLabels::Local& l = labels.local[static_cast<std::size_t>(k)];
      const int row = k + 1;
      g1_->set_text_matrix(row, period_col::kKey, ui(l.key));
      g1_->set_text_matrix(row, period_col::kName, ui(l.name));
      g1_->set_text_matrix(row, period_col::kKind, ui(l.kind));
      g1_->set_text_matrix(row, period_col::kInfo2, ui(l.info_2));
    }
    // Every local register has its own row of figures, stations 10 to 16
    // included.
    for (int k = 0; k < kPeriodLocalRegisters; ++k) {
      show_row(*g1_, k + 1, f.local_rows[static_cast<std::size_t>(k)]);
    }
  }
  RedrawSuspended suspended(*g2_);
  // Cell colour acts on the current cell. Putting the column on kKey before the loop makes each
  // set_row(r) target row r's key cell, whatever cell apply_font_size left current.
  g2_->set_col(period_col::kKey);
  for (int r = 1; r <= kPeriodRemoteRegisters; ++r) {
    const auto i = static_cast<std::size_t>(r - 1);
    show_row(*g2_, r, f.remote_rows[i]);
    // A register that counts but could not be read is marked, as in the
    // live monitor.
    const RemoteRowState state = f.sums.remote_state[i];
    g2_->set_row(r);
    // kNoFolder and kUnreadable turn the key cell red; any other state sets it to kOwnColour.
    g2_->set_cell_back_color(state == RemoteRowState::kNoFolder ||
                                     state == RemoteRowState::kUnreadable
                                 ? kUnreadColour
                                 : kOwnColour);
  }
  // Total grid c gets caption c: 0 local, 1 remote, 2 overall.
  for (int c = 0; c < kTotalGrids; ++c) {
    Grid& grid = *g3_[static_cast<std::size_t>(c)];
    grid.set_text_matrix(0, period_col::kName,
                         QString::fromUtf8(kTotalCaptions[c]));
    show_row(grid, 0, f.total_rows[static_cast<std::size_t>(c)]);
  }
  show_widths(f);
}

void monica2::show_widths(const PeriodFigures& f) {
  for (int d = 0; d < kShownDepartments; ++d) {
    // Departments whose shown flag is false lose their header in g1 and g2; their cells are still
    // written by show_row.
    if (f.shown[static_cast<std::size_t>(d)]) continue;
    g1_->set_text_matrix(0, period_col::kFirstDepartment + d, {});
    g2_->set_text_matrix(0, period_col::kFirstDepartment + d, {});
  }
  // Widths come from g1's width alone and go to every grid, all 14955 twips wide, so columns line
  // up from grid to grid.
  const ColumnWidths widths = share_column_widths(g1_->width_twips(), f.shown);
  for (Grid* grid : {g1_, g2_, g3_[0], g3_[1], g3_[2]}) {
    for (int c = 0; c < period_col::kLaidOut; ++c) {
      grid->set_col_width(c, widths[static_cast<std::size_t>(c)]);
    }
    for (int c = period_col::kLaidOut; c < kGridCols; ++c) {
      grid->set_col_width(c, 0);
    }
  }
}

void monica2::choose_period() {
  // An empty result, from a cancelled chooser, leaves period_ and the figures as they were.
  if (const auto period = monitors::choose_period(ctx_, this)) {
    show_chosen_period(*period);
  }
}

void monica2::apply_period(const QString& period) {
  // Text that period_from_text rejects, such as a blank period, changes nothing.
  if (const auto chosen = period_from_text(period)) show_chosen_period(*chosen);
}

void monica2::show_chosen_period(const PeriodTexts& period) {
  // Stored before the refresh, which reads its keys from period_.
  period_ = period;
  show_period(period_, *text1_, *text2_);
  refresh();
}

void monica2::apply_font_size() {
  const double size = data::parse_number(ui::to_cp1252(combo1_->currentText()));
  // The negated comparison rejects zero, negatives and NaN alike.
  if (!(size > 0)) return;
  // Every cell, fixed ones included, is made current in turn; each grid's current cell ends at its
  // last row and column.
  for (Grid* grid : {g1_, g2_, g3_[0], g3_[1], g3_[2]}) {
    RedrawSuspended suspended(*grid);
    for (int r = 0; r < grid->rows(); ++r) {
      grid->set_row(r);
      for (int c = 0; c < grid->cols(); ++c) {
        grid->set_col(c);
        grid->set_cell_font_size(size);
      }
    }
  }
}

void monica2::fin() {
  // Stopped first so no timeout runs refresh once the window is accepted.
  timer1_->stop();
  accept();
}

}  // namespace mdc::monitors
