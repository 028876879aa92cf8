/*
 * Shows the sales of a chosen period split by payment mode, one row per register under a header,
 * in one grid whose columns follow the payment modes read at load. load() reads the modes and
 * sizes the grid to them. It proposes today as the period when none is held, writes the headers
 * and ends with a refresh. Each refresh computes figures for period_, then show_rows clears the
 * grid, writes the headers again and fills the rows. Choosing a period through Label8 or
 * apply_period stores it and refreshes. Export hands the grid to export_grid under the settings
 * key that make_monica4_export_settings also uses.
 */
#include "monitors/monica4.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <exception>

#include "data/dates.h"
#include "data/local_stations.h"
#include "data/settings.h"
#include "monitors/ch_perio.h"
#include "monitors/export_settings.h"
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

using platform::GridAlignment;
using platform::Redraw;
using platform::rgb;

// Design of the window, in twips inside it.
namespace design {
inline const char* kCaption = "Moniteur de Caisse par Modes de règlements";
inline const char* kFont = "Arial";
constexpr int kMargin = 240;
constexpr int kLabel5Top = 120, kLabel5Height = 420;
constexpr int kDateTop = 720, kDateHeight = 420;
constexpr int kLabel7Left = 240, kLabel7Width = 1900;
constexpr int kText1Left = 2160, kTextWidth = 1700;
constexpr int kLabel9Left = 4100, kLabel9Width = 1500;
constexpr int kText2Left = 5620;
// Label8 spans 200 to 7400 and 660 to 1200 twips, enclosing the date row (720 to 1140) and Text2's
// right edge at 5620 + 1700 = 7320.
constexpr int kLabel8Left = 200, kLabel8Top = 660, kLabel8Width = 7200,
              kLabel8Height = 540;
constexpr int kG1Top = 1320;
constexpr int kG1Width = 14955;
constexpr int kG1Height = 7900;
constexpr double kGridPoints = 9.75;
constexpr double kTitlePoints = 12;
constexpr double kDatePoints = 12;
constexpr int kRowHeightMin = 390;
}  // namespace design

constexpr int kG1Rows = 11;  // header, server, stations 1 to 8, "Cumuls"
constexpr std::int32_t kFixedCells = rgb(255, 224, 192);

struct ColumnDesign {
  int width;
  GridAlignment cells;
};
// Widths in twips; the alignment is for the cells, while write_headers always centres the header.
constexpr ColumnDesign kKeyColumn{500, GridAlignment::kCentre};
constexpr ColumnDesign kNameColumn{1590, GridAlignment::kLeft};
// The ticket count is a number: right-aligned like the other figures.
constexpr ColumnDesign kTicketColumn{600, GridAlignment::kRight};
constexpr ColumnDesign kTotalColumn{1000, GridAlignment::kRight};
// Each payment mode gets a count column of 600 and an amount column of 1000 twips.
constexpr ColumnDesign kCountColumn{600, GridAlignment::kRight};
constexpr ColumnDesign kAmountColumn{1000, GridAlignment::kRight};

constexpr const char* kFinButton = "000:108:Fin";
constexpr const char* kExportButton = "001:029:Export";
constexpr int kFinSlot = 0, kExportSlot = 1;

QString ui(const std::string& cp1252) { return ui::from_cp1252(cp1252); }

}  // namespace

monica4::monica4(data::Context& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx) {
  setObjectName(QStringLiteral("monica4"));
  setWindowTitle(QString::fromUtf8(design::kCaption));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  build_controls();
  load();
  // The period is read from Text1 and Text2 when an action runs.
  ui::install_grid_actions(ctx_, *this, {
      .title = QString::fromUtf8(design::kCaption),
      .file_name = QStringLiteral("Ventes_par_mode_de_reglement"),
      .period = [this] { return ui::ReportPeriod{text1_->text(), text2_->text()}; }});
}

monica4::~monica4() = default;

