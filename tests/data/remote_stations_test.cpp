/*
 * Exercises the remote-station table, a header record followed by ninety-nine fixed-length lines,
 * in the fixture's temporary data folder with a fake environment. ouvre_postes_distants creates
 * the table, keeps it, or rewrites it depending on its header marker, and copies a damaged table
 * to a .bak file before rewriting it. Each table test calls it before reading or writing lines
 * through read_poste_distant, read_postes_distants and write_poste_distant. Other tests work on a
 * lone poste_distant to check where each setter puts its sub-field and how the flag and the name
 * read back. remote_folder_path and remote_journal_path are checked against folders made inside
 * the data folder.
 */
#include "data/remote_stations.h"

#include <gtest/gtest.h>

#include "data/sales_journal.h"
#include "platform/core/fake_env.h"
#include "tests/support/temp_folder.h"
#include "tools/fixtures/fixtures.h"

namespace mdc::data {
namespace {

constexpr std::size_t kLength = kRemoteStationRecordLength;

class RemoteStationsTest : public ::testing::Test {
 protected:
  test::TempFolder folder_;
  platform::FakeEnv env_;
  Context ctx_{env_, folder_.path()};

  // Reads the table under its lower-case name, the spelling that creation uses.
  std::string table() const { return folder_.read("w_posd86.wdo"); }
};

std::string padded(std::string_view text, std::size_t width) {
  std::string out(text);
  out.resize(width, ' ');
  return out;
}

TEST_F(RemoteStationsTest, MissingOrEmptyTableIsCreatedWithItsNinetyNineLines) {
  for (bool empty_file : {false, true}) {
    if (empty_file) folder_.write("w_posd86.wdo", "");
    ouvre_postes_distants(ctx_);
    const std::string bytes = table();
    // Creation gives this exact size whether the file was absent or present but empty. Line n of
    // the table starts at n*kLength, after the header record.
    ASSERT_EQ(bytes.size(), 51200u);
    // The stamp is cut to 15 characters: the year loses its last digit.
    EXPECT_EQ(bytes.substr(0, kLength), padded("#INIT#12-11-202", kLength));
    EXPECT_EQ(bytes.substr(kLength, kLength), padded("D01", kLength));
    EXPECT_EQ(bytes.substr(99 * kLength, kLength), padded("D99", kLength));
    EXPECT_TRUE(ctx_.file_slots().is_open(kRemoteStationsSlot));
    // Nothing existed to set aside, so no backup copy is made.
    EXPECT_FALSE(folder_.exists("w_posd86.wdo.bak"));
    folder_.write("w_posd86.wdo", "");
  }
}

TEST_F(RemoteStationsTest, TableWithItsMarkerIsNeverRewritten) {
  // Any bytes after the marker are kept, here 1000 DEL bytes that do not make a whole number of
  // lines.
  const std::string kept = "#INIT#" + std::string(1000, '\x7f');
  folder_.write("W_POSD86.WDO", kept);
  ouvre_postes_distants(ctx_);
  EXPECT_EQ(folder_.read("W_POSD86.WDO"), kept);
  // The table was found under its other spelling, not made anew beside it (on
  // Windows both spellings name the one file).
  EXPECT_EQ(folder_.exists("w_posd86.wdo"), platform::kSuitePathsAreNative);
}

TEST_F(RemoteStationsTest, DamagedHeaderRewritesTheTableAfterACopy) {
  ASSERT_TRUE(fixtures::write_remote_stations(
      folder_.file("w_posd86.wdo"),
      {{"Boutique Gare", "DIST01\\", "", "", true}}));
  std::string damaged = table();
  // A marker in lower case counts as damage, not as the marker.
  damaged.replace(0, 6, "#init#");
  folder_.write("w_posd86.wdo", damaged);
  ouvre_postes_distants(ctx_);
  EXPECT_EQ(folder_.read("w_posd86.wdo.bak"), damaged);
  EXPECT_EQ(table().substr(0, 6), "#INIT#");
  EXPECT_FALSE(read_poste_distant(ctx_, 1).in_use());
}

TEST_F(RemoteStationsTest, AFailingWriteLeavesATableMadeAgainNextTime) {
  env_.fail_write(40, true);
  ouvre_postes_distants(ctx_);
  EXPECT_NE(table().substr(0, 6), "#INIT#");
  env_.fail_write(0);
  ouvre_postes_distants(ctx_);
  EXPECT_EQ(table().substr(0, 6), "#INIT#");
  EXPECT_EQ(trim(read_poste_distant(ctx_, 99).ref()), "D99");
}

TEST_F(RemoteStationsTest, NameWrittenFromPosition21ReadsBackFrom11) {
  // A record filled with 'z' shows which bytes each setter touches.
  poste_distant line(Record(kLength, 'z'));
  line.set_nom("Épicerie du Port");
  EXPECT_EQ(line.nom(), "Épicerie du Port");
  // The 19 bytes from 466 are blanked, while byte 465, the flag, keeps its 'z'.
  EXPECT_EQ(line.record().substr(466, 19), std::string(19, ' '));
  EXPECT_EQ(line.record()[465], 'z');  // actif untouched
  // An empty name makes the line read as not in use.
  line.set_nom("");
  EXPECT_FALSE(line.in_use());
}

TEST_F(RemoteStationsTest, SettersReplaceOnlyTheirSubField) {
  poste_distant line(Record(kLength, 'z'));
  line.set_chemin("C:\\CAISSE\\");
  line.set_categorie("Franchise");
  line.set_fichier("boutique01");
  line.set_actif("1");
  const Record& r = line.record();
  // Bytes 0 to 14 and 215 to 313 keep their 'z', so the 200-wide path touches neither neighbour.
  // Each getter returns its field at full width, padded with spaces.
  EXPECT_EQ(r.substr(0, 15), std::string(15, 'z'));
  EXPECT_EQ(line.chemin(), padded("C:\\CAISSE\\", 200));
  EXPECT_EQ(r.substr(215, 99), std::string(99, 'z'));
  EXPECT_EQ(line.categorie(), padded("Franchise", 15));
  EXPECT_EQ(line.fichier(), padded("boutique01", 30));
  EXPECT_EQ(line.actif(), "1");
}

TEST_F(RemoteStationsTest, ActiveWhenTheFlagReadsAsANonZeroNumber) {
  const struct {
    std::string_view actif;
    bool active;
  } kCases[] = {{"1", true},  {"2", true},  {"0", false},
                {" ", false}, {"x", false}, {std::string_view("\0", 1), false}};
  for (const auto& c : kCases) {
    poste_distant line;
    line.set_actif(c.actif);
    EXPECT_EQ(line.is_active(), c.active) << c.actif;
  }
}

TEST_F(RemoteStationsTest, LinesAreReadAndWrittenWhole) {
  ouvre_postes_distants(ctx_);
  poste_distant line = read_poste_distant(ctx_, 7);
  EXPECT_EQ(trim(line.ref()), "D07");
  line.set_nom("Marché couvert");
  EXPECT_TRUE(write_poste_distant(ctx_, 7, line));
  const std::vector<poste_distant> lines = read_postes_distants(ctx_);
  ASSERT_EQ(lines.size(), 99u);
  EXPECT_EQ(lines[6].nom(), "Marché couvert");
  EXPECT_EQ(trim(lines[6].ref()), "D07");
  // Line numbers outside 1 to 99 read as a default line and refuse to write.
  for (int n : {0, 100, -1}) {
    EXPECT_EQ(read_poste_distant(ctx_, n).record(), poste_distant().record());
    EXPECT_FALSE(write_poste_distant(ctx_, n, line));
  }
  // Neither the good write nor the refused ones changed the table's size.
  EXPECT_EQ(table().size(), 51200u);
}

// Elsewhere than on Windows, a stored folder is found whatever its letter
// case, and one with a drive under the data folder; on Windows the system
// finds the names as given and a drive is real.
TEST_F(RemoteStationsTest, ChosenFoldersBecomePathsOfThisMachine) {
  // These folder names differ in letter case from the stored paths on purpose. Only Dist01 holds a
  // journal, and its name is in lower case.
  ASSERT_TRUE(env_.make_folder(folder_.file("Dist01")));
  ASSERT_TRUE(env_.make_folder(folder_.file("ZOLVIN")));
  ASSERT_TRUE(env_.make_folder(folder_.file("ZOLVIN/DIST02")));
  ASSERT_TRUE(env_.make_folder(folder_.file("DIST02")));
  folder_.write("Dist01/w_cai028.wdo", "");
  const struct {
    std::string_view chemin;
    std::string folder;
    std::string journal;
    std::string windows_folder;
    std::string windows_journal;
  } kCases[] = {
      {"DIST01\\", folder_.file("Dist01"), folder_.file("Dist01/w_cai028.wdo"),
       folder_.file("DIST01"), folder_.file("DIST01/W_CAI028.WDO")},
      {"  dist01\\   ", folder_.file("Dist01"),
       folder_.file("Dist01/w_cai028.wdo"), folder_.file("dist01"),
       folder_.file("dist01/W_CAI028.WDO")},
      {"C:\\ZOLVIN\\DIST01\\", folder_.file("Dist01"),
       folder_.file("Dist01/w_cai028.wdo"), "C:/ZOLVIN/DIST01",
       "C:/ZOLVIN/DIST01/W_CAI028.WDO"},
      // The longest tail that exists under the data folder wins.
      {"c:\\zolvin\\dist02\\", folder_.file("ZOLVIN/DIST02"),
       folder_.file("ZOLVIN/DIST02/W_CAI028.WDO"), "c:/zolvin/dist02",
       "c:/zolvin/dist02/W_CAI028.WDO"},
      {"D:\\NOWHERE\\DIST09\\", folder_.file("NOWHERE/DIST09"),
       folder_.file("NOWHERE/DIST09/W_CAI028.WDO"), "D:/NOWHERE/DIST09",
       "D:/NOWHERE/DIST09/W_CAI028.WDO"},
      // The journal's name follows the folder directly.
      {"DIST01", folder_.file("Dist01"), folder_.file("DIST01W_CAI028.WDO"),
       folder_.file("DIST01"), folder_.file("DIST01W_CAI028.WDO")},
      {"", "", "", "", ""},
      {"     ", "", "", "", ""},
  };
  // kSuitePathsAreNative picks which of each case's two pairs applies.
  const bool windows = platform::kSuitePathsAreNative;
  for (const auto& c : kCases) {
    EXPECT_EQ(remote_folder_path(ctx_, c.chemin),
              windows ? c.windows_folder : c.folder)
        << c.chemin;
    EXPECT_EQ(remote_journal_path(ctx_, c.chemin),
              windows ? c.windows_journal : c.journal)
        << c.chemin;
  }
}

TEST_F(RemoteStationsTest, TableThatCannotBeSetAsideIsLeftAsItIs) {
  // A table of 'f' bytes has no marker and would be replaced, but the copy to .bak fails. The
  // table is therefore kept as it is, and its slot is still opened for use.
  const std::string foreign(3 * kLength, 'f');
  folder_.write("w_posd86.wdo", foreign);
  env_.fail_write(1);  // the copy to ".bak"
  ouvre_postes_distants(ctx_);
  EXPECT_EQ(table(), foreign);
  EXPECT_FALSE(folder_.exists("w_posd86.wdo.bak"));
  EXPECT_TRUE(ctx_.file_slots().is_open(kRemoteStationsSlot));
}

}  // namespace
}  // namespace mdc::data

namespace mdc::data {
namespace {

TEST_F(RemoteStationsTest, LinesPastTheEndOfAShortTableAreFree) {
  ASSERT_TRUE(fixtures::write_remote_stations(
      folder_.file("w_posd86.wdo"), {{"Gare", "DIST01\\", "", "", true}}));
  folder_.write("w_posd86.wdo", table().substr(0, 2 * kLength + 100));
  ouvre_postes_distants(ctx_);
  EXPECT_EQ(read_poste_distant(ctx_, 1).nom(), "Gare");
  // A line cut short and lines wholly past the end all read as free and nameless.
  for (int n : {2, 3, 99}) {
    const poste_distant line = read_poste_distant(ctx_, n);
    EXPECT_EQ(line.nom(), "") << n;
    EXPECT_FALSE(line.in_use()) << n;
  }
  poste_distant named;
  // NUL bytes at both ends of the name are dropped when it is read back.
  named.set_nom(std::string("\0Zo\0", 4));
  EXPECT_EQ(named.nom(), "Zo");
}

}  // namespace
}  // namespace mdc::data
