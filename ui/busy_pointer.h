// The hourglass while a screen reads its files or writes an export: shown
// for as long as the object lives, however the work ends.
#pragma once

#include <QApplication>

namespace mdc::ui {

class BusyPointer {
 public:
  BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyPointer() { QApplication::restoreOverrideCursor(); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;
};

}  // namespace mdc::ui
