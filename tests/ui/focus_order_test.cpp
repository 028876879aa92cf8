#include "ui/focus_order.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/support/focus_chain.h"
#include "ui/buttons.h"

namespace mdc::ui {
namespace {

// Ordering the chain of a screen that already opens with a control focused
// keeps that control focused at open, or none when it focused none: the new
// order changes Tab, never how the screen opens.
TEST(FocusOrder, KeepingTheFirstLeavesTheFocusAtOpenWhereItWas) {
  const struct {
    const char* situation;
    bool box;      // a box made first, low on the window
    bool picture;  // a picture button made next, high on the window
    const char* order;
    const char* focused_at_open;  // "" for the window itself
  } kCases[] = {
      // Tab goes round: from the box the screen opens on, to the picture
      // above it, then back to the box.
      {"box below a picture button", true, true, "box, picture", "box"},
      {"only a picture button", false, true, "picture", ""},
      {"only a box", true, false, "box", "box"},
  };
  for (const auto& c : kCases) {
    QWidget window;
    window.setObjectName(QStringLiteral("window"));
    window.resize(300, 300);
    if (c.box) {
      auto* box = new QLineEdit(&window);
      box->setObjectName(QStringLiteral("box"));
      box->setGeometry(10, 200, 100, 20);
    }
    if (c.picture) {
      auto* picture = new ClickLabel(&window);
      picture->setObjectName(QStringLiteral("picture"));
      picture->setGeometry(10, 10, 50, 50);
      picture->take_keyboard();
    }
    order_tab_by_position_keeping_first(window);
    EXPECT_EQ(test::tab_chain(window).toStdString(), c.order) << c.situation;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << c.situation;
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr) << c.situation;
    const std::string name =
        focused == &window ? std::string() : focused->objectName().toStdString();
    EXPECT_EQ(name, c.focused_at_open) << c.situation;
  }
}

}  // namespace
}  // namespace mdc::ui
