/*
 * Matches file names against "*" and "?" patterns and fills a FileList from one folder. refresh
 * clears the list and error, then lists the folder only when env reports no error for it, keeping
 * matching entries that are not folders.
 */
#include "platform/core/file_list.h"

#include <algorithm>

#include "platform/core/suite_names.h"

namespace mdc::platform {

bool matches_pattern(std::string_view name, std::string_view pattern) {
  // Greedy match with one back-tracking point per "*": linear in practice,
  // never recursive.
  std::size_t n = 0, p = 0;
  std::size_t star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() &&
        (pattern[p] == '?' || (pattern[p] != '*' && same_letter(pattern[p], name[n])))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      // Remembers the star and the name position it began at; on a later mismatch the star takes
      // one more character. "*c" against "abc" retries at 1, then 2, and matches.
      star = p++;
      resume = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool FileList::refresh() {
  files_.clear();
  error_.clear();
  // An empty path succeeds with an empty list and never calls env.
  if (path_.empty()) return true;
  error_ = env_.folder_error(path_);
  if (!error_.empty()) return false;
  for (const FolderEntry& entry : env_.list_folder(path_)) {
    if (entry.is_folder || !matches_pattern(entry.name, pattern_)) continue;
    files_.push_back(entry.name);
  }
  // Plain byte order, so "B" sorts before "a".
  std::sort(files_.begin(), files_.end());
  return true;
}

}  // namespace mdc::platform
