/*
 * Makes a demonstration shop in a temporary folder at a fixed moment, then reads it back through
 * the data modules as the monitors do. The fixture runs make_demo_data in SetUp and gives each
 * test a Context over the same folder and a fake clock set to that moment. The tests check that
 * local tickets match their sale lines and payment breakdowns, that the tables and settings hold
 * the expected values, and that exactly one remote folder holds an update archive. They also check
 * that the maker is repeatable for the same moment and refuses a folder that already holds a
 * journal.
 */
#include "tools/fixtures/demo_data.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <cmath>
#include <map>
#include <set>

#include "data/journal_scan.h"
#include "data/keyed_values.h"
#include "data/local_stations.h"
#include "data/numbers.h"
#include "data/payment_modes.h"
#include "data/remote_stations.h"
#include "data/long_details.h"
#include "data/sales_journal.h"
#include "data/settings.h"
#include "platform/core/fake_env.h"
#include "tests/support/temp_folder.h"
#include "tools/fixtures/fixtures.h"
#include "tools/fixtures/zip_archive.h"

namespace mdc::fixtures {
namespace {

// The same moment drives both the maker and the fake clock, so journal dates equal to kToday
// (DD-MM-YYYY, here 11-12-2026) are the demo's "today".
constexpr platform::LocalDateTime kNow{2026, 12, 11, 15, 40, 0};
constexpr std::string_view kToday = "11-12-2026";

// Rounds to whole cents so amounts can be compared exactly, for example 4.5 becomes 450.
long long cents(double amount) { return std::llround(amount * 100); }

// The sum of a breakdown's amounts, in cents; a blank breakdown is none.
long long breakdown_cents(std::string_view breakdown) {
  long long total = 0;
  // Each entry is a three-character code followed by an amount, and entries are separated by '|';
  // for example "CB 12.50|ESP3.00" gives 1250 + 300 = 1550. An entry with nothing after its code
  // ends the sum.
  while (breakdown.size() > 3) {
    total += cents(data::parse_number(breakdown.substr(3)));
    const std::size_t bar = breakdown.find('|');
    // The last entry has no bar after it.
    if (bar == std::string_view::npos) break;
    breakdown.remove_prefix(bar + 1);
  }
  return total;
}

class DemoDataTest : public ::testing::Test {
 protected:
  test::TempFolder folder_;
  platform::FakeEnv env_{kNow};
  // Members are built in declaration order, so env_ and folder_ exist before ctx_ uses them.
  data::Context ctx_{env_, folder_.path()};

