/*
 * Checks the sales journal and the files around it. open_sales_journal opens the journal and
 * builds a companion file of fixed-length records: a status record stamped from the fake clock,
 * then blank records, rebuilt only when the file holds too little. decode_journal_record and
 * read_journal_record turn raw records into fields at fixed byte offsets, and register_number,
 * minute_of_day and date_key derive values from those texts. A payment detail of the form ##FICA:n
 * is resolved to record n of the long-detail file, either one call at a time or through a
 * LongDetailReader that keeps the file open and reads it in blocks. The tests also check that
 * reading writes neither file and that opening a journal by path creates nothing.
 */
#include "data/long_details.h"
#include "data/sales_journal.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <cmath>
#include <limits>

#include "data/journal_scan.h"
#include "data/record_layout.h"
#include "platform/core/fake_env.h"
#include "tests/support/temp_folder.h"
#include "tools/fixtures/fixtures.h"

namespace mdc::data {
namespace {

using fixtures::Ticket;

// The payment breakdown of a whole journal record read one at a time, as a
// screen reading record by record resolves it (a record too short for its
// fields has a blank breakdown).
std::string resolve_record_detail(Context& ctx, const Record& record) {
  // A record shorter than a whole journal record has no payment field to slice, so the result is
  // NUL bytes of the field's width.
  if (record.size() < kJournalRecordLength) {
    return std::string(journal::payment_detail.width, '\0');
  }
  return resolve_payment_detail(
      ctx, std::string_view(record).substr(journal::payment_detail.offset,
                                           journal::payment_detail.width));
}

class SalesJournalTest : public ::testing::Test {
 protected:
  test::TempFolder folder_;
  // The fake clock is fixed, so the companion's status stamp is known in advance.
  platform::FakeEnv env_{{2026, 12, 11, 10, 30, 5}};
  Context ctx_{env_, folder_.path()};

