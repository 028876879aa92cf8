// What the update status screen `mpdist` shows of each remote register:
// whether the update archive "vexchier.zip" waits in its folder, and when it
// was last changed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/context.h"
#include "data/remote_stations.h"
#include "platform/core/env.h"
#include "platform/core/file_list.h"

namespace mdc::remote {

inline constexpr std::string_view kUpdateArchive = "vexchier.zip";

struct UpdateLine {
  std::string ref;         // trimmed
  std::string name_field;  // identite positions 11 to 47 as stored
  std::string chemin;      // trimmed
  bool archive_waits = false;
  // The archive's last change; none when it waits but its time is unknown.
  std::optional<platform::LocalDateTime> archive_time;
  // The system's text of what failed while the folder was examined; empty
  // when nothing did. A blank folder is not examined and fails nothing.
  std::string error;
};

// Examines one line's folder through `file_list` (pattern "vexchier.zip").
UpdateLine update_line(data::Context& ctx, const data::poste_distant& line,
                       platform::FileList& file_list);

}  // namespace mdc::remote
