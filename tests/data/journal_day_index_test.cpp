/*
 * Checks that reading the sales journal through its day index gives, for each day and period,
 * exactly the records, record numbers and counts that a whole scan filtered by the same selection
 * gives. This must hold while the journal grows, is cut, rewritten, replaced or deleted, or
 * announces records it does not hold. A seeded model builds the journal bytes step by step, and
 * after each step both readings are compared for every selection. Other tests pin down when the
 * index starts again and why, how far a stopped reading indexes, how small the index stays, and
 * how the index kept between runs in a cache folder is taken, rebuilt or removed.
 */
#include "data/journal_day_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "data/journal_day_scan.h"
#include "data/journal_scan.h"
#include "data/sales_journal.h"
#include "platform/core/fake_env.h"
#include "tests/support/temp_folder.h"
#include "tools/fixtures/fixtures.h"

namespace mdc::data {
namespace {

// The largest int32: a count far beyond any number of records the file holds.
constexpr std::int32_t kHugeCount = std::numeric_limits<std::int32_t>::max();

// Dates a journal may hold: days in and out of order, and texts that are not
// dates.
const std::string kDates[] = {
    "09-12-2026", "10-12-2026", "11-12-2026", "12-12-2026", "11-12-2025",
    "31-12-2025", "01-01-2026", "99-99-9999", "          ",
    std::string(10, '\0'), "1-12-2026 "};

// One distinct record of `date`: `serial` is written where no monitor looks,
// so that two journals never hold the same record.
Record dated_record(const std::string& date, std::int64_t serial) {
  // The other fields vary with the remainders of serial by 997, 3 and 17; serial is then written
  // into text_30, which makes each record's bytes unique.
  Record r = fixtures::journal_record(
      {date.substr(0, 10), "10:15", static_cast<double>(serial % 997) / 4,
       "CB ", serial % 3 ? 'L' : 'T', "CB 1.00|", 0,
       fixtures::station_text(static_cast<int>(serial % 17))});
  set_text(r, journal::text_30, "serial " + std::to_string(serial));
  return r;
}

using Visited = std::vector<std::pair<std::int64_t, Record>>;

class JournalDayIndexTest : public ::testing::Test {
 protected:
  std::string path() const { return folder_.file("W_CAI028.WDO"); }

  RecordFile& journal() {
    // The journal opened in kJournalSlot of this fixture's context.
    return open_journal_file(ctx_, kJournalSlot, path());
  }

  // The records of `days` through the journal's day index.
  Visited through_index(const DaySelection& days, ScanResult* result) {
    Visited seen;
    *result = scan_journal_days(journal(), days, [&](const JournalView& v) {
      seen.emplace_back(v.number(), v.record());
    });
    return seen;
  }

  // The records of `days` as a whole scan finds them.
  Visited whole_scan(const DaySelection& days, ScanResult* result) {
    Visited seen;
    *result = scan_journal(journal(), [&](const JournalView& v) {
      if (days.matches(v.date_text())) seen.emplace_back(v.number(), v.record());
    });
    return seen;
  }

  void expect_same_as_whole_scan(const DaySelection& days,
                                 const std::string& step) {
    ScanResult indexed;
    ScanResult whole;
    const Visited a = through_index(days, &indexed);
    const Visited b = whole_scan(days, &whole);
    // Same number of records, then each pair must agree on record number and bytes; ASSERT stops
    // at the first difference.
    ASSERT_EQ(a.size(), b.size()) << step;
    for (std::size_t i = 0; i < a.size(); ++i) {
      ASSERT_EQ(a[i].first, b[i].first) << step << " record " << i;
      ASSERT_EQ(a[i].second, b[i].second) << step << " record " << a[i].first;
    }
    // visited counts the callbacks, so it must equal what was collected; the header's count and
    // the announced-but-not-held count must match the whole scan.
    EXPECT_EQ(indexed.visited, static_cast<std::int64_t>(a.size())) << step;
    EXPECT_EQ(indexed.record_count, whole.record_count) << step;
    EXPECT_EQ(indexed.not_held, whole.not_held) << step;
  }

  JournalDayIndex& index() { return ctx_.journal_indexes().of(path()); }

  test::TempFolder folder_;
  platform::FakeEnv env_;
  Context ctx_{env_, folder_.path()};
};

// A journal as bytes, changed step by step the way the point-of-sale program,
// an unpacked archive or a backup put back change it.
class JournalModel {
 public:
  // Starts as a lone header announcing zero records; the seed fixes every later choice, so a
  // failing step repeats.
  explicit JournalModel(std::uint32_t seed) : random_(seed) {
    bytes_ = fixtures::journal_header(0);
  }

  const std::string& bytes() const { return bytes_; }
  std::int64_t whole_records() const {
    // Whole records after the header, with any trailing partial record left out: a header, 4
    // records and half a record make 5 whole lengths, giving 4.
    return static_cast<std::int64_t>(bytes_.size() / kJournalRecordLength) - 1;
  }
  void set_count(std::int64_t count) {
    // The count is an int32 inside the header record; only that field changes.
    Record header = bytes_.substr(0, kJournalRecordLength);
    set_int32(header, journal::record_count, static_cast<std::int32_t>(count));
    bytes_.replace(0, kJournalRecordLength, header);
  }
  std::int32_t count() const {
    return get_int32(bytes_.substr(0, kJournalRecordLength),
                     journal::record_count);
  }

