/*
 * Tests RecordFile and FileSlots. RecordFile reads and writes fixed-length records numbered from
 * 1, and FileSlots holds open RecordFiles by slot number under one folder. Also tested are
 * confirm_reinitialise, which decides whether a file failing a header check may be overwritten
 * once a numbered .bak copy is kept, the header and date stamps, and the Field helpers that place
 * text and little-endian numbers inside a record. Every file is opened through slots_ over a
 * FakeEnv, which can make chosen writes fail.
 */
#include "data/record_file.h"

#include <gtest/gtest.h>

#include "data/record_layout.h"
#include "platform/core/fake_env.h"
#include "tests/support/temp_folder.h"

namespace mdc::data {
namespace {

// Short records keep the byte strings in these tests readable.
constexpr std::size_t kLength = 8;

class RecordFileTest : public ::testing::Test {
 protected:
  test::TempFolder folder_;
  platform::FakeEnv env_;
  FileSlots slots_{env_, folder_.path()};
};

TEST_F(RecordFileTest, RecordsAreNumberedFromOneAndReadWhole) {
  folder_.write("F.WDO", "AAAAAAAABBBBBBBBCCC");  // a truncated third record
  RecordFile& file = slots_.open(1, "F.WDO", kLength);
  // Reads never fail. A partial record is completed with zero bytes, and any number outside 1 to
  // records_held reads as all zeros; records_held counts the partial record.
  EXPECT_EQ(file.read(1), "AAAAAAAA");
  EXPECT_EQ(file.read(2), "BBBBBBBB");
  EXPECT_EQ(file.read(3), std::string("CCC") + std::string(5, '\0'));
  EXPECT_EQ(file.read(4), std::string(kLength, '\0'));
  EXPECT_EQ(file.read(0), std::string(kLength, '\0'));
  EXPECT_EQ(file.read(-5), std::string(kLength, '\0'));
  EXPECT_EQ(file.records_held(), 3);
}

TEST_F(RecordFileTest, WritingBeyondTheEndExtendsTheFile) {
  RecordFile& file = slots_.open(1, "F.WDO", kLength);
  // Opening a missing file creates it empty.
  ASSERT_TRUE(folder_.exists("F.WDO"));
  EXPECT_EQ(folder_.read("F.WDO"), "");
  // Writing record 3 into an empty file fills records 1 and 2 with zero bytes.
  EXPECT_TRUE(file.write(3, "33333333"));
  EXPECT_EQ(folder_.read("F.WDO"), std::string(16, '\0') + "33333333");
  // Record 0 and data shorter than the record length are refused.
  EXPECT_FALSE(file.write(0, "00000000"));
  EXPECT_FALSE(file.write(1, "short"));
}

TEST_F(RecordFileTest, BlockReadsMatchRecordReads) {
  std::string content;
  for (char c = 'a'; c <= 'j'; ++c) content += std::string(kLength, c);
  content += "xyz";
  folder_.write("F.WDO", content);
  RecordFile& file = slots_.open(1, "F.WDO", kLength);
  // Two whole records, three bytes of the next, then the end of the file.
  std::string block(4 * kLength, '\0');
  // read_raw returns the bytes actually read, here 2 * 8 + 3 = 19. The rest of the block stays
  // equal to what read gives.
  EXPECT_EQ(file.read_raw(9, block), 2 * kLength + 3);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(block.substr(i * kLength, kLength), file.read(9 + i)) << i;
  }
}

TEST_F(RecordFileTest, NamesFollowWindowsRules) {
  folder_.write("W_CAI064.WDO", "12345678");
  // Names match regardless of case, and trailing spaces are dropped.
  EXPECT_EQ(slots_.open(1, "w_cai064.wdo  ", kLength).read(1), "12345678");
  // No second file beside it (on Windows both spellings name the one file).
  EXPECT_EQ(folder_.exists("w_cai064.wdo"), platform::kSuitePathsAreNative);
}

TEST_F(RecordFileTest, ReopeningASlotClosesWhatItHeld) {
  folder_.write("A.WDO", "AAAAAAAA");
  folder_.write("B.WDO", "BBBBBBBB");
  slots_.open(5, "A.WDO", kLength);
  // Opening slot 5 again replaces its file. first_free_slot gives the lowest empty slot, counting
  // from 1.
  slots_.open(5, "B.WDO", kLength);
  ASSERT_NE(slots_.get(5), nullptr);
  EXPECT_EQ(slots_.get(5)->read(1), "BBBBBBBB");
  EXPECT_EQ(slots_.first_free_slot(), 1);
  slots_.open(1, "A.WDO", kLength);
  EXPECT_EQ(slots_.first_free_slot(), 2);
  // close_all empties every slot.
  slots_.close_all();
  EXPECT_EQ(slots_.get(5), nullptr);
}

TEST_F(RecordFileTest, AFolderWhereAFileShouldBeReadsZerosAndFailsWrites) {
  ASSERT_TRUE(env_.make_folder(folder_.file("F.WDO")));
  // With a folder in the file's place, the RecordFile stays unopened: reads give zeros and writes
  // return false.
  RecordFile& file = slots_.open(1, "F.WDO", kLength);
  EXPECT_FALSE(file.is_open());
  EXPECT_EQ(file.read(1), std::string(kLength, '\0'));
  EXPECT_FALSE(file.write(1, "12345678"));
}

TEST_F(RecordFileTest, AFailedWriteIsReported) {
  RecordFile& file = slots_.open(1, "F.WDO", kLength);
  env_.fail_write(1);
  // Only the next write is made to fail, so the retry succeeds.
  EXPECT_FALSE(file.write(1, "12345678"));
  EXPECT_TRUE(file.write(1, "12345678"));
}

// The header check used below: the record must start with the #INIT# marker.
bool valid_header(const Record& header) { return has_init_marker(header); }

TEST_F(RecordFileTest, ReinitialisingAForeignFileKeepsACopy) {
  folder_.write("F.WDO", "#init#xxSETTINGS");
  RecordFile& file = slots_.open(1, "F.WDO", kLength);
  // The lower-case marker fails the check, so the file is kept as F.WDO.bak and overwriting is
  // allowed.
  EXPECT_EQ(confirm_reinitialise(env_, file, valid_header), Reinitialise::kYes);
  EXPECT_EQ(folder_.read("F.WDO.bak"), "#init#xxSETTINGS");
}

TEST_F(RecordFileTest, EveryReinitialisationKeepsItsOwnCopy) {
  // Each step finds the file foreign again (another program wrote it back):
  // no earlier copy is ever replaced; a content already kept needs no new
  // copy; with every numbered copy taken the file is left alone.
  const struct {
    const char* content;
    const char* copy;  // the copy that must now hold it; null: none made
    Reinitialise expected;
  } kSteps[] = {
      {"FIRST!!!", "F.WDO.bak", Reinitialise::kYes},
      {"SECOND!!", "F.WDO.bak2", Reinitialise::kYes},
      {"FIRST!!!", nullptr, Reinitialise::kYes},
      {"THIRD!!!", "F.WDO.bak3", Reinitialise::kYes},
  };
  for (const auto& step : kSteps) {
    folder_.write("F.WDO", step.content);
    // Reopening slot 1 also closes the file left from the step before.
    RecordFile& file = slots_.open(1, "F.WDO", kLength);
    EXPECT_EQ(confirm_reinitialise(env_, file, valid_header), step.expected)
        << step.content;
    if (step.copy) {
      EXPECT_EQ(folder_.read(step.copy), step.content);
    }
  }
  EXPECT_EQ(folder_.read("F.WDO.bak"), "FIRST!!!");
  EXPECT_EQ(folder_.read("F.WDO.bak2"), "SECOND!!");
  EXPECT_FALSE(folder_.exists("F.WDO.bak4"));

  // Taking every copy name up to kKeptCopies leaves no room for a new copy, so the answer is kNo
  // and the file keeps its content.
  for (int n = 4; n <= kKeptCopies; ++n) {
    folder_.write("F.WDO.bak" + std::to_string(n), "OTHER" + std::to_string(n));
  }
  folder_.write("F.WDO", "FOURTH!!");
  RecordFile& file = slots_.open(1, "F.WDO", kLength);
  EXPECT_EQ(confirm_reinitialise(env_, file, valid_header), Reinitialise::kNo);
  EXPECT_EQ(folder_.read("F.WDO"), "FOURTH!!");
  EXPECT_FALSE(folder_.exists("F.WDO.bak" + std::to_string(kKeptCopies + 1)));
}

TEST_F(RecordFileTest, ReinitialisingIsRefused) {
  const struct {
    const char* content;
    bool fail_copy;
    Reinitialise expected;
  } kCases[] = {
      {"", false, Reinitialise::kYes},                // nothing to lose
      {"#INIT#xx", false, Reinitialise::kNo},         // valid on the re-read
      {"FOREIGN!", true, Reinitialise::kNo},          // no copy, no overwrite
  };
  // An empty file may be overwritten without a copy. A header that passes the check when read
  // again needs no reinitialising. A failed copy forbids the overwrite. In every case the file
  // itself is left unchanged.
  for (const auto& c : kCases) {
    folder_.write("F.WDO", c.content);
    RecordFile& file = slots_.open(1, "F.WDO", kLength);
    env_.fail_write(c.fail_copy ? 1 : 0);
    EXPECT_EQ(confirm_reinitialise(env_, file, valid_header), c.expected)
        << '"' << c.content << '"';
    EXPECT_EQ(folder_.read("F.WDO"), c.content);
  }
}

TEST(Stamps, AreMonthFirstForHeadersAndDayFirstForDates) {
  const platform::LocalDateTime t{2026, 3, 7, 9, 5, 2};
  // Header stamps put the month first and date_text puts the day first; every part is zero-padded
  // to two digits.
  EXPECT_EQ(date_stamp(t), "03-07-2026");
  EXPECT_EQ(time_stamp(t), "09:05:02");
  EXPECT_EQ(date_text(t), "07-03-2026");
}

TEST(Layout, FieldsReadAndWriteTheirBytes) {
  constexpr Field kText{"text", 0, 5, FieldKind::kText};
  constexpr Field kShort{"short", 5, 2, FieldKind::kInt16};
  constexpr Field kLong{"long", 7, 4, FieldKind::kInt32};
  constexpr Field kAmount{"amount", 11, 8, FieldKind::kDouble};
  // covers_record holds when the fields fill the record with no gap: 5 + 2 + 4 + 8 = 19. Text and
  // long alone leave bytes 5 and 6 uncovered and run past byte 9.
  static_assert(covers_record(std::array<Field, 4>{kText, kShort, kLong, kAmount}, 19));
  static_assert(!covers_record(std::array<Field, 2>{kText, kLong}, 9));
  Record r(19, '\0');
  // Text is cut to the field width. Integers are little-endian two's complement, so -2 becomes FE
  // FF and 0x01020304 becomes 04 03 02 01.
  set_text(r, kText, "toolong");
  set_int16(r, kShort, -2);
  set_int32(r, kLong, 0x01020304);
  set_double(r, kAmount, 12.5);
  EXPECT_EQ(r.substr(0, 5), "toolo");
  EXPECT_EQ(r.substr(5, 2), "\xFE\xFF");
  EXPECT_EQ(r.substr(7, 4), "\x04\x03\x02\x01");
  EXPECT_EQ(get_int16(r, kShort), -2);
  EXPECT_EQ(get_int32(r, kLong), 0x01020304);
  EXPECT_EQ(get_double(r, kAmount), 12.5);
  // Shorter text is padded with spaces. trim removes spaces only, so a leading zero byte stays.
  set_text(r, kText, "ab");
  EXPECT_EQ(get_text(r, kText), "ab   ");
  EXPECT_EQ(trim("  a b  "), "a b");
  EXPECT_EQ(trim(std::string("\0a ", 3)), std::string("\0a", 2));
}

}  // namespace
}  // namespace mdc::data
