#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/core/env.h"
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

}  // namespace
}  // namespace mdc::platform
