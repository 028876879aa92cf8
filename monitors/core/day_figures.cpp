/*
 * Registers with the context's journal day indexes a maker of per-day figures: the period
 * department lines, the payment tickets, and the analysis sums bound to a day start, the stored
 * one when no figures are kept yet.
 */
#include "monitors/core/day_figures.h"

#include <memory>
#include <vector>

#include "monitors/core/analysis_figures.h"
#include "monitors/core/analysis_periods.h"
#include "monitors/core/payment_figures.h"
#include "monitors/core/period_figures.h"

namespace mdc::monitors {

void keep_day_figures(data::Context& ctx) {
  if (ctx.journal_indexes().keeps_figures()) return;
  keep_day_figures(ctx, stored_day_start(ctx));
}

void keep_day_figures(data::Context& ctx, int analysis_day_start) {
  data::JournalDayIndexes& indexes = ctx.journal_indexes();
  // Each call of the lambda makes a new set of three figures objects, the analysis one bound to
  // the captured day start.
  indexes.keep_figures([analysis_day_start] {
    std::vector<std::unique_ptr<data::DayFigures>> figures;
    figures.push_back(std::make_unique<PeriodDayLines>());
    figures.push_back(std::make_unique<PaymentDayTickets>());
    figures.push_back(std::make_unique<AnalysisDayFigures>(analysis_day_start));
    return figures;
  });
}

}  // namespace mdc::monitors
