/*
 * Checks display_available against the three variables that can name a display or a Qt platform,
 * setting each case's values and restoring the process's own ones afterwards through a scoped
 * helper.
 */
#include "platform/qt/regional.h"

#include <QByteArray>
#include <QtGlobal>
#include <gtest/gtest.h>

namespace mdc::platform {
namespace {

// Sets the display variables for one test and puts them back afterwards.
class DisplayVariables {
 public:
  DisplayVariables() {
    // Saved at construction; the destructor writes them back, and a value saved empty is restored
    // as unset.
    for (int i = 0; i < kCount; ++i) saved_[i] = qgetenv(kNames[i]);
  }
  ~DisplayVariables() {
    for (int i = 0; i < kCount; ++i) set(kNames[i], saved_[i]);
  }
  static void set(const char* name, const QByteArray& value) {
    // An empty value unsets the variable rather than leaving it set to an empty string.
    if (value.isEmpty()) {
      qunsetenv(name);
    } else {
      qputenv(name, value);
    }
  }
  static constexpr int kCount = 3;
  static constexpr const char* kNames[kCount] = {"DISPLAY", "WAYLAND_DISPLAY",
                                                 "QT_QPA_PLATFORM"};

 private:
  QByteArray saved_[kCount];
};

#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS)
// With all three empty no display is available; any one of them set is enough.
TEST(Display, IsAvailableWhenADisplayOrAPlatformIsNamed) {
  const struct {
    const char* display;
    const char* wayland;
    const char* platform;
    bool available;
  } kCases[] = {
      {"", "", "", false},
      {":0", "", "", true},
      {"", "wayland-0", "", true},
      {"", "", "offscreen", true},
  };
  DisplayVariables keep;
  for (const auto& c : kCases) {
    DisplayVariables::set("DISPLAY", c.display);
    DisplayVariables::set("WAYLAND_DISPLAY", c.wayland);
    DisplayVariables::set("QT_QPA_PLATFORM", c.platform);
    EXPECT_EQ(display_available(), c.available)
        << c.display << "|" << c.wayland << "|" << c.platform;
  }
}
#endif

}  // namespace
}  // namespace mdc::platform
