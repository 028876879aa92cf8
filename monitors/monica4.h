// The payment-mode monitor `monica4`: for a chosen period, the tickets and
// amounts of the server and the local stations per payment mode, with a
// totals row; the grid can be exported to a text file. It reads the local
// journal only and never writes it.
#pragma once

#include <QDialog>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/context.h"
#include "monitors/core/payment_figures.h"
#include "monitors/grid_text_export.h"
#include "ui/load_steps.h"

class QLineEdit;
class QTimer;

namespace mdc::platform {
class Grid;
}

namespace mdc::monitors {

inline constexpr std::string_view kPaymentExportKey = "REF_VT_MINA4";
inline constexpr std::string_view kPaymentExportFile = "Caisse_Reglements.txt";

class monica4 : public QDialog {
  Q_OBJECT

 public:
  // Builds the window and runs its load sequence, ending with one refresh
  // for today.
  explicit monica4(data::Context& ctx, QWidget* parent = nullptr);
  ~monica4() override;

  // Recomputes and shows every figure for the window's period, shown in
  // Text1 and Text2 (the handler of Timer1, which is never started).
  void refresh();
  // A chosen period (start date then end date, 20 characters): it becomes
  // the window's period, Text1 and Text2 show its halves and the figures
  // are recomputed; a blank period changes nothing. What choosing a period
  // in the chooser does.
  Q_INVOKABLE void apply_period(const QString& period);
  // Click on Label8: the period chooser, then what apply_period does with
  // the chosen period; a cancelled choice changes nothing.
  void choose_period();
  // Button 1, "Export": the grid to a text file.
  ExportResult export_uu();
  // Button 0, "Fin".
  void fin();

  const ModeList& modes() const { return modes_; }
  const PaymentFigures& figures() const { return figures_; }
  // What ended the last refresh early; empty when it ran to its end.
  const std::string& last_refresh_error() const { return last_refresh_error_; }
  // The steps the load passed over, each with what failed.
  const std::vector<std::string>& skipped_load_steps() const {
    return load_steps_.skipped();
  }

  // No close box, no Escape: only "Fin" closes the window.
  void reject() override {}

 private:
  void build_controls();
  void load();
  void write_headers();
  void show_rows(const std::vector<PaymentRow>& rows);
  void show_chosen_period(const PeriodTexts& period);

  data::Context& ctx_;
  ModeList modes_;
  PaymentFigures figures_;
  // The period shown in Text1 and Text2, which every refresh reads.
  PeriodTexts period_;
  std::string last_refresh_error_;
  ui::LoadSteps load_steps_;

  platform::Grid* g1_ = nullptr;
  QLineEdit* text1_ = nullptr;
  QLineEdit* text2_ = nullptr;
  QTimer* timer1_ = nullptr;
};

// The export settings dialog as monica4's "Export" opens it, built but not
// run (previews).
std::unique_ptr<QWidget> make_monica4_export_settings(data::Context& ctx,
                                                      QWidget* parent);

}  // namespace mdc::monitors
