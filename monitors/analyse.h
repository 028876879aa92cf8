// The analysis screen `analyse`: a period A (the period chooser) against a
// comparison period B (the period before, the same weeks a year before, or
// one chosen), by department, payment mode and register (every active
// remote register), with the takings per day, per weekday and hour, the
// departments' shares and the payment gaps of A. A business day may start
// after midnight ("Début de journée"). It reads the journals only.
#pragma once

#include <QDialog>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/context.h"
#include "monitors/core/analysis_charts.h"
#include "monitors/core/analysis_figures.h"
#include "monitors/core/period_scan.h"
#include "ui/load_steps.h"

class QPainter;

class QComboBox;
class QLabel;
class QLineEdit;

namespace mdc::platform {
class Grid;
class PictureSurface;
}  // namespace mdc::platform

namespace mdc::monitors {

class analyse : public QDialog {
  Q_OBJECT

 public:
  explicit analyse(data::Context& ctx, QWidget* parent = nullptr);
  ~analyse() override;

  // Recomputes both periods and shows every table and chart.
  void refresh();
  // A chosen period A (start date then end date, 20 characters); a blank
  // period changes nothing. What choosing a period in the chooser does.
  Q_INVOKABLE void apply_period(const QString& period);
  // Shows period A and refreshes from it.
  void show_chosen_period(const PeriodTexts& period);
  // The comparison: an entry of Combo1 (kChosen asks for the period).
  void set_comparison(Comparison comparison,
                      const std::optional<DayRange>& chosen = {});
  // The hour typed in Text5 is committed: stored and the figures redone.
  void commit_day_start();
  // Sorts a table's rows by a column; a second sort by the same column
  // turns the order round.
  void sort_table(int table, int column);
  void fin();

  const AnalysisSums& sums_a() const { return a_; }
  const AnalysisSums& sums_b() const { return b_; }
  const std::string& last_refresh_error() const { return last_refresh_error_; }
  const std::vector<std::string>& skipped_load_steps() const {
    return load_steps_.skipped();
  }

  // No close box, no Escape: only "Fin" closes the window.
  void reject() override {}

  enum Table { kHeadline, kDepartments, kModes, kRegisters, kTableCount };

 private:
  void build_controls();
  void load();
  void show_tables();
  void show_table(Table t);
  void show_gaps();
  void draw_charts();
  // Where the three charts lie together, in twips of the window.
  QRect charts_twips() const;
  // The three charts as vectors into `box` of a printed page.
  void print_charts(QPainter& painter, const QRectF& box) const;

  data::Context& ctx_;
  AnalysisSources sources_;
  std::array<std::string, data::kLocalStationMax> station_names_;
  Comparison comparison_ = Comparison::kPreviousPeriod;
  std::optional<DayRange> chosen_b_;
  int day_start_ = 0;
  AnalysisSums a_;
  AnalysisSums b_;
  std::array<AnalysisTable, kTableCount> tables_;
  std::array<int, kTableCount> sort_column_{};
  std::array<bool, kTableCount> sort_descending_{};
  std::string last_refresh_error_;
  ui::LoadSteps load_steps_;

  std::array<platform::Grid*, kTableCount> grids_{};
  platform::Grid* gaps_ = nullptr;
  platform::Grid* gap_totals_ = nullptr;
  platform::PictureSurface* chart_days_ = nullptr;
  platform::PictureSurface* chart_hours_ = nullptr;
  platform::PictureSurface* chart_shares_ = nullptr;
  // Period A, as chosen (UTF-8 date texts).
  PeriodTexts period_a_;
  QLineEdit* text1_ = nullptr;
  QLineEdit* text2_ = nullptr;
  QLineEdit* text3_ = nullptr;
  QLineEdit* text4_ = nullptr;
  QLineEdit* text5_ = nullptr;
  QComboBox* combo1_ = nullptr;
};

}  // namespace mdc::monitors
