/*
 * Checks the archive writer against the ZIP format. Its CRC-32 must match the standard check
 * value, and an archive of stored entries must read back the way an unpacker reads it: from the
 * end record, through the central directory, to each local header and its bytes. The helper le
 * reads the format's little-endian fields at fixed offsets.
 */
#include "tools/fixtures/zip_archive.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace mdc::fixtures {
namespace {

std::uint32_t le(const std::string& bytes, std::size_t at, int width) {
  std::uint32_t v = 0;
  for (int i = width - 1; i >= 0; --i) {
    // Bytes are taken from the highest address down, so with width 4 the byte at at+3 ends in the
    // top eight bits, which makes this a little-endian read.
    v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  }
  return v;
}

TEST(ZipArchiveTest, CrcIsThatOfZipFiles) {
  EXPECT_EQ(zip_crc32(""), 0u);
  // 0xCBF43926 is the standard CRC-32 check value for "123456789", and the empty input must give
  // 0.
  EXPECT_EQ(zip_crc32("123456789"), 0xCBF43926u);
}

// Walks the archive from its end record, as unpacking programs do.
TEST(ZipArchiveTest, CentralDirectoryLeadsToEachStoredEntry) {
  const std::vector<ZipEntry> entries = {
      {"W_CAI028.WDO", std::string(500, 'j')}, {"W_NUP091.WDO", "abc"}};
  const std::string zip = stored_zip(entries, {2026, 12, 11, 15, 41, 7});
  // The end record is 22 bytes only when it carries no comment, so the writer must leave that
  // comment empty.
  const std::size_t end = zip.size() - 22;
  ASSERT_EQ(le(zip, end, 4), 0x06054b50u);
  ASSERT_EQ(le(zip, end + 10, 2), entries.size());
  // Offset 16 of the end record holds where the central directory starts, and offset 12 holds its
  // size, so start plus size must land on the end record.
  std::size_t central = le(zip, end + 16, 4);
  EXPECT_EQ(central + le(zip, end + 12, 4), end);
  for (const ZipEntry& e : entries) {
    ASSERT_EQ(le(zip, central, 4), 0x02014b50u);
    const std::size_t name_length = le(zip, central + 28, 2);
    EXPECT_EQ(zip.substr(central + 46, name_length), e.name);
    EXPECT_EQ(le(zip, central + 10, 2), 0u);  // stored
    EXPECT_EQ(le(zip, central + 16, 4), zip_crc32(e.bytes));
    // 15:41:07 on 11-12-2026, in the DOS form of zip files.
    EXPECT_EQ(le(zip, central + 12, 2), (15u << 11) | (41u << 5) | 3u);
    // The DOS date counts years from 1980 in its top seven bits, so 2026 gives 46, followed by
    // month 12 and day 11. The time field above stores halved seconds, so 7 becomes 3.
    EXPECT_EQ(le(zip, central + 14, 2), (46u << 9) | (12u << 5) | 11u);

    const std::size_t local = le(zip, central + 42, 4);
    ASSERT_EQ(le(zip, local, 4), 0x04034b50u);
    const std::size_t data =
        local + 30 + le(zip, local + 26, 2) + le(zip, local + 28, 2);
    EXPECT_EQ(zip.substr(data, le(zip, local + 18, 4)), e.bytes);
    // Stepping by 46 plus the name length reaches the next header only while the writer puts no
    // extra field or comment in central headers.
    central += 46 + name_length;
  }
}

}  // namespace
}  // namespace mdc::fixtures
