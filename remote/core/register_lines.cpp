#include "remote/core/register_lines.h"

#include <algorithm>

#include "data/numbers.h"
#include "data/sales_journal.h"
#include "platform/core/env.h"
#include "platform/core/suite_names.h"

namespace mdc::remote {
namespace {

// A damaged record's date may hold control bytes; they show as blanks.
std::string shown_text(std::string text) {
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  }
  return text;
}

}  // namespace

std::string summary_text(const JournalSummary& summary) {
  return "NB : " + std::to_string(summary.count) + "\r\nDate : " +
         summary.date_text;
}

namespace {

// is_data_folder, with the chemin's folder on this machine already found.
bool is_data_folder(data::Context& ctx, const std::string& folder,
                    const std::string& found) {
  if (platform::same_suite_name(folder, ctx.folder() + "\\") ||
      platform::same_suite_name(folder, ctx.folder() + "/")) {
    return true;
  }
  // The same folder reached another way ("DIST01\..\" or a drive path that
  // the suite's rules bring back to it).
  return platform::same_folder(found, ctx.folder());
}

}  // namespace

bool is_data_folder(data::Context& ctx, std::string_view chemin) {
  const std::string folder = data::trim(chemin);
  if (folder.empty()) return false;
  return is_data_folder(ctx, folder, data::remote_folder_path(ctx, folder));
}

SummaryOutcome read_summary(data::Context& ctx, std::string_view chemin,
                            std::optional<JournalSummary>& summary) {
  summary.reset();
  const std::string folder = data::trim(chemin);
  if (folder.empty()) return SummaryOutcome::kNoFolder;
  const data::RemoteJournalPlace place =
      data::locate_remote_journal(ctx, folder);
  if (is_data_folder(ctx, folder, place.folder)) {
    return SummaryOutcome::kNoFolder;
  }
  data::RecordFile& journal =
      data::open_journal_file(ctx, data::kRegisterJournalSlot, place.journal);
  SummaryOutcome outcome = SummaryOutcome::kNotReadable;
  if (journal.is_open()) {
    // A negative count is a damaged header: no summary, as for a count of
    // 0; a count above the records held counts those held.
    const std::int64_t header_count =
        data::journal_record_count(ctx, data::kRegisterJournalSlot);
    const std::int64_t count =
        header_count < 0 ? 0 : data::entries_held(journal, header_count);
    if (count > 0) {
      const data::JournalRecord newest = data::read_journal_record(
          ctx, count + 1, data::kRegisterJournalSlot);
      summary = JournalSummary{count, shown_text(newest.date_text)};
      outcome = SummaryOutcome::kShown;
    } else {
      outcome = SummaryOutcome::kEmpty;
    }
  }
  ctx.file_slots().close(data::kRegisterJournalSlot);
  return outcome;
}

RegisterLine register_line(data::Context& ctx, const data::poste_distant& line) {
  RegisterLine shown;
  shown.ref = data::trim(line.ref());
  shown.nom = line.nom();
  shown.categorie = line.categorie();
  shown.chemin = data::trim(line.chemin());
  shown.fichier = data::trim(line.fichier());
  shown.actif = line.actif();
  shown.in_use = line.in_use();
  shown.active = line.is_active();
  if (shown.in_use) shown.outcome = read_summary(ctx, shown.chemin, shown.summary);
  return shown;
}

bool apply_name(data::poste_distant& line, std::string_view answer) {
  // A name of blanks would free the line and drop the register from every
  // screen: it is taken as no answer. Leading blanks are dropped, so that
  // the name stored is never blank where it is read.
  // Zero bytes are blanks too, as the name is read.
  const std::size_t first = answer.find_first_not_of(std::string_view(" \0", 2));
  if (first == std::string_view::npos) return false;
  line.set_nom(answer.substr(first));
  return true;
}

bool apply_category(data::poste_distant& line, std::string_view answer) {
  line.set_categorie(answer);
  return true;
}

namespace {

// The folder as it would be stored: trimmed, with its final "\".
std::string stored_folder(std::string_view answer) {
  std::string folder = data::trim(answer);
  if (!folder.empty() && folder.back() != '\\') folder.push_back('\\');
  return folder;
}

}  // namespace

bool folder_too_long(std::string_view answer) {
  return stored_folder(answer).size() > data::remote_station::chemin.width;
}

bool apply_folder(data::poste_distant& line, std::string_view answer) {
  const std::string folder = stored_folder(answer);
  if (folder.empty() || folder_too_long(answer)) return false;
  line.set_chemin(folder);
  return true;
}

bool apply_archive_name(data::poste_distant& line, std::string_view answer) {
  if (answer.empty()) return false;
  line.set_fichier(data::trim(answer));
  return true;
}

void toggle_active(data::poste_distant& line, std::string_view shown_flag) {
  line.set_actif(data::parse_number(shown_flag) == 0 ? "1" : "0");
}

std::optional<int> first_free_line(data::Context& ctx) {
  for (int n = 1; n <= data::kRemoteStationCount; ++n) {
    if (!data::read_poste_distant(ctx, n).in_use()) return n;
  }
  return std::nullopt;
}

}  // namespace mdc::remote
