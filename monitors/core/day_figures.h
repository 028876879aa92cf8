// The figures the monitors keep per day beside every journal's day index, so
// that a period costs its days and not its records (see DayFigures in
// data/journal_day_index.h): the period monitor's department sums, the
// payment monitor's tickets by mode, and the analysis screen's sums.
#pragma once

#include "data/context.h"

namespace mdc::monitors {

// Keeps the day figures with every day index of the context from now on
// (done once, at the program's start, before any journal is read: an index
// built before is built again at its next reading).
// The analysis screen's are kept for the day start stored then.
void keep_day_figures(data::Context& ctx);
// Keeps them again, the analysis screen's for `analysis_day_start`: every
// index is read again once.
void keep_day_figures(data::Context& ctx, int analysis_day_start);

}  // namespace mdc::monitors
