// Timing the refreshes of the live monitor's window, offscreen.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <memory>
#include <string>

#include "data/context.h"
#include "data/dates.h"
#include "data/record_file.h"
#include "monitors/monica.h"
#include "platform/core/fake_env.h"

namespace mdc::bench {

// The application a window needs, made offscreen on first use when the
// program has none; it lasts until the program ends.
inline void ensure_application() {
  if (QCoreApplication::instance() != nullptr) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

// Refreshes of a live monitor over `folder` showing `shown`, from the timer
// event to the painted grids and graph. The window is opened, and so its
// journals read once, before the timing starts. Returns the last figures.
inline monitors::LiveFigures time_refreshes(benchmark::State& state,
                                            const std::string& folder,
                                            platform::LocalDateTime now,
                                            data::CalendarDate shown) {
  ensure_application();
  platform::FakeEnv env(now);
  data::Context ctx(env, folder, ',');
  const auto window = std::make_unique<monitors::monica>(ctx);
  window->show();
  const std::string shown_text = data::format_date(shown);
  if (shown_text != data::date_text(now)) window->show_date(shown_text);
  for (auto _ : state) {
    window->refresh();
    QCoreApplication::processEvents();
  }
  return window->figures();
}

}  // namespace mdc::bench
