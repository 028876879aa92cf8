/*
 * Checks two start-up helpers on POSIX systems: prepare_runtime_folder, which must leave
 * XDG_RUNTIME_DIR naming a private folder of this user's, and is_platform_plugin_notice, which
 * decides which Qt messages count as quiet. A scoped guard puts XDG_RUNTIME_DIR back as it was
 * when the test ends.
 */
#include "platform/qt/start_environment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/support/temp_folder.h"

namespace mdc::platform {
namespace {

// Restores XDG_RUNTIME_DIR as it was.
class RuntimeVariable {
 public:
  RuntimeVariable() {
    // An unset variable leaves the optional empty, so the destructor unsets it again rather than
    // setting it blank.
    if (const char* v = std::getenv("XDG_RUNTIME_DIR")) old_ = v;
  }
  ~RuntimeVariable() {
    if (old_) {
      ::setenv("XDG_RUNTIME_DIR", old_->c_str(), 1);
    } else {
      ::unsetenv("XDG_RUNTIME_DIR");
    }
  }

 private:
  std::optional<std::string> old_;
};

bool private_folder(const std::string& path) {
  struct stat st {};
  // Private means an existing directory owned by the effective user with no permission bits for
  // group or others.
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
         st.st_uid == ::geteuid() && (st.st_mode & 0077) == 0;
}

// A missing, blank or open runtime folder is replaced by a private one of
// this user's; a private one given by the session is kept.
TEST(StartEnvironment, RuntimeFolderIsPrivate) {
  RuntimeVariable keep;
  test::TempFolder own;
  // Mode 0700 makes this folder private to offer as a session's; the next folder gets 0777, open
  // to all.
  ASSERT_EQ(::chmod(own.path().c_str(), 0700), 0);
  test::TempFolder open;
  ASSERT_EQ(::chmod(open.path().c_str(), 0777), 0);
  const struct {
    const char* name;
    std::optional<std::string> given;
    bool kept;
  } kCases[] = {
      {"unset", std::nullopt, false},
      {"blank", std::string(), false},
      {"open to others", open.path(), false},
      {"missing", own.file("gone"), false},
      {"private", own.path(), true},
  };
  for (const auto& c : kCases) {
    if (c.given) {
      ::setenv("XDG_RUNTIME_DIR", c.given->c_str(), 1);
    } else {
      ::unsetenv("XDG_RUNTIME_DIR");
    }
    prepare_runtime_folder();
    const char* now = std::getenv("XDG_RUNTIME_DIR");
    ASSERT_NE(now, nullptr) << c.name;
    EXPECT_TRUE(private_folder(now)) << c.name;
    // Kept only when a value was given and the variable still holds it; in every other case the
    // helper must have put a different private folder in place.
    EXPECT_EQ(c.given && *c.given == now, c.kept) << c.name;
  }
}

// Only the plugin's "does not support" notices count as quiet; the runtime-folder warning and the
// program's own messages do not.
TEST(StartEnvironment, OnlyThePluginsNoticeIsQuiet) {
  const struct {
    const char* message;
    bool quiet;
  } kCases[] = {
      {"This plugin does not support propagateSizeHints()", true},
      {"This plugin does not support raise()", true},
      {"QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/x'", false},
      {"Moniteur de Caisses : le dossier de travail est introuvable.", false},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(is_platform_plugin_notice(QString::fromUtf8(c.message)), c.quiet)
        << c.message;
  }
}

}  // namespace
}  // namespace mdc::platform
