#include "tools/fixtures/pos_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/journal_scan.h"
#include "data/record_file.h"
#include "data/sales_journal.h"
#include "tests/support/temp_folder.h"

namespace mdc::fixtures {
namespace {

constexpr platform::LocalDateTime kNoon{2026, 12, 11, 12, 5, 0};

// The header count and the ticket amounts of a journal file.
struct JournalSeen {
  std::int32_t count = 0;
  std::int64_t records = 0;
  std::vector<double> tickets;
  std::int64_t lines = 0;
};

JournalSeen read_journal(const std::string& path) {
  JournalSeen seen;
  data::RecordFile file(
      platform::system_env().open_file(path, platform::OpenMode::kExistingOnly),
      data::kJournalRecordLength, path);
  seen.records = file.data_records_held();
  seen.count = data::scan_journal(file, [&](const data::JournalView& r) {
                   if (r.is_ticket()) seen.tickets.push_back(r.amount());
                   if (r.is_sale_line()) ++seen.lines;
                 }).record_count;
  return seen;
}

TEST(PosWriterTest, RefusesAFolderThatIsNotMarkedAndWritesNothing) {
  test::TempFolder folder;
  folder.write("W_CAI028.WDO", "a real shop's journal");
  const struct {
    const char* name;
    std::string folder;
  } kCases[] = {
      {"unmarked", folder.path()},
      {"missing", folder.file("NOWHERE")},
      {"a file", folder.file("W_CAI028.WDO")},
  };
  for (const auto& c : kCases) {
    PosWriter writer(c.folder, true);
    EXPECT_NE(writer.refusal().find("not marked"), std::string::npos) << c.name;
    EXPECT_FALSE(writer.append(0, TicketMaker(1).next(kNoon, {1}))) << c.name;
  }
  EXPECT_EQ(folder.read("W_CAI028.WDO"), "a real shop's journal");
  EXPECT_FALSE(folder.exists("NOWHERE"));
  // A folder of the mark's name is no mark.
  std::filesystem::create_directory(folder.file(std::string(kDemoMarkFile)));
  EXPECT_FALSE(is_demo_folder(folder.path()));
}

TEST(PosWriterTest, AppendsTicketsAfterWhatTheJournalHolds) {
  const struct {
    const char* name;
    std::vector<Ticket> before;
    std::optional<std::int32_t> count;  // header count of the journal before
  } kCases[] = {
      {"new journal", {}, std::nullopt},
      {"journal with tickets", {cash_ticket("10-12-2026", "09:00", 4.5, 1)}, std::nullopt},
      // A count past the records held, or below 0, is a damaged header: the
      // records held are kept and the tickets follow them.
      {"count past the end", {cash_ticket("10-12-2026", "09:00", 4.5, 1)}, 900},
      {"negative count", {cash_ticket("10-12-2026", "09:00", 4.5, 1)}, -3},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    test::TempFolder folder;
    ASSERT_TRUE(mark_demo_folder(folder.path()));
    if (!c.before.empty() || c.count) {
      ASSERT_TRUE(write_journal(folder.file("W_CAI028.WDO"), c.before, c.count));
    }
    PosWriter writer(folder.path(), false);
    ASSERT_EQ(writer.refusal(), "");
    TicketMaker maker(7);
    std::vector<Ticket> added;
    for (int i = 0; i < 5; ++i) {
      added.push_back(maker.next(kNoon, {0, 1, 2}));
      ASSERT_TRUE(writer.append(0, added.back()));
    }
    const JournalSeen seen = read_journal(folder.file("W_CAI028.WDO"));
    EXPECT_EQ(seen.count, seen.records);  // the header counts every record
    std::int64_t lines = 0;
    ASSERT_EQ(seen.tickets.size(), c.before.size() + added.size());
    for (std::size_t i = 0; i < added.size(); ++i) {
      EXPECT_EQ(seen.tickets[c.before.size() + i], added[i].amount);
      lines += static_cast<std::int64_t>(added[i].lines.size());
      double sum = 0;
      for (const SaleLine& l : added[i].lines) sum += l.amount;
      EXPECT_NEAR(sum, added[i].amount, 1e-9);  // lines add up to the ticket
      EXPECT_GT(added[i].amount, 0);
    }
    EXPECT_EQ(seen.lines, lines);
  }
}

TEST(PosWriterTest, RefusesAJournalThatIsALinkOrHasAnotherName) {
  test::TempFolder other_shop;
  ASSERT_TRUE(write_journal(other_shop.file("W_CAI028.WDO"),
                            {cash_ticket("10-12-2026", "09:00", 4.5, 1)}));
  const std::string journal = other_shop.read("W_CAI028.WDO");
  // Each link where the system lets the tests make one (Windows asks for a
  // privilege for a symbolic link) and, for a hard link, counts the names of
  // a file (Wine counts one); a case the system cannot show is passed over.
  const struct {
    const char* name;
    bool (*make)(const std::string& target, const std::string& link);
  } kCases[] = {
      {"symbolic link", [](const std::string& t, const std::string& l) {
         std::error_code failed;
         std::filesystem::create_symlink(t, l, failed);
         return !failed;
       }},
      {"hard link", [](const std::string& t, const std::string& l) {
         std::error_code failed;
         std::filesystem::create_hard_link(t, l, failed);
         return !failed && std::filesystem::hard_link_count(l, failed) == 2 && !failed;
       }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    test::TempFolder folder;
    ASSERT_TRUE(mark_demo_folder(folder.path()));
    if (!c.make(other_shop.file("W_CAI028.WDO"), folder.file("W_CAI028.WDO"))) {
      continue;
    }
    PosWriter writer(folder.path(), false);
    EXPECT_NE(writer.refusal(), "");
    EXPECT_NE(writer.refusal().find("W_CAI028.WDO"), std::string::npos);
    EXPECT_FALSE(writer.append(0, TicketMaker(1).next(kNoon, {1})));
    EXPECT_EQ(other_shop.read("W_CAI028.WDO"), journal);
  }
}

TEST(PosWriterTest, RemoteRegistersOnlyInsideTheFolder) {
  test::TempFolder folder;
  test::TempFolder elsewhere;
  ASSERT_TRUE(mark_demo_folder(folder.path()));
  std::filesystem::create_directories(folder.file("DIST01"));
  std::filesystem::create_directories(folder.file("DIST02"));
  // A link out of the folder, where the system lets the tests make one
  // (Windows asks for a privilege); the other cases hold without it.
  std::error_code no_link;
  std::filesystem::create_directory_symlink(elsewhere.path(), folder.file("LINK"),
                                            no_link);
  ASSERT_TRUE(write_remote_stations(
      folder.file("w_posd86.wdo"),
      {{"Dedans", "DIST01\\", "", "", true},
       {"Inactif", "DIST02\\", "", "", false},
       {"Ailleurs", elsewhere.path() + "/", "", "", true},
       {"Lien", "LINK\\", "", "", true},
       {"Remonte", "DIST01\\..\\..\\", "", "", true}}));
  const std::string table = folder.read("w_posd86.wdo");
  PosWriter writer(folder.path(), true);
  ASSERT_EQ(writer.refusal(), "");
  const auto paths = writer.journal_paths();
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(paths[1], folder.file("DIST01/W_CAI028.WDO"));
  EXPECT_TRUE(writer.append(1, TicketMaker(3).next(kNoon, {1})));
  EXPECT_EQ(read_journal(folder.file("DIST01/W_CAI028.WDO")).tickets.size(), 1u);
  EXPECT_FALSE(folder.exists("DIST02/W_CAI028.WDO"));
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path()));
  EXPECT_EQ(folder.read("w_posd86.wdo"), table);  // only read
}

}  // namespace
}  // namespace mdc::fixtures
