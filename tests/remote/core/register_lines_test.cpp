/*
 * Tests the building blocks of the register screen's lines. The apply_* functions check an answer
 * typed for one field of a poste_distant, cut it to that field's width and store it, and
 * toggle_active flips the active mark. read_summary opens a line's journal folder and either gives
 * a count and last date or names why it could not, with summary_text formatting the result.
 * first_free_line and register_line work on the stations table, which must first be opened with
 * ouvre_postes_distants.
 */
#include "remote/core/register_lines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "data/sales_journal.h"
#include "platform/core/fake_env.h"
#include "tests/support/temp_folder.h"
#include "tools/fixtures/fixtures.h"

namespace mdc::remote {
namespace {

using data::poste_distant;

// Sets the four fields the edits touch; the rest keep the defaults of a new poste_distant.
poste_distant line_with(std::string_view nom, std::string_view categorie,
                        std::string_view chemin, std::string_view fichier) {
  poste_distant line;
  line.set_nom(nom);
  line.set_categorie(categorie);
  line.set_chemin(chemin);
  line.set_fichier(fichier);
  return line;
}

// The name is cut at 27 after leading blanks go, and an empty, blank or all-zero answer keeps the
// old one. The category is cut at 15, and cancelling blanks it. The folder is trimmed and gets a
// closing backslash unless it has one, but is refused when the result would pass 200: 199 'd' plus
// the backslash makes 200 and is kept, while 200 'd' would make 201. The archive name is trimmed
// and cut at 30.
TEST(RegisterEdits, EachFieldIsReplacedWholeCutOrKeptAsTheRulesSay) {
  enum class Edit { kName, kCategory, kFolder, kArchive };
  const struct {
    const char* what;
    Edit edit;
    std::string answer;
    bool changed;
    std::string expected;  // the field afterwards, trimmed
  } kCases[] = {
      {"shorter name leaves only it", Edit::kName, "Gare", true, "Gare"},
      {"name cut at 27", Edit::kName, std::string(40, 'N'), true, std::string(27, 'N')},
      {"cancelled name", Edit::kName, "", false, "Boutique de la Gare"},
      {"blank name frees nothing", Edit::kName, "   ", false, "Boutique de la Gare"},
      {"name kept as typed, blanks around dropped on reading", Edit::kName,
       "  Gare  ", true, "Gare"},
      {"leading blanks dropped before the name is cut", Edit::kName,
       std::string(27, ' ') + "Gare du Nord", true, "Gare du Nord"},
      {"zero bytes are blanks", Edit::kName, std::string(30, '\0'), false,
       "Boutique de la Gare"},
      {"category cut at 15", Edit::kCategory, "Franchise du sud-ouest", true,
       "Franchise du su"},
      {"cancelled category blanks it", Edit::kCategory, "", true, ""},
      {"folder gets its backslash", Edit::kFolder, "C:\\caisse_15", true,
       "C:\\caisse_15\\"},
      {"folder already ending with one", Edit::kFolder, " C:\\caisse_15\\ ", true,
       "C:\\caisse_15\\"},
      {"folder typed with slashes keeps them", Edit::kFolder, "/srv/caisse", true,
       "/srv/caisse\\"},
      {"folder with ..", Edit::kFolder, "..\\autre", true, "..\\autre\\"},
      {"blank folder", Edit::kFolder, "   ", false, "DIST01\\"},
      {"cancelled folder", Edit::kFolder, "", false, "DIST01\\"},
      {"folder of 199 gets its backslash", Edit::kFolder, std::string(199, 'd'),
       true, std::string(199, 'd') + "\\"},
      {"folder of 200 ending with one", Edit::kFolder, std::string(199, 'd') + "\\",
       true, std::string(199, 'd') + "\\"},
      {"folder of 200 without room for its backslash", Edit::kFolder,
       std::string(200, 'd'), false, "DIST01\\"},
      {"folder of 250", Edit::kFolder, std::string(250, 'd'), false, "DIST01\\"},
      {"archive name trimmed", Edit::kArchive, "  gare  ", true, "gare"},
      {"archive name cut at 30", Edit::kArchive, std::string(45, 'z'), true,
       std::string(30, 'z')},
      {"cancelled archive name", Edit::kArchive, "", false, "dist01"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // A fresh line for each case, so no edit carries over into the next.
    poste_distant line =
        line_with("Boutique de la Gare", "Franchise", "DIST01\\", "dist01");
    const std::string before_name = line.nom();
    bool changed = false;
    std::string field;
    switch (c.edit) {
      case Edit::kName:
        changed = apply_name(line, c.answer);
        field = line.nom();
        break;
      case Edit::kCategory:
        changed = apply_category(line, c.answer);
        field = data::trim(line.categorie());
        break;
      case Edit::kFolder:
        changed = apply_folder(line, c.answer);
        field = data::trim(line.chemin());
        break;
      case Edit::kArchive:
        changed = apply_archive_name(line, c.answer);
        field = data::trim(line.fichier());
        break;
    }
    EXPECT_EQ(changed, c.changed);
    EXPECT_EQ(field, c.expected);
    // Positions 2 to 20 of identite stay blank whatever was edited.
    EXPECT_EQ(line.record().substr(466, 19), std::string(19, ' '));
    // Editing any other field never spills into the name.
    if (c.edit != Edit::kName) {
      EXPECT_EQ(line.nom(), before_name);
    }
  }
}

// A shown "1" or "2" reads as non-zero and becomes "0"; "0", a blank, nothing or "x" all read as
// zero and become "1".
TEST(RegisterEdits, OkTogglesOneToZeroAndAnythingReadingZeroToOne) {
  const struct {
    const char* shown;
    const char* expected;
  } kCases[] = {{"1", "0"}, {"0", "1"}, {" ", "1"}, {"", "1"}, {"2", "0"},
                {"x", "1"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.shown);
    poste_distant line = line_with("Gare", "", "", "");
    toggle_active(line, c.shown);
    EXPECT_EQ(line.actif(), c.expected);
  }
}

class RegisterLinesTest : public ::testing::Test {
 protected:
  test::TempFolder folder_;
  platform::FakeEnv env_;
  data::Context ctx_{env_, folder_.path()};

  // Writes W_CAI028.WDO under sub with the given tickets; count, when given, is written as the
  // header's count in place of the real number of tickets.
  void journal(const std::string& sub, const std::vector<fixtures::Ticket>& tickets,
               std::optional<std::int32_t> count = std::nullopt) {
    std::filesystem::create_directories(folder_.file(sub));
    ASSERT_TRUE(fixtures::write_journal(folder_.file(sub + "/W_CAI028.WDO"),
                                        tickets, count));
  }
};

// DIST01 holds two tickets, so it shows "NB : 2" with the later date. TROP's header claims 5000
// but holds one ticket, and NEGATIF's count is -3. SANS has no journal, FICHIER is a file rather
// than a folder, and ABIME's journal is a few garbage bytes.
TEST_F(RegisterLinesTest, SummaryOrWarningForEachKindOfFolder) {
  const auto tk = fixtures::cash_ticket;
  journal("DIST01", {tk("01-12-2026", "09:00", 5, 1), tk("03-12-2026", "10:00", 7, 1)});
  journal("VIDE", {}, 0);
  journal("TROP", {tk("02-12-2026", "09:00", 5, 1)}, 5000);
  journal("NEGATIF", {tk("04-12-2026", "09:00", 5, 1)}, -3);
  std::filesystem::create_directories(folder_.file("SANS"));
  folder_.write("FICHIER", "not a folder");
  std::filesystem::create_directories(folder_.file("ABIME"));
  folder_.write("ABIME/W_CAI028.WDO", "\x01\x02garbage");
  // The data folder spelled in capitals, to check that it is still recognised as the data folder
  // itself.
  std::string upper = folder_.path();
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));

