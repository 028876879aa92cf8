/*
 * Tests the local stations table W_NUP091.WDO: a header record followed by one record per station.
 * read_local_stations returns 16 station entries, and ensure_local_stations fills in defaults. The
 * header's station_index field serves as the station count. If the count reads at or below zero,
 * the file is copied to .bak and rewritten with a server header and sixteen default stations. A
 * positive count leaves the file untouched. ensure_local_stations leaves the slot open,
 * read_local_stations does not, and both fill a table that needs defaults. Files are prepared with
 * the fixtures writer and checked field by field.
 */
#include "data/local_stations.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/fake_env.h"
#include "tests/support/temp_folder.h"
#include "tools/fixtures/fixtures.h"

namespace mdc::data {
namespace {

constexpr std::size_t kLength = kLocalStationRecordLength;

class LocalStationsTest : public ::testing::Test {
 protected:
  test::TempFolder folder_;
  platform::FakeEnv env_;
  Context ctx_{env_, folder_.path()};

  // Records are numbered from 1; record 1 is the header and record k + 1 is station k.
  Record record(int n) const {
    return folder_.read("W_NUP091.WDO").substr((n - 1) * kLength, kLength);
  }
};

// Pads or cuts text to exactly width bytes with spaces.
std::string padded(std::string_view text, std::size_t width) {
  std::string out(text);
  out.resize(width, ' ');
  return out;
}

TEST_F(LocalStationsTest, NewTableHoldsTheServerAndSixteenStations) {
  ensure_local_stations(ctx_);
  EXPECT_TRUE(ctx_.file_slots().is_open(kLocalStationsSlot));
  // 17408 bytes is seventeen records of 1024: the header and sixteen stations.
  ASSERT_EQ(folder_.read("W_NUP091.WDO").size(), 17408u);

  const Record header = record(1);
  // The header's number field is all zero bytes, while its name carries the #INIT# marker followed
  // by a stamp.
  EXPECT_EQ(get_text(header, local_station::station_number),
            std::string(15, '\0'));
  EXPECT_EQ(get_text(header, local_station::station_name),
            padded("#INIT#12-11-2026:10:30:00", 40));
  EXPECT_EQ(get_text(header, local_station::station_kind),
            padded("Serveur", 40));
  EXPECT_EQ(get_text(header, local_station::option_flags),
            std::string(30, 'O'));
  EXPECT_EQ(get_text(header, local_station::yes_no_text), padded("OUI", 15));
  // The header's station_index holds the station count, 16.
  EXPECT_EQ(get_int32(header, local_station::station_index), 16);
  EXPECT_EQ(get_int16(header, local_station::int_258), 9);
  EXPECT_EQ(get_text(header, local_station::text_744), std::string(280, ' '));

  // Only the first and last stations are checked. Station numbers have two digits, with a leading
  // zero below 10.
  for (int k : {1, 16}) {
    const Record r = record(k + 1);
    const std::string nn = k < 10 ? "0" + std::to_string(k) : std::to_string(k);
    EXPECT_EQ(get_text(r, local_station::station_number), padded(nn, 15));
    // "°" is the single code page 1252 byte B0.
    EXPECT_EQ(get_text(r, local_station::station_name),
              padded("Poste N\xB0 " + nn, 40));
    EXPECT_EQ(get_text(r, local_station::station_kind), padded("Windows", 40));
    EXPECT_EQ(get_text(r, local_station::yes_no_text), padded("NON", 15));
    EXPECT_EQ(get_int32(r, local_station::station_index), k);
    // Fields the defaults do not set stay as zero bytes.
    EXPECT_EQ(get_int16(r, local_station::int_430), 0);
    EXPECT_EQ(get_text(r, local_station::text_682), std::string(62, '\0'));
  }
}

TEST_F(LocalStationsTest, TableWithAStationCountIsLeftAlone) {
  ASSERT_TRUE(fixtures::write_local_stations(
      folder_.file("W_NUP091.WDO"), {{"Caisse Entrée", "Tactile", "A", "B"}}));
  std::string bytes = folder_.read("W_NUP091.WDO");
  Record header = bytes.substr(0, kLength);
  // A count of 3 in a file cut to five records gives a positive count over fewer than 16 stations.
  set_int32(header, local_station::station_index, 3);
  bytes.replace(0, kLength, header);
  bytes.resize(5 * kLength);  // stations 5 to 16 missing
  folder_.write("W_NUP091.WDO", bytes);

  const auto stations = read_local_stations(ctx_);
  // A positive count means no rewrite, and read_local_stations does not leave the slot open.
  EXPECT_EQ(folder_.read("W_NUP091.WDO"), bytes);
  EXPECT_FALSE(ctx_.file_slots().is_open(kLocalStationsSlot));
  EXPECT_EQ(trim(stations[0].station_name),
            "Caisse Entr\xE9"
            "e");
  EXPECT_EQ(trim(stations[0].station_kind), "Tactile");
  // Stations past the end of the file read as zero bytes with index 0.
  EXPECT_EQ(stations[15].station_name, std::string(40, '\0'));
  EXPECT_EQ(stations[15].station_index, 0);
}

TEST_F(LocalStationsTest, CountNotAboveZeroRestoresTheDefaults) {
  // The count is the field's low 16 bits: 65536 reads 0, -65535 reads 1.
  const struct {
    std::int32_t count;
    bool restored;
  } kCases[] = {
      {0, true}, {-1, true}, {-70000, true}, {65536, true}, {-65535, false}};
  for (const auto& [count, restored] : kCases) {
    // Each case starts without the copy of the one before.
    std::filesystem::remove(folder_.file("W_NUP091.WDO.bak"));
    ASSERT_TRUE(fixtures::write_local_stations(
        folder_.file("W_NUP091.WDO"), {{"Caisse 1", "Tactile", "", ""}}));
    std::string bytes = folder_.read("W_NUP091.WDO");
    Record header = bytes.substr(0, kLength);
    set_int32(header, local_station::station_index, count);
    bytes.replace(0, kLength, header);
    // A field this system never writes keeps its value.
    Record station = bytes.substr(kLength, kLength);
    set_text(station, local_station::text_682, "kept");
    bytes.replace(kLength, kLength, station);
    folder_.write("W_NUP091.WDO", bytes);

    // Defaults are written over the existing station record, so the text_682 set above must
    // survive.
    ensure_local_stations(ctx_);
    // A count that reads positive leaves every byte as written.
    if (!restored) {
      EXPECT_EQ(folder_.read("W_NUP091.WDO"), bytes) << count;
      continue;
    }
    EXPECT_EQ(folder_.read("W_NUP091.WDO.bak"), bytes) << count;
    EXPECT_EQ(get_int32(record(1), local_station::station_index), 16);
    EXPECT_EQ(trim(get_text(record(2), local_station::station_name)),
              "Poste N\xB0 01");
    EXPECT_EQ(trim(get_text(record(2), local_station::text_682)), "kept");
  }
}

TEST_F(LocalStationsTest, AFailingWriteLeavesATableThatIsFilledNextTime) {
  env_.fail_write(3, true);
  ensure_local_stations(ctx_);
  // The failed fill leaves the count at or below zero, so the next read treats the table as
  // unfilled and fills it again.
  EXPECT_LE(get_int32(record(1), local_station::station_index), 0);
  env_.fail_write(0);
  const auto stations = read_local_stations(ctx_);
  EXPECT_EQ(get_int32(record(1), local_station::station_index), 16);
  EXPECT_EQ(trim(stations[15].station_name), "Poste N\xB0 16");
}

TEST_F(LocalStationsTest, TableThatCannotBeSetAsideIsLeftAsItIs) {
  const std::string foreign(3 * kLength, '\xff');  // station count -1
  folder_.write("W_NUP091.WDO", foreign);
  env_.fail_write(1);  // the copy to ".bak"
  read_local_stations(ctx_);
  // A failed copy leaves the folder unchanged: no rewrite and no .bak.
  EXPECT_EQ(folder_.read("W_NUP091.WDO"), foreign);
  EXPECT_FALSE(folder_.exists("W_NUP091.WDO.bak"));
}

}  // namespace
}  // namespace mdc::data
