// The period monitor `monica2`: the sales of a chosen period by department
// for the server, the local stations and the remote registers brought back
// to the server, with the local, remote and overall totals. It recomputes
// when it opens and each time a period is chosen; it only reads the
// journals.
#pragma once

#include <QDialog>
#include <array>
#include <string>
#include <vector>

#include "data/context.h"
#include "monitors/core/period_figures.h"
#include "ui/load_steps.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTimer;

namespace mdc::platform {
class Grid;
}  // namespace mdc::platform

namespace mdc::ui {
class ClickLabel;
}  // namespace mdc::ui

namespace mdc::monitors {

class monica2 : public QDialog {
  Q_OBJECT

 public:
  // Builds the window and runs its load sequence, ending with one refresh
  // for the proposed month.
  explicit monica2(data::Context& ctx, QWidget* parent = nullptr);
  ~monica2() override;

  // Headers, widths and alignments of g1 and g2, the server row and the
  // label columns of the remote rows.
  void lit_tableau(const PeriodLabels& labels);
  // Recomputes and shows every figure for the window's period.
  void refresh();
  // A click on Label8: the period chooser, then a refresh unless cancelled.
  void choose_period();
  // What choosing `period` in the chooser does: the 20-character period
  // (start date then end date, "dd-mm-yyyydd-mm-yyyy") becomes the window's
  // period, shown in Text1 and Text2, and the figures are recomputed; a
  // blank period changes nothing.
  Q_INVOKABLE void apply_period(const QString& period);
  // The font size of every cell of the five grids, headers included, from
  // the text selected in Combo1; kept across refreshes.
  void apply_font_size();
  // Button 0, "Fin": stops Timer1 and closes the window.
  void fin();

  const PeriodFigures& figures() const { return figures_; }
  // What ended the last refresh early; empty when it ran to its end.
  const std::string& last_refresh_error() const { return last_refresh_error_; }
  // The load steps passed over, each with what failed.
  const std::vector<std::string>& skipped_load_steps() const {
    return load_steps_.skipped();
  }

  // The window has no close box and Escape does not leave it: only "Fin"
  // closes it.
  void reject() override {}

 private:
  void build_controls();
  void load();
  void show_figures(const PeriodLabels& labels, const PeriodFigures& figures);
  void show_widths(const PeriodFigures& figures);
  void show_chosen_period(const PeriodTexts& period);

  data::Context& ctx_;
  std::string last_refresh_error_;
  ui::LoadSteps load_steps_;
  PeriodFigures figures_;
  // The period shown in Text1 and Text2, which every refresh reads.
  PeriodTexts period_;

  platform::Grid* g1_ = nullptr;
  platform::Grid* g2_ = nullptr;
  std::array<platform::Grid*, 3> g3_{};
  QLineEdit* text1_ = nullptr;
  QLineEdit* text2_ = nullptr;
  QComboBox* combo1_ = nullptr;
  ui::ClickLabel* label8_ = nullptr;
  QTimer* timer1_ = nullptr;
};

}  // namespace mdc::monitors