  // Appends records: mostly the current day, sometimes the next day, a day
  // of the past (a clock set back) or a date that is not one.
  void append(int records) {
    for (int i = 0; i < records; ++i) {
      // Out of 100: below 3 the current day jumps to any entry of kDates, past days and non-dates
      // included, and stays there. From 3 to 5 it moves to the next day, but only within the first
      // four entries, which run in order. Roll 0 also gives this single record a random date of
      // its own.
      const int roll = pick(100);
      if (roll < 3) {
        day_ = pick(static_cast<int>(std::size(kDates)));
      } else if (roll < 6 && day_ + 1 < 4) {
        ++day_;
      }
      const std::string& date =
          roll < 1 ? kDates[static_cast<std::size_t>(
                         pick(static_cast<int>(std::size(kDates))))]
                   : kDates[static_cast<std::size_t>(day_)];
      // Appending leaves the header's count as it was; callers set the count when they want it to
      // agree.
      bytes_ += dated_record(date, ++serial_);
    }
  }
  // Another journal of `records` records, from the first day.
  void replace(std::int64_t records) {
    // A fresh header with count 0, a start on one of the first three days, then the records and a
    // count matching them.
    bytes_ = fixtures::journal_header(0);
    day_ = pick(3);
    append(static_cast<int>(records));
    set_count(records);
  }
  // Removes bytes from the end, possibly leaving half a record; the caller must not ask for more
  // bytes than the journal holds.
  void cut(std::size_t bytes) { bytes_.resize(bytes_.size() - bytes); }
  // n must be above zero, since the result is a remainder by n.
  int pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

