#include "data/own_files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <optional>

namespace mdc::data {
namespace {

bool same_letters(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

bool is_record_file_name(std::string_view name) {
  constexpr std::string_view kExtension = ".wdo";
  return name.size() > kExtension.size() &&
         same_letters(name.substr(name.size() - kExtension.size()), kExtension);
}

// The folder part of a path, with its final separator ("" for a bare name).
std::string folder_part(const std::string& path) {
  const std::size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

std::string joined(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  const char last = folder.back();
  return last == '/' || last == '\\' ? folder + name : folder + "/" + name;
}

std::optional<platform::FileStamp> stamp_of(platform::Env& env,
                                            const std::string& path) {
  const auto file = env.open_file(path, platform::OpenMode::kExistingOnly);
  if (!file) return std::nullopt;
  return file->stamp();
}

}  // namespace

bool names_a_suite_record_file(Context& ctx, const std::string& path) {
  platform::Env& env = ctx.env();
  if (!env.exists(path)) return false;
  const std::optional<platform::FileStamp> target = stamp_of(env, path);
  if (!target) return false;
  const std::string own_folder = folder_part(path);
  const std::string own_name = path.substr(own_folder.size());
  for (const std::string& folder :
       {ctx.folder(), own_folder.empty() ? std::string(".") : own_folder}) {
    for (const platform::FolderEntry& entry : env.list_folder(folder)) {
      if (entry.is_folder || !is_record_file_name(entry.name)) continue;
      // The target by its own name (a hand-over file ending in ".wdo") is
      // no other file.
      if (same_letters(entry.name, own_name)) continue;
      const std::optional<platform::FileStamp> record =
          stamp_of(env, joined(folder, entry.name));
      if (record && record->same_file(*target)) return true;
    }
  }
  return false;
}

bool write_own_file(Context& ctx, const std::string& path,
                    std::string_view content) {
  // The look at the folders leaves errno as it found it, so that what the
  // write itself sets tells why it failed.
  const int error_before = errno;
  if (names_a_suite_record_file(ctx, path)) {
    errno = EPERM;  // never allowed, whatever the rights on the file
    return false;
  }
  errno = error_before;
  return ctx.env().write_whole_file(path, content);
}

}  // namespace mdc::data
