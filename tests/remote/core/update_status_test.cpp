#include "remote/core/update_status.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/fake_env.h"
#include "tests/support/temp_folder.h"

namespace mdc::remote {
namespace {

TEST(UpdateStatus, EachKindOfFolderShowsWhetherTheArchiveWaits) {
  test::TempFolder folder;
  platform::FakeEnv env;
  data::Context ctx(env, folder.path());
  std::filesystem::create_directories(folder.file("AVEC"));
  folder.write("AVEC/vexchier.zip", "PK");
  std::filesystem::create_directories(folder.file("MAJ"));
  folder.write("MAJ/VEXCHIER.ZIP", "PK");
  std::filesystem::create_directories(folder.file("SANS"));
  folder.write("SANS/autre.zip", "PK");
  std::filesystem::create_directories(folder.file("DOSSIER/vexchier.zip"));
  folder.write("FICHIER", "x");

  const struct {
    std::string chemin;
    bool waits;
    bool error;
  } kCases[] = {
      {"AVEC\\", true, false},
      // A folder with a drive: on Windows the real folder, absent here;
      // elsewhere a folder of the server, found under the data folder.
      {"C:\\suite\\MAJ\\", !platform::kSuitePathsAreNative,
       platform::kSuitePathsAreNative},
      // This machine's own path of the folder, as the suite stores it.
      {folder.stored_path("MAJ") + "\\", true, false},
      {"SANS\\", false, false},
      {"DOSSIER\\", false, false},  // a folder of that name is no archive
      {"ABSENT\\", false, true},
      {"FICHIER\\", false, true},
      {"", false, false},  // a free line's blank folder is not examined
  };
  platform::FileList list(env);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.chemin);
    data::poste_distant line;
    line.set_chemin(c.chemin);
    line.set_nom("Gare");
    const UpdateLine shown = update_line(ctx, line, list);
    EXPECT_EQ(shown.chemin, c.chemin);
    EXPECT_EQ(shown.archive_waits, c.waits);
    EXPECT_EQ(shown.archive_time.has_value(), c.waits);
    EXPECT_EQ(!shown.error.empty(), c.error) << shown.error;
    // The name as stored from position 11: ten blanks before it.
    EXPECT_EQ(shown.name_field, std::string(10, ' ') + "Gare" + std::string(23, ' '));
  }
}

}  // namespace
}  // namespace mdc::remote
