// The whole files the monitor writes for itself or for the programs it hands
// over to: exports, "durnak02.ini", "wfichdir.wdo", "transzip.arc".
#pragma once

#include <string>
#include <string_view>

#include "data/context.h"

namespace mdc::data {

// True when `path` names the same file as a record file of the suite (a
// ".WDO" of the data folder or of the folder of `path`) under another name,
// whatever the name of `path`: a link or another name of a journal or table.
[[nodiscard]] bool names_a_suite_record_file(Context& ctx, const std::string& path);

// Writes one of the monitor's own whole files at `path`: refused when the
// path is the same file as a record file of the suite, otherwise written as
// Env::write_whole_file does (a new file put in place at once; a failed write
// leaves the earlier file). False when refused or not written.
[[nodiscard]] bool write_own_file(Context& ctx, const std::string& path,
                                  std::string_view content);

}  // namespace mdc::data
