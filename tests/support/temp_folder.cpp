/*
 * Gives each test its own uniquely named folder under the system temporary directory and removes
 * it, with everything in it, when the object is destroyed. The helpers join names with "/" and
 * read or write whole files in binary. Removal first gives back owner permissions. It then retries
 * until a deadline, shortening entry names whenever deep nesting stops the folder from being
 * removed.
 */
#include "tests/support/temp_folder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace mdc::test {

TempFolder::TempFolder() {
  // Up to 100 random names from 0 to 999,999,999 are tried. create_directory fails on a name
  // already taken, so a clash just tries another, and throws only if all of them fail.
  constexpr int kTries = 100;
  std::random_device seed;
  std::mt19937_64 random(seed());
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (int i = 0; i < kTries; ++i) {
    const std::filesystem::path candidate =
        base / ("mdc-test-" + std::to_string(random() % 1000000000));
    std::error_code ec;
    if (std::filesystem::create_directory(candidate, ec)) {
      // generic_string uses "/" separators, matching how file() joins names.
      path_ = candidate.generic_string();
      return;
    }
  }
  throw std::runtime_error("cannot make a temporary folder");
}

TempFolder::~TempFolder() {
  // All errors go into ec and are ignored, so the destructor never throws.
  std::error_code ec;
  // A test may have made parts read-only; give them back before removing.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator();
       it.increment(ec)) {
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
  }
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  // The default patience is five seconds, and the result is not checked.
  remove_folder(path_);
}

namespace {

// Gives every entry under `folder` a short name, from the top down, so that
// folders nested past the system's path limit (260 characters on Windows)
// come back under it and can be removed. Links are renamed, never followed.
void shorten_names(const std::filesystem::path& folder) {
  std::error_code ec;
  std::vector<std::filesystem::path> entries;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    entries.push_back(it->path());
  }
  // Entries become "~0", "~1" and so on. If a rename fails, the entry keeps its old name and is
  // still descended into. symlink_status keeps a link to a folder from being followed.
  int n = 0;
  for (const std::filesystem::path& entry : entries) {
    std::filesystem::path now = entry;
    const std::filesystem::path short_name = folder / ("~" + std::to_string(n++));
    std::filesystem::rename(entry, short_name, ec);
    if (!ec) now = short_name;
    if (std::filesystem::is_directory(std::filesystem::symlink_status(now, ec))) {
      shorten_names(now);
    }
  }
}

}  // namespace

bool remove_folder(const std::string& path, std::chrono::milliseconds patience) {
  const auto give_up = std::chrono::steady_clock::now() + patience;
  // At least one attempt is made even with zero patience, with a 20 ms pause between attempts
  // until the deadline.
  for (;;) {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    if (std::filesystem::exists(path, ec)) {
      shorten_names(path);
      std::filesystem::remove_all(path, ec);
    }
    if (!std::filesystem::exists(path, ec)) return true;
    if (std::chrono::steady_clock::now() >= give_up) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

std::string TempFolder::file(std::string_view name) const {
  return path_ + "/" + std::string(name);
}

// For example, file "x.wdo" under ".../mdc-test-42" becomes "...\mdc-test-42\x.wdo".
std::string TempFolder::stored_path(std::string_view name) const {
  std::string path = file(name);
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

std::string TempFolder::read(std::string_view name) const {
  std::ifstream in(file(name), std::ios::binary);
  // A file that cannot be opened yields an empty string.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void TempFolder::write(std::string_view name, std::string_view content) const {
  // Binary mode keeps CRLF exactly as given, and trunc replaces any earlier content.
  std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

bool TempFolder::exists(std::string_view name) const {
  return std::filesystem::exists(file(name));
}

}  // namespace mdc::test