 private:
  std::mt19937 random_;
  std::string bytes_;
  int day_ = 0;
  std::int64_t serial_ = 0;
};

// After every change of a journal, each day and period read through the
// index gives the records a whole scan gives, in the same order and with the
// same counts; no journal is ever written by the readings.
TEST_F(JournalDayIndexTest, ReadsWhatAWholeScanReadsAfterEveryChange) {
  // Each entry of kDates as a single day, then periods by yyyymmdd key: two days, a span of over a
  // year, everything, and a reversed range.
  std::vector<DaySelection> selections;
  for (const std::string& date : kDates) {
    selections.push_back(DaySelection::day(date));
  }
  selections.push_back(DaySelection::date_keys("20261210", "20261211"));
  selections.push_back(DaySelection::date_keys("20251211", "20261231"));
  selections.push_back(DaySelection::date_keys("00000000", "99999999"));
  selections.push_back(DaySelection::date_keys("99999999", "00000000"));

  // A file beside the journal that is renamed over it in the replaced-by-another-file step.
  const std::string moved = folder_.file("other.wdo");
  for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
    JournalModel model(seed);
    bool present = true;
    for (int step = 0; step < 70; ++step) {
      std::string what;
      // Thirteen changes, with appends weighted three times; several leave the count behind the
      // records, beyond them, negative or lower than before.
      switch (model.pick(13)) {
        case 0:
        case 1:
        case 2:
          what = "append";
          model.append(1 + model.pick(700));
          model.set_count(model.whole_records());
          break;
        case 3:
          what = "append before the count";
          model.append(1 + model.pick(40));
          break;
        case 4:
          what = "count catches up";
          model.set_count(model.whole_records());
          break;
        case 5:
          what = "count two billion";
          model.set_count(kHugeCount);
          break;
        case 6:
          what = "count negative";
          // Either -1 or the smallest int32.
          model.set_count(model.pick(2) ? -1 : std::numeric_limits<std::int32_t>::min());
          break;
        case 7:
          what = "count down";
          // Any count from 0 to the number of records held.
          model.set_count(model.pick(static_cast<int>(model.whole_records()) + 1));
          break;
        case 8:
          what = "truncated last record";
          if (model.whole_records() > 0) {
            // Cuts 1 to 191 bytes; the partial-record test shows a record takes 192, so the last
            // record is left partial rather than gone.
            model.cut(1 + static_cast<std::size_t>(model.pick(191)));
          }
          break;
        case 9:
          what = "replaced, same length";
          // Same number of records with new contents, so the length can stay equal while the
          // records differ.
          model.replace(std::max<std::int64_t>(model.whole_records(), 0));
          break;
        case 10:
          what = "replaced by another file";
          model.replace(model.pick(3000));
          fixtures::write_file_bytes(moved, model.bytes());
          // Windows replaces or removes a file only once nobody holds it.
          ctx_.file_slots().close(kJournalSlot);
          // rename puts a different file under the journal's name.
          std::filesystem::rename(moved, path());
          present = true;
          break;
        case 11:
          what = "deleted";
          ctx_.file_slots().close(kJournalSlot);
          // As for the rename, the slot is closed before the file is removed.
          std::remove(path().c_str());
          present = false;
          break;
        case 12:
          what = "record being appended";
          model.append(1);
          // Half a record is cut off while the count announces it whole, as when a reading meets a
          // record still being written.
          model.cut(kJournalRecordLength / 2);
          model.set_count(model.whole_records() + 1);
          break;
      }
      // The rename and delete steps have already put the file in place or taken it away, so
      // nothing is written for them here.
      if (what != "deleted" && what != "replaced by another file") {
        fixtures::write_file_bytes(path(), model.bytes());
        present = true;
      }
      ASSERT_EQ(present, folder_.exists("W_CAI028.WDO"));
      const std::string name = "seed " + std::to_string(seed) + " step " +
                               std::to_string(step) + " " + what;
      for (const DaySelection& days : selections) {
        expect_same_as_whole_scan(days, name);
        // An ASSERT in the helper only leaves the helper; this return ends the test at the first
        // mismatch.
        if (HasFatalFailure()) return;
      }
    }
    // The next seed starts from another journal.
    ctx_.file_slots().close(kJournalSlot);
    // The next seed starts without the old journal or a slot holding it.
    std::remove(path().c_str());
  }
  // None of the readings wrote anything through the environment.
  EXPECT_EQ(env_.writes(), 0);
}

// The first record of a day, as a reading that stops at it finds it.
TEST_F(JournalDayIndexTest, AReadingStoppedEarlyLeavesAnIndexThatGoesOn) {
  // 3000 records, 1000 for each of the first three dates.
  std::vector<Record> records;
  for (int i = 0; i < 3000; ++i) {
    records.push_back(dated_record(kDates[static_cast<std::size_t>(i / 1000)], i));
  }
  ASSERT_TRUE(fixtures::write_journal_records(path(), records));
  std::int64_t first = 0;
  const ScanResult stopped =
      scan_journal_days(journal(), DaySelection::day(kDates[1]),
                        [&](const JournalView& v) {
                          // Returning false stops the scan at the first matching record.
                          first = v.number();
                          return false;
                        });
  // Records are numbered from 2 after the header: position 1000, the first of the second day, is
  // number 1002, and position 2999 is 3001.
  EXPECT_EQ(first, 1002);
  EXPECT_TRUE(stopped.stopped);
  EXPECT_EQ(stopped.visited, 1);
  // The stopped reading went no further, so the index ends short of 3002, which is one past the
  // last number.
  EXPECT_LT(index().indexed_end(), 3002);
  for (const std::string& date : {kDates[0], kDates[1], kDates[2]}) {
    expect_same_as_whole_scan(DaySelection::day(date), date);
  }
  // The later whole readings extend that same index to the end without starting it again.
  EXPECT_EQ(index().indexed_end(), 3002);
  EXPECT_EQ(index().resets(), 0);
}

// A record the count announces while it is still being written is read as a
// whole scan reads it, but indexed only once it is whole.
TEST_F(JournalDayIndexTest, ARecordBeingWrittenIsIndexedOnceWhole) {
  // The header announces 3 records, and the third is then written piece by piece.
  std::string bytes = fixtures::journal_header(3);
  bytes += dated_record(kDates[1], 1);
  bytes += dated_record(kDates[1], 2);
  const Record last = dated_record(kDates[2], 3);
  const struct {
    std::size_t last_bytes;  // of the last record, in the file
    std::int64_t indexed_end;
  } kCases[] = {{0, 4}, {5, 4}, {96, 4}, {191, 4}, {192, 5}};
  for (const auto& c : kCases) {
    fixtures::write_file_bytes(path(), bytes + last.substr(0, c.last_bytes));
    for (const std::string& date : {kDates[1], kDates[2]}) {
      expect_same_as_whole_scan(DaySelection::day(date), date);
    }
    EXPECT_EQ(index().indexed_end(), c.indexed_end) << c.last_bytes;
  }
  EXPECT_EQ(index().resets(), 0);
}

// The index holds one range per run of a day, whatever the number of
// records: a clock set back gives a day a second range.
TEST_F(JournalDayIndexTest, MemoryGrowsWithDaysAndRangesNotRecords) {
  const struct {
    const char* name;
    std::vector<std::pair<int, int>> runs;  // (date, records) in order
    std::size_t dates;
    std::size_t ranges;
  } kCases[] = {
      {"one day, few records", {{2, 10}}, 1, 1},
      {"one day, many records", {{2, 20000}}, 1, 1},
      {"three days in order", {{0, 5000}, {1, 5000}, {2, 5000}}, 3, 3},
      {"clock set back", {{1, 300}, {2, 300}, {1, 300}, {2, 300}}, 2, 4},
      {"not dates", {{7, 100}, {8, 100}, {9, 100}}, 3, 3},
  };
  for (const auto& c : kCases) {
    std::vector<Record> records;
    // Records are numbered on across runs, so each one is unique.
    for (const auto& [date, count] : c.runs) {
      for (int i = 0; i < count; ++i) {
        records.push_back(dated_record(kDates[static_cast<std::size_t>(date)],
                                       static_cast<std::int64_t>(records.size())));
      }
    }
    // A folder and context per case, so each index starts empty; env_ is shared.
    test::TempFolder folder;
    Context ctx(env_, folder.path());
    const std::string file = folder.file("W_CAI028.WDO");
    ASSERT_TRUE(fixtures::write_journal_records(file, records));
    // Reading one day still indexes the whole journal, so date_count sees every date.
    scan_journal_days(open_journal_file(ctx, kJournalSlot, file),
                      DaySelection::day(kDates[2]), [](const JournalView&) {});
    const JournalDayIndex& index = ctx.journal_indexes().of(file);
    // One date per distinct text and one range per unbroken run: with the clock set back there are
    // 2 dates and 4 ranges.
    EXPECT_EQ(index.date_count(), c.dates) << c.name;
    EXPECT_EQ(index.range_count(), c.ranges) << c.name;
    // Under 2048 bytes even for 20000 records.
    EXPECT_LT(index.memory_bytes(), 2048u) << c.name;
  }
}

// What makes the index start again, and what does not.
TEST_F(JournalDayIndexTest, ThrownAwayOnlyWhenTheJournalIsNoLongerTheSame) {
  // count records numbered from first, all with the same entry of kDates.
  const auto records = [](int first, int count, int date) {
    std::vector<Record> out;
    for (int i = first; i < first + count; ++i) {
      out.push_back(dated_record(kDates[static_cast<std::size_t>(date)], i));
    }
    return out;
  };
  // base is 50 records of one day; longer adds 10 of another day; first_changed is longer with its
  // first record rewritten.
  const std::vector<Record> base = records(0, 50, 1);
  std::vector<Record> longer = base;
  for (const Record& r : records(50, 10, 2)) longer.push_back(r);
  std::vector<Record> first_changed = longer;
  first_changed[0] = dated_record(kDates[1], 999);

  enum class Put { kInPlace, kAnotherFile };
  // Growth, a count above the records held, or the same bytes written again keep the index; a
  // lower count, a shorter file, another file or changed records throw it away.
  const struct {
    const char* name;
    std::vector<Record> next;
    std::optional<std::int32_t> count;
    Put put;
    IndexReset reset;
  } kCases[] = {
      {"appended", longer, std::nullopt, Put::kInPlace, IndexReset::kNone},
      {"announced but not held", base, 80, Put::kInPlace, IndexReset::kNone},
      {"same bytes written again", base, std::nullopt, Put::kInPlace,
       IndexReset::kNone},
      {"count down", base, 40, Put::kInPlace, IndexReset::kCountDown},
      {"shortened", records(0, 40, 1), 50, Put::kInPlace,
       IndexReset::kFileShorter},
      {"other file", longer, std::nullopt, Put::kAnotherFile,
       IndexReset::kAnotherFile},
      {"last record changed", records(100, 50, 1), std::nullopt,
       Put::kInPlace, IndexReset::kRecordsChanged},
      {"first record changed, grown", first_changed, std::nullopt,
       Put::kInPlace, IndexReset::kRecordsChanged},
  };
  const std::string moved = folder_.file("moved.wdo");
  for (const auto& c : kCases) {
    test::TempFolder folder;
    Context ctx(env_, folder.path());
    const std::string file = folder.file("W_CAI028.WDO");
    // Reads every date key from "0" to "9" through the index and counts the records.
    const auto read = [&] {
      std::int64_t seen = 0;
      scan_journal_days(open_journal_file(ctx, kJournalSlot, file),
                        DaySelection::date_keys("0", "9"),
                        [&](const JournalView&) { ++seen; });
      return seen;
    };
    ASSERT_TRUE(fixtures::write_journal_records(file, base));
    const auto written = std::filesystem::last_write_time(file);
    EXPECT_EQ(read(), 50) << c.name;
    if (c.put == Put::kAnotherFile) {
      ASSERT_TRUE(fixtures::write_journal_records(moved, c.next, c.count));
      // The slot is closed before the rename, as for any replaced file.
      ctx.file_slots().close(kJournalSlot);
      std::filesystem::rename(moved, file);
    } else {
      ASSERT_TRUE(fixtures::write_journal_records(file, c.next, c.count));
    }
    // The old write time is put back, so the time alone cannot reveal the change; the index must
    // notice it by count, length, file or contents.
    std::filesystem::last_write_time(file, written);
    read();
    const JournalDayIndex& index = ctx.journal_indexes().of(file);
    EXPECT_EQ(index.last_reset(), c.reset) << c.name;
    // At most one reset per case.
    EXPECT_EQ(index.resets(), c.reset == IndexReset::kNone ? 0 : 1) << c.name;
  }
}

// The records of `days` in a journal of `ctx`, through its day index or by
// a whole scan.
Visited records_of(Context& ctx, const std::string& file,
                   const DaySelection& days, bool indexed, ScanResult* result) {
  Visited seen;
  RecordFile& journal = open_journal_file(ctx, kJournalSlot, file);
  if (indexed) {
    *result = scan_journal_days(journal, days, [&](const JournalView& v) {
      seen.emplace_back(v.number(), v.record());
    });
  } else {
    *result = scan_journal(journal, [&](const JournalView& v) {
      if (days.matches(v.date_text())) seen.emplace_back(v.number(), v.record());
    });
  }
  return seen;
}

// Same comparison as expect_same_as_whole_scan, for any context and without the visited check.
void expect_same_in_run(Context& ctx, const std::string& file,
                        const DaySelection& days, const std::string& step) {
  ScanResult indexed;
  ScanResult whole;
  const Visited a = records_of(ctx, file, days, true, &indexed);
  const Visited b = records_of(ctx, file, days, false, &whole);
  ASSERT_EQ(a.size(), b.size()) << step;
  for (std::size_t i = 0; i < a.size(); ++i) {
    ASSERT_EQ(a[i].first, b[i].first) << step << " record " << i;
    ASSERT_EQ(a[i].second, b[i].second) << step << " record " << a[i].first;
  }
  EXPECT_EQ(indexed.record_count, whole.record_count) << step;
  EXPECT_EQ(indexed.not_held, whole.not_held) << step;
}

// The names of the files of a folder.
std::vector<std::string> names_in(platform::Env& env, const std::string& folder) {
  std::vector<std::string> names;
  for (const platform::FolderEntry& e : env.list_folder(folder)) {
    names.push_back(e.name);
  }
  // Sorted, so that comparisons do not depend on listing order.
  std::sort(names.begin(), names.end());
  return names;
}

// The day index kept between runs, in a cache folder of its own.
class KeptDayIndexTest : public ::testing::Test {
 protected:
  KeptDayIndexTest() {
    // Local application data points at cache_, under which kept indexes are stored.
    env_.set_special_folder(platform::kLocalAppDataFolder, cache_.path());
  }
  std::string path() const { return shop_.file("W_CAI028.WDO"); }
  std::string kept_folder() const { return cache_.file("moniteur-caisses"); }
  // The kept files, whole paths.
  std::vector<std::string> kept_files() {
    std::vector<std::string> files;
    for (const std::string& name : names_in(env_, kept_folder())) {
      files.push_back(kept_folder() + "/" + name);
    }
    return files;
  }
  // Each start is a new context on the shop folder sharing env_, like a new run of the monitor.
  std::unique_ptr<Context> start() {
    return std::make_unique<Context>(env_, shop_.path());
  }
  JournalDayIndex& index_of(Context& ctx) {
    return ctx.journal_indexes().of(path());
  }

