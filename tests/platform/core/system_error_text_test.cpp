#include "platform/core/system_error_text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace mdc::platform {
namespace {

// Without a language in the settings the texts are French, as every other
// text of the monitor; with one, they are the C library's own.
TEST(SystemErrorText, FrenchWhenTheSettingsNameNoLanguage) {
  const struct {
    int code;
    const char* settings;
    std::string text;
  } kCases[] = {
      {ENOENT, "C", "Aucun fichier ou dossier de ce type"},
      {EACCES, "C.UTF-8", "Permission non accordée"},
      {ENOTDIR, "POSIX", "N'est pas un dossier"},
      {ENOENT, "", "Aucun fichier ou dossier de ce type"},
      {12345, "C", "Erreur système 12345"},
      {ENOENT, "de_DE.UTF-8", std::strerror(ENOENT)},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(system_error_text(c.code, c.settings), c.text)
        << c.code << " " << c.settings;
  }
}

}  // namespace
}  // namespace mdc::platform