void monica4::build_controls() {
  const QFont title_font =
      ui::design_font(design::kFont, design::kTitlePoints, QFont::Bold);
  auto* label5 = ui::make_label(this, "Label5",
                            QString::fromUtf8("Caisses connectées au réseau Local"),
                            title_font, Qt::AlignCenter);
  ui::place_twips(*label5, design::kMargin, design::kLabel5Top,
                     design::kG1Width, design::kLabel5Height);

  const QFont date_font =
      ui::design_font(design::kFont, design::kDatePoints, QFont::Bold);
  auto* label7 = ui::make_label(this, "Label7", QString::fromUtf8(" Date de Départ"),
                            date_font, Qt::AlignLeft | Qt::AlignVCenter);
  ui::place_twips(*label7, design::kLabel7Left, design::kDateTop,
                     design::kLabel7Width, design::kDateHeight);
  text1_ = make_period_date_box(this, "Text1", date_font);
  ui::place_twips(*text1_, design::kText1Left, design::kDateTop,
                     design::kTextWidth, design::kDateHeight);
  auto* label9 = ui::make_label(this, "Label9", QString::fromUtf8(" Date de Fin"),
                            date_font, Qt::AlignLeft | Qt::AlignVCenter);
  ui::place_twips(*label9, design::kLabel9Left, design::kDateTop,
                     design::kLabel9Width, design::kDateHeight);
  text2_ = make_period_date_box(this, "Text2", date_font);
  ui::place_twips(*text2_, design::kText2Left, design::kDateTop,
                     design::kTextWidth, design::kDateHeight);

  // Transparent, over the whole date area: a click chooses a period.
  auto* label8 = new ui::ClickLabel(this);
  label8->setObjectName(QStringLiteral("Label8"));
  // Translucent so the date boxes under it stay visible while it takes the click.
  label8->setAttribute(Qt::WA_TranslucentBackground);
  label8->setCursor(Qt::PointingHandCursor);
  label8->take_keyboard();
  ui::place_twips(*label8, design::kLabel8Left, design::kLabel8Top,
                     design::kLabel8Width, design::kLabel8Height);
  // Raised over Text1 and Text2, created before it, so the click goes to the chooser.
  label8->raise();
  connect(label8, &ui::ClickLabel::clicked, this, &monica4::choose_period);

  g1_ = new platform::Grid(this);
  g1_->setObjectName(QStringLiteral("g1"));
  g1_->setFont(ui::design_font(design::kFont, design::kGridPoints));
  // Eleven rows until the first refresh, when show_rows sizes the grid to the computed rows.
  g1_->set_rows(kG1Rows);
  g1_->set_row_height_min(design::kRowHeightMin);
  g1_->set_back_color_fixed(kFixedCells);
  ui::place_twips(*g1_, design::kMargin, design::kG1Top, design::kG1Width,
                     design::kG1Height);

  timer1_ = new QTimer(this);
  timer1_->setObjectName(QStringLiteral("Timer1"));
  connect(timer1_, &QTimer::timeout, this, &monica4::refresh);

  auto* bar = new ui::ButtonBar(*this);
  bar->add_usual_slot(kFinSlot);
  bar->add_usual_slot(kExportSlot);
  // Both checks run on each click; only slots 0 and 1 act, and export_uu's result is dropped.
  connect(bar, &ui::ButtonBar::clicked, this, [this](int slot) {
    if (slot == kFinSlot) fin();
    if (slot == kExportSlot) export_uu();
  });
  ui::order_tab_by_position_keeping_first(*this);
}

void monica4::load() {
  // A step that fails is passed over and the load goes on; what it was and
  // why stay readable in skipped_load_steps().
  load_steps_.clear();
  const auto step = [this](const char* name, auto&& run) {
    load_steps_.run(name, run);
  };
  step("screen frame", [&] { ui::apply_screen_frame(*this); });
  step("button bar", [&] {
    ui::add_program_button(*this, QString::fromUtf8(kFinButton));
    ui::add_program_button(*this, QString::fromUtf8(kExportButton));
  });
  step("local stations", [&] { data::ensure_local_stations(ctx_); });
  step("payment modes", [&] { modes_ = read_mode_list(ctx_); });
  step("payment monitor flags", [&] {
    // A kNotWritten result is recorded as a skipped step by hand, with its reason, though the step
    // itself returns normally.
    if (data::ensure_payment_monitor_flags(ctx_) == data::FlagsRecord::kNotWritten) {
      load_steps_.skip("payment monitor flags", "record 1401 not written");
    }
  });
  // Outside the step wrapper, so the column count follows modes_ as it stands, which is the list
  // just read or, if that step was skipped, what modes_ already held.
  g1_->clear();
  g1_->set_cols(payment_column_count(modes_));
  // Only an empty start is replaced, by today as both start and end.
  if (period_.start.empty()) {
    const std::string today = data::date_text(ctx_.now());
    period_ = {today, today};
    show_period(period_, *text1_, *text2_);
  }
  // Headers are written before the journal step and the refresh, so the grid has its columns even
  // if those fail.
  write_headers();
  step("journal", [&] { data::open_sales_journal(ctx_); });
  refresh();
}

