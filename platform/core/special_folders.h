// The system's special folders (the shell's lookup on Windows).
#pragma once

#include <string>

#include "platform/core/env.h"

namespace mdc::platform {

// The folder of a special-folder number (kDesktopFolder for the desktop),
// without a trailing separator; empty when it cannot be found.
inline std::string dossier_special(Env& env, int number) {
  return env.special_folder(number);
}

}  // namespace mdc::platform
