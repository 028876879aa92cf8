#include "data/remote_stations.h"

#include "data/numbers.h"
#include "data/sales_journal.h"

namespace mdc::data {

poste_distant::poste_distant() : record_(kRemoteStationRecordLength, ' ') {}
poste_distant::poste_distant(Record record) : record_(std::move(record)) {
  record_.resize(kRemoteStationRecordLength, '\0');
}

std::string poste_distant::ref() const {
  return get_text(record_, remote_station::ref);
}
std::string poste_distant::chemin() const {
  return get_text(record_, remote_station::chemin);
}
std::string poste_distant::categorie() const {
  return get_text(record_, remote_station::categorie);
}
std::string poste_distant::fichier() const {
  return get_text(record_, remote_station::fichier);
}
std::string poste_distant::actif() const {
  return get_text(record_, remote_station::actif);
}
std::string poste_distant::nom() const {
  // Zero bytes are blanks too: a record past the end of a short table reads
  // as zeros and is a free line, not a register without a readable name.
  const std::string field = get_text(record_, remote_station::nom_read);
  const std::size_t first = field.find_first_not_of(std::string_view(" \0", 2));
  if (first == std::string::npos) return {};
  const std::size_t last = field.find_last_not_of(std::string_view(" \0", 2));
  return field.substr(first, last - first + 1);
}
bool poste_distant::is_active() const { return parse_number(actif()) != 0; }
bool poste_distant::in_use() const { return !nom().empty(); }

void poste_distant::set_chemin(std::string_view text) {
  set_text(record_, remote_station::chemin, text);
}
void poste_distant::set_categorie(std::string_view text) {
  set_text(record_, remote_station::categorie, text);
}
void poste_distant::set_fichier(std::string_view text) {
  set_text(record_, remote_station::fichier, text);
}
void poste_distant::set_actif(std::string_view text) {
  set_text(record_, remote_station::actif, text);
}
void poste_distant::set_nom(std::string_view text) {
  set_text(record_, remote_station::identite_gap, "");
  set_text(record_, remote_station::nom, text);
}

namespace {

RecordFile& open_table(Context& ctx) {
  return ctx.file_slots().open(kRemoteStationsSlot, kRemoteStationsFile,
                          kRemoteStationRecordLength);
}

bool header_is_valid(const Record& header) { return has_init_marker(header); }

// The header, which marks the table as made, is written last, so that a
// write that fails on the way leaves a table that is made again next time.
bool write_defaults(Context& ctx, RecordFile& table) {
  for (int n = 1; n <= kRemoteStationCount; ++n) {
    Record line(kRemoteStationRecordLength, ' ');
    set_text(line, remote_station::ref,
             std::string(kRemoteRefLetter) + (n < 10 ? "0" : "") +
                 std::to_string(n));
    if (!table.write(n + 1, line)) return false;
  }
  Record header(kRemoteStationRecordLength, ' ');
  set_text(header, remote_station::ref,
           std::string(kInitMarker) + date_stamp(ctx.now()));
  return table.write(1, header);
}

bool is_separator(char c) { return c == '\\' || c == '/'; }

std::string folder_on_this_machine(Context& ctx, std::string_view folder) {
  return platform::resolve_suite_folder(ctx.env(), ctx.folder(), folder);
}

}  // namespace

void ouvre_postes_distants(Context& ctx) {
  const TableReady ready = ensure_table(
      ctx.env(), ctx.file_slots(), kRemoteStationsSlot, kRemoteStationsFile,
      kRemoteStationRecordLength, header_is_valid,
      [&ctx](RecordFile& table) { return write_defaults(ctx, table); });
  // A table whose defaults could not all be written has no valid header and
  // is made again at the next opening; it is reopened all the same.
  if (ready == TableReady::kWritten || ready == TableReady::kNotWritten) {
    open_table(ctx);
  }
}

poste_distant read_poste_distant(Context& ctx, int n) {
  RecordFile* table = ctx.file_slots().get(kRemoteStationsSlot);
  if (!table || n < 1 || n > kRemoteStationCount) return poste_distant();
  return poste_distant(table->read(n + 1));
}

bool write_poste_distant(Context& ctx, int n, const poste_distant& line) {
  RecordFile* table = ctx.file_slots().get(kRemoteStationsSlot);
  if (!table || n < 1 || n > kRemoteStationCount) return false;
  return table->write(n + 1, line.record());
}

std::vector<poste_distant> read_postes_distants(Context& ctx) {
  std::vector<poste_distant> lines;
  lines.reserve(kRemoteStationCount);
  for (int n = 1; n <= kRemoteStationCount; ++n) {
    lines.push_back(read_poste_distant(ctx, n));
  }
  return lines;
}

namespace {

// The journal of the trimmed chemin `folder`; `resolved` is the folder
// already found on this machine, when the caller has it.
std::string journal_in(Context& ctx, const std::string& folder,
                       const std::string* resolved) {
  // The journal's name follows the folder directly, as the suite joins them.
  const std::string joined = folder + std::string(kJournalFile);
  std::size_t cut = joined.size();
  while (cut > 0 && !is_separator(joined[cut - 1])) --cut;
  const std::string name = joined.substr(cut);
  if (cut == 0) return ctx.path_of(name);
  const std::string_view dir_text = std::string_view(joined).substr(0, cut);
  // A chemin ending in a separator names the journal's own folder.
  const std::string dir = resolved && dir_text == folder
                              ? *resolved
                              : folder_on_this_machine(ctx, dir_text);
  return platform::resolve_suite_path(ctx.env(), dir, name);
}

}  // namespace

std::string remote_folder_path(Context& ctx, std::string_view chemin) {
  const std::string folder = trim(chemin);
  if (folder.empty()) return {};
  return folder_on_this_machine(ctx, folder);
}

std::string remote_journal_path(Context& ctx, std::string_view chemin) {
  const std::string folder = trim(chemin);
  if (folder.empty()) return {};
  return journal_in(ctx, folder, nullptr);
}

RemoteJournalPlace locate_remote_journal(Context& ctx,
                                         std::string_view chemin) {
  RemoteJournalPlace place;
  const std::string folder = trim(chemin);
  if (folder.empty()) return place;
  place.folder = folder_on_this_machine(ctx, folder);
  place.journal = journal_in(ctx, folder, &place.folder);
  return place;
}

}  // namespace mdc::data
