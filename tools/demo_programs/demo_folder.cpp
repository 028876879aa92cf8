/*
 * Helpers for the demonstration programs: whether to print texts instead of showing a window, the
 * refusal message for an unmarked folder, a check on bare file names, a containment check on
 * resolved paths, and a reader for the first lines of a small text file.
 */
#include "tools/demo_programs/demo_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace mdc::demo {

bool text_only(int argc, char** argv) {
  // The first argument is checked before the environment variable.
  if (argc > 1 && std::string_view(argv[1]) == "--texte") return true;
  const char* quiet = std::getenv("MDC_DEMO_SANS_FENETRE");
  return quiet != nullptr && std::string_view(quiet) == "1";
}

std::string refusal(const std::string& folder) {
  return folder + " n'est pas un dossier de démonstration (il n'y a pas de " +
         std::string(fixtures::kDemoMarkFile) +
         ") : ce programme de démonstration n'y fait rien";
}

bool is_plain_file_name(std::string_view name) {
  // The colon is refused as well, which rules out a drive-letter prefix.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\:") == std::string_view::npos;
}

bool lies_inside(const std::string& path, const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // One error_code serves both resolutions, so an error in either gives false.
  const fs::path inner = fs::weakly_canonical(fs::absolute(path, ec), ec);
  if (ec) return false;
  const fs::path outer = fs::weakly_canonical(fs::absolute(folder, ec), ec);
  if (ec) return false;
  const fs::path rel = inner.lexically_relative(outer);
  // The folder itself gives ".", which counts as inside; paths with different roots give an empty
  // result, which does not.
  return !rel.empty() && *rel.begin() != "..";
}

std::vector<std::string> read_text_lines(const std::string& path,
                                         std::size_t count) {
  // Binary mode keeps each '\r' in the line, and the loop strips it itself, so CR LF lines read
  // the same on every system.
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  // A file that cannot be opened fails the first getline and yields an empty vector.
  while (lines.size() < count && std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

}  // namespace mdc::demo
