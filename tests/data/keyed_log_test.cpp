/*
 * Tests the keyed log kept in W_intlog.wdo. The file is made of fixed-length records: record 1
 * holds the #INIT# marker and an entry count, and each later record holds a key of 15 characters
 * and a value of 40. The free functions lit_valeur and ecrit_valeur each open, search, update and
 * close the file in one call. KeyedLog exposes the same steps one at a time over state they share.
 * After each call the fixture reads the raw file back, so the tests check bytes on disk and not
 * only returned values.
 */
#include "data/keyed_log.h"

#include <gtest/gtest.h>

#include "platform/core/fake_env.h"
#include "tests/support/temp_folder.h"

namespace mdc::data {
namespace {

constexpr std::size_t kLength = kKeyedLogRecordLength;

class KeyedLogTest : public ::testing::Test {
 protected:
  test::TempFolder folder_;
  platform::FakeEnv env_;
  Context ctx_{env_, folder_.path()};

  std::string file() const { return folder_.read("W_intlog.wdo"); }
  // Records are numbered from 1, so record n starts at byte (n - 1) * kLength and record 1 is the
  // header.
  Record record(int n) const {
    return file().substr((n - 1) * kLength, kLength);
  }
};

// Pads or cuts text to exactly width bytes with spaces, the form a text field takes once stored.
std::string padded(std::string_view text, std::size_t width) {
  std::string out(text);
  out.resize(width, ' ');
  return out;
}

TEST_F(KeyedLogTest, ReadingANewFileCreatesItAndFindsNothing) {
  // Even a lookup in a missing file writes a header and one blank entry, so the file already holds
  // two records.
  EXPECT_EQ(lit_valeur(ctx_, "SIG-DN02"), "");
  ASSERT_EQ(file().size(), 2 * kLength);
  EXPECT_EQ(get_text(record(1), ligne_log::cle), padded("#INIT#", 15));
  EXPECT_EQ(get_int32(record(1), ligne_log::nombre), 0);
  // The blank record is all spaces except the nombre field, which holds a binary zero rather than
  // spaces.
  Record blank(kLength, ' ');
  set_int32(blank, ligne_log::nombre, 0);
  EXPECT_EQ(record(2), blank);
  // Every operation closes the file again.
  EXPECT_EQ(ctx_.file_slots().first_free_slot(), 1);
}

TEST_F(KeyedLogTest, ValueStoredUnderALowerCaseKeyReadsBackPadded) {
  // The key is stored upper-cased. The lookups below show that searching also ignores case and
  // surrounding spaces, and that the value comes back padded to 40 characters.
  ecrit_valeur(ctx_, "sig-dn02", "AUTO");
  EXPECT_EQ(lit_valeur(ctx_, "SIG-DN02"), padded("AUTO", 40));
  EXPECT_EQ(lit_valeur(ctx_, "  Sig-Dn02 "), padded("AUTO", 40));
  ASSERT_EQ(file().size(), 2 * kLength);
  // After one entry the file is still two records long, with the count at 1 and the key in record
  // 2.
  EXPECT_EQ(get_int32(record(1), ligne_log::nombre), 1);
  EXPECT_EQ(get_text(record(2), ligne_log::cle), padded("SIG-DN02", 15));
  EXPECT_EQ(ctx_.file_slots().first_free_slot(), 1);
}

TEST_F(KeyedLogTest, KeysAndValuesKeepTheirWidths) {
  ecrit_valeur(ctx_, "SIG-DN02", "AUTO");
  ecrit_valeur(ctx_, "SIG-DN02", "");  // emptied, as the other program does
  // Keys are cut to 15 characters, so these two keys meet as ABCDEFGHIJKLMNO and the second write
  // replaces the first. The 50-character value is cut to 40.
  ecrit_valeur(ctx_, "ABCDEFGHIJKLMNO-one", "1");
  ecrit_valeur(ctx_, "ABCDEFGHIJKLMNO-two", std::string(50, 'v'));
  ecrit_valeur(ctx_, "caf\xE9", "x");  // code page 1252 letters too
  const struct {
    std::string key;
    std::string value;
  } kCases[] = {
      {"SIG-DN02", std::string(40, ' ')},
      {"ABCDEFGHIJKLMNO", std::string(40, 'v')},
      {"CAF\xC9", padded("x", 40)},
      {"ABSENT", ""},
  };
  // ABSENT returns an empty string, not 40 spaces, which tells a missing key from an emptied one.
  for (const auto& c : kCases)
    EXPECT_EQ(lit_valeur(ctx_, c.key), c.value) << c.key;
  // Three entries: the emptied key keeps its record, and the two cut keys share one.
  EXPECT_EQ(get_int32(record(1), ligne_log::nombre), 3);
}

TEST_F(KeyedLogTest, StepsShareTheirState) {
  // KeyedLog keeps the open file, key, found entry and count between calls; each step reads what
  // the steps before it set.
  KeyedLog log(ctx_);
  log.ouvre_log();
  EXPECT_TRUE(log.ready());
  EXPECT_EQ(log.count(), 0);
  log.set_key("k");
  log.cherche_cle();
  // A failed search leaves found() at kKeyNotFound. ajoute_ligne then adds the entry, makes it
  // entry 1 and raises the count.
  EXPECT_EQ(log.found(), kKeyNotFound);
  log.ajoute_ligne();
  EXPECT_EQ(log.found(), 1);
  EXPECT_EQ(log.count(), 1);
  log.ferme_log();
  // After ferme_log the header on disk holds the new count.
  EXPECT_EQ(get_int32(record(1), ligne_log::nombre), 1);
}

TEST_F(KeyedLogTest, ForeignHeaderIsCopiedThenRestartedAtCountZero) {
  ecrit_valeur(ctx_, "OLD", "old value");
  std::string foreign = file();
  // Lower-case #init# does not match the marker, so the header is foreign. The next call copies
  // the file to .bak and starts again at count zero, which loses OLD.
  foreign.replace(0, 6, "#init#");
  folder_.write("W_intlog.wdo", foreign);
  EXPECT_EQ(lit_valeur(ctx_, "OLD"), "");
  EXPECT_EQ(folder_.read("W_intlog.wdo.bak"), foreign);
  EXPECT_EQ(get_text(record(1), ligne_log::cle), padded("#INIT#", 15));
  ecrit_valeur(ctx_, "NEW", "n");
  EXPECT_EQ(get_text(record(2), ligne_log::cle), padded("NEW", 15));
}

TEST_F(KeyedLogTest, DamagedCountNeitherLosesAnEntryNorWritesFarAway) {
  ecrit_valeur(ctx_, "A", "1");
  // Each damaged count is too high, absurdly high or negative. In every case B must land in record
  // 3 and A must stay readable in record 2.
  for (std::int32_t count : {9, 2'000'000'000, -4}) {
    Record header = record(1);
    set_int32(header, ligne_log::nombre, count);
    std::string bytes = file();
    bytes.replace(0, kLength, header);
    // Cutting the file back to two records leaves only the header and A's entry, so the count is
    // the only thing wrong.
    bytes.resize(2 * kLength);
    folder_.write("W_intlog.wdo", bytes);

    EXPECT_EQ(lit_valeur(ctx_, "B"), "") << count;
    ecrit_valeur(ctx_, "B", "2");
    EXPECT_EQ(file().size(), 3 * kLength) << count;
    EXPECT_EQ(lit_valeur(ctx_, "B"), padded("2", 40)) << count;
    EXPECT_EQ(lit_valeur(ctx_, "A"), padded("1", 40)) << count;
  }
}

TEST_F(KeyedLogTest, FileThatCannotBeSetAsideIsLeftAsItIs) {
  const std::string foreign(3 * kLength, 'f');
  folder_.write("W_intlog.wdo", foreign);
  env_.fail_write(1);  // the copy to ".bak"
  ecrit_valeur(ctx_, "SIG-DN02", "AUTO");
  // When the .bak copy fails, the file is neither reinitialised nor written, and it is still
  // closed afterwards.
  EXPECT_EQ(file(), foreign);
  EXPECT_EQ(ctx_.file_slots().first_free_slot(), 1);
}

}  // namespace
}  // namespace mdc::data