  const struct {
    std::string chemin;
    SummaryOutcome outcome;
    std::string summary;
  } kCases[] = {
      {"DIST01\\", SummaryOutcome::kShown, "NB : 2\r\nDate : 03-12-2026"},
      {"dist01/", SummaryOutcome::kShown, "NB : 2\r\nDate : 03-12-2026"},
      // A folder with a drive: on Windows the real folder, absent here;
      // elsewhere a folder of the server, found under the data folder.
      {"C:\\ZOLVIN\\DIST01\\",
       platform::kSuitePathsAreNative ? SummaryOutcome::kNotReadable
                                      : SummaryOutcome::kShown,
       platform::kSuitePathsAreNative ? "" : "NB : 2\r\nDate : 03-12-2026"},
      {folder_.stored_path("DIST01") + "\\", SummaryOutcome::kShown,
       "NB : 2\r\nDate : 03-12-2026"},
      {"VIDE\\", SummaryOutcome::kEmpty, ""},
      // A header counting past the file's records counts those it holds.
      {"TROP\\", SummaryOutcome::kShown, "NB : 1\r\nDate : 02-12-2026"},
      // A negative count is a damaged header: the warning, no summary.
      {"NEGATIF\\", SummaryOutcome::kEmpty, ""},
      {"SANS\\", SummaryOutcome::kNotReadable, ""},
      {"ABSENT\\", SummaryOutcome::kNotReadable, ""},
      {"FICHIER\\", SummaryOutcome::kNotReadable, ""},
      {"ABIME\\", SummaryOutcome::kEmpty, ""},
      {"", SummaryOutcome::kNoFolder, ""},
      {folder_.path() + "\\", SummaryOutcome::kNoFolder, ""},
      {upper + "\\", SummaryOutcome::kNoFolder, ""},
      {folder_.path() + "/", SummaryOutcome::kNoFolder, ""},
      {"DIST01\\..\\", SummaryOutcome::kNoFolder, ""},
      {"dist01\\..\\", SummaryOutcome::kNoFolder, ""},
      {folder_.stored_path("DIST01") + "\\..\\", SummaryOutcome::kNoFolder, ""},
      {upper + "\\DIST01\\..\\", SummaryOutcome::kNoFolder, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.chemin);
    std::optional<JournalSummary> summary;
    // summary is filled only when the outcome is kShown; every other case must leave it empty.
    EXPECT_EQ(read_summary(ctx_, c.chemin, summary), c.outcome);
    EXPECT_EQ(summary ? summary_text(*summary) : "", c.summary);
    // The journal slot is closed after every read, whatever the outcome.
    EXPECT_FALSE(ctx_.file_slots().is_open(data::kRegisterJournalSlot));
  }
  // Reading never makes a journal where there was none.
  EXPECT_FALSE(folder_.exists("SANS/W_CAI028.WDO"));
  // Nor do the cases that resolve to the data folder itself.
  EXPECT_FALSE(folder_.exists("W_CAI028.WDO"));
}

TEST_F(RegisterLinesTest, FreeLinesAreNotReadAndFullTableHasNoFreeLine) {
  // 98 lines, each named "Caisse", with no folder, category or archive name, and marked active.
  std::vector<fixtures::RemoteStationLine> lines(98, {"Caisse", "", "", "", true});
  ASSERT_TRUE(fixtures::write_remote_stations(folder_.file("w_posd86.wdo"), lines));
  data::ouvre_postes_distants(ctx_);
  EXPECT_EQ(first_free_line(ctx_), 99);
  poste_distant last = data::read_poste_distant(ctx_, 99);
  last.set_chemin("DIST01\\");
  const RegisterLine free_line = register_line(ctx_, last);
  EXPECT_FALSE(free_line.in_use);
  EXPECT_EQ(free_line.ref, "D99");
  EXPECT_EQ(free_line.chemin, "DIST01\\");
  EXPECT_EQ(free_line.outcome, SummaryOutcome::kNoFolder);
  last.set_nom("Dernière");
  ASSERT_TRUE(data::write_poste_distant(ctx_, 99, last));
  EXPECT_EQ(first_free_line(ctx_), std::nullopt);
}

TEST_F(RegisterLinesTest, TableOfRandomBytesGivesLinesWithoutFailing) {
  // A fixed seed, so every run reads the same bytes.
  std::mt19937 random(12);
  std::string bytes(51200, '\0');
  for (char& b : bytes) b = static_cast<char>(random());
  // The table starts with its "#INIT#" marker, so it is read as a table although the rest is
  // random.
  bytes.replace(0, 6, "#INIT#");
  folder_.write("w_posd86.wdo", bytes);
  data::ouvre_postes_distants(ctx_);
  // Every line, from 1 to kRemoteStationCount, is read and turned into a register line without
  // failing.
  for (int n = 1; n <= data::kRemoteStationCount; ++n) {
    const RegisterLine line = register_line(ctx_, data::read_poste_distant(ctx_, n));
    if (line.summary) {
      // A summary that is given always counts at least one ticket.
      EXPECT_GE(line.summary->count, 1);
    }
  }
  // Reading every line leaves the table exactly as written.
  EXPECT_EQ(folder_.read("w_posd86.wdo"), bytes);
}

}  // namespace
}  // namespace mdc::remote
