#include "tests/support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>

namespace mdc::test {

TempFolder::TempFolder() {
  constexpr int kTries = 100;
  std::random_device seed;
  std::mt19937_64 random(seed());
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (int i = 0; i < kTries; ++i) {
    const std::filesystem::path candidate =
        base / ("mdc-test-" + std::to_string(random() % 1000000000));
    std::error_code ec;
    if (std::filesystem::create_directory(candidate, ec)) {
      path_ = candidate.generic_string();
      return;
    }
  }
  throw std::runtime_error("cannot make a temporary folder");
}

TempFolder::~TempFolder() {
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
  std::filesystem::remove_all(path_, ec);
  // A path with a drive whose folders go past 260 characters is removed
  // through its long form ("\\?\C:\...").
  if (std::filesystem::exists(path_, ec) && path_.size() > 2 && path_[1] == ':') {
    std::string long_form = "\\\\?\\" + path_;
    for (char& c : long_form) {
      if (c == '/') c = '\\';
    }
    std::filesystem::remove_all(long_form, ec);
  }
}

std::string TempFolder::file(std::string_view name) const {
  return path_ + "/" + std::string(name);
}

std::string TempFolder::read(std::string_view name) const {
  std::ifstream in(file(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void TempFolder::write(std::string_view name, std::string_view content) const {
  std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

bool TempFolder::exists(std::string_view name) const {
  return std::filesystem::exists(file(name));
}

}  // namespace mdc::test