  void SetUp() override {
    summary_ = make_demo_data(folder_.path(), kNow);
    // A failed ASSERT in SetUp stops the test before any check runs on a half-made shop.
    ASSERT_TRUE(summary_.made) << summary_.message;
  }
  DemoSummary summary_;
};

TEST_F(DemoDataTest, LocalTicketsAddUpToTheirLinesAndTheirPayments) {
  data::open_sales_journal(ctx_);
  // The journal's bytes are kept to prove at the end that scanning did not change the file.
  const std::string journal_before = folder_.read("W_CAI028.WDO");
  std::set<int> registers_today;
  std::set<char> departments;
  std::map<std::string, int> kinds;
  // Holds the cents of the sale lines met since the last ticket, which relies on each ticket's
  // lines coming before the ticket record.
  long long lines = 0;
  int tickets_today = 0;
  int long_details = 0;
  std::string last_time_today;
  const data::ScanResult result = data::scan_journal(
      *ctx_.file_slots().get(data::kJournalSlot), [&](const data::JournalView& v) {
        if (v.is_sale_line()) {
          lines += cents(v.amount());
          departments.insert(v.kind_code()[0]);
          return;
        }
        // Any record that is not a sale line must be a ticket.
        ASSERT_TRUE(v.is_ticket());
        EXPECT_EQ(cents(v.amount()), lines) << v.number();
        lines = 0;
        const std::string kind(v.kind_code());
        ++kinds[kind];
        const std::string breakdown =
            data::trim(data::resolve_payment_detail(ctx_, v.payment_detail()));
        if (v.payment_detail().substr(0, 7) == "##FICA:") ++long_details;
        // A "#M#" ticket with no breakdown is taken as paid all in cash, so there is no sum to
        // check.
        if (kind == "#M#" && breakdown.empty()) return;  // all in cash
        EXPECT_EQ(breakdown_cents(breakdown), cents(v.amount())) << v.number();
        // For single-mode tickets the breakdown starts with the ticket's own code, for example a
        // "CB " ticket's breakdown starts "CB ".
        if (kind != "#M#") {
          EXPECT_EQ(breakdown.substr(0, 3), kind);
        }
        if (v.date_text() == kToday) {
          ++tickets_today;
          registers_today.insert(v.register_number());
          // Keeps the time of the last ticket of today met in scan order.
          last_time_today = std::string(v.time_text());
        }
      });
  EXPECT_EQ(result.visited, summary_.local_records);
  EXPECT_EQ(result.record_count, summary_.local_records);
  EXPECT_GT(tickets_today, 100);
  EXPECT_EQ(registers_today, (std::set<int>{0, 1, 2, 3}));
  // The zero-padded HH:MM strings compare in time order, so no ticket of today is later than the
  // 15:40 of kNow.
  EXPECT_LE(last_time_today, "15:40");
  EXPECT_GE(departments.size(), 10u);
  // operator[] yields 0 for a kind never seen, so a missing kind fails here.
  for (const char* kind : {"CB ", "ESP", "CHQ", "TIR", "#M#"}) {
    EXPECT_GT(kinds[kind], 0) << kind;
  }
  EXPECT_GT(long_details, 0);
  EXPECT_EQ(folder_.read("W_CAI028.WDO"), journal_before);
}

TEST_F(DemoDataTest, TablesAndSettingsAreThoseTheMonitorsRead) {
  const auto stations = data::read_local_stations(ctx_);
  EXPECT_EQ(data::trim(stations[0].station_name), "Caisse Boulangerie");
  EXPECT_EQ(data::trim(stations[15].station_name), "Poste N\xB0 16");

  data::ouvre_postes_distants(ctx_);
  EXPECT_EQ(folder_.read("w_posd86.wdo.bak"), "");  // kept as it was made
  int active = 0;
  // Remote registers are numbered from 1. Every one the maker reports must be in use and hold over
  // 100 tickets, and exactly 3 of them must be active.
  for (int n = 1; n <= summary_.remote_registers; ++n) {
    const data::poste_distant line = data::read_poste_distant(ctx_, n);
    ASSERT_TRUE(line.in_use()) << n;
    active += line.is_active();
    const std::string path = data::remote_journal_path(ctx_, line.chemin());
    int tickets = 0;
    data::scan_journal_file(
        ctx_, data::kJournalSlot, path,
        [&](const data::JournalView& v) { tickets += v.is_ticket(); });
    EXPECT_GT(tickets, 100) << path;
  }
  EXPECT_EQ(active, 3);

  data::open_register_settings(ctx_);
  data::load_amount_format(ctx_);
  data::load_department_names(ctx_);
  EXPECT_EQ(ctx_.settings().amount_format, "0.00");
  EXPECT_EQ(ctx_.settings().department_names[4], "E \xC9picerie");
  // The chosen period is stored as the start and end dates run together, "01-12-2026" then
  // "11-12-2026".
  EXPECT_EQ(
      data::trim(data::read_register_setting(ctx_, data::kChosenPeriodRecord)),
      "01-12-2026" + std::string(kToday));

  data::ensure_payment_modes(ctx_);
  EXPECT_EQ(data::read_payment_mode_codes(ctx_)[2], "ESP");
  EXPECT_GT(data::parse_number(data::keyed_value_get(ctx_, "CAQUOT")), 0);
}

TEST_F(DemoDataTest, RegisterScreenFindsAMissingFolderAndADesktopArchive) {
  data::ouvre_postes_distants(ctx_);
  // The line just past the registers with data is in use but inactive, and its folder was never
  // made.
  const data::poste_distant missing =
      data::read_poste_distant(ctx_, summary_.remote_registers + 1);
  ASSERT_TRUE(missing.in_use());
  EXPECT_FALSE(missing.is_active());
  EXPECT_FALSE(std::filesystem::exists(
      data::remote_folder_path(ctx_, missing.chemin())));
  const data::poste_distant first = data::read_poste_distant(ctx_, 1);
  EXPECT_TRUE(folder_.exists("Bureau/" + data::trim(first.fichier()) + ".zip"));
}

TEST_F(DemoDataTest, AnUpdateArchiveWaitsInOneRemoteFolder) {
  int waiting = 0;
  for (const char* folder : {"DIST01", "DIST02", "DIST03", "DIST04"}) {
    if (!folder_.exists(std::string(folder) + "/vexchier.zip")) continue;
    ++waiting;
    // One stored entry, the register's journal up to now, which holds
    // today's tickets when the journal in the folder stops at yesterday.
    const std::string zip = folder_.read(std::string(folder) + "/vexchier.zip");
    // 30 bytes is the fixed part of a ZIP local file header. The CRC-32 is at offset 14, the
    // compressed size at 18, the name length at 26, and the name starts at 30.
    ASSERT_GT(zip.size(), 30u);
    ASSERT_EQ(zip.substr(0, 4), "PK\x03\x04");
    // Reads four bytes little-endian, taking byte 3 first so it ends as the most significant;
    // bytes 0C 00 00 00 give 12.
    const auto le32 = [&](std::size_t at) {
      std::uint32_t v = 0;
      for (int i = 3; i >= 0; --i) {
        v = (v << 8) | static_cast<unsigned char>(zip[at + i]);
      }
      return v;
    };
    // The mask keeps the 16-bit name length and drops the extra-field length read with it; the
    // data is taken to start right after the name.
    const std::size_t name_length = le32(26) & 0xFFFF;
    EXPECT_EQ(zip.substr(30, name_length), "W_CAI028.WDO");
    // For a stored entry the compressed size is the data's length.
    const std::string journal = zip.substr(30 + name_length, le32(18));
    EXPECT_EQ(le32(14), zip_crc32(journal));
    const std::string scratch = folder_.file("unpacked.WDO");
    ASSERT_TRUE(write_file_bytes(scratch, journal));
    const std::string in_folder = data::remote_journal_path(
        ctx_, std::string(folder) + "\\");
    const auto tickets_today = [&](const std::string& path) {
      int n = 0;
      data::scan_journal_file(ctx_, data::kJournalSlot, path,
                              [&](const data::JournalView& v) {
                                n += v.is_ticket() && v.date_text() == kToday;
                              });
      return n;
    };
    EXPECT_GT(tickets_today(scratch), 0) << folder;
    // The folder's own journal stops before today, so only the archive brings today's tickets.
    EXPECT_EQ(tickets_today(in_folder), 0) << folder;
  }
  EXPECT_EQ(waiting, 1);
}

TEST(DemoDataMaking, SameDayGivesTheSameFilesAndAJournalIsNeverReplaced) {
  test::TempFolder a, b;
  ASSERT_TRUE(make_demo_data(a.path(), kNow).made);
  // The second target is a subfolder that does not exist yet, which the maker creates; the same
  // moment must give identical bytes.
  ASSERT_TRUE(make_demo_data(b.path() + "/new", kNow).made);
  for (const char* name : {"W_CAI028.WDO", "W_FIJO33.WDO", "w_posd86.wdo",
                           "DIST02/W_CAI028.WDO", "DIST02/vexchier.zip",
                           "w_cai020.wdo"}) {
    EXPECT_EQ(a.read(name), b.read(std::string("new/") + name)) << name;
  }
  const std::string journal = a.read("W_CAI028.WDO");
  // A later run over a folder that already holds a journal must refuse, say why, and leave the
  // journal as it was.
  const DemoSummary again = make_demo_data(a.path(), {2027, 1, 5, 9, 0, 0});
  EXPECT_FALSE(again.made);
  EXPECT_FALSE(again.message.empty());
  EXPECT_EQ(a.read("W_CAI028.WDO"), journal);

  a.write("AFILE", "x");
  EXPECT_FALSE(make_demo_data(a.file("AFILE"), kNow).made);

  // A file where a remote register's folder should be: that journal cannot
  // be written, and the maker says so.
  test::TempFolder c;
  // A plain file named DIST01 blocks that register's folder, and the message must name the journal
  // that could not be written.
  c.write("DIST01", "x");
  const DemoSummary partial = make_demo_data(c.path(), kNow);
  EXPECT_FALSE(partial.made);
  EXPECT_NE(partial.message.find("DIST01/W_CAI028.WDO"), std::string::npos)
      << partial.message;
}

}  // namespace
}  // namespace mdc::fixtures
