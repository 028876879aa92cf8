#include "monitors/core/remote_journal.h"

#include "data/sales_journal.h"

namespace mdc::monitors {
RemoteJournal read_remote_journal(
    data::Context& ctx, const data::poste_distant& line,
    const std::function<void(data::RecordFile& journal)>& read) {
  RemoteJournal result;
  data::FileSlots& slots = ctx.file_slots();
  slots.close(data::kJournalSlot);

  const data::RemoteJournalPlace place =
      data::locate_remote_journal(ctx, line.chemin());
  const std::string& folder = place.folder;
  if (folder.empty() || !ctx.env().is_folder(folder)) {
    result.outcome = RemoteRowState::kNoFolder;
    return result;
  }
  // A folder that may not be searched would list as empty and its journal
  // as missing: it is unreadable, not a register without sales.
  if (!ctx.env().can_search_folder(folder)) {
    result.outcome = RemoteRowState::kUnreadable;
    return result;
  }
  result.journal_path = place.journal;
  data::RecordFile& journal =
      data::open_journal_file(ctx, data::kJournalSlot, result.journal_path);
  if (!journal.is_open() && ctx.env().exists(result.journal_path)) {
    result.outcome = RemoteRowState::kUnreadable;
    slots.close(data::kJournalSlot);
    return result;
  }
  read(journal);
  slots.close(data::kJournalSlot);
  return result;
}

}  // namespace mdc::monitors
