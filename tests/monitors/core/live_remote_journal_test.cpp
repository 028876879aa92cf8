/*
 * Tests how live figures are built from remote registers. Each test writes a remote-stations table
 * (w_posd86.wdo) in a temporary data folder, with one subfolder per remote register holding a
 * W_CAI028.WDO journal, and sometimes a local journal at the folder's root. It then calls refresh,
 * which reads the labels and passes their remote lines to compute_live_figures. The checks cover
 * each remote row's state and its formatted cells, the local shares and the grand total. The cases
 * include stale readings, damaged or missing files and bytes that are pure noise.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "data/remote_stations.h"
#include "monitors/core/live_figures.h"
#include "monitors/core/remote_journal.h"
#include "platform/core/fake_env.h"
#include "tests/support/temp_folder.h"
#include "tools/fixtures/fixtures.h"

namespace mdc::monitors {
namespace {

using fixtures::RemoteStationLine;
using fixtures::Ticket;

// kDay is the day every refresh loads. Tickets dated kDayBefore only count when refresh is asked
// to show that earlier day.
constexpr const char* kDay = "11-12-2026";
constexpr const char* kDayBefore = "10-12-2026";

// A ticket paid in cash, without sale lines.
constexpr auto tk = fixtures::cash_ticket;

// Each test gets a fresh temporary folder and fake environment, so tables and journals never carry
// over between tests.
class LiveRemoteTest : public ::testing::Test {
 protected:
  // A remote register's folder under the data folder, with its journal.
  void remote_journal(const std::string& folder,
                      const std::vector<Ticket>& tickets) {
    // The register's folder is created first because the journal is written inside it; the EMPTY
    // case in a later test relies on this, since it passes no tickets.
    std::filesystem::create_directories(folder_.file(folder));
    ASSERT_TRUE(fixtures::write_journal(
        folder_.file(folder + "/W_CAI028.WDO"), tickets));
  }
  // The order of the lines is the order of the remote rows: line n lands at index n-1 of remote
  // and remote_state.
  void remote_table(const std::vector<RemoteStationLine>& lines) {
    ASSERT_TRUE(
        fixtures::write_remote_stations(folder_.file("w_posd86.wdo"), lines));
  }
  // The labels are re-read on every call, so a table rewritten between refreshes is picked up.
  // load_day stays kDay while shown_date varies, yet asking for kDayBefore still yields that day's
  // remote figures.
  LiveFigures refresh(const std::string& shown = kDay) {
    const LiveLabels labels = read_live_labels(ctx_);
    LiveQuery query;
    query.shown_date = shown;
    query.load_day = kDay;
    return compute_live_figures(ctx_, query, labels.remote_lines);
  }

  test::TempFolder folder_;
  platform::FakeEnv env_;
  // ctx_ is declared after env_ and folder_ because members are built in declaration order and
  // ctx_ is built from both.
  data::Context ctx_{env_, folder_.path(), ','};
};

// The remote tickets carry station 5 but land only on the remote row. Worked: 12 + 8 = 20 over 2
// tickets gives an average of 10,00; the 40,00 ticket from the day before is left out. The grand
// total is 30 local + 20 remote = 50. The local station 1 share is 30 / 30 = 100 %, because shares
// count local takings only.
TEST_F(LiveRemoteTest, RemoteTicketsBelongToTheirRegisterWhateverStation) {
  remote_journal("DIST01", {
                               tk(kDayBefore, "09:00", 40.0, 2),
                               tk(kDay, "09:15", 12.0, 5),
                               tk(kDay, "10:45", 8.0, 5),
                           });
  // The line holds the name, the folder path with a trailing backslash, two unused blank fields
  // and the active flag.
  remote_table({{"Magasin Nord", "DIST01\\", "", "", true}});
  ASSERT_TRUE(fixtures::write_journal(folder_.file("W_CAI028.WDO"),
                                      {tk(kDay, "08:00", 30.0, 1)}));

  const LiveFigures f = refresh();
  EXPECT_EQ(f.remote_state[0], RemoteRowState::kRead);
  EXPECT_EQ(f.remote[0].amount, "20,00");
  EXPECT_EQ(f.remote[0].first_time, "09:15");
  EXPECT_EQ(f.remote[0].last_time, "10:45");
  EXPECT_EQ(f.remote[0].count, "2");
  EXPECT_EQ(f.remote[0].average, "10,00 ");
  EXPECT_EQ(f.remote[0].share, "");
  // Local station 5 gets nothing; shares stay shares of the local total.
  EXPECT_EQ(f.local[5].amount, "");
  EXPECT_EQ(f.local[1].share, "100,00  % ");
  EXPECT_EQ(f.grand_total_text, "50,00 ");

  // The day before, from the remote journal's first record.
  const LiveFigures before = refresh(kDayBefore);
  EXPECT_EQ(before.remote[0].amount, "40,00");
  EXPECT_EQ(before.remote[0].count, "1");
}

// Each step deletes the register's folder and writes it again, then expects the new content. A
// figure kept from the previous refresh would therefore show up as a wrong amount.
TEST_F(LiveRemoteTest, NoStaleFiguresWhenAJournalOrItsFolderChanges) {
  remote_table({{"Magasin Nord", "DIST01\\", "", "", true}});
  const struct {
    const char* what;
    std::vector<Ticket> journal;  // empty with no_folder: the folder is gone
    bool no_folder;
    const char* amount;
  } kSteps[] = {
      {"first reading", {tk(kDay, "09:00", 10.0, 1), tk(kDay, "09:30", 5.0, 1)},
       false, "15,00"},
      {"appended", {tk(kDay, "09:00", 10.0, 1), tk(kDay, "09:30", 5.0, 1),
                    tk(kDay, "10:00", 1.0, 1)}, false, "16,00"},
      {"replaced, same length", {tk(kDay, "09:00", 20.0, 1),
                                 tk(kDayBefore, "09:30", 5.0, 1),
                                 tk(kDay, "10:00", 2.0, 1)}, false, "22,00"},
      {"folder gone", {}, true, ""},
      {"folder back", {tk(kDay, "11:00", 7.0, 1)}, false, "7,00"},
  };
  for (const auto& step : kSteps) {
    // Removing the folder at the start of every step lets the "folder gone" step leave it missing.
    // It also makes sure no earlier journal survives into the next step.
    std::filesystem::remove_all(folder_.file("DIST01"));
    if (!step.no_folder) remote_journal("DIST01", step.journal);
    const LiveFigures f = refresh();
    EXPECT_EQ(f.remote_state[0], step.no_folder ? RemoteRowState::kNoFolder
                                                : RemoteRowState::kRead)
        << step.what;
    EXPECT_EQ(f.remote[0].amount, step.amount) << step.what;
  }
}

// The two registers' tickets fall in the same minute, which indexes takings at 14*60+30 = 870.
// That bar shows 20 while the grand total keeps the cents: 10,50 + 10,49 = 20,99.
TEST_F(LiveRemoteTest, TwoRegistersInOneMinuteShareItsBar) {
  remote_journal("A", {tk(kDay, "14:30", 10.50, 1)});
  remote_journal("B", {tk(kDay, "14:30", 10.49, 1)});
  remote_table({{"A", "A\\", "", "", true}, {"B", "B\\", "", "", true}});
  const LiveFigures f = refresh();
  EXPECT_EQ(f.takings.at(14 * 60 + 30), 20);
  EXPECT_EQ(f.grand_total_text, "20,99 ");
}

// The table has seven rows that cover each way a register row can end, padding up to 16 rows, and
// a 17th active row. Only the first row contributes money, so the grand total is its 5,00.
TEST_F(LiveRemoteTest, WhichRegistersAreReadAndHowEachRowEnds) {
  remote_journal("R1", {tk(kDay, "10:00", 5.0, 1)});
  remote_journal("EMPTY", {});
  std::filesystem::create_directories(folder_.file("NOJOURNAL"));
  // A folder in place of the journal: it exists and cannot be read.
  std::filesystem::create_directories(folder_.file("BROKEN/W_CAI028.WDO"));
  // "Inactif" points at the same folder as row 1 but is not read, so R1's 5,00 counts only once.
  std::vector<RemoteStationLine> lines = {
      {"Actif", "R1\\", "", "", true},
      {"Inactif", "R1\\", "", "", false},
      {"Sans dossier", "MISSING\\", "", "", true},
      {"Dossier vide", "", "", "", true},
      {"Journal vide", "EMPTY\\", "", "", true},
      {"Sans journal", "NOJOURNAL\\", "", "", true},
      {"Illisible", "BROKEN\\", "", "", true},
  };
  while (lines.size() < 16) lines.push_back({"", "", "", "", false});
  // A 17th row is kNotRead even though it is active and points at a readable journal.
  lines.push_back({"Dix-septième", "R1\\", "", "", true});
  remote_table(lines);

  // Expected outcomes: an empty path counts as a missing folder. A folder with an empty journal,
  // or with no journal at all, reads as 0,00. A directory standing where the journal should be is
  // kUnreadable.
  const LiveFigures f = refresh();
  const struct {
    int reg;
    RemoteRowState state;
    const char* amount;
  } kCases[] = {
      {1, RemoteRowState::kRead, "5,00"},
      {2, RemoteRowState::kInactive, ""},
      {3, RemoteRowState::kNoFolder, ""},
      {4, RemoteRowState::kNoFolder, ""},
      {5, RemoteRowState::kRead, "0,00"},
      {6, RemoteRowState::kRead, "0,00"},
      {7, RemoteRowState::kUnreadable, ""},
      {17, RemoteRowState::kNotRead, ""},
  };
  for (const auto& c : kCases) {
    const auto i = static_cast<std::size_t>(c.reg - 1);
    EXPECT_EQ(f.remote_state[i], c.state) << c.reg;
    EXPECT_EQ(f.remote[i].amount, c.amount) << c.reg;
    EXPECT_EQ(f.remote[i].count, c.reg == 1 ? "1" : "") << c.reg;
  }
  EXPECT_EQ(f.grand_total_text, "5,00 ");
  // Reading never makes a journal where there was none.
  EXPECT_FALSE(folder_.exists("NOJOURNAL/W_CAI028.WDO"));
  // After the refresh, the shared journal slot must be closed again.
  EXPECT_FALSE(ctx_.file_slots().is_open(data::kJournalSlot));
}

// The active flag is text, and only its leading number decides: "1" and "2" read the register,
// while "0" and a blank leave it inactive.
TEST_F(LiveRemoteTest, ActiveFlagIsItsLeadingNumber) {
  remote_journal("R", {tk(kDay, "10:00", 5.0, 1)});
  const struct {
    const char* flag;
    RemoteRowState state;
  } kCases[] = {{"1", RemoteRowState::kRead},
                {"0", RemoteRowState::kInactive},
                {" ", RemoteRowState::kInactive},
                {"2", RemoteRowState::kRead}};
  for (const auto& c : kCases) {
    data::poste_distant line;
    line.set_nom("R");
    line.set_chemin("R\\");
    line.set_actif(c.flag);
    // This builds a single poste_distant by hand and passes it straight to compute_live_figures,
    // without writing or reading any table file.
    const LiveFigures f = compute_live_figures(ctx_, {kDay, kDay, 2, 1000}, {line});
    EXPECT_EQ(f.remote_state[0], c.state) << "'" << c.flag << "'";
  }
}

// The noise is seeded, so every run sees the same 51200 bytes. A table made of noise must leave
// every remote row inactive and the local figures untouched.
TEST_F(LiveRemoteTest, RemoteTablesAndJournalsOfRandomBytes) {
  std::mt19937 random(11);
  std::string noise(51200, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  ASSERT_TRUE(fixtures::write_file_bytes(folder_.file("w_posd86.wdo"), noise));
  ASSERT_TRUE(fixtures::write_journal(folder_.file("W_CAI028.WDO"),
                                      {tk(kDay, "08:00", 30.0, 1)}));
  const LiveFigures f = refresh();
  EXPECT_EQ(f.local[1].amount, "30,00");
  for (RemoteRowState state : f.remote_state) {
    EXPECT_EQ(state, RemoteRowState::kInactive);
  }

  // A remote journal of random bytes is read as what it holds.
  std::filesystem::create_directories(folder_.file("R"));
  const std::string remote = folder_.file("R/W_CAI028.WDO");
  // The same noise is then used as a remote journal. It must be read (kRead) without being changed
  // on disk.
  ASSERT_TRUE(fixtures::write_file_bytes(remote, noise));
  remote_table({{"R", "R\\", "", "", true}});
  const LiveFigures g = refresh();
  EXPECT_EQ(g.remote_state[0], RemoteRowState::kRead);
  EXPECT_EQ(fixtures::read_file_bytes(remote), noise);
}

}  // namespace
}  // namespace mdc::monitors
