/*
 * Checks that journal scans hand the same records, numbers and counts as a plain reading of the
 * file. The fixture writes a journal into a temporary folder and opens it through a Context over a
 * fake environment. one_by_one builds the expected result by reading record after record, and
 * scanned collects what scan_journal visits, so the table test can compare the two along with the
 * ScanResult fields. Further tests cover stopping from a visit, view accessors on random bytes,
 * scanning by path without changing the file, and a read-ahead walk matching a block-by-block
 * walk.
 */
#include "data/journal_scan.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "platform/core/fake_env.h"
#include "tests/support/temp_folder.h"
#include "tools/fixtures/fixtures.h"

namespace mdc::data {
namespace {

// Records with distinct, recognisable bytes everywhere.
std::vector<Record> numbered_records(int count) {
  // Field values differ per record so a misplaced record shows: for i = 4 the amount is 5.0, the
  // code letter is 'L' and the station text is station_text(4), which repeats every 17 records.
  std::vector<Record> records;
  for (int i = 0; i < count; ++i) {
    Record r = fixtures::journal_record(
        {"11-12-2026", "10:00", i * 1.25, "CB ", i % 3 ? 'L' : 'T',
         "CB " + std::to_string(i), i, fixtures::station_text(i % 17)});
    // A second per-record text field, so records with equal station or code letter still differ in
    // their bytes.
    set_text(r, journal::text_30, "record " + std::to_string(i));
    records.push_back(r);
  }
  return records;
}

class JournalScanTest : public ::testing::Test {
 protected:
  test::TempFolder folder_;
  platform::FakeEnv env_;
  // Declared after env_ and folder_ because members are built in declaration order and ctx_ uses
  // both.
  Context ctx_{env_, folder_.path()};

  RecordFile& journal() {
    return open_journal_file(ctx_, kJournalSlot, folder_.file("W_CAI028.WDO"));
  }

  // What a reading of records first to count + 1, one at a time, gives:
  // the records the file holds, and how many it does not hold.
  std::pair<std::vector<std::pair<std::int64_t, Record>>, std::int64_t>
  one_by_one(std::int64_t first) {
    RecordFile& file = journal();
    // The announced count comes from record 1, the header, and may disagree with what the file
    // really holds.
    const std::int64_t count = get_int32(file.read(1), journal::record_count);
    const std::int64_t held = file.records_held();
    std::vector<std::pair<std::int64_t, Record>> seen;
    std::int64_t not_held = 0;
    // Numbering starts at 2 because record 1 is the header, so a start of -3 reads from 2. The
    // count widens to 64 bits before the + 1, so even the lowest 32-bit count does not overflow.
    for (std::int64_t n = std::max<std::int64_t>(first, 2); n <= count + 1;
         ++n) {
      if (n > held) {
        // Reading on would give zeros only; count what remains.
        not_held = count + 1 - n + 1;
        break;
      }
      seen.emplace_back(n, file.read(n));
    }
    return {seen, not_held};
  }

