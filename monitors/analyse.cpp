/*
 * Shows a sales analysis that sets period A against a comparison period B in four tables, a list
 * of payment gaps with their totals, and three charts. The constructor builds the controls, then
 * load reads the stations, sources and day start and shows a default period A. Every change of
 * period, comparison or day start stores the new value and calls refresh. Refresh computes the
 * sums for A and B into a_ and b_, rebuilds tables_, applies each table's saved sort, then fills
 * the grids and redraws the charts from that state. Printing replays the three charts into one
 * box.
 */
#include "monitors/analyse.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <algorithm>
#include <exception>

#include "data/dates.h"
#include "data/local_stations.h"
#include "monitors/ch_perio.h"
#include "monitors/period_boxes.h"
#include "platform/qt/grid.h"
#include "platform/qt/picture_surface.h"
#include "platform/qt/screen_units.h"
#include "ui/busy_pointer.h"
#include "ui/buttons.h"
#include "ui/focus_order.h"
#include "ui/frame.h"
#include "ui/grid_actions.h"
#include "ui/ui_text.h"

namespace mdc::monitors {
namespace {

using platform::Grid;
using platform::GridAlignment;
using platform::rgb;

// Design of the window, in twips inside it.
namespace design {
inline const char* kCaption = "Analyse des ventes";
inline const char* kFont = "Arial";
constexpr double kGridPoints = 8;
constexpr double kBoxPoints = 9.75;
constexpr int kRowHeightMin = 270;
constexpr int kTop = 120, kBoxHeight = 360;
// Each column starts 75 twips after the one before ends: 120 + 4950 = 5070, then 5145; 5145 + 4950
// = 10095, then 10170. The third column is 120 twips wider and ends at 15240.
constexpr int kColumn1 = 120, kColumn2 = 5145, kColumn3 = 10170;
constexpr int kColumnWidth = 4950, kColumn3Width = 5070;
constexpr int kRow1 = 600, kRow1Height = 5400;
// The headline grid takes the top 1740 twips of row 1, and the departments grid fills the rest
// after a 75-twip gap: its top is 600 + 1740 + 75 = 2415 and its height is 5400 - 1740 - 75 =
// 3585.
constexpr int kHeadlineHeight = 1740;
constexpr int kRow2 = 6075, kRow2Height = 3225;
constexpr int kRow3 = 9390, kRow3Height = 1560;
constexpr int kGapsWidth = 7350;
// The gaps grid covers 120 to 7470 twips, so the gap totals start 90 twips to its right and end at
// 12560.
constexpr int kGapTotalsLeft = 7560, kGapTotalsWidth = 5000;
}  // namespace design

constexpr std::int32_t kFixedCells = rgb(255, 224, 192);
constexpr std::int32_t kChartBack = rgb(255, 255, 255);

constexpr const char* kFinButton = "000:108:Fin";
// The slot the button bar reports on a click; both add_usual_slot and the click handler compare
// against this value.
constexpr int kFinSlot = 0;

// Indexed by the Table values, so the order must stay Headline, Departments, Modes, Registers, the
// same order used to index grids_. Each name also becomes the grid's object name.
constexpr const char* kTableNames[analyse::kTableCount] = {
    "Headline", "Departments", "Modes", "Registers"};
// Headers and widths follow the analysis_col order. write_header left-aligns the first two columns
// and right-aligns the figure columns.
constexpr const char* kTableHeaders[analysis_col::kCount] = {
    "N°", "Libellé", "Période A", "Période B", "Écart", "%"};
constexpr int kTableWidths[analysis_col::kCount] = {430, 1050, 880, 880, 820, 600};
// The combo's item index is cast straight to Comparison, so this order must match that enum, with
// the chosen period third.
constexpr const char* kComparisons[] = {
    "Période précédente", "Même période 52 semaines avant", "Période choisie"};
// Seven columns, matching the seven cells show_gaps builds for each gap.
constexpr const char* kGapHeaders[] = {"Date", "Heure",  "Caisse", "Anomalie",
                                       "Ticket", "Détail", "Écart"};
constexpr int kGapWidths[] = {1050, 600, 600, 1500, 1000, 1000, 900};
// Columns for the kind of total (register or mode), its key and label, the gap count and the gap
// amount.
constexpr const char* kGapTotalHeaders[] = {"Par", "Caisse / mode", "Nb", "Écart"};
constexpr int kGapTotalWidths[] = {600, 1750, 600, 1000};

// utf8 is for the program's own texts; ui converts journal bytes, which are cp1252.
QString utf8(const std::string& text) { return QString::fromStdString(text); }
QString ui(const std::string& cp1252) { return ui::from_cp1252(cp1252); }

Grid* make_grid(QWidget* parent, const char* name, int left, int top, int width,
                int height) {
  auto* grid = new Grid(parent);
  grid->setObjectName(QString::fromLatin1(name));
  grid->setFont(ui::design_font(design::kFont, design::kGridPoints));
  grid->set_row_height_min(design::kRowHeightMin);
  grid->set_back_color_fixed(kFixedCells);
  ui::place_twips(*grid, left, top, width, height);
  return grid;
}

// Taking both arrays by reference with the same N makes a header list and a width list of
// different lengths fail to compile. Row 0 gets the headers; headers are centred, the first two
// columns are left-aligned and the rest right-aligned.
template <std::size_t N>
void write_header(Grid& grid, const char* const (&headers)[N],
                  const int (&widths)[N]) {
  grid.set_cols(static_cast<int>(N));
  for (std::size_t c = 0; c < N; ++c) {
    const int col = static_cast<int>(c);
    grid.set_text_matrix(0, col, QString::fromUtf8(headers[c]));
    grid.set_col_width(col, widths[c]);
    grid.set_fixed_alignment(col, GridAlignment::kCentre);
    grid.set_col_alignment(col, c < 2 ? GridAlignment::kLeft : GridAlignment::kRight);
  }
}

platform::PictureSurface* make_chart(QWidget* parent, const char* name, int left,
                                     int top, int width, int height) {
  auto* chart = new platform::PictureSurface(parent);
  chart->setObjectName(QString::fromLatin1(name));
  chart->set_back_color(kChartBack);
  chart->set_draw_font(ui::design_font(design::kFont, design::kGridPoints));
  chart->set_geometry_twips(left, top, width, height);
  return chart;
}

// ChartColour packs red in bits 16–23, green in bits 8–15 and blue in bits 0–7, so 0x102030 gives
// (16, 32, 48).
QColor colour_of(ChartColour c) {
  return QColor(static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>(c & 0xFF));
}

// Steps are drawn in list order after a clear, so a later step paints over an earlier one. Text
// sets the draw colour first because draw_text takes no colour.
void draw(platform::PictureSurface& surface, const ChartSteps& steps) {
  surface.clear();
  for (const ChartStep& s : steps) {
    switch (s.kind) {
      case ChartStep::Kind::kLine:
        surface.draw_line(s.x1, s.y1, s.x2, s.y2, colour_of(s.colour));
        break;
      case ChartStep::Kind::kBox:
        surface.draw_box(s.x1, s.y1, s.x2, s.y2, colour_of(s.colour),
                         platform::BoxFill::kFilled);
        break;
      case ChartStep::Kind::kText:
        surface.set_draw_colour(colour_of(s.colour));
        surface.draw_text(s.x1, s.y1, utf8(s.text));
        break;
    }
  }
}

// The chart builders lay out in twips, so the surface's pixel size is converted first.
ChartArea area_of(const platform::PictureSurface& surface) {
  return {ui::pixels_to_twips(surface.width()), ui::pixels_to_twips(surface.height())};
}

}  // namespace

// sort_column_ is filled with -1, meaning no table is sorted. build_controls must run before load,
// because load writes text5_ and its call to refresh fills the grids and charts. The report period
// lambda reads period_a_ when it is called, so a report uses the period shown at that moment. The
// drawing size is taken once, here, from the charts' current geometry.
analyse::analyse(data::Context& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx) {
  setObjectName(QStringLiteral("analyse"));
  setWindowTitle(QString::fromUtf8(design::kCaption));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  sort_column_.fill(-1);
  build_controls();
  load();
  ui::install_grid_actions(ctx_, *this, {
      .title = QString::fromUtf8(design::kCaption),
      .file_name = QStringLiteral("Analyse_des_ventes"),
      .period = [this] {
        return ui::ReportPeriod{QString::fromStdString(period_a_.start),
                                QString::fromStdString(period_a_.end)};
      },
      .drawing = ui::ReportDrawing{
          [this](QPainter& painter, const QRectF& box) { print_charts(painter, box); },
          QSizeF(charts_twips().size())}});
}

// The union of the three chart rectangles, which are in pixels, converted to twips; print_charts
// uses it as the page's frame.
QRect analyse::charts_twips() const {
  QRect all;
  for (const platform::PictureSurface* chart : {chart_days_, chart_hours_, chart_shares_}) {
    all |= chart->geometry();
  }
  return QRect(platform::pixels_to_twips(all.left()), platform::pixels_to_twips(all.top()),
               platform::pixels_to_twips(all.width()),
               platform::pixels_to_twips(all.height()));
}

// std::max(1, …) keeps an empty union from dividing by zero. Each chart keeps its offset from the
// union's top-left, scaled per axis. If the union is 15120 twips wide and the box 7560, scale_x is
// 0.5, so a chart about 5025 twips right of the union's left lands about 2512 units into the box.
void analyse::print_charts(QPainter& painter, const QRectF& box) const {
  // The three charts side by side as on screen, scaled to the box.
  const QRect all = charts_twips();
  const double scale_x = box.width() / std::max(1, all.width());
  const double scale_y = box.height() / std::max(1, all.height());
  for (const platform::PictureSurface* chart : {chart_days_, chart_hours_, chart_shares_}) {
    const QRect g = chart->geometry();
    const double left = platform::pixels_to_twips(g.left()) - all.left();
    const double top = platform::pixels_to_twips(g.top()) - all.top();
    chart->replay(painter, QRectF(box.left() + left * scale_x, box.top() + top * scale_y,
                                  platform::pixels_to_twips(g.width()) * scale_x,
                                  platform::pixels_to_twips(g.height()) * scale_y));
  }
}

analyse::~analyse() = default;

void analyse::build_controls() {
  const QFont box_font = ui::design_font(design::kFont, design::kBoxPoints, QFont::Bold);
  const auto label = [&](const char* name, const char* text, int left, int width) {
    auto* l = ui::make_label(this, name, QString::fromUtf8(text), box_font,
                             Qt::AlignLeft | Qt::AlignVCenter);
    ui::place_twips(*l, left, design::kTop, width, design::kBoxHeight);
  };
  const auto box = [&](const char* name, int left, int width) {
    QLineEdit* b = make_period_date_box(this, name, box_font);
    ui::place_twips(*b, left, design::kTop, width, design::kBoxHeight);
    return b;
  };
  // The click area is raised above the controls it covers, so a click there opens the period
  // chooser instead of reaching the label or date boxes beneath.
  const auto click_area = [&](const char* name, int left, int width, auto&& run) {
    auto* area = new ui::ClickLabel(this);
    area->setObjectName(QString::fromLatin1(name));
    area->setAttribute(Qt::WA_TranslucentBackground);
    area->setCursor(Qt::PointingHandCursor);
    area->take_keyboard();
    ui::place_twips(*area, left, design::kTop, width, design::kBoxHeight);
    area->raise();
    connect(area, &ui::ClickLabel::clicked, this, run);
  };

  label("Label1", "Période A", 120, 1150);
  text1_ = box("Text1", 1290, 1380);
  text2_ = box("Text2", 2700, 1380);
  // This area spans 120 to 4080 twips, covering Label1 and both period A boxes (1290–2670 and
  // 2700–4080).
  click_area("Label2", 120, 3960, [this] {
    if (const auto chosen = choose_period(ctx_, this)) show_chosen_period(*chosen);
  });
  label("Label3", "Période B", 4350, 1150);
  combo1_ = new QComboBox(this);
  combo1_->setObjectName(QStringLiteral("Combo1"));
  combo1_->setFont(ui::design_font(design::kFont, design::kGridPoints));
  for (const char* c : kComparisons) combo1_->addItem(QString::fromUtf8(c));
  ui::place_twips(*combo1_, 5520, design::kTop, 2700, design::kBoxHeight);
  // Any choice except the chosen period is applied at once. For the chosen period the chooser
  // opens, and a cancel puts the combo back on comparison_ so it never shows "Période choisie"
  // without a range. Otherwise the chosen texts are turned into days relative to today.
  connect(combo1_, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
    if (i != static_cast<int>(Comparison::kChosen)) {
      set_comparison(static_cast<Comparison>(i));
      return;
    }
    const auto period = choose_period(ctx_, this);
    if (!period) {
      combo1_->setCurrentIndex(static_cast<int>(comparison_));
      return;
    }
    set_comparison(Comparison::kChosen,
                   day_range(ui::to_cp1252(QString::fromStdString(period->start)),
                             ui::to_cp1252(QString::fromStdString(period->end)),
                             data::calendar_date(ctx_.now())));
  });
  text3_ = box("Text3", 8250, 1380);
  text4_ = box("Text4", 9660, 1380);
  label("Label4", "Début de journée", 11300, 1900);
  text5_ = new QLineEdit(this);
  text5_->setObjectName(QStringLiteral("Text5"));
  text5_->setFont(box_font);
  text5_->setAlignment(Qt::AlignCenter);
  text5_->setMaxLength(5);
  ui::place_twips(*text5_, 13220, design::kTop, 900, design::kBoxHeight);
  // The day start is committed only when editing finishes, not on each keystroke.
  connect(text5_, &QLineEdit::editingFinished, this, &analyse::commit_day_start);

