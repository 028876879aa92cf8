// A fresh data folder for one test, removed with everything in it afterwards.
#pragma once

#include <string>
#include <string_view>

#include <chrono>

namespace mdc::test {

// Removes a folder and everything in it. A program started by a test may
// still hold one of its files for a moment (Windows refuses to remove such a
// file), so the removal is tried again until it succeeds or `patience` has
// passed. True when the folder is gone.
bool remove_folder(const std::string& path,
                   std::chrono::milliseconds patience = std::chrono::seconds(5));

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string file(std::string_view name) const;
  // The same path as the suite stores one: "\\" between its parts.
  std::string stored_path(std::string_view name) const;

  // Whole content of a file of the folder; empty when it does not exist.
  std::string read(std::string_view name) const;
  void write(std::string_view name, std::string_view content) const;
  bool exists(std::string_view name) const;

 private:
  std::string path_;
};

}  // namespace mdc::test
