// The hourglass while a screen reads its files.
#pragma once

#include <QApplication>

namespace mdc::shell {

// Shows the busy mouse pointer for as long as it lives.
class BusyPointer {
 public:
  BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyPointer() { QApplication::restoreOverrideCursor(); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;
};

}  // namespace mdc::shell
