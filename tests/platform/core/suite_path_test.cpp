#include <gtest/gtest.h>

#include "platform/core/env.h"
#include "tests/support/temp_folder.h"

namespace mdc::platform {
namespace {

// A file system that tells letter case apart gets the name as it is on disk;
// on Windows the name keeps the spelling given and the system finds the file.
TEST(SuitePath, FindsWindowsNamesWhateverTheLetterCase) {
  test::TempFolder folder;
  Env& env = system_env();
  ASSERT_TRUE(env.make_folder(folder.file("Dist01")));
  folder.write("Dist01/W_CAI028.WDO", "x");
  folder.write("WFICH142.WDO", "x");
  const std::string& f = folder.path();
  const struct {
    const char* name;
    std::string on_disk;   // systems that tell letter case apart
    std::string as_given;  // Windows
  } kCases[] = {
      {"WFICH142.WDO ", f + "/WFICH142.WDO", f + "/WFICH142.WDO"},
      {"wfich142.wdo", f + "/WFICH142.WDO", f + "/wfich142.wdo"},
      {"DIST01\\w_cai028.wdo", f + "/Dist01/W_CAI028.WDO",
       f + "/DIST01/w_cai028.wdo"},
      {"dist01/W_CAI028.WDO", f + "/Dist01/W_CAI028.WDO",
       f + "/dist01/W_CAI028.WDO"},
      {"DIST01\\", f + "/Dist01", f + "/DIST01"},
      {"NEW.WDO", f + "/NEW.WDO", f + "/NEW.WDO"},
      {"missing\\NEW.WDO", f + "/missing/NEW.WDO", f + "/missing/NEW.WDO"},
  };
  for (const auto& c : kCases) {
    const std::string path = resolve_suite_path(env, f, c.name);
    EXPECT_EQ(path, kSuitePathsAreNative ? c.as_given : c.on_disk) << c.name;
  }
}

// A folder stored with a drive is the real folder on Windows; elsewhere it is
// looked for under the data folder. A folder given as this system's own
// absolute path is that folder on both.
TEST(SuitePath, StoredFoldersWithADrive) {
  test::TempFolder folder;
  Env& env = system_env();
  ASSERT_TRUE(env.make_folder(folder.file("DIST01")));
  const std::string& f = folder.path();
  std::string own = f + "/DIST01/";
  for (char& c : own) {
    if (c == '/') c = '\\';
  }
  const struct {
    std::string stored;
    std::string elsewhere;
    std::string on_windows;
  } kCases[] = {
      {"C:\\ZOLVIN\\DIST01\\", f + "/DIST01", "C:/ZOLVIN/DIST01"},
      {"D:\\NOWHERE\\", f + "/NOWHERE", "D:/NOWHERE"},
      {"\\\\SERVEUR\\CAISSE\\", "/SERVEUR/CAISSE", "//SERVEUR/CAISSE"},
      {"DIST01\\", f + "/DIST01", f + "/DIST01"},
      {own, f + "/DIST01", f + "/DIST01"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(resolve_suite_folder(env, f, c.stored),
              kSuitePathsAreNative ? c.on_windows : c.elsewhere)
        << c.stored;
  }
}

}  // namespace
}  // namespace mdc::platform
