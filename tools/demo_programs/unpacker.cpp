// durnak02.exe of the demonstration shop: the suite's unpacking program as
// the demo needs it. Started by "Récup" in the data folder, it reads the
// command file "durnak02.ini" (the register's folder, the desktop, the
// archive's name, the register), unpacks the archive from the desktop into
// the register's folder, then empties the signal "SIG-DN02" of the keyed
// log so that the monitor stops waiting and reads the new files.
//
// It works only in a folder marked as a demonstration shop, writes only
// into a register folder that lies inside it, and takes only plain file
// names from the archive. A damaged or missing archive writes nothing: the
// message says why and the signal stays, so the monitor's wait can be
// stopped as usual.
#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "data/context.h"
#include "data/cp1252.h"
#include "data/keyed_log.h"
#include "data/remote_stations.h"
#include "data/record_layout.h"
#include "platform/core/env.h"
#include "tools/demo_programs/demo_folder.h"

namespace {

constexpr zip_uint64_t kLargestEntry = zip_uint64_t{1} << 30;

struct Entry {
  std::string name;
  std::string bytes;
};

int fail(const std::string& message) {
  std::fprintf(stderr, "durnak02 : %s\n", message.c_str());
  return 1;
}

// The entries of a zip file, whole and checked (CRC included); the reason
// in `error` when one cannot be read.
std::vector<Entry> read_archive(const std::string& path, std::string& error) {
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (archive == nullptr) {
    zip_error_t why;
    zip_error_init_with_code(&why, code);
    error = "l'archive " + path + " ne peut être ouverte (" +
            zip_error_strerror(&why) + ")";
    zip_error_fini(&why);
    return {};
  }
  std::vector<Entry> entries;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count && error.empty(); ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st) != 0 ||
        !(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE)) {
      error = "l'archive " + path + " est endommagée";
      break;
    }
    const std::string name = st.name;
    if (!name.empty() && name.back() == '/') continue;  // a folder entry
    if (!mdc::demo::is_plain_file_name(name)) {
      error = "l'archive " + path + " nomme un fichier hors du dossier : " + name;
      break;
    }
    if (st.size > kLargestEntry) {
      error = "l'archive " + path + " contient un fichier trop grand : " + name;
      break;
    }
    zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
    std::string bytes(static_cast<std::size_t>(st.size), '\0');
    const zip_int64_t got =
        file ? zip_fread(file, bytes.data(), bytes.size()) : -1;
    // Reading past the end checks the CRC of the whole entry.
    char extra = 0;
    const zip_int64_t more = file ? zip_fread(file, &extra, 1) : -1;
    if (file) zip_fclose(file);
    if (got != static_cast<zip_int64_t>(bytes.size()) || more != 0) {
      error = "l'archive " + path + " est endommagée (" + name + ")";
      break;
    }
    entries.push_back({name, std::move(bytes)});
  }
  zip_discard(archive);
  if (!error.empty()) return {};
  if (entries.empty()) error = "l'archive " + path + " est vide";
  return entries;
}

}  // namespace

int main() {
  namespace fs = std::filesystem;
  const std::string folder = fs::current_path().string();
  if (!mdc::fixtures::is_demo_folder(folder)) {
    return fail(mdc::demo::refusal(folder));
  }
  mdc::platform::Env& env = mdc::platform::system_env();
  mdc::data::Context ctx(env, folder);
  const std::vector<std::string> lines =
      mdc::demo::read_text_lines(ctx.path_of("durnak02.ini"), 4);
  if (lines.size() < 3 || mdc::data::trim(lines[0]).empty() ||
      mdc::data::trim(lines[2]).empty()) {
    return fail("le fichier de commande durnak02.ini manque ou est incomplet");
  }
  const std::string register_folder =
      mdc::data::remote_folder_path(ctx, mdc::data::trim(lines[0]));
  if (!mdc::demo::lies_inside(register_folder, folder) ||
      !env.is_folder(register_folder)) {
    return fail("le dossier du poste " + mdc::data::cp1252_to_utf8(lines[0]) +
                " n'est pas un dossier de la démonstration");
  }
  std::string desktop = mdc::data::cp1252_to_utf8(lines[1]);
  while (!desktop.empty() && (desktop.back() == '\\' || desktop.back() == '/')) {
    desktop.pop_back();
  }
  const std::string name = mdc::data::cp1252_to_utf8(mdc::data::trim(lines[2]));
  if (desktop.empty() || !env.is_folder(desktop)) {
    return fail("le bureau " + desktop + " n'existe pas");
  }
  if (!mdc::demo::is_plain_file_name(name)) {
    return fail("le nom d'archive " + name + " n'est pas un simple nom de fichier");
  }
  const std::string archive =
      mdc::platform::resolve_suite_path(env, desktop, name);
  if (!env.exists(archive)) return fail("l'archive " + archive + " n'existe pas");

  std::string error;
  const std::vector<Entry> entries = read_archive(archive, error);
  if (!error.empty()) return fail(error + " : rien n'a été décompressé");
  for (const Entry& e : entries) {
    // In place, so that a program holding the file open sees the new bytes.
    const std::string target =
        mdc::platform::resolve_suite_path(env, register_folder, e.name);
    if (!env.write_whole_file(target, e.bytes)) {
      return fail("le fichier " + target + " ne peut être écrit");
    }
  }
  mdc::data::ecrit_valeur(ctx, "SIG-DN02", "");
  ctx.file_slots().close_all();
  std::printf("durnak02 : %zu fichier(s) de %s décompressé(s) dans %s\n",
              entries.size(), archive.c_str(), register_folder.c_str());
  return 0;
}
