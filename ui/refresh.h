// The refresh of a monitor window: its timer stopped, the work run, and what
// stopped it kept readable. The window holds the busy pointer (busy_pointer.h)
// around its reading of the files within the work.
#pragma once

#include <QTimer>
#include <exception>
#include <string>

namespace mdc::ui {

// Stops `timer`, then runs `work`. An exception out of it ends the refresh
// with the window as it was left, its message kept in `error`; a refresh
// that runs to its end clears `error`, so the next one starts afresh.
template <typename Work>
void run_refresh(QTimer& timer, std::string& error, Work&& work) {
  timer.stop();
  try {
    work();
    error.clear();
  } catch (const std::exception& e) {
    error = e.what();
  }
}

}  // namespace mdc::ui
