/*
 * Tests the payment modes table W_CAI064.WDO. It has a header record carrying the #INIT# marker
 * and forty mode records, each text starting with a three-character code and a colon. When the
 * marker is missing, ensure_payment_modes writes the defaults, first copying an existing file to
 * .bak. read_payment_mode_codes returns the first three bytes of each mode record.
 */
#include "data/payment_modes.h"

#include <gtest/gtest.h>

#include "platform/core/fake_env.h"
#include "tests/support/temp_folder.h"
#include "tools/fixtures/fixtures.h"

namespace mdc::data {
namespace {

constexpr std::size_t kLength = kPaymentModeRecordLength;

class PaymentModesTest : public ::testing::Test {
 protected:
  test::TempFolder folder_;
  platform::FakeEnv env_;
  Context ctx_{env_, folder_.path()};

  // Returns record n trimmed; record 1 is the header.
  std::string entry(int record) const {
    return trim(
        folder_.read("W_CAI064.WDO").substr((record - 1) * kLength, kLength));
  }
};

TEST_F(PaymentModesTest, NewTableHoldsTheDefaultModes) {
  ensure_payment_modes(ctx_);
  EXPECT_TRUE(ctx_.file_slots().is_open(kPaymentModesSlot));
  // 3280 bytes is 41 records of 80: the header and forty modes.
  ASSERT_EQ(folder_.read("W_CAI064.WDO").size(), 3280u);
  const struct {
    int record;
    std::string_view text;
  } kCases[] = {{1, "#INIT#:12-11-2026:10:30:00"},
                {2, "CB :Carte Bleue"},
                {3, "CHQ:Ch\xE8que"},
                {4,
                 "ESP:Esp\xE8"
                 "ces"},  // "è" is one byte
                {5, "MCA:Master Card"},
                {6, "AME:American Express"},
                {7, "VIR:Virement"},
                {8, "TIR:Ticket Resto"},
                {9, "DIV:Divers"},
                {41, "DIV:Divers"}};
  // Every record from 9 to 41 holds the same Divers entry.
  for (const auto& c : kCases) EXPECT_EQ(entry(c.record), c.text) << c.record;

  // codes[k - 1] comes from mode record k + 1.
  const auto codes = read_payment_mode_codes(ctx_);
  EXPECT_EQ(codes[0], "CB ");
  EXPECT_EQ(codes[2], "ESP");
  for (int k = 8; k <= 40; ++k) EXPECT_EQ(codes[k - 1], "DIV") << k;
}

TEST_F(PaymentModesTest, TableWithItsMarkerIsNeverWritten) {
  // Only the first six bytes have to be the marker; the rest of the table may be blank.
  const std::string blank_slots =
      "#INIT#" + std::string(kLength - 6, ' ') + std::string(2 * kLength, ' ');
  folder_.write("W_CAI064.WDO", blank_slots);
  ensure_payment_modes(ctx_);
  EXPECT_EQ(folder_.read("W_CAI064.WDO"), blank_slots);
  const auto codes = read_payment_mode_codes(ctx_);
  EXPECT_EQ(codes[1], "   ");
  EXPECT_EQ(codes[39], std::string(3, '\0'));  // beyond the end of the file
}

TEST_F(PaymentModesTest, ForeignTableIsCopiedThenGivenItsDefaults) {
  ASSERT_TRUE(fixtures::write_payment_modes(folder_.file("W_CAI064.WDO"),
                                            {"BON:Bon d'achat"}));
  std::string foreign = folder_.read("W_CAI064.WDO");
  // "#INIT " differs from the marker only in its sixth byte, and that is enough to make the table
  // foreign.
  foreign.replace(0, 6, "#INIT ");
  folder_.write("W_CAI064.WDO", foreign);
  ensure_payment_modes(ctx_);
  EXPECT_EQ(folder_.read("W_CAI064.WDO.bak"), foreign);
  EXPECT_EQ(entry(2), "CB :Carte Bleue");
}

TEST_F(PaymentModesTest, AFailingWriteLeavesATableMadeAgainNextTime) {
  env_.fail_write(5, true);
  ensure_payment_modes(ctx_);
  // A failed write while building the table leaves the marker absent, so the next call builds the
  // whole table again.
  EXPECT_NE(entry(1).substr(0, 6), "#INIT#");
  env_.fail_write(0);
  ensure_payment_modes(ctx_);
  EXPECT_EQ(entry(1).substr(0, 6), "#INIT#");
  EXPECT_EQ(entry(41), "DIV:Divers");
}

TEST_F(PaymentModesTest, TableThatCannotBeSetAsideIsLeftAsItIs) {
  const std::string foreign(3 * kLength, 'f');
  folder_.write("W_CAI064.WDO", foreign);
  env_.fail_write(1);  // the copy to ".bak"
  ensure_payment_modes(ctx_);
  // With the .bak copy failing, the table is neither copied nor overwritten.
  EXPECT_EQ(folder_.read("W_CAI064.WDO"), foreign);
  EXPECT_FALSE(folder_.exists("W_CAI064.WDO.bak"));
}

}  // namespace
}  // namespace mdc::data
