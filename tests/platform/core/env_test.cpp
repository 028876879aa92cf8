#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>
#include <string>

#include "platform/core/env.h"
#include "platform/core/fake_env.h"
#include "tests/support/temp_folder.h"

namespace mdc::platform {
namespace {

// What a path can hold, on every system: a name outside the ANSI code page, a
// path over 260 characters, a name ending with dots or blanks. Each is a
// file that can be made, written, listed and read back under the name it was
// made with.
TEST(Env, UnusualPathsAreFilesLikeAnyOther) {
  test::TempFolder folder;
  Env& env = system_env();
  std::string deep = folder.path();
  while (deep.size() < 300) {
    deep += "/Dossier des caisses distantes";
    ASSERT_TRUE(env.make_folder(deep)) << deep;
  }
  const struct {
    std::string folder;
    std::string name;
  } kCases[] = {
      {folder.path(), "Caisse \xc3\xa9t\xc3\xa9 \xe2\x82\xac \xe6\xbc\xa2.WDO"},
      {deep, "W_CAI028.WDO"},
      {folder.path(), "FIN. "},
  };
  for (const auto& c : kCases) {
    const std::string path = c.folder + "/" + c.name;
    ASSERT_TRUE(env.write_whole_file(path, "contenu")) << path;
    auto file = env.open_file(path, OpenMode::kExistingOnly);
    ASSERT_NE(file, nullptr) << path;
    std::string back(7, '\0');
    EXPECT_EQ(file->read_at(0, back), 7u) << path;
    EXPECT_EQ(back, "contenu") << path;
    EXPECT_TRUE(env.exists(path)) << path;
    EXPECT_TRUE(env.modified(path).has_value()) << path;
    file.reset();
    EXPECT_TRUE(env.remove_file(path)) << path;
    EXPECT_FALSE(env.exists(path)) << path;
  }
  bool listed = false;
  ASSERT_TRUE(env.write_whole_file(folder.file(kCases[0].name), "x"));
  for (const FolderEntry& e : env.list_folder(folder.path())) {
    listed = listed || e.name == kCases[0].name;
  }
  EXPECT_TRUE(listed);
}

// A file where a folder is expected, or a folder where a file is: refused,
// nothing made.
TEST(Env, FilesAndFoldersAreNotTakenForEachOther) {
  test::TempFolder folder;
  Env& env = system_env();
  folder.write("DIST01", "un fichier");
  ASSERT_TRUE(env.make_folder(folder.file("DOSSIER")));
  EXPECT_FALSE(env.make_folder(folder.file("DIST01")));
  EXPECT_FALSE(env.is_folder(folder.file("DIST01")));
  EXPECT_EQ(env.open_file(folder.file("DIST01/W_CAI028.WDO"),
                          OpenMode::kCreateIfMissing),
            nullptr);
  EXPECT_FALSE(env.write_whole_file(folder.file("DIST01/durnak02.ini"), "x"));
  EXPECT_TRUE(env.list_folder(folder.file("DIST01")).empty());
  EXPECT_EQ(env.open_file(folder.file("DOSSIER"), OpenMode::kCreateIfMissing),
            nullptr);
  EXPECT_FALSE(env.write_whole_file(folder.file("DOSSIER"), "x"));
  EXPECT_EQ(folder.read("DIST01"), "un fichier");
}

// The names of a folder, sorted.
std::vector<std::string> names_in(Env& env, const std::string& folder) {
  std::vector<std::string> names;
  for (const FolderEntry& e : env.list_folder(folder)) names.push_back(e.name);
  std::sort(names.begin(), names.end());
  return names;
}

// A whole-file write puts a new file in place under the name: a link at the
// name is replaced, never written through, so the file it named is left as
// it was.
TEST(Env, AWholeFileWriteReplacesALinkAndNeverWritesThroughIt) {
  const struct {
    const char* name;
    bool symbolic;
  } kCases[] = {{"symbolic link", true}, {"hard link", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    test::TempFolder folder;
    Env& env = system_env();
    folder.write("W_CAI028.WDO", std::string(4096, 'J'));
    std::error_code no_link;
    if (c.symbolic) {
      std::filesystem::create_symlink(folder.file("W_CAI028.WDO"),
                                      folder.file("export.txt"), no_link);
    } else {
      std::filesystem::create_hard_link(folder.file("W_CAI028.WDO"),
                                        folder.file("export.txt"), no_link);
    }
    // Windows asks for a privilege to make a symbolic link.
    if (no_link) continue;
    ASSERT_TRUE(env.write_whole_file(folder.file("export.txt"), "a;b;\r\n"));
    EXPECT_EQ(folder.read("W_CAI028.WDO"), std::string(4096, 'J'));
    EXPECT_EQ(folder.read("export.txt"), "a;b;\r\n");
    EXPECT_FALSE(std::filesystem::is_symlink(folder.file("export.txt")));
    EXPECT_EQ(std::filesystem::hard_link_count(folder.file("W_CAI028.WDO")), 1u);
    EXPECT_EQ(names_in(env, folder.path()),
              (std::vector<std::string>{"W_CAI028.WDO", "export.txt"}));
  }
}

// A write that stops after some bytes (a full disk) or fails at once leaves
// the earlier file whole and no temporary file behind; a new name is not
// made at all.
TEST(Env, AFailedWholeFileWriteKeepsTheEarlierFile) {
  const std::string content(10000, 'n');
  const struct {
    const char* name;
    std::optional<std::size_t> cut;  // else the write fails at once
  } kCases[] = {{"cut after 0 bytes", 0},
                {"cut after 885 bytes", 885},
                {"cut one byte short", content.size() - 1},
                {"failing at once", std::nullopt}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    test::TempFolder folder;
    FakeEnv env;
    folder.write("export.txt", "l'export d'hier\r\n");
    for (const char* name : {"export.txt", "nouveau.txt"}) {
      if (c.cut) {
        env.cut_whole_file_write(*c.cut);
      } else {
        env.fail_write(1);
      }
      EXPECT_FALSE(env.write_whole_file(folder.file(name), content)) << name;
    }
    EXPECT_EQ(folder.read("export.txt"), "l'export d'hier\r\n");
    EXPECT_EQ(names_in(env, folder.path()), std::vector<std::string>{"export.txt"});
    // The next write goes through whole.
    ASSERT_TRUE(env.write_whole_file(folder.file("export.txt"), content));
    EXPECT_EQ(folder.read("export.txt"), content);
  }
}

// The device names of Windows ("CON", "NUL", "com1.txt") are never opened as
// devices: on Windows they are refused, elsewhere they are ordinary names.
TEST(Env, DeviceNamesAreNeverDevices) {
  test::TempFolder folder;
  Env& env = system_env();
  for (const char* name : {"CON", "nul", "NUL.WDO", "com1.txt", "LPT9 "}) {
    const std::string path = folder.file(name);
    const bool written = env.write_whole_file(path, "x");
    const bool opened =
        env.open_file(path, OpenMode::kCreateIfMissing) != nullptr;
    EXPECT_EQ(written, !kSuitePathsAreNative) << name;
    EXPECT_EQ(opened, !kSuitePathsAreNative) << name;
    EXPECT_EQ(env.exists(path), !kSuitePathsAreNative) << name;
  }
}

}  // namespace
}  // namespace mdc::platform
