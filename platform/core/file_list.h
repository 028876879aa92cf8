// The file list control of the suite's screens (`File1`): the files of one
// folder whose names match a pattern, compared without regard to letter
// case as on Windows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/env.h"

namespace mdc::platform {

// "*" any run of characters, "?" any one character; letters match in any
// case.
bool matches_pattern(std::string_view name, std::string_view pattern);

class FileList {
 public:
  explicit FileList(Env& env) : env_(env) {}

  void set_pattern(std::string pattern) { pattern_ = std::move(pattern); }
  const std::string& pattern() const { return pattern_; }
  // The folder to list, a path of this machine; empty lists nothing.
  void set_path(std::string path) { path_ = std::move(path); }
  const std::string& path() const { return path_; }

  // Lists the folder again. False when it cannot be listed (error() then
  // says why, in the system's words); the list is then empty.
  bool refresh();
  // Matching files, folders left out, in name order.
  const std::vector<std::string>& files() const { return files_; }
  const std::string& error() const { return error_; }

 private:
  Env& env_;
  std::string pattern_ = "*";
  std::string path_;
  std::vector<std::string> files_;
  std::string error_;
};

}  // namespace mdc::platform
