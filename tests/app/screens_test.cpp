/*
 * Checks that the standard screen registry builds a real window for the remote-register and
 * update-status names, identified by its object name. While the windows are built, the system
 * error box is replaced by one that does nothing; afterwards it is reset to none.
 */
#include "app/screens.h"

#include <gtest/gtest.h>

#include "platform/core/fake_env.h"
#include "platform/qt/system_text.h"
#include "tests/support/temp_folder.h"

namespace mdc::app {
namespace {

TEST(StandardScreens, MenuButtonsAndStartCommandsFindTheirScreen) {
  test::TempFolder folder;
  platform::FakeEnv env;
  data::Context ctx(env, folder.path());
  platform::set_system_error_box([](const QString&) {});
  const ScreenOpeners screens = standard_screens();
  const struct {
    std::string_view name;
    const char* window;
  } kCases[] = {
      {kRemoteRegisterScreen, "postdist"},
      {kUpdateStatusScreen, "mpdist"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.name));
    const std::unique_ptr<QWidget> screen = screens.make(c.name, ctx, nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->objectName(), c.window);
  }
  platform::set_system_error_box({});
}

}  // namespace
}  // namespace mdc::app
