/*
 * Runs the settings loads in their fixed order and maps a start command to a screen name.
 */
#include "app/start_up.h"

#include "data/settings.h"
#include "monitors/core/day_figures.h"
#include "app/screen_openers.h"

namespace mdc::app {

void load_startup_settings(data::Context& ctx) {
  data::ensure_parameter_file(ctx);
  data::load_colour_table(ctx);
  data::open_register_settings(ctx);
  data::load_amount_format(ctx);
  data::load_department_names(ctx);
  data::load_switches(ctx);
  monitors::keep_day_figures(ctx);
}

std::optional<std::string_view> start_screen_of(std::string_view command) {
  // Only these two commands open a screen; any other text opens none.
  if (command == data::kStartLiveMonitor) return kLiveMonitorScreen;
  if (command == data::kStartRemoteRegister) return kRemoteRegisterScreen;
  return std::nullopt;
}

}  // namespace mdc::app