  test::TempFolder shop_;
  test::TempFolder cache_;
  test::TempFolder elsewhere_;
  platform::FakeEnv env_;
};

// The monitor started again and again, twice at once at times, on a journal
// that changes between and during its runs, with its kept index damaged,
// of another format or another journal, or not writable: every day and
// period read gives the records a whole scan gives, and the shop's folder
// never holds anything but the journal.
TEST_F(KeptDayIndexTest, ReadsWhatAWholeScanReadsAfterEveryChange) {
  std::vector<DaySelection> selections;
  for (const std::string& date : kDates) {
    selections.push_back(DaySelection::day(date));
  }
  selections.push_back(DaySelection::date_keys("20261210", "20261211"));
  selections.push_back(DaySelection::date_keys("00000000", "99999999"));

  // Another journal, whose kept file is put in place of this one's.
  const std::string other = elsewhere_.file("W_CAI028.WDO");
  {
    // A 500-record journal elsewhere is read once so its kept file can be copied and then removed,
    // leaving its bytes for the other-journal step.
    JournalModel model(99);
    model.replace(500);
    ASSERT_TRUE(fixtures::write_file_bytes(other, model.bytes()));
  }
  std::string other_kept;
  {
    const std::unique_ptr<Context> ctx =
        std::make_unique<Context>(env_, elsewhere_.path());
    ScanResult ignored;
    records_of(*ctx, other, DaySelection::date_keys("0", "9"), true, &ignored);
    const std::vector<std::string> files = kept_files();
    // At this point only the other journal's kept file exists.
    ASSERT_EQ(files.size(), 1u);
    other_kept = fixtures::read_file_bytes(files[0]);
    std::remove(files[0].c_str());
  }

  const std::string moved = elsewhere_.file("moved.wdo");
  // Counts the readings whose index came from a kept file.
  int kept_starts = 0;
  for (std::uint32_t seed : {11u, 12u, 13u}) {
    JournalModel model(seed);
    // Two contexts that may be alive at once, like two monitors on one journal.
    std::array<std::unique_ptr<Context>, 2> runs;
    // Both runs release the journal before it is renamed or removed.
    const auto close_all = [&] {
      for (auto& run : runs) {
        if (run) run->file_slots().close(kJournalSlot);
      }
    };
    ASSERT_TRUE(fixtures::write_file_bytes(path(), model.bytes()));
    bool present = true;
    for (int step = 0; step < 60; ++step) {
      // Each step starts with writes allowed and the cache folder restored, undoing the last two
      // cases.
      env_.fail_write(0);
      env_.set_special_folder(platform::kLocalAppDataFolder, cache_.path());
      std::string what;
      bool journal_written = true;
      // Nineteen changes: those of the first test, plus damaged kept files, blocked writes and a
      // cache folder that cannot be made.
      switch (model.pick(19)) {
        case 0:
        case 1:
        case 2:
          what = "append";
          model.append(1 + model.pick(700));
          model.set_count(model.whole_records());
          break;
        case 3:
          what = "append before the count";
          model.append(1 + model.pick(40));
          break;
        case 4:
          what = "count jumps";
          // Either the largest int32 or five records beyond what is held.
          model.set_count(model.pick(2) ? kHugeCount : model.whole_records() + 5);
          break;
        case 5:
          what = "count negative";
          model.set_count(-1);
          break;
        case 6:
          what = "count down";
          model.set_count(model.pick(static_cast<int>(model.whole_records()) + 1));
          break;
        case 7:
          what = "truncated";
          if (model.whole_records() > 0) {
            // Cuts 1 to 573 bytes, taken modulo the size so that the whole file is never cut.
            model.cut(1 + static_cast<std::size_t>(model.pick(191 * 3)) %
                              model.bytes().size());
          }
          break;
        case 8:
          what = "replaced in place, same length";
          model.replace(std::max<std::int64_t>(model.whole_records(), 0));
          break;
        case 9:
          what = "replaced by another file";
          // Half the time the same number of records, otherwise up to 2999.
          model.replace(model.pick(2) ? model.whole_records() : model.pick(3000));
          ASSERT_TRUE(fixtures::write_file_bytes(moved, model.bytes()));
          close_all();
          std::filesystem::rename(moved, path());
          journal_written = false;
          present = true;
          break;
        case 10:
          what = "deleted";
          close_all();
          std::remove(path().c_str());
          journal_written = false;
          present = false;
          break;
        case 11:
          what = "record being appended";
          model.append(1);
          model.cut(kJournalRecordLength / 2);
          model.set_count(model.whole_records() + 1);
          break;
        case 12:
          what = "kept file with a byte changed";
          journal_written = false;
          for (const std::string& file : kept_files()) {
            std::string bytes = fixtures::read_file_bytes(file);
            // An empty file is skipped, since pick(0) would take a remainder by zero.
            if (bytes.empty()) continue;
            // One byte of each kept file has a bit flipped.
            bytes[static_cast<std::size_t>(model.pick(static_cast<int>(bytes.size())))] ^= 0x20;
            ASSERT_TRUE(fixtures::write_file_bytes(file, bytes));
          }
          break;
        case 13:
          what = "kept file truncated";
          journal_written = false;
          for (const std::string& file : kept_files()) {
            std::string bytes = fixtures::read_file_bytes(file);
            // Keeps a random prefix, from nothing to the whole file.
            bytes.resize(static_cast<std::size_t>(model.pick(static_cast<int>(bytes.size()) + 1)));
            ASSERT_TRUE(fixtures::write_file_bytes(file, bytes));
          }
          break;
        case 14:
          what = "kept file of random bytes";
          journal_written = false;
          for (const std::string& file : kept_files()) {
            std::string bytes(static_cast<std::size_t>(model.pick(4000)), '\0');
            for (char& c : bytes) c = static_cast<char>(model.pick(256));
            // Half the time the start is overwritten with the eight characters given here.
            if (model.pick(2)) bytes.replace(0, std::min<std::size_t>(8, bytes.size()), "MDCDAYIX");
            ASSERT_TRUE(fixtures::write_file_bytes(file, bytes));
          }
          break;
        case 15:
          what = "kept file of another format";
          journal_written = false;
          for (const std::string& file : kept_files()) {
            std::string bytes = fixtures::read_file_bytes(file);
            // Byte 8 is raised by one, which the next test calls a later format.
            if (bytes.size() > 8) bytes[8] = static_cast<char>(bytes[8] + 1);
            ASSERT_TRUE(fixtures::write_file_bytes(file, bytes));
          }
          break;
        case 16:
          what = "kept file of another journal";
          journal_written = false;
          for (const std::string& file : kept_files()) {
            // Every kept file is replaced by the other journal's.
            ASSERT_TRUE(fixtures::write_file_bytes(file, other_kept));
          }
          break;
        case 17:
          what = "cache not writable, then append";
          // Sticky write failures keep the kept index from being written.
          env_.fail_write(1, true);
          model.append(1 + model.pick(300));
          model.set_count(model.whole_records());
          break;
        case 18:
          what = "cache folder cannot be made, then append";
          // other is a file, so no folder can be made beneath it.
          env_.set_special_folder(platform::kLocalAppDataFolder,
                                  other + "/cache");
          model.append(1 + model.pick(300));
          model.set_count(model.whole_records());
          break;
      }
      if (journal_written) {
        ASSERT_TRUE(fixtures::write_file_bytes(path(), model.bytes()));
        present = true;
      }
      // One of two monitors reads, started again now and then.
      const int r = model.pick(2);
      if (!runs[static_cast<std::size_t>(r)] || model.pick(3) != 0) {
        runs[static_cast<std::size_t>(r)] = start();
      }
      Context& run = *runs[static_cast<std::size_t>(r)];
      const std::string name = "seed " + std::to_string(seed) + " step " +
                               std::to_string(step) + " " + what;
      for (const DaySelection& days : selections) {
        expect_same_in_run(run, path(), days, name);
        if (HasFatalFailure()) return;
      }
      if (index_of(run).from_kept_file()) ++kept_starts;
      // After reading, the shop folder holds only the journal, or nothing after a deletion.
      ASSERT_EQ(names_in(env_, shop_.path()),
                present ? std::vector<std::string>{"W_CAI028.WDO"}
                        : std::vector<std::string>{})
          << name;
      if (present) {
        // The journal's bytes are still exactly what the model wrote.
        ASSERT_EQ(fixtures::read_file_bytes(path()), model.bytes()) << name;
      }
    }
    close_all();
    std::remove(path().c_str());
  }
  // The kept index was used, not only built.
  EXPECT_GT(kept_starts, 20);
}

// What a start takes from the kept index, and what it builds again.
TEST_F(KeptDayIndexTest, TakenOnlyWhenWholeOfThisFormatAndThisJournal) {
  // 3000 records over three days, 1000 each.
  std::vector<Record> records;
  for (int i = 0; i < 3000; ++i) {
    records.push_back(dated_record(kDates[static_cast<std::size_t>(i / 1000)], i));
  }
  // more adds 100 records of a fourth day; replacement has the same number of records as records,
  // split over two days, with other serials.
  std::vector<Record> more = records;
  for (int i = 3000; i < 3100; ++i) more.push_back(dated_record(kDates[3], i));
  std::vector<Record> replacement;
  for (int i = 0; i < 3000; ++i) {
    replacement.push_back(dated_record(kDates[static_cast<std::size_t>(i / 1500)], i + 5000));
  }
  // The same larger journal elsewhere, which gives a second kept file for the swap case.
  const std::string other = elsewhere_.file("W_CAI028.WDO");
  ASSERT_TRUE(fixtures::write_journal_records(other, more));

  enum class Change {
    kNone, kAppended, kTruncated, kRandom, kOtherFormat, kOtherJournal,
    kReplacedInPlace, kReplacedByAnotherFile, kNotWritable, kNoFolder,
  };
  const struct {
    const char* name;
    Change change;
    bool from_kept_file;
  } kCases[] = {
      {"unchanged", Change::kNone, true},
      {"records appended", Change::kAppended, true},
      {"kept file truncated", Change::kTruncated, false},
      {"kept file random", Change::kRandom, false},
      {"kept file of another format", Change::kOtherFormat, false},
      {"kept file of another journal", Change::kOtherJournal, false},
      {"journal replaced in place, same length", Change::kReplacedInPlace, false},
      {"journal replaced by another file, same length",
       Change::kReplacedByAnotherFile, false},
      {"cache not writable", Change::kNotWritable, false},
      {"cache folder cannot be made", Change::kNoFolder, false},
  };
  for (const auto& c : kCases) {
    // Each case starts with no kept files.
    test::remove_folder(kept_folder());
    // Writes fail from the start only in the not-writable case.
    env_.fail_write(c.change == Change::kNotWritable ? 1 : 0, true);
    env_.set_special_folder(platform::kLocalAppDataFolder,
                            c.change == Change::kNoFolder ? other + "/cache"
                                                          : cache_.path());
    ASSERT_TRUE(fixtures::write_journal_records(path(), records));
    const auto written = std::filesystem::last_write_time(path());
    {
      // The first run has nothing kept, so it builds its index and, where it can, leaves it in the
      // cache.
      const std::unique_ptr<Context> first = start();
      expect_same_in_run(*first, path(), DaySelection::day(kDates[1]), c.name);
      EXPECT_FALSE(index_of(*first).from_kept_file()) << c.name;
      // A run on the other journal leaves a second kept file so the two can be swapped.
      if (c.change == Change::kOtherJournal) {
        ScanResult ignored;
        const std::unique_ptr<Context> elsewhere =
            std::make_unique<Context>(env_, elsewhere_.path());
        records_of(*elsewhere, other, DaySelection::day(kDates[1]), true, &ignored);
      }
    }
    const std::vector<std::string> files = kept_files();
    // One kept file, two in the other-journal case, none when the cache cannot be written or made.
    ASSERT_EQ(files.size(), c.change == Change::kOtherJournal ? 2u
                            : c.change == Change::kNotWritable ||
                                    c.change == Change::kNoFolder
                                ? 0u
                                : 1u)
        << c.name;
    switch (c.change) {
      case Change::kAppended:
        ASSERT_TRUE(fixtures::write_journal_records(path(), more));
        break;
      case Change::kTruncated:
        // Only the first 100 bytes are kept.
        fixtures::write_file_bytes(files[0], fixtures::read_file_bytes(files[0]).substr(0, 100));
        break;
      case Change::kRandom:
        fixtures::write_file_bytes(files[0], std::string(5000, '\x5a'));
        break;
      case Change::kOtherFormat: {
        std::string bytes = fixtures::read_file_bytes(files[0]);
        bytes[8] = static_cast<char>(bytes[8] + 1);  // a later format
        fixtures::write_file_bytes(files[0], bytes);
        break;
      }
      case Change::kOtherJournal: {
        // Each kept file with the other's bytes.
        const std::string a = fixtures::read_file_bytes(files[0]);
        const std::string b = fixtures::read_file_bytes(files[1]);
        fixtures::write_file_bytes(files[0], b);
        fixtures::write_file_bytes(files[1], a);
        break;
      }
      case Change::kReplacedInPlace:
        ASSERT_TRUE(fixtures::write_journal_records(path(), replacement));
        // Same length but different records, with a write time one second later.
        std::filesystem::last_write_time(path(), written + std::chrono::seconds(1));
        break;
      case Change::kReplacedByAnotherFile: {
        const std::string moved = elsewhere_.file("moved.wdo");
        ASSERT_TRUE(fixtures::write_journal_records(moved, replacement));
        std::filesystem::rename(moved, path());
        break;
      }
      default:
        break;
    }
    // The second run must read what a whole scan reads whatever was done, and use the kept index
    // only when the journal is unchanged or only appended to.
    const std::unique_ptr<Context> second = start();
    for (const std::string& date : {kDates[0], kDates[1], kDates[2], kDates[3]}) {
      expect_same_in_run(*second, path(), DaySelection::day(date), c.name);
    }
    EXPECT_EQ(index_of(*second).from_kept_file(), c.from_kept_file) << c.name;
    EXPECT_EQ(names_in(env_, shop_.path()), std::vector<std::string>{"W_CAI028.WDO"})
        << c.name;
  }
  // Writes are allowed again for any later use of env_.
  env_.fail_write(0);
}

// Kept indexes left unwritten for long are removed at the next start; other
// files of the folder are left alone.
TEST_F(KeptDayIndexTest, KeptIndexesUnusedForLongAreRemoved) {
  ASSERT_TRUE(env_.make_folder(kept_folder()));
  // Noon of the day `days` before the fake environment's today, as a file time.
  const auto days_ago = [&](int days) {
    const platform::LocalDateTime now = env_.now();
    const std::chrono::sys_days today(std::chrono::year(now.year) /
                                      std::chrono::month(static_cast<unsigned>(now.month)) /
                                      std::chrono::day(static_cast<unsigned>(now.day)));
    return std::chrono::file_clock::from_sys(
        std::chrono::sys_seconds(today - std::chrono::days(days)) +
        std::chrono::hours(12));
  };
  // A kept index written 90 days ago is removed, one written 10 days ago stays, and a file without
  // the kept-index suffix stays whatever its age.
  const struct {
    const char* name;
    int age_days;
    bool kept;
  } kCases[] = {
      {"0123456789abcdef.dayindex", 90, false},
      {"1123456789abcdef.dayindex", 10, true},
      {"notes.txt", 400, true},
  };
  for (const auto& c : kCases) {
    const std::string file = kept_folder() + "/" + c.name;
    ASSERT_TRUE(fixtures::write_file_bytes(file, "x"));
    std::filesystem::last_write_time(file, days_ago(c.age_days));
  }
  const std::unique_ptr<Context> run = start();
  // Only the index is asked for; nothing is read from the journal.
  index_of(*run);
  for (const auto& c : kCases) {
    EXPECT_EQ(env_.exists(kept_folder() + "/" + c.name), c.kept) << c.name;
  }
}

// The writer appends its records and then updates the count. A reading that
// takes the count before that update and the file's time after it sees the
// time move over the same length and count: that is an append, not a
// journal rewritten, and costs no new reading of the whole journal.
TEST_F(JournalDayIndexTest, ATimeThatMovesDuringAnAppendKeepsTheIndex) {
  std::vector<Record> records;
  for (int i = 0; i < 60; ++i) {
    records.push_back(dated_record(kDates[i < 50 ? 1 : 2], i));
  }
  Context ctx(env_, folder_.path());
  const std::string file = folder_.file("W_CAI028.WDO");
  const auto read = [&] {
    std::int64_t seen = 0;
    scan_journal_days(open_journal_file(ctx, kJournalSlot, file),
                      DaySelection::date_keys("0", "9"),
                      [&](const JournalView&) { ++seen; });
    return seen;
  };
  // Ten records appended, the count not yet updated.
  ASSERT_TRUE(fixtures::write_journal_records(file, records, 50));
  const auto written = std::filesystem::last_write_time(file);
  // The index covers only the 50 counted records.
  EXPECT_EQ(read(), 50);
  // The count written again as it was (as a reading racing the writer's
  // update sees it), the time later.
  ASSERT_TRUE(fixtures::write_journal_records(file, records, 50));
  // Same length and same count, with a later time.
  std::filesystem::last_write_time(file, written + std::chrono::seconds(1));
  // Still 50 records, and the index was not thrown away.
  EXPECT_EQ(read(), 50);
  ASSERT_TRUE(fixtures::write_journal_records(file, records, 60));
  std::filesystem::last_write_time(file, written + std::chrono::seconds(2));
  // Once the count is updated, the 10 appended records are read too, still without a reset.
  EXPECT_EQ(read(), 60);
  const JournalDayIndex& index = ctx.journal_indexes().of(file);
  EXPECT_EQ(index.resets(), 0);
  EXPECT_EQ(index.last_reset(), IndexReset::kNone);
}

TEST(DaySelectionTest, ADayIsItsExactTextAPeriodItsDateKeys) {
  const DaySelection day = DaySelection::day("11-12-2026");
  const DaySelection december = DaySelection::date_keys("20261201", "20261231");
  // A day matches its exact text only; a period compares each date's yyyymmdd key, so the first
  // and last of the month fall inside, neighbouring months fall outside, and texts that are not
  // dates match neither.
  const struct {
    std::string date_text;
    bool in_day;
    bool in_december;
  } kCases[] = {
      {"11-12-2026", true, true},
      {"01-12-2026", false, true},
      {"31-12-2026", false, true},
      {"01-01-2027", false, false},
      {"30-11-2026", false, false},
      {"99-99-9999", false, false},
      {std::string(10, '\0'), false, false},
      {"          ", false, false},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(day.matches(c.date_text), c.in_day) << c.date_text;
    EXPECT_EQ(december.matches(c.date_text), c.in_december) << c.date_text;
  }
}

}  // namespace
}  // namespace mdc::data
