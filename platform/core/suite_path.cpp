// The suite's Windows file names and folders as paths of this system. The
// one place that knows how each system reads them.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/env.h"
#include "platform/core/suite_names.h"

namespace mdc::platform {

bool same_letter(char a, char b) {
  // The cast to unsigned char keeps bytes above 127 in the range tolower accepts.
  return std::tolower(static_cast<unsigned char>(a)) ==
         std::tolower(static_cast<unsigned char>(b));
}

bool same_suite_name(std::string_view a, std::string_view b) {
  // Sizes are compared first, so std::equal never reads past the end of b.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), same_letter);
}

namespace {

// A path with "." and ".." worked out, "/" between its parts and no
// trailing separator.
std::string normal_path(const std::string& path) {
  // lexically_normal works out "." and ".." from the text alone, and generic_string gives "/"
  // separators; the loop below keeps a lone "/".
  std::string text =
      std::filesystem::path(path).lexically_normal().generic_string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

}  // namespace

bool same_folder(const std::string& a, const std::string& b) {
  const std::string left = normal_path(a);
  const std::string right = normal_path(b);
  // When kSuitePathsAreNative is set, names compare without regard to case; otherwise byte for
  // byte.
  return kSuitePathsAreNative ? same_suite_name(left, right) : left == right;
}

namespace {

bool same_name(std::string_view a, std::string_view b) {
  return same_suite_name(a, b);
}

std::string_view drop_trailing_blanks(std::string_view part) {
  while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
  return part;
}

std::string append_part(const std::string& path, const std::string& part) {
  std::string out;
  out.reserve(path.size() + part.size() + 1);
  out.append(path);
  // A separator goes only between a non-empty path and the part; an empty path yields the part
  // alone, a relative path.
  if (!out.empty() && out.back() != '/') out.push_back('/');
  out.append(part);
  return out;
}

bool is_separator(char c) { return c == '\\' || c == '/'; }

bool has_drive_letter(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' &&
         ((path[0] >= 'A' && path[0] <= 'Z') ||
          (path[0] >= 'a' && path[0] <= 'z'));
}

}  // namespace

std::string resolve_suite_path(Env& env, const std::string& folder,
                               std::string_view windows_name) {
  std::string path = folder;
  std::string_view rest = windows_name;
  // With native paths, a drive letter starts from "C:/" and a double separator from "//", dropping
  // `folder`. Otherwise a single leading separator starts from "/"; it stays in rest and is
  // skipped below as an empty part.
  if (kSuitePathsAreNative && has_drive_letter(rest)) {
    path = std::string(rest.substr(0, 2)) + "/";
    rest.remove_prefix(2);
  } else if (kSuitePathsAreNative && rest.size() >= 2 &&
             is_separator(rest[0]) && is_separator(rest[1])) {
    path = "//";
    rest.remove_prefix(2);
  } else if (!rest.empty() && is_separator(rest.front())) {
    path = std::string(1, '/');
  }
  while (!rest.empty()) {
    const std::size_t cut = rest.find_first_of("\\/");
    const std::string_view raw =
        cut == std::string_view::npos ? rest : rest.substr(0, cut);
    rest = cut == std::string_view::npos ? std::string_view{}
                                         : rest.substr(cut + 1);
    const std::string_view part = drop_trailing_blanks(raw);
    // Trailing blanks are dropped and empty or "." parts skipped, so "a\\\\.\\b " resolves to
    // folder/a/b.
    if (part.empty() || part == ".") continue;
    std::string chosen(part);
    // When a part does not exist as spelled, the parent's listing (or "." when path is empty) is
    // searched for a case-insensitive match and its first hit is used; with none, the spelling is
    // kept. ".." is kept as is.
    if (!kSuitePathsAreNative && part != ".." &&
        !env.exists(append_part(path, chosen))) {
      for (const FolderEntry& e : env.list_folder(path.empty() ? "." : path)) {
        if (same_name(e.name, part)) {
          chosen = e.name;
          break;
        }
      }
    }
    path = append_part(path, chosen);
  }
  return path;
}

std::string resolve_suite_folder(Env& env, const std::string& data_folder,
                                 std::string_view windows_folder) {
  // For a non-native drive-letter folder the drive is dropped and ever shorter tails are tried
  // under data_folder. "C:\\Suite\\Data" tries data_folder/Suite/Data, then data_folder/Data,
  // returning the first that is a folder.
  if (kSuitePathsAreNative || !has_drive_letter(windows_folder)) {
    return resolve_suite_path(env, data_folder, windows_folder);
  }
  std::vector<std::string_view> parts;
  std::string_view rest = windows_folder.substr(2);
  while (!rest.empty()) {
    std::size_t cut = 0;
    while (cut < rest.size() && !is_separator(rest[cut])) ++cut;
    // Runs of separators give no empty parts.
    if (cut > 0) parts.push_back(rest.substr(0, cut));
    rest = cut < rest.size() ? rest.substr(cut + 1) : std::string_view{};
  }
  auto join = [&](std::size_t from) {
    std::string out;
    for (std::size_t i = from; i < parts.size(); ++i) {
      if (!out.empty()) out += '/';
      out += parts[i];
    }
    return out;
  };
  for (std::size_t from = 0; from < parts.size(); ++from) {
    const std::string path = resolve_suite_path(env, data_folder, join(from));
    if (env.is_folder(path)) return path;
  }
  // If no tail is a folder, the full tail is resolved anyway.
  return resolve_suite_path(env, data_folder, join(0));
}

}  // namespace mdc::platform
