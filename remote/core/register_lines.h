// What the remote-station register `postdist` shows of each line of the
// remote station table, and the rules by which its double-clicks and
// `creer_ligne` change a line. Texts are code page 1252 bytes, as stored.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/context.h"
#include "data/remote_stations.h"

namespace mdc::remote {

// The newest sale of a remote register's journal.
struct JournalSummary {
  std::int64_t count = 0;  // entries of the journal
  std::string date_text;   // of the newest entry
};

// Why a line in use has no summary (the warning picture).
enum class SummaryOutcome {
  kShown,
  kNoFolder,      // blank folder, or the data folder itself
  kNotReadable,   // no journal, or one that cannot be opened
  kEmpty,         // a journal counting no entry
};

struct RegisterLine {
  std::string ref;        // trimmed
  std::string nom;        // identite positions 11 to 47, trimmed
  std::string categorie;  // as stored, 15 characters
  std::string chemin;     // trimmed
  std::string fichier;    // trimmed
  std::string actif;      // as stored, one character
  bool in_use = false;
  bool active = false;    // actif reads as a non-zero number
  SummaryOutcome outcome = SummaryOutcome::kNoFolder;
  std::optional<JournalSummary> summary;  // when outcome is kShown
};

// The two lines of the summary cell: "NB : " count, CR LF, "Date : " date.
std::string summary_text(const JournalSummary& summary);

// The folder names the data folder itself (any letter case, "\" or "/"
// after it): its journal is the local one, never a remote register's.
bool is_data_folder(data::Context& ctx, std::string_view chemin);

// Reads the journal of a line in use in slot `kRegisterJournalSlot`, closed
// again before returning. The journal is never written nor created. A header
// counting more entries than the file holds counts those it holds; one
// counting fewer than none is damaged and shows no summary (kEmpty).
SummaryOutcome read_summary(data::Context& ctx, std::string_view chemin,
                            std::optional<JournalSummary>& summary);

// A line as the grid shows it; the journal is read for lines in
// use only.
RegisterLine register_line(data::Context& ctx, const data::poste_distant& line);

// The double-click edits. Each returns true when the record changed and
// must be written back; `answer` is what the dialog gave, "" when cancelled.
// A blank name changes nothing, like a cancelled one; leading blanks of a
// name are dropped.
bool apply_name(data::poste_distant& line, std::string_view answer);
// A cancelled category blanks it.
bool apply_category(data::poste_distant& line, std::string_view answer);
// Blanks around are removed and "\" added when the folder does not end with
// one (a folder typed with "/" keeps them); a blank answer changes nothing,
// and so does a folder too long for its field with its final "\".
bool apply_folder(data::poste_distant& line, std::string_view answer);
// The folder, trimmed and with its final "\", is longer than its field.
bool folder_too_long(std::string_view answer);
bool apply_archive_name(data::poste_distant& line, std::string_view answer);
// "1" becomes "0"; "0", a blank or anything reading as 0 becomes "1".
// `shown_flag` is the flag the grid's working column holds.
void toggle_active(data::poste_distant& line, std::string_view shown_flag);

// The first free line (1 to 99) of the open table, or nullopt when all 99
// are in use.
std::optional<int> first_free_line(data::Context& ctx);

}  // namespace mdc::remote