  grids_[kHeadline] = make_grid(this, kTableNames[kHeadline], design::kColumn1,
                                design::kRow1, design::kColumnWidth,
                                design::kHeadlineHeight);
  grids_[kDepartments] = make_grid(
      this, kTableNames[kDepartments], design::kColumn1,
      design::kRow1 + design::kHeadlineHeight + 75, design::kColumnWidth,
      design::kRow1Height - design::kHeadlineHeight - 75);
  grids_[kModes] = make_grid(this, kTableNames[kModes], design::kColumn2,
                             design::kRow1, design::kColumnWidth,
                             design::kRow1Height);
  grids_[kRegisters] = make_grid(this, kTableNames[kRegisters], design::kColumn3,
                                 design::kRow1, design::kColumn3Width,
                                 design::kRow1Height);
  // Every table gets the same headers. Clicks sort only on the header row and never on the
  // headline table.
  for (int t = 0; t < kTableCount; ++t) {
    Grid* grid = grids_[static_cast<std::size_t>(t)];
    write_header(*grid, kTableHeaders, kTableWidths);
    // A click on a header sorts by its column.
    connect(grid, &Grid::Click, this, [this, grid, t] {
      if (grid->row() == 0 && t != kHeadline) sort_table(t, grid->col());
    });
  }
  // This overrides the label width set by write_header just above, so it must come after that
  // loop.
  grids_[kRegisters]->set_col_width(analysis_col::kLabel, 1300);

