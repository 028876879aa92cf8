// The live register monitor `monica`: the day's takings of the server, the
// sixteen local stations and the remote registers, with a graph of the
// takings minute by minute, reread every 30 seconds. It only reads the
// journals.
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>
#include <vector>

#include "data/context.h"
#include "monitors/core/live_figures.h"
#include "monitors/core/live_overlay.h"
#include "ui/load_steps.h"

class QLabel;
class QLineEdit;
class QTimer;

namespace mdc::platform {
class Grid;
class PictureSurface;
}  // namespace mdc::platform

namespace mdc::ui {
class ClickLabel;
}  // namespace mdc::ui

namespace mdc::monitors {

class monica : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kRefreshIntervalMs = 30000;

  // Builds the window and runs its load sequence: the first refresh has run
  // and Timer1 is running when it returns.
  explicit monica(data::Context& ctx, QWidget* parent = nullptr);
  ~monica() override;

  // One refresh (the Timer event): Timer1 is stopped while it runs and
  // restarted at its end, whatever happens.
  void refresh();
  // Rebuilds both grids' headers, widths and label columns.
  void lit_tableau(const LiveLabels& labels);
  // Clears the graph and draws its frame.
  void efface_graph();

  // The day arrows: the shown date one calendar day back or forward, then a
  // refresh at once.
  void previous_day();
  void next_day();
  // Shows `date` ("dd-mm-yyyy") and refreshes at once, as the arrows do.
  void show_date(std::string date);
  // The daily base typed in Text1 is committed: at least 100, stored under
  // "CAQUOT", and the load sequence runs again.
  void commit_daily_base();
  // Button 0, "fin": stores Text1 as it stands and closes the window.
  void fin();
  // Button 1, "Analyse": the analysis screen, modally.
  void open_analysis();
  // The graph's context menu: the same weekday of last week drawn over the
  // day's bars (off by default; the choice is stored), redrawn at once.
  void set_last_week_shown(bool shown);
  bool last_week_shown() const { return last_week_shown_; }
  const LastWeekDay& last_week() const { return last_week_; }

  const std::string& shown_date() const { return shown_date_; }
  const LiveFigures& figures() const { return figures_; }
  // What ended the last refresh early; empty when it ran to its end.
  const std::string& last_refresh_error() const { return last_refresh_error_; }
  // The steps the last load passed over, each with what failed; empty when
  // every step ran.
  const std::vector<std::string>& skipped_load_steps() const {
    return load_steps_.skipped();
  }

  // The window has no close box and Escape does not leave it: only "fin"
  // closes it.
  void reject() override {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build_controls();
  void load();
  void show_labels(const LiveLabels& labels);
  void show_figures(const LiveFigures& figures);
  void draw_graph(const LiveFigures& figures);
  void draw_last_week(const LiveFigures& figures);
  int last_week_minute();
  // False when the keyed value file could not be written.
  [[nodiscard]] bool store_daily_base(const std::string& text);

  data::Context& ctx_;
  std::string shown_date_;
  std::string load_day_;
  std::int64_t load_day_start_ = 2;
  double committed_base_ = 1000;
  std::string last_refresh_error_;
  ui::LoadSteps load_steps_;
  bool closing_ = false;
  LiveFigures figures_;
  bool last_week_shown_ = false;
  LastWeekDay last_week_;

  platform::Grid* g1_ = nullptr;
  platform::Grid* g2_ = nullptr;
  platform::PictureSurface* mm1_ = nullptr;
  QLabel* label7_ = nullptr;
  QLabel* label1_ = nullptr;
  QLabel* label2_ = nullptr;
  QLineEdit* text1_ = nullptr;
  QTimer* timer1_ = nullptr;
  ui::ClickLabel* bt_retour_ = nullptr;
  ui::ClickLabel* bt_suite_ = nullptr;
  QLabel* image1_ = nullptr;
  QLabel* image2_ = nullptr;
  QLabel* image3_ = nullptr;
};

}  // namespace mdc::monitors
