/*
 * Gives the fuzz targets their shared helpers: a check that aborts on a broken property, a file
 * whose reads and writes go to a string, and a temporary scratch folder made on first use, emptied
 * between inputs and removed when the process ends.
 */
#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace mdc::fuzz {

void check(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", property);
  std::abort();
}

std::optional<std::size_t> MemFile::read_at(std::uint64_t offset,
                                            std::span<char> out) {
  // An offset at or past the end reads zero bytes; a read reaching the end is cut to what is held.
  if (offset >= bytes_.size()) return 0;
  const std::size_t n =
      std::min<std::size_t>(out.size(), bytes_.size() - static_cast<std::size_t>(offset));
  std::memcpy(out.data(), bytes_.data() + offset, n);
  return n;
}

bool MemFile::write_at(std::uint64_t offset, std::span<const char> data) {
  // A file of more than a few megabytes is not what a reader should make.
  constexpr std::uint64_t kMaxBytes = 1u << 26;
  // Writes ending past 64 MiB are refused and change nothing.
  if (offset + data.size() > kMaxBytes) return false;
  const auto end = static_cast<std::size_t>(offset + data.size());
  // The gap before a write past the end is zero-filled: 4 bytes at offset 10 of a 6-byte file
  // leave bytes 6 to 9 zero.
  if (bytes_.size() < end) bytes_.resize(end, '\0');
  std::memcpy(bytes_.data() + offset, data.data(), data.size());
  return true;
}

namespace {

// The scratch folder, removed when the process ends.
struct ScratchFolder {
  ScratchFolder() {
    path = (std::filesystem::temp_directory_path() / "mdc-fuzz-XXXXXX").string();
    // mkdtemp fills in the trailing XXXXXX of path in place.
    if (::mkdtemp(path.data()) == nullptr) std::abort();
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

}  // namespace

const std::string& scratch_folder() {
  static const ScratchFolder folder;
  return folder.path;
}

void clear_scratch_folder() {
  std::error_code ec;
  // Errors are ignored, and the folder itself is kept.
  for (const auto& e : std::filesystem::directory_iterator(scratch_folder(), ec)) {
    std::filesystem::remove_all(e.path(), ec);
  }
}

std::string scratch_file(std::string_view name) {
  return scratch_folder() + "/" + std::string(name);
}

void write_scratch_file(std::string_view name, std::string_view bytes) {
  std::ofstream out(scratch_file(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string read_scratch_file(std::string_view name) {
  std::ifstream in(scratch_file(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace mdc::fuzz
