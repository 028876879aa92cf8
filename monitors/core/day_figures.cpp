#include "monitors/core/day_figures.h"

#include <memory>
#include <vector>

#include "monitors/core/payment_figures.h"
#include "monitors/core/period_figures.h"

namespace mdc::monitors {

void keep_day_figures(data::Context& ctx) {
  data::JournalDayIndexes& indexes = ctx.journal_indexes();
  if (indexes.keeps_figures()) return;
  indexes.keep_figures([] {
    std::vector<std::unique_ptr<data::DayFigures>> figures;
    figures.push_back(std::make_unique<PeriodDayLines>());
    figures.push_back(std::make_unique<PaymentDayTickets>());
    return figures;
  });
}

}  // namespace mdc::monitors
