#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/env.h"
#include "platform/core/fake_env.h"
#include "platform/core/special_folders.h"
#include "tests/support/temp_folder.h"

namespace mdc::platform {
namespace {

// Only regular files are opened: a folder, or a pipe that would hold the
// program at its open, gives no file at once.
TEST(PosixEnv, OpensOnlyRegularFilesAndNeverWaits) {
  test::TempFolder folder;
  Env& env = system_env();
  ASSERT_TRUE(env.make_folder(folder.file("FOLDER.WDO")));
  ASSERT_EQ(::mkfifo(folder.file("PIPE.WDO").c_str(), 0644), 0);
  folder.write("FILE.WDO", "12345678");
  for (OpenMode mode : {OpenMode::kCreateIfMissing, OpenMode::kExistingOnly}) {
    EXPECT_EQ(env.open_file(folder.file("FOLDER.WDO"), mode), nullptr);
    EXPECT_EQ(env.open_file(folder.file("PIPE.WDO"), mode), nullptr);
    const auto file = env.open_file(folder.file("FILE.WDO"), mode);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->size(), 8u);
  }
  EXPECT_FALSE(env.write_whole_file(folder.file("PIPE.WDO"), "x"));
}

// A file replaced by a whole-file write keeps its permissions; a new one
// gets the usual ones.
TEST(PosixEnv, AReplacedFileKeepsItsPermissions) {
  test::TempFolder folder;
  Env& env = system_env();
  folder.write("prive.txt", "ancien");
  ASSERT_EQ(::chmod(folder.file("prive.txt").c_str(), 0600), 0);
  ASSERT_TRUE(env.write_whole_file(folder.file("prive.txt"), "nouveau"));
  ASSERT_TRUE(env.write_whole_file(folder.file("nouveau.txt"), "nouveau"));
  struct stat st {};
  ASSERT_EQ(::stat(folder.file("prive.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  ASSERT_EQ(::stat(folder.file("nouveau.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  EXPECT_EQ(folder.read("prive.txt"), "nouveau");
}

// The stamp of an open file tells a file put in place of another (a new
// identity) from the same file grown or rewritten, through the fake as well.
TEST(PosixEnv, StampTellsAnotherFileFromTheSameOne) {
  test::TempFolder folder;
  FakeEnv fake;
  for (Env* env : {&system_env(), static_cast<Env*>(&fake)}) {
    folder.write("J.WDO", "1234");
    const auto first = env->open_file(folder.file("J.WDO"), OpenMode::kExistingOnly);
    ASSERT_NE(first, nullptr);
    const std::optional<FileStamp> before = first->stamp();
    ASSERT_TRUE(before);
    EXPECT_EQ(before->size, 4u);

    ASSERT_TRUE(first->write_at(4, std::string_view("56")));
    const std::optional<FileStamp> grown = first->stamp();
    ASSERT_TRUE(grown);
    EXPECT_TRUE(grown->same_file(*before));
    EXPECT_EQ(grown->size, 6u);

    folder.write("NEW.WDO", "abcdef");
    ASSERT_EQ(std::rename(folder.file("NEW.WDO").c_str(),
                          folder.file("J.WDO").c_str()), 0);
    const auto second =
        env->open_file(folder.file("J.WDO"), OpenMode::kExistingOnly);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->stamp()->same_file(*before));
  }
}

// Runs `check` as an unprivileged user, in a child process, when the tests
// run as root (who may read every folder); otherwise as the current user.
bool as_unprivileged(const std::function<bool()>& check) {
  if (::geteuid() != 0) return check();
  constexpr uid_t kNobody = 65534;
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
    ::_exit(check() ? 0 : 1);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A folder that exists but may not be read or searched lists as empty, like
// an empty one; can_search_folder tells them apart.
TEST(PosixEnv, TellsAFolderThatMayNotBeSearchedFromAnEmptyOne) {
  test::TempFolder folder;
  ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
  Env& env = system_env();
  const struct {
    const char* name;
    mode_t mode;
    bool searchable;
  } kCases[] = {
      {"EMPTY", 0755, true},
      {"DENIED", 0000, false},
      {"NO_SEARCH", 0644, false},
      {"NO_LISTING", 0311, false},
  };
  for (const auto& c : kCases) {
    const std::string path = folder.file(c.name);
    ASSERT_TRUE(env.make_folder(path));
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
    // Each one is a folder whose listing is empty.
    EXPECT_TRUE(as_unprivileged([&] {
      return env.is_folder(path) && env.list_folder(path).empty();
    })) << c.name;
    EXPECT_EQ(as_unprivileged([&] { return env.can_search_folder(path); }),
              c.searchable)
        << c.name;
  }
  folder.write("FILE.WDO", "x");
  EXPECT_FALSE(env.can_search_folder(folder.file("FILE.WDO")));
  EXPECT_FALSE(env.can_search_folder(folder.file("MISSING")));
}

// Sets an environment variable for one test and puts the old value back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// The desktop is the process's own XDG_DESKTOP_DIR, else the user-dirs.dirs
// entry when there is one, else ~/Desktop;
// a desktop that is not a folder is not found.
TEST(PosixEnv, DesktopFolder) {
  test::TempFolder home;
  ScopedVariable home_var("HOME", home.path());
  ScopedVariable config_var("XDG_CONFIG_HOME", home.file("config"));
  ScopedVariable own_var("XDG_DESKTOP_DIR", "");
  Env& env = system_env();
  EXPECT_EQ(dossier_special(env, kDesktopFolder), "");

  ASSERT_TRUE(env.make_folder(home.file("Desktop")));
  EXPECT_EQ(dossier_special(env, kDesktopFolder), home.file("Desktop"));

  ASSERT_TRUE(env.make_folder(home.file("config")));
  ASSERT_TRUE(env.make_folder(home.file("Bureau")));
  home.write("config/user-dirs.dirs",
             "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Bureau/\"\n");
  EXPECT_EQ(dossier_special(env, kDesktopFolder), home.file("Bureau"));
  EXPECT_EQ(dossier_special(env, 5), "");

  // The process's own XDG_DESKTOP_DIR comes first (the demo's desktop); a
  // relative one is ignored, one that is not a folder gives none.
  ASSERT_TRUE(env.make_folder(home.file("demo")));
  const struct {
    std::string value;
    std::string desktop;
  } kCases[] = {
      {home.file("demo") + "/", home.file("demo")},
      {"demo", home.file("Bureau")},
      {home.file("missing"), ""},
  };
  for (const auto& c : kCases) {
    ScopedVariable own("XDG_DESKTOP_DIR", c.value);
    EXPECT_EQ(dossier_special(env, kDesktopFolder), c.desktop) << c.value;
  }

  FakeEnv fake;
  EXPECT_EQ(dossier_special(fake, kDesktopFolder), "");
  fake.set_special_folder(kDesktopFolder, home.file("Bureau"));
  EXPECT_EQ(dossier_special(fake, kDesktopFolder), home.file("Bureau"));
}

// The cache folder is XDG_CACHE_HOME when absolute, else ~/.cache, whether it
// exists or not.
TEST(PosixEnv, CacheFolder) {
  test::TempFolder home;
  ScopedVariable home_var("HOME", home.path());
  const struct {
    const char* xdg_cache_home;
    std::string expected;
  } kCases[] = {
      {"", home.file(".cache")},
      {"relative/cache", home.file(".cache")},
      {"/var/tmp/shop-cache/", "/var/tmp/shop-cache"},
  };
  for (const auto& c : kCases) {
    ScopedVariable cache_var("XDG_CACHE_HOME", c.xdg_cache_home);
    EXPECT_EQ(system_env().special_folder(kLocalAppDataFolder), c.expected)
        << c.xdg_cache_home;
  }
}

}  // namespace
}  // namespace mdc::platform
