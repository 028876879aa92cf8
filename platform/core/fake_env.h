// An Env for tests: the real file system (each test in its own folder), a
// clock the test sets, and writes that fail on demand.
#pragma once

#include <atomic>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/env.h"

namespace mdc::platform {

class FakeEnv final : public Env {
 public:
  explicit FakeEnv(LocalDateTime now = {2026, 12, 11, 10, 30, 0})
      : now_(now) {}

  void set_now(const LocalDateTime& now) { now_ = now; }
  // Makes the nth write from now on fail (1 = the next one), and every one
  // after it when `sticky` is set; 0 turns failing off.
  void fail_write(int nth, bool sticky = false) {
    fail_countdown_ = nth;
    fail_sticky_ = sticky;
    failing_ = false;
  }
  int writes() const { return writes_; }
  // Makes the next whole-file write stop after `bytes` bytes, as a full disk
  // would; nullopt turns it off. It holds for that one write.
  void cut_whole_file_write(std::optional<std::size_t> bytes) {
    cut_after_ = bytes;
  }

  // Makes a folder behave as one this process may not read or search (the
  // tests run as a user who may read everything): it is still a folder, its
  // listing is empty and nothing inside it exists or opens.
  void deny_folder(const std::string& path) { denied_.push_back(path); }

  std::unique_ptr<File> open_file(const std::string& path,
                                  OpenMode mode) override;
  std::vector<FolderEntry> list_folder(const std::string& path) override {
    ++listings_;
    if (denied(path) || inside_denied(path)) return {};
    return system_env().list_folder(path);
  }
  // How many folder listings were asked for.
  int listings() const { return listings_; }
  bool is_folder(const std::string& path) override {
    return !inside_denied(path) && system_env().is_folder(path);
  }
  bool can_search_folder(const std::string& path) override {
    return !denied(path) && !inside_denied(path) &&
           system_env().can_search_folder(path);
  }
  bool exists(const std::string& path) override {
    return !inside_denied(path) && system_env().exists(path);
  }
  bool write_whole_file(const std::string& path,
                        std::string_view content) override;
  bool remove_file(const std::string& path) override {
    return system_env().remove_file(path);
  }
  bool make_folder(const std::string& path) override {
    return system_env().make_folder(path);
  }
  std::optional<LocalDateTime> modified(const std::string& path) override {
    return system_env().modified(path);
  }
  LocalDateTime now() override { return now_; }
  // Special folders are what the test sets, and empty otherwise.
  std::string special_folder(int number) override {
    const auto it = special_folders_.find(number);
    return it == special_folders_.end() ? std::string() : it->second;
  }
  void set_special_folder(int number, std::string path) {
    special_folders_[number] = std::move(path);
  }

  std::string folder_error(const std::string& path) override {
    return system_env().folder_error(path);
  }

  // Programs are recorded, not started, unless the test asks for real
  // processes (stand-in programs); kFail makes every start fail.
  enum class Starts { kRecord, kFail, kReal };
  struct StartedProgram {
    std::string program;
    std::vector<std::string> arguments;
    std::string working_folder;
    friend bool operator==(const StartedProgram&, const StartedProgram&) = default;
    // Shown whole when a test's expectation fails.
    friend std::ostream& operator<<(std::ostream& out, const StartedProgram& p) {
      out << p.program << " (";
      for (const std::string& a : p.arguments) out << '[' << a << ']';
      return out << ") in " << p.working_folder;
    }
  };
  void set_starts(Starts starts) { starts_ = starts; }
  const std::vector<StartedProgram>& started() const { return started_; }
  bool start_program(const std::string& program,
                     const std::vector<std::string>& arguments,
                     const std::string& working_folder) override;

  // The program's end is recorded; the test process goes on.
  void end_program(int code) override { ended_with_ = code; }
  std::optional<int> ended_with() const { return ended_with_; }

  // True when this write may go through.
  bool count_write();

 private:
  bool denied(const std::string& path) const;
  bool inside_denied(const std::string& path) const;

  std::vector<std::string> denied_;
  LocalDateTime now_;
  int listings_ = 0;
  std::map<int, std::string> special_folders_;
  Starts starts_ = Starts::kRecord;
  std::vector<StartedProgram> started_;
  std::optional<int> ended_with_;
  int writes_ = 0;
  int fail_countdown_ = 0;
  bool fail_sticky_ = false;
  bool failing_ = false;
  std::optional<std::size_t> cut_after_;
};

}  // namespace mdc::platform
