/*
 * Builds the two name-to-factory registries: the menu's screens and the windows those screens
 * open. Each menu factory is a lambda that makes its screen with the shared context and parent.
 * Preview windows register ready-made functions that already match the ScreenFactory signature.
 */
#include "app/screens.h"

#include "monitors/analyse.h"
#include "monitors/ch_perio.h"
#include "monitors/monica.h"
#include "monitors/monica2.h"
#include "monitors/monica4.h"
#include "remote/mpdist.h"
#include "remote/postdist.h"
#include "ui/form97.h"

namespace mdc::app {

using namespace mdc::ui;  // the screen pieces the menu is made of

// One line per screen.
ScreenOpeners standard_screens() {
  ScreenOpeners screens;
  // The names come from screen_openers.h and are shared with the menu buttons and start_screen_of.
  // A new screen needs an entry here as well as a button.
  screens.add(kLiveMonitorScreen, [](data::Context& ctx, QWidget* parent) {
    return std::make_unique<monitors::monica>(ctx, parent);
  });
  screens.add(kRemoteRegisterScreen, [](data::Context& ctx, QWidget* parent) {
    return std::make_unique<remote::postdist>(ctx, parent);
  });
  screens.add(kUpdateStatusScreen, [](data::Context& ctx, QWidget* parent) {
    return std::make_unique<remote::mpdist>(ctx, parent);
  });
  screens.add(kPeriodMonitorScreen, [](data::Context& ctx, QWidget* parent) {
    return std::make_unique<monitors::monica2>(ctx, parent);
  });
  screens.add(kPaymentMonitorScreen, [](data::Context& ctx, QWidget* parent) {
    return std::make_unique<monitors::monica4>(ctx, parent);
  });
  screens.add(kAnalysisScreen, [](data::Context& ctx, QWidget* parent) {
    return std::make_unique<monitors::analyse>(ctx, parent);
  });
  return screens;
}

// These names are plain literals known only to this registry; the menu and start command never
// look them up.
ScreenOpeners preview_windows() {
  ScreenOpeners windows;
  windows.add("ch_perio", monitors::make_ch_perio);
  windows.add("form97_message", preview_form97_message);
  windows.add("form97_question", preview_form97_question);
  windows.add("form97_input", preview_form97_input);
  windows.add("export_settings", monitors::make_monica4_export_settings);
  return windows;
}

}  // namespace mdc::app
