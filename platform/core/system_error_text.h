// The text of a system error code (errno) in the user's language: the C
// library's own when the user's settings name a language, and French, the
// suite's language, when they name none (the C locale), where the C library
// would answer in English.
#pragma once

#include <string>

namespace mdc::platform {

// `language_settings` is the locale name of messages ("C", "fr_FR.UTF-8",
// ...); an empty name is taken as "C".
std::string system_error_text(int code, const std::string& language_settings);

// The same for this process's settings of messages.
std::string system_error_text(int code);

}  // namespace mdc::platform