  chart_days_ = make_chart(this, "ChartDays", design::kColumn1, design::kRow2,
                           design::kColumnWidth, design::kRow2Height);
  chart_hours_ = make_chart(this, "ChartHours", design::kColumn2, design::kRow2,
                            design::kColumnWidth, design::kRow2Height);
  chart_shares_ = make_chart(this, "ChartShares", design::kColumn3, design::kRow2,
                             design::kColumn3Width, design::kRow2Height);

  gaps_ = make_grid(this, "Gaps", design::kColumn1, design::kRow3,
                    design::kGapsWidth, design::kRow3Height);
  write_header(*gaps_, kGapHeaders, kGapWidths);
  gap_totals_ = make_grid(this, "GapTotals", design::kGapTotalsLeft, design::kRow3,
                          design::kGapTotalsWidth, design::kRow3Height);
  write_header(*gap_totals_, kGapTotalHeaders, kGapTotalWidths);

  auto* bar = new ui::ButtonBar(*this);
  bar->add_usual_slot(kFinSlot);
  connect(bar, &ui::ButtonBar::clicked, this, [this](int slot) {
    if (slot == kFinSlot) fin();
  });
  // Runs last so that every control already exists when the tab order is taken from the positions.
  ui::order_tab_by_position_keeping_first(*this);
}

