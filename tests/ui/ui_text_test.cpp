/*
 * Tests the screen text conversions: code page 1252 bytes to QString and back for each case, zero
 * bytes dropped wherever they sit, characters the code page lacks written back as '?', and a UTF-8
 * round trip.
 */
#include "ui/ui_text.h"

#include <gtest/gtest.h>

namespace mdc::ui {
namespace {

TEST(UiText, RecordTextMeetsTheScreenThroughCodePage1252) {
  const struct {
    std::string_view cp1252;
    const char* shown;  // UTF-8
  } kCases[] = {
      {"Caisses Distantes", "Caisses Distantes"},
      {"R\xE9" "cup", "Récup"},
      {"\x80 12,50", "€ 12,50"},
      {"N\xB0 3 \x9C" "uf", "N° 3 œuf"},
      {"", ""},
  };
  for (const auto& c : kCases) {
    const QString shown = from_cp1252(c.cp1252);
    EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << c.shown;
    // The reverse conversion must give back exactly the stored bytes.
    EXPECT_EQ(to_cp1252(shown), c.cp1252) << c.shown;
  }
}

TEST(UiText, ZeroBytesShowAsNothing) {
  using namespace std::string_view_literals;
  const struct {
    std::string_view cp1252;
    const char* shown;  // UTF-8
  } kCases[] = {
      {"\0\0\0\0"sv, ""},
      {"Poste\0\0 1\0"sv, "Poste 1"},
      {"\0R\xE9" "cup\0"sv, "Récup"},
  };
  for (const auto& c : kCases) {
    // "Poste\0\0 1\0" yields "Poste 1", so zero bytes are removed one by one and do not end the
    // text.
    EXPECT_EQ(from_cp1252(c.cp1252), QString::fromUtf8(c.shown)) << c.shown;
  }
}

TEST(UiText, TypedCharactersOutsideTheCodePageBecomeQuestionMarks) {
  // Each character outside the code page becomes one '?', while the characters it has keep their
  // byte.
  EXPECT_EQ(to_cp1252(QString::fromUtf8("Caf\xC3\xA9 \xE4\xB8\xAD")), "Caf\xE9 ?");
  EXPECT_EQ(to_utf8(from_utf8("Créer")), "Créer");
}

}  // namespace
}  // namespace mdc::ui
