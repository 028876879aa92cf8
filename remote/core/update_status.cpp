/*
 * Builds one row of the update status screen from a remote register record. Only a non-blank
 * folder is listed through the caller's FileList; the listing fills the row with either its error
 * text, or whether a match exists and when the first match changed.
 */
#include "remote/core/update_status.h"

#include "data/record_file.h"

namespace mdc::remote {

UpdateLine update_line(data::Context& ctx, const data::poste_distant& line,
                       platform::FileList& file_list) {
  UpdateLine shown;
  shown.ref = data::trim(line.ref());
  shown.name_field = data::get_text(line.record(), data::remote_station::nom_read);
  shown.chemin = data::trim(line.chemin());
  if (shown.chemin.empty()) return shown;
  const std::string folder = data::remote_folder_path(ctx, shown.chemin);
  file_list.set_pattern(std::string(kUpdateArchive));
  file_list.set_path(folder);
  if (!file_list.refresh()) {
    shown.error = file_list.error();
    return shown;
  }
  if (file_list.files().empty()) return shown;
  shown.archive_waits = true;
  // Folder and name are joined with exactly one slash, so "C:/x" and "C:/x/" both give
  // "C:/x/vexchier.zip".
  shown.archive_time = ctx.env().modified(
      folder + (folder.ends_with('/') ? "" : "/") + file_list.files().front());
  return shown;
}

}  // namespace mdc::remote