void monica4::write_headers() {
  const std::vector<std::string> headers = payment_headers(modes_);
  // Width, cell alignment and a centred header for one column.
  const auto lay_out = [&](int col, const ColumnDesign& d) {
    g1_->set_col_width(col, d.width);
    g1_->set_col_alignment(col, d.cells);
    g1_->set_fixed_alignment(col, GridAlignment::kCentre);
  };
  lay_out(payment_col::kKey, kKeyColumn);
  lay_out(payment_col::kName, kNameColumn);
  lay_out(payment_col::kTickets, kTicketColumn);
  lay_out(payment_col::kTotal, kTotalColumn);
  // Two columns per mode, count then amount, at the positions payment_col gives.
  for (int i = 0; i < modes_.count(); ++i) {
    lay_out(payment_col::count_of(i), kCountColumn);
    lay_out(payment_col::amount_of(i), kAmountColumn);
  }
  for (int c = 0; c < static_cast<int>(headers.size()); ++c) {
    // The codes are the table's bytes; the fixed captions are the program's.
    const bool code = c >= payment_col::count_of(0) && c % 2 == 1;
    g1_->set_text_matrix(0, c,
                         code ? ui(headers[static_cast<std::size_t>(c)])
                              : ui::from_utf8(headers[static_cast<std::size_t>(c)]));
  }
  // Row 1 is the server row; show_rows reruns write_headers after each clear, so these cells are
  // written again on each refresh.
  g1_->set_text_matrix(1, payment_col::kKey, ui(std::string(kServerRowKey)));
  g1_->set_text_matrix(1, payment_col::kName, ui(std::string(kServerRowLabel)));
}

void monica4::refresh() {
  // Suspended for the whole refresh, including the clear and rebuild in show_rows, so the grid
  // repaints once.
  platform::RedrawSuspended suspended(*g1_);
  // The window stays usable with what it showed.
  ui::run_refresh(*timer1_, last_refresh_error_, [&] {
    const PeriodKeys keys =
        shown_period_keys(period_, data::calendar_date(ctx_.now()));
    // Stations are read anew each refresh and passed to payment_rows with the figures.
    const auto stations = data::read_local_stations(ctx_);
    {
      ui::BusyPointer busy;
      // figures_ changes only when the computation returns, and show_rows runs only after it.
      figures_ = compute_payment_figures(ctx_, keys, modes_);
    }
    show_rows(payment_rows(ctx_, figures_, modes_, stations));
  });
}

void monica4::show_rows(const std::vector<PaymentRow>& rows) {
  g1_->clear();
  // One grid row per computed row plus the header: ten rows give 11, the server, eight stations
  // and Cumuls of kG1Rows.
  g1_->set_rows(static_cast<int>(rows.size()) + 1);
  // clear() removed the headers too, so they are written again before the rows.
  write_headers();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    const PaymentRow& row = rows[i];
    for (int c = 0; c < static_cast<int>(row.cells.size()); ++c) {
      g1_->set_text_matrix(r, c, ui(row.cells[static_cast<std::size_t>(c)]));
    }
    g1_->set_row(r);
    // Font size acts on the current cell, so the row is set once and the column for each cell in
    // small_cells.
    for (int c : row.small_cells) {
      g1_->set_col(c);
      g1_->set_cell_font_size(kCountFontPoints);
    }
  }
  // The current cell back in the fixed column, where it marks nothing.
  g1_->set_row(1);
  g1_->set_col(payment_col::kKey);
}

void monica4::apply_period(const QString& period) {
  if (const auto chosen = period_from_text(period)) show_chosen_period(*chosen);
}

void monica4::choose_period() {
  if (const auto period = monitors::choose_period(ctx_, this)) {
    show_chosen_period(*period);
  }
}

void monica4::show_chosen_period(const PeriodTexts& period) {
  // Stored before the refresh, which reads its keys from period_.
  period_ = period;
  show_period(period_, *text1_, *text2_);
  refresh();
}

ExportResult monica4::export_uu() {
  ExportRequest request;
  // Every column from 0 to the last mode's amount column, keyed on the name column.
  request.last_column = g1_->cols() - 1;
  request.key_column = payment_col::kName;
  request.title = " ";
  request.settings_key = kPaymentExportKey;
  request.proposed_file_name = kPaymentExportFile;
  // The result goes to the caller; the button bar's handler ignores it.
  return export_grid(ctx_, *this, request);
}

void monica4::fin() {
  // Stopped first so no timeout runs refresh once the window is accepted.
  timer1_->stop();
  accept();
}

// Builds the settings dialog on the same key and file name export_uu uses, so settings saved there
// apply to the next export; the caller owns the returned widget.
std::unique_ptr<QWidget> make_monica4_export_settings(data::Context& ctx,
                                                      QWidget* parent) {
  return std::make_unique<ExportSettingsDialog>(
      ctx, std::string(kPaymentExportKey), std::string(kPaymentExportFile),
      parent);
}

}  // namespace mdc::monitors