void analyse::load() {
  load_steps_.clear();
  const auto step = [this](const char* name, auto&& run) {
    load_steps_.run(name, run);
  };
  step("screen frame", [&] { ui::apply_screen_frame(*this); });
  step("button bar", [&] { ui::add_program_button(*this, QString::fromUtf8(kFinButton)); });
  // Station names are copied by index, so station_names_[i] belongs to the i-th station returned.
  step("local stations", [&] {
    data::ensure_local_stations(ctx_);
    const auto stations = data::read_local_stations(ctx_);
    for (std::size_t i = 0; i < station_names_.size(); ++i) {
      station_names_[i] = stations[i].station_name;
    }
  });
  step("modes and remote registers", [&] { sources_ = read_analysis_sources(ctx_); });
  step("day start", [&] { day_start_ = read_day_start(ctx_); });
  // Set after the day start step so the box shows the value read or its default.
  text5_->setText(QString::fromStdString(day_start_text(day_start_)));
  const DayRange a = default_analysis_period(data::calendar_date(ctx_.now()));
  // Shows the default period and calls refresh, so loading ends with the first computation.
  show_chosen_period({data::format_date(a.first), data::format_date(a.last)});
}

void analyse::refresh() {
  try {
    const data::CalendarDate today = data::calendar_date(ctx_.now());
    // Period A is read back from its stored texts, relative to today, and period B is derived from
    // it by the current comparison, so B always follows A.
    const DayRange a =
        day_range(ui::to_cp1252(QString::fromStdString(period_a_.start)),
                  ui::to_cp1252(QString::fromStdString(period_a_.end)), today);
    const DayRange b = comparison_period(a, comparison_, chosen_b_);
    text3_->setText(QString::fromStdString(data::format_date(b.first)));
    text4_->setText(QString::fromStdString(data::format_date(b.last)));
    {
      // The busy pointer covers only the two sum computations, which are the slow part.
      ui::BusyPointer busy;
      a_ = compute_analysis_sums(ctx_, a, day_start_, sources_);
      b_ = compute_analysis_sums(ctx_, b, day_start_, sources_, false);
    }
    // Only the headline rows are replaced, since the headline table shows no total row.
    tables_[kHeadline].rows = headline_rows(a_, b_);
    tables_[kDepartments] = department_table(ctx_, a_, b_);
    tables_[kModes] = mode_table(sources_.modes, a_, b_, sources_.mode_names);
    tables_[kRegisters] = register_table(station_names_, sources_.remote_lines, a_, b_);
    // Re-applies each table's saved sort, so a sort the user picked survives every refresh.
    for (int t = 0; t < kTableCount; ++t) {
      const auto i = static_cast<std::size_t>(t);
      if (sort_column_[i] >= 0) {
        sort_rows(tables_[i].rows, sort_column_[i], sort_descending_[i]);
      }
    }
    show_tables();
    show_gaps();
    draw_charts();
    // Cleared only after every step succeeds. On an exception the message is kept and whatever the
    // failed step had not reached still shows the earlier figures.
    last_refresh_error_.clear();
  } catch (const std::exception& e) {
    last_refresh_error_ = e.what();
  }
}

