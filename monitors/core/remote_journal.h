// The reading of a remote register's own journal in its folder, as both
// monitors reach it, and the state it leaves the register's row in.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "data/context.h"
#include "data/record_file.h"
#include "data/remote_stations.h"

namespace mdc::monitors {

// The state of a remote register, as a reading of its journal leaves it
// (kRead, kNoFolder, kUnreadable) and as the monitors' rows show it.
enum class RemoteRowState {
  kInactive,    // not counted in the monitors: no figures
  kRead,        // figures shown (a missing journal reads as empty)
  kNoFolder,    // active, but its folder is blank, missing or not a folder:
                // no figures
  kUnreadable,  // active, but its folder cannot be searched, its journal
                // opened or its sum read: no figures
  kNotRead,     // listed beyond the registers the live monitor reads
};

// How a remote register's journal was reached, and where it lies.
struct RemoteJournal {
  RemoteRowState outcome = RemoteRowState::kRead;
  std::string journal_path;
};

// Opens the journal of one remote register in its folder, in the journal
// slot (the local journal is closed first), hands it to `read`, and closes it
// before returning. `read` is not called when the folder is missing or the
// journal cannot be opened; a missing journal is not created and is handed
// over as an empty one. Both monitors read remote registers through this.
RemoteJournal read_remote_journal(
    data::Context& ctx, const data::poste_distant& line,
    const std::function<void(data::RecordFile& journal)>& read);

}  // namespace mdc::monitors