  std::vector<std::pair<std::int64_t, Record>> scanned(std::int64_t first,
                                                       ScanResult* result) {
    std::vector<std::pair<std::int64_t, Record>> seen;
    *result = scan_journal(
        journal(),
        [&](const JournalView& v) {
          // This visitor returns nothing, while the stopping test returns bool, so scan_journal
          // takes both forms.
          seen.emplace_back(v.number(), v.record());
        },
        first);
    return seen;
  }
};

TEST_F(JournalScanTest, GivesWhatARecordByRecordReadingGives) {
  // Block size in records, used so some cases cross block boundaries.
  const int kBlock = static_cast<int>(JournalScan::kBlockRecords);
  constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kSmallest = std::numeric_limits<std::int64_t>::min();
  constexpr std::int32_t kLowestCount = std::numeric_limits<std::int32_t>::min();
  const struct {
    std::string_view name;
    int records;            // data records in the file
    std::int32_t count;     // announced by the header
    std::size_t cut_bytes;  // removed from the end of the file
    std::int64_t first;     // first record asked for
  } kCases[] = {
      {"empty", 0, 0, 0, 2},
      {"count below held", 10, 4, 0, 2},
      {"count equal", 10, 10, 0, 2},
      {"count above held", 10, 25, 0, 2},
      {"count far past the end", 10, 2'000'000'000, 0, 2},
      {"negative count", 10, -5, 0, 2},
      {"truncated last record", 10, 10, 50, 2},
      {"truncated, count above", 10, 12, 191, 2},
      {"several blocks", 2 * kBlock + 7, 2 * kBlock + 7, 0, 2},
      {"several blocks, count above", kBlock + 3, kBlock + 40, 100, 2},
      {"from a start record", 2 * kBlock + 7, 2 * kBlock + 7, 0, kBlock},
      {"start past the count", 10, 10, 0, 50},
      {"start below 2", 10, 10, 0, -3},
      // Computed start records at the ends of the range, with any count.
      {"largest start, negative count", 10, -5, 0, kLargest},
      {"largest start, lowest count", 10, kLowestCount, 0, kLargest},
      {"largest start, count above held", 10, 25, 0, kLargest},
      {"smallest start, negative count", 10, -5, 0, kSmallest},
  };
  // Every case rewrites the same file name before reading it back.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(fixtures::write_journal_records(
        folder_.file("W_CAI028.WDO"), numbered_records(c.records), c.count));
    if (c.cut_bytes > 0) {
      std::string bytes = folder_.read("W_CAI028.WDO");
      // Cutting bytes leaves the last record partly present, so the scan must treat a short tail
      // the way a single-record read does.
      bytes.resize(bytes.size() - c.cut_bytes);
      folder_.write("W_CAI028.WDO", bytes);
    }
    // Expected values are read before the scan runs, from the same file state.
    const auto [expected, not_held] = one_by_one(c.first);
    ScanResult result;
    const auto seen = scanned(c.first, &result);
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
      EXPECT_EQ(seen[i].first, expected[i].first);
      EXPECT_EQ(seen[i].second, expected[i].second) << seen[i].first;
    }
    // The header count is passed through as announced, negative or larger than the file.
    EXPECT_EQ(result.record_count, c.count);
    EXPECT_EQ(result.visited, static_cast<std::int64_t>(seen.size()));
    EXPECT_EQ(result.not_held, not_held);
  }
}

TEST_F(JournalScanTest, AVisitReturningFalseStopsTheScan) {
  ASSERT_TRUE(fixtures::write_journal_records(folder_.file("W_CAI028.WDO"),
                                              numbered_records(3000)));
  std::int64_t last = 0;
  const ScanResult result = scan_journal(journal(), [&](const JournalView& v) {
    last = v.number();
    // Visits return true up to record 1499, and the visit for 1500 returns false. Data records 2
    // to 1500 make 1499 visits, so the visit that stops the scan is still counted.
    return v.number() < 1500;
  });
  EXPECT_EQ(last, 1500);
  EXPECT_EQ(result.visited, 1499);
  EXPECT_TRUE(result.stopped);
}

TEST_F(JournalScanTest, ViewFieldsMatchTheDecodedRecord) {
  // A fixed seed makes the random records the same on every run.
  std::mt19937 random(42);
  std::vector<Record> records;
  for (int i = 0; i < 200; ++i) {
    Record r(kJournalRecordLength, '\0');
    for (char& c : r) c = static_cast<char>(random());
    records.push_back(r);
  }
  ASSERT_TRUE(
      fixtures::write_journal_records(folder_.file("W_CAI028.WDO"), records));
  int seen = 0;
  scan_journal(journal(), [&](const JournalView& v) {
    // Indexing by seen relies on visits arriving in file order from the first data record.
    const JournalRecord j = decode_journal_record(records[seen++]);
    EXPECT_EQ(v.date_text(), j.date_text);
    EXPECT_EQ(v.time_text(), j.time_text);
    EXPECT_EQ(v.kind_code(), j.kind_code);
    EXPECT_EQ(v.record_type(), j.record_type);
    EXPECT_EQ(v.payment_detail(), j.payment_detail);
    EXPECT_EQ(v.station_text(), j.station_text);
    EXPECT_EQ(v.record_count(), j.record_count);
    const double a = v.amount();
    // a != a holds only for NaN, so random bytes decoding to NaN on both sides still count as a
    // match.
    EXPECT_TRUE(a == j.amount || (a != a && j.amount != j.amount));
    EXPECT_EQ(v.register_number(), register_number(j.station_text));
    EXPECT_GE(v.register_number(), 0);
    // The register number stays within 0 to kLocalStationMax even when the station text is random.
    EXPECT_LE(v.register_number(), kLocalStationMax);
    EXPECT_EQ(v.minute_of_day(), minute_of_day(j.time_text));
  });
  EXPECT_EQ(seen, 200);
}