void analyse::show_tables() {
  for (int t = 0; t < kTableCount; ++t) show_table(static_cast<Table>(t));
}

void analyse::show_table(Table t) {
  Grid& grid = *grids_[static_cast<std::size_t>(t)];
  const AnalysisTable& table = tables_[static_cast<std::size_t>(t)];
  platform::RedrawSuspended suspended(grid);
  const bool with_total = t != kHeadline;
  // One header row, one row per table row, and a total row except for the headline. Five
  // department rows give 7 grid rows, with the total in row 6.
  grid.set_rows(1 + static_cast<int>(table.rows.size()) + (with_total ? 1 : 0));
  int r = 1;
  const auto put = [&](const AnalysisRow& row) {
    const std::vector<std::string> cells = row_cells(ctx_, row);
    for (int c = 0; c < analysis_col::kCount; ++c) {
      grid.set_text_matrix(r, c, utf8(cells[static_cast<std::size_t>(c)]));
    }
    ++r;
  };
  for (const AnalysisRow& row : table.rows) put(row);
  if (with_total) put(table.total);
}

void analyse::show_gaps() {
  platform::RedrawSuspended suspended(*gaps_);
  gaps_->set_rows(1 + static_cast<int>(a_.gaps.size()));
  int r = 1;
  for (const PaymentGap& g : a_.gaps) {
    const std::vector<std::string> cells = {
        g.date, g.time, register_key(g.register_number), gap_kind_text(g.kind),
        g.ticket_cents ? cents_text(ctx_, *g.ticket_cents) : std::string(),
        cents_text(ctx_, g.breakdown_cents), cents_text(ctx_, g.gap_cents())};
    for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
      // Date and time are the journal's bytes; the rest the program's texts.
      gaps_->set_text_matrix(r, c, c < 2 ? ui(cells[static_cast<std::size_t>(c)])
                                         : utf8(cells[static_cast<std::size_t>(c)]));
    }
    ++r;
  }
  const std::vector<GapSummary> by_register = gaps_by_register(a_);
  const std::vector<GapSummary> by_mode = gaps_by_mode(sources_.modes, a_);
  platform::RedrawSuspended totals_suspended(*gap_totals_);
  // Register totals come first and mode totals after, in one grid. Column 1 adds the label only
  // when it is not empty and not equal to the key.
  gap_totals_->set_rows(1 + static_cast<int>(by_register.size() + by_mode.size()));
  r = 1;
  for (const auto* list : {&by_register, &by_mode}) {
    for (const GapSummary& s : *list) {
      gap_totals_->set_text_matrix(
          r, 0, QString::fromUtf8(list == &by_register ? "Caisse" : "Mode"));
      gap_totals_->set_text_matrix(r, 1, utf8(s.key + (s.label.empty() || s.label == s.key
                                                           ? std::string()
                                                           : " " + s.label)));
      gap_totals_->set_text_matrix(r, 2, QString::number(s.count));
      gap_totals_->set_text_matrix(r, 3, utf8(cents_text(ctx_, s.cents)));
      ++r;
    }
  }
}