  // count, when given, is passed to the fixture as the journal's stated record count, which may
  // differ from the number of tickets written.
  void write_journal(const std::vector<Ticket>& tickets,
                     std::optional<std::int32_t> count = std::nullopt) {
    ASSERT_TRUE(
        fixtures::write_journal(folder_.file("W_CAI028.WDO"), tickets, count));
  }
};

std::string companion_record(std::string_view status) {
  // One companion record: the status text, a field of zero bytes and the #OK# text, in a record
  // otherwise made of spaces. The status is empty for every record after the first.
  Record r(kCompanionRecordLength, ' ');
  set_text(r, companion::status_text, status);
  set_bytes(r, companion::zero_bytes, '\0');
  set_text(r, companion::ok_text, "#OK#");
  return r;
}

TEST_F(SalesJournalTest, CompanionOfAnEmptyJournalIsItsStatusRecordAlone) {
  open_sales_journal(ctx_);
  EXPECT_TRUE(ctx_.file_slots().is_open(kJournalSlot));
  EXPECT_TRUE(ctx_.file_slots().is_open(kCompanionSlot));
  EXPECT_TRUE(folder_.exists("W_CAI028.WDO"));
  // The journal is created empty, yet its companion still gets the status record.
  EXPECT_EQ(folder_.read("W_CAI028.WDO"), "");
  EXPECT_EQ(folder_.read("W_CSIS28.WDO"),
            companion_record("#I#|12-11-202610:30:05:"));
  EXPECT_EQ(folder_.read("W_CSIS28.WDO").size(), 384u);
}

TEST_F(SalesJournalTest, CompanionGetsOneBlankRecordPerJournalRecord) {
  write_journal({{"11-12-2026", "10:05", 12.5, 3, "CB ", "", {{'A', 12.5}}}});
  open_sales_journal(ctx_);
  const std::string companion = folder_.read("W_CSIS28.WDO");
  ASSERT_EQ(companion.size(), 3 * kCompanionRecordLength);
  EXPECT_EQ(companion.substr(0, kCompanionRecordLength),
            companion_record("#I#|12-11-202610:30:05:"));
  EXPECT_EQ(companion.substr(kCompanionRecordLength, kCompanionRecordLength),
            companion_record(""));
  EXPECT_EQ(companion.substr(2 * kCompanionRecordLength), companion_record(""));
}

TEST_F(SalesJournalTest, CompanionCountsOnlyTheRecordsTheJournalHolds) {
  const struct {
    std::int32_t count;
    int held;
    std::size_t companion_records;
  } kCases[] = {
      {2'000'000'000, 3, 4}, {-7, 3, 1}, {2, 3, 3}, {1500, 1200, 1201}};
  for (const auto& c : kCases) {
    std::vector<Ticket> tickets(c.held,
                                {"11-12-2026", "10:05", 1, 1, "ESP", "", {}});
    write_journal(tickets, c.count);
    // Emptying the companion forces a rebuild on every pass.
    folder_.write("W_CSIS28.WDO", "");
    open_sales_journal(ctx_);
    const std::string companion = folder_.read("W_CSIS28.WDO");
    EXPECT_EQ(companion.size(), c.companion_records * kCompanionRecordLength)
        << c.count;
    // The last record is the status record only when it stands alone.
    EXPECT_EQ(companion.substr(companion.size() - kCompanionRecordLength),
              c.companion_records == 1
                  ? companion_record("#I#|12-11-202610:30:05:")
                  : companion_record(""));
  }
}

TEST_F(SalesJournalTest, CompanionLeftWithoutStatusWhenAWriteFails) {
  write_journal({{"11-12-2026", "10:05", 1, 1, "ESP", "", {}}});
  // The first write fails, so the companion is left short and without its status. The next open
  // finds no complete record and builds it again from the start.
  env_.fail_write(1);
  open_sales_journal(ctx_);
  EXPECT_LE(folder_.read("W_CSIS28.WDO").size(), 300u);
  open_sales_journal(ctx_);
  EXPECT_EQ(folder_.read("W_CSIS28.WDO").substr(0, 4), "#I#|");
}

TEST_F(SalesJournalTest, CompanionIsRebuiltOnlyWhenItHoldsNoCompleteRecord) {
  const struct {
    std::size_t size;
    bool rebuilt;
  } kCases[] = {{0, true},    {1, true},    {300, true},
                {301, false}, {384, false}, {1000, false}};
  write_journal({{"11-12-2026", "10:05", 1, 1, "ESP", "", {}},
                 {"11-12-2026", "10:06", 2, 1, "ESP", "", {}}});
  for (const auto& c : kCases) {
    const std::string before(c.size, 'x');
    folder_.write("W_CSIS28.WDO", before);
    open_sales_journal(ctx_);
    const std::string after = folder_.read("W_CSIS28.WDO");
    if (c.rebuilt) {
      // The rebuild makes three records for the two tickets and never shrinks the file below its
      // old size.
      EXPECT_EQ(after.size(), std::max<std::size_t>(3 * 384, c.size)) << c.size;
      EXPECT_EQ(after.substr(0, 23), "#I#|12-11-202610:30:05:") << c.size;
    } else {
      EXPECT_EQ(after, before) << c.size;
    }
  }
}

TEST_F(SalesJournalTest, ReadingNeverWritesTheJournalOrTheLongDetails) {
  // The stated count of 7 exceeds the two tickets, so reading records 1 to 9 also goes past the
  // end. The first ticket's detail is a ##FICA:0 reference into the long-detail file.
  write_journal({{"11-12-2026", "10:05", 20, 1, "#M#", "##FICA:0", {}},
                 {"11-12-2026", "10:06", 5, 2, "ESP", "", {{'B', 5}}}},
                7);
  ASSERT_TRUE(fixtures::write_long_details(folder_.file("W_FIJO33.WDO"),
                                           {"CB 12.50|ESP7.50|"}));
  const std::string journal = folder_.read("W_CAI028.WDO");
  const std::string details = folder_.read("W_FIJO33.WDO");
  open_sales_journal(ctx_);
  for (std::int64_t n = 1; n <= 9; ++n) {
    read_journal_record(ctx_, n);
    resolve_record_detail(ctx_, ctx_.file_slots().get(kJournalSlot)->read(n));
  }
  // A full scan also resolves the detail of every record it visits.
  scan_journal(*ctx_.file_slots().get(kJournalSlot), [&](const JournalView& v) {
    resolve_payment_detail(ctx_, v.payment_detail());
  });
  // Both files must come out byte for byte as they went in.
  EXPECT_EQ(folder_.read("W_CAI028.WDO"), journal);
  EXPECT_EQ(folder_.read("W_FIJO33.WDO"), details);
}

TEST_F(SalesJournalTest, JournalRecordFieldsDecode) {
  const Record r = fixtures::journal_record(
      {"11-12-2026", "09:41", 12.34, "CB ", 'T', "CB 12.34|", 77, "0107xyz"});
  // Text fields come back at their full width, padded with spaces.
  const JournalRecord j = decode_journal_record(r);
  EXPECT_EQ(j.date_text, "11-12-2026");
  EXPECT_EQ(j.time_text, "09:41");
  EXPECT_EQ(j.amount, 12.34);
  EXPECT_EQ(j.kind_code, "CB ");
  EXPECT_EQ(j.record_type, 'T');
  EXPECT_EQ(j.payment_detail, "CB 12.34|" + std::string(19, ' '));
  EXPECT_EQ(j.record_count, 77);
  EXPECT_EQ(j.station_text, "0107xyz" + std::string(49, ' '));
  // register_number reads characters 3 and 4, here 07.
  EXPECT_EQ(register_number(j.station_text), 7);
}

TEST_F(SalesJournalTest, JournalFieldsLieAtTheirBytes) {
  // Building the record by hand pins the offsets apart from the fixture: date and time in bytes 0
  // to 14, the amount as an 8-byte double at 74, the 3-character kind at 86 followed by the record
  // type at 89, the detail from 90, the record count at 118 and the station text at 126.
  Record r(kJournalRecordLength, '\0');
  r.replace(0, 15, "11-12-202609:41");
  r.replace(86, 4, "CHQT");
  r.replace(90, 9, "CHQ30.00|");
  r.replace(126, 4, "0112");
  const unsigned char amount_bytes[8] = {0, 0, 0, 0, 0, 0, 0x3E, 0x40};  // 30.0
  r.replace(74, 8, reinterpret_cast<const char*>(amount_bytes), 8);
  // The count is stored low byte first, so the bytes 01 02 00 00 read as 0x0201.
  r.replace(118, 4, std::string("\x01\x02\x00\x00", 4));
  const JournalRecord j = decode_journal_record(r);
  EXPECT_EQ(j.date_text, "11-12-2026");
  EXPECT_EQ(j.time_text, "09:41");
  EXPECT_EQ(j.amount, 30.0);
  EXPECT_EQ(j.kind_code, "CHQ");
  EXPECT_EQ(j.record_type, 'T');
  EXPECT_EQ(j.payment_detail.substr(0, 9), "CHQ30.00|");
  EXPECT_EQ(j.record_count, 0x0201);
  EXPECT_EQ(register_number(j.station_text), 12);
  // The fixture writer puts the same fields at the same bytes.
  const Record written = fixtures::journal_record(
      {"11-12-2026", "09:41", 30.0, "CHQ", 'T', "CHQ30.00|", 0x0201, "0112"});
  // The 13 bytes from 86 span the kind, the record type and the first 9 bytes of the detail.
  for (const auto& [offset, width] :
       {std::pair<std::size_t, std::size_t>{0, 15},
        {74, 8},
        {86, 13},
        {118, 4},
        {126, 4}}) {
    EXPECT_EQ(written.substr(offset, width), r.substr(offset, width)) << offset;
  }
}

TEST_F(SalesJournalTest, ReadingARecordDecodesItAndZerosBeyondTheEnd) {
  write_journal({{"11-12-2026", "10:05", 12.5, 3, "CB ", "", {}}});
  open_sales_journal(ctx_);
  EXPECT_EQ(journal_record_count(ctx_), 1);
  EXPECT_EQ(read_journal_record(ctx_, 2).amount, 12.5);
  // A record far past the end decodes from zero bytes: its type is NUL and its amount 0.
  const JournalRecord beyond = read_journal_record(ctx_, 50);
  EXPECT_EQ(beyond.record_type, '\0');
  EXPECT_EQ(beyond.amount, 0.0);
}

TEST_F(SalesJournalTest, OddAmountsDecodeWithoutHarm) {
  const double kAmounts[] = {std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::denorm_min()};
  for (double amount : kAmounts) {
    Record r = fixtures::journal_record({});
    set_double(r, journal::amount, amount);
    const double got = decode_journal_record(r).amount;
    // Decoding returns whatever bit pattern the amount has. NaN is checked with isnan because it
    // never equals itself.
    EXPECT_TRUE(std::isnan(amount) ? std::isnan(got) : got == amount);
  }
}

TEST(RegisterNumberTest, CharactersThreeAndFourNameTheRegister) {
  const struct {
    std::string_view station_text;
    int expected;
  } kCases[] = {
      {"0107", 7},
      {"XX07", 7},
      {"0116", 16},
      {"0117", 0},
      {"0199", 0},
      {"0100", 0},
      {"01 5", 5},
      {"015x", 5},
      {"01-1", 0},
      {"01ab", 0},
      {"01", 0},
      {"", 0},
      {std::string_view("\0\0\0\0", 4), 0},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(register_number(c.station_text), c.expected) << c.station_text;
  }
}

TEST(MinuteOfDayTest, HoursAndMinutesFromTheirCharacters) {
  const struct {
    std::string_view time_text;
    int expected;
  } kCases[] = {{"10:05", 605}, {"00:00", 0}, {"23:59", 1439}, {" 9:5 ", 545},
                {"ab:cd", 0},   {"", 0},      {"25:70", 1570}};
  for (const auto& c : kCases) {
    EXPECT_EQ(minute_of_day(c.time_text), c.expected) << c.time_text;
  }
}

TEST(DateKeyTest, YearMonthDayTakenByPosition) {
  const struct {
    std::string_view date;
    std::string_view key;
  } kCases[] = {{"05-11-2017", "20171105"},
                {"31-12-2017", "20171231"},
                {"5-11-2017", "20171-5-"},
                {"", ""},
                {"2017", "2017720"}};
  for (const auto& c : kCases) EXPECT_EQ(date_key(c.date), c.key) << c.date;
  // For well-formed dates, comparing the keys as strings orders them by date.
  EXPECT_LT(date_key("31-12-2017"), date_key("01-01-2018"));
}

TEST_F(SalesJournalTest, PaymentDetailsResolveThroughTheLongDetailFile) {
  // Element n becomes record n of the long-detail file, counting from 0. Elements left unset are
  // empty.
  std::vector<std::string> details(14);
  details[0] = "CHQ30.00|";
  details[2] = "TIR9.00|";
  details[12] = "  CB 12.50|ESP7.50|  ";
  ASSERT_TRUE(
      fixtures::write_long_details(folder_.file("W_FIJO33.WDO"), details));
  const auto padded = [](std::string_view s) {
    std::string out(s);
    out.resize(journal::payment_detail.width, ' ');
    return out;
  };
  const struct {
    std::string_view payment_detail;
    std::string expected;
  } kCases[] = {
      {"CB 12.50|", padded("CB 12.50|")},
      {"##FICA:12", "CB 12.50|ESP7.50|"},
      {"##FICA: 12   ", "CB 12.50|ESP7.50|"},
      {"##FICA:", "CHQ30.00|"},
      {"##FICA:abc", "CHQ30.00|"},
      {"##FICA:2.5", "TIR9.00|"},  // halves to even
      {"##fica:12", padded("##fica:12")},
      {"#FICA:12", padded("#FICA:12")},
      {"##FICA:500", std::string(200, '\0')},
      {"##FICA:-3", std::string(200, '\0')},
      {"##FICA:99999999999999999999", std::string(200, '\0')},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(resolve_payment_detail(ctx_, padded(c.payment_detail)),
              c.expected)
        << c.payment_detail;
    // Resolving one detail at a time leaves the long-detail slot closed afterwards.
    EXPECT_FALSE(ctx_.file_slots().is_open(kLongDetailSlot));
  }
  // A refresh's reader gives the same texts, the file opened once, even
  // when its name's letter case differs from the suite's.
  std::filesystem::rename(folder_.file("W_FIJO33.WDO"),
                          folder_.file("w_fijo33.wdo"));
  {
    // The reader holds the slot open for its lifetime and closes it when destroyed. It still finds
    // the file after the rename to lower case.
    LongDetailReader reader(ctx_);
    for (const auto& c : kCases) {
      EXPECT_EQ(reader.resolve(padded(c.payment_detail)), c.expected)
          << c.payment_detail;
    }
    EXPECT_TRUE(ctx_.file_slots().is_open(kLongDetailSlot));
  }
  EXPECT_FALSE(ctx_.file_slots().is_open(kLongDetailSlot));
}

TEST_F(SalesJournalTest, ReaderReadsBlocksAndSeesRecordsAddedSince) {
  std::vector<std::string> details;
  for (int n = 0; n < 150; ++n) details.push_back("ESP" + std::to_string(n) + "|");
  ASSERT_TRUE(fixtures::write_long_details(folder_.file("W_FIJO33.WDO"), details));
  LongDetailReader reader(ctx_);
  for (int n = 0; n < 150; ++n) {
    ASSERT_EQ(reader.resolve("##FICA:" + std::to_string(n)), details[n]);
  }
  // Resolving 150 records in order takes 3 block reads, and asking again for a record already read
  // costs no further read.
  EXPECT_EQ(reader.block_reads(), 3);
  EXPECT_EQ(reader.resolve("##FICA:7"), "ESP7|");
  // Appended by the point-of-sale program after the last block was read.
  EXPECT_EQ(reader.resolve("##FICA:150"), std::string(200, '\0'));
  // Once the fixture rewrites the file with record 150, asking again finds it. A record beyond
  // what was read before sends the reader back to the file.
  details.push_back("CB 150|");
  ASSERT_TRUE(fixtures::write_long_details(folder_.file("W_FIJO33.WDO"), details));
  EXPECT_EQ(reader.resolve("##FICA:150"), "CB 150|");
}

TEST_F(SalesJournalTest, ReaderFindsAFileOfAnotherCaseOnce) {
  std::vector<std::string> details;
  for (int n = 0; n < 1000; ++n) details.push_back("CB " + std::to_string(n) + "|");
  ASSERT_TRUE(fixtures::write_long_details(folder_.file("w_fijo33.wdo"), details));
  // This test has its own environment, so its listing count covers only this reader's work.
  platform::FakeEnv env;
  Context ctx(env, folder_.path());
  LongDetailReader reader(ctx);
  // Even reading backwards from the last record, the lower-case file is found with at most one
  // folder listing.
  for (int n = 999; n >= 0; --n) {
    ASSERT_EQ(reader.resolve("##FICA:" + std::to_string(n)), details[n]);
  }
  EXPECT_LE(env.listings(), 1);
}

TEST_F(SalesJournalTest, ReaderOfAMissingLongDetailFileDoesNotCreateIt) {
  LongDetailReader reader(ctx_);
  // The reader leaves a missing file missing and answers with NUL bytes.
  EXPECT_EQ(reader.resolve("##FICA:4"), std::string(200, '\0'));
  EXPECT_FALSE(folder_.exists("W_FIJO33.WDO"));
}

TEST_F(SalesJournalTest, CurrentRecordReferenceResolvesFromAMissingFile) {
  const Record current = fixtures::journal_record(
      {"11-12-2026", "10:00", 1, "#M#", 'T', "##FICA:4", 0, "0101"});
  EXPECT_EQ(resolve_record_detail(ctx_, current), std::string(200, '\0'));
  // Unlike the reader, the one-at-a-time path leaves an empty long-detail file behind when it
  // finds none.
  EXPECT_TRUE(folder_.exists("W_FIJO33.WDO"));
  EXPECT_EQ(folder_.read("W_FIJO33.WDO"), "");
  // An empty record gives NUL bytes of the detail width, 28 here.
  EXPECT_EQ(resolve_record_detail(ctx_, Record()), std::string(28, '\0'));
}

TEST_F(SalesJournalTest, JournalOpenedByPathIsNeverCreated) {
  folder_.write("AFILE", "x");
  // There are four ways a path can fail to name a journal, and each opens as an empty record file
  // with nothing to count or scan.
  const std::string kPaths[] = {
      folder_.file("DIST01/W_CAI028.WDO"),  // missing folder
      folder_.file("AFILE/W_CAI028.WDO"),   // a file, not a folder
      folder_.file("W_CAI028.WDO"),         // missing journal
      folder_.path(),                       // a folder, not a journal
  };
  for (const std::string& path : kPaths) {
    RecordFile& journal = open_journal_file(ctx_, kJournalSlot, path);
    EXPECT_EQ(journal_record_count(ctx_), 0) << path;
    EXPECT_EQ(scan_journal(journal, [](const JournalView&) {}).visited, 0);
  }
  // Nothing was created, neither the journal nor its folder.
  EXPECT_FALSE(folder_.exists("W_CAI028.WDO"));
  EXPECT_FALSE(folder_.exists("DIST01"));
}

}  // namespace
}  // namespace mdc::data