TEST_F(JournalScanTest, ScansAJournalByPathWithoutWritingIt) {
  ASSERT_TRUE(env_.make_folder(folder_.file("DIST01")));
  const std::string path = folder_.file("DIST01/W_CAI028.WDO");
  ASSERT_TRUE(fixtures::write_journal(
      path,
      {{"11-12-2026", "10:05", 12.5, 3, "CB ", "", {{'A', 10}, {'C', 2.5}}},
       {"11-12-2026", "11:00", 4, 0, "ESP", "", {{'B', 4}}}}));
  const std::string before = folder_.read("DIST01/W_CAI028.WDO");
  double tickets = 0;
  const ScanResult result =
      scan_journal_file(ctx_, kJournalSlot, path, [&](const JournalView& v) {
        if (v.is_ticket() && v.date_text() == "11-12-2026")
          tickets += v.amount();
      });
  // Five records are visited, but only the two ticket records add their amounts: 12.5 + 4 = 16.5.
  EXPECT_EQ(tickets, 16.5);
  EXPECT_EQ(result.visited, 5);
  // Scanning by path leaves the journal slot open in the context afterwards.
  EXPECT_TRUE(ctx_.file_slots().is_open(kJournalSlot));
  // Unchanged bytes show the scan did not write to the journal.
  EXPECT_EQ(folder_.read("DIST01/W_CAI028.WDO"), before);
}

}  // namespace
}  // namespace mdc::data

namespace mdc::data {
namespace {

// A long walk read ahead by a second thread hands the records, their
// numbers and the zeros of a last record cut short exactly as a walk read
// block by block; one stopped early, moved or dropped half-way ends cleanly.
TEST(JournalScanReadAheadTest, HandsWhatABlockByBlockWalkHands) {
  test::TempFolder folder;
  platform::FakeEnv env;
  Context ctx(env, folder.path());
  const std::string path = folder.file("W_CAI028.WDO");
  // More records than the read-ahead size, so reading ahead actually starts. The case ending at
  // 5000 stays below it.
  const int kRecords = static_cast<int>(JournalScan::kReadAheadRecords) + 9000;
  ASSERT_TRUE(fixtures::write_journal_records(path, numbered_records(kRecords)));
  // A last record being written: half of it is in the file.
  std::string bytes = fixtures::read_file_bytes(path);
  // Half a record is cut off, so the last record reads partly as zeros in both walks.
  bytes.resize(bytes.size() - kJournalRecordLength / 2);
  ASSERT_TRUE(fixtures::write_file_bytes(path, bytes));
  RecordFile& journal = open_journal_file(ctx, kJournalSlot, path);

  const struct {
    const char* name;
    RecordRange range;
    std::int64_t stop_after;  // records handed before the walk is dropped
  } kCases[] = {
      {"whole", {kFirstJournalDataRecord, kRecords + 2}, -1},
      {"from the middle", {30001, kRecords + 2}, -1},
      {"dropped half-way", {kFirstJournalDataRecord, kRecords + 2}, 20000},
      {"too short to read ahead", {kFirstJournalDataRecord, 5000}, -1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The same walk runs twice, once with read_ahead called before the first block, and the
    // results are compared.
    const auto walk = [&](bool ahead) {
      std::string seen;
      std::vector<std::int64_t> numbers;
      JournalScan scan(journal, c.range);
      if (ahead) scan.read_ahead();
      while (scan.next_block()) {
        for (std::int64_t i = 0; i < scan.block_records(); ++i) {
          seen += scan.at(i).record();
          numbers.push_back(scan.at(i).number());
          if (static_cast<std::int64_t>(numbers.size()) == c.stop_after) {
            // Returning mid-block destroys the scan while read-ahead may still be running.
            return std::pair{seen, numbers};
          }
        }
      }
      return std::pair{seen, numbers};
    };
    const auto [plain, plain_numbers] = walk(false);
    const auto [ahead, ahead_numbers] = walk(true);
    EXPECT_EQ(ahead_numbers, plain_numbers);
    // EXPECT_TRUE keeps a mismatch from printing the very long record strings.
    EXPECT_TRUE(ahead == plain);
  }
  // Moved to other records half-way: the reading thread is ended first.
  JournalScan scan(journal, RecordRange{kFirstJournalDataRecord, kRecords + 2});
  scan.read_ahead();
  ASSERT_TRUE(scan.next_block());
  // Moving after read-ahead has started must give blocks of the new range only.
  scan.move_to({10, 12});
  ASSERT_TRUE(scan.next_block());
  EXPECT_EQ(scan.block_first(), 10);
  EXPECT_EQ(scan.block_records(), 2);
  // Data record n holds numbered record n - 2, so at(1), which is record 11, equals
  // numbered_records(10)[9].
  EXPECT_EQ(scan.at(1).record(), numbered_records(10)[9]);
  // The two-record range fits in one block, so no second block follows.
  EXPECT_FALSE(scan.next_block());
}

}  // namespace
}  // namespace mdc::data