void analyse::draw_charts() {
  draw(*chart_days_, daily_chart(ctx_, a_, b_, area_of(*chart_days_)));
  draw(*chart_hours_, heat_map_chart(ctx_, a_, area_of(*chart_hours_)));
  // The share chart reads the built department table, so draw_charts must run after refresh has
  // rebuilt tables_.
  draw(*chart_shares_, share_chart(ctx_, tables_[kDepartments], area_of(*chart_shares_)));
}

void analyse::apply_period(const QString& period) {
  // Text that does not parse as a period is ignored and the period stays as it was.
  if (const auto chosen = period_from_text(period)) show_chosen_period(*chosen);
}

void analyse::show_chosen_period(const PeriodTexts& period) {
  period_a_ = period;
  show_period(period_a_, *text1_, *text2_);
  refresh();
}

void analyse::set_comparison(Comparison comparison,
                             const std::optional<DayRange>& chosen) {
  comparison_ = comparison;
  // chosen_b_ is replaced only when a range is given, so it is kept while other comparisons are in
  // use. The combo is set here so programmatic calls update it too.
  if (chosen) chosen_b_ = chosen;
  combo1_->setCurrentIndex(static_cast<int>(comparison));
  refresh();
}

void analyse::commit_day_start() {
  const int minutes = parse_day_start(ui::to_cp1252(text5_->text()));
  // The box is rewritten with the normalised value even when it has not changed. An unchanged
  // value skips the store and the refresh.
  text5_->setText(QString::fromStdString(day_start_text(minutes)));
  if (minutes == day_start_) return;
  day_start_ = minutes;
  store_day_start(ctx_, minutes);
  refresh();
}

void analyse::sort_table(int table, int column) {
  if (table <= kHeadline || table >= kTableCount || column < 0 ||
      column >= analysis_col::kCount) {
    return;
  }
  const auto i = static_cast<std::size_t>(table);
  // Clicking the same column again reverses the order. A new column starts descending for the
  // columns from analysis_col::kA onward and ascending for the number and label columns, so a
  // first click on "Écart" sorts highest first and a second click lowest first.
  sort_descending_[i] = sort_column_[i] == column ? !sort_descending_[i] : column >= analysis_col::kA;
  sort_column_[i] = column;
  sort_rows(tables_[i].rows, column, sort_descending_[i]);
  show_table(static_cast<Table>(table));
}

// Closes the dialog with an accepted result.
void analyse::fin() { accept(); }

}  // namespace mdc::monitors
