// For the test programs that have no Qt main of their own (the platform's
// Qt tests): the first test that needs an application makes it, on the
// offscreen platform unless another is named.
#pragma once

#include <QApplication>

namespace mdc::test {

inline void ensure_application() {
  if (QApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  static int argc = 1;
  static char name[] = "platform_qt_tests";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

}  // namespace mdc::test
