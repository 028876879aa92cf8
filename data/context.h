// The process-wide state of the monitor: its data folder, file slots,
// settings loaded at start-up. Screens hand each other values, not fields
// of the context.
// One Context is made at start-up and handed to whatever needs it; each test
// makes its own over a temporary folder.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/journal_day_index.h"
#include "data/record_file.h"
#include "platform/core/env.h"

namespace mdc::data {

inline constexpr int kColourEntries = 11;
inline constexpr std::int32_t kColourNotSet = -1;

// Windows colour values (red in the low byte); entries 1 to 9 come from the
// start-up parameter file, entries 0 and 10 stay 0.
struct ColourTable {
  std::array<std::int32_t, kColourEntries> foreground{};
  std::array<std::int32_t, kColourEntries> background{};
};

inline constexpr int kDepartmentCount = 20;

struct Settings {
  ColourTable colours;
  std::string amount_format = "0.00";
  // Entry k: the letter "A" + k, a space and the department's name.
  std::array<std::string, kDepartmentCount> department_names;
  // Empty until the switches are loaded: every switch then reads 0.
  std::string switch_string;
};

class Context {
 public:
  Context(platform::Env& env, std::string data_folder,
          char decimal_separator = ',')
      : env_(env), folder_(std::move(data_folder)), journal_indexes_(env_),
        slots_(env_, folder_),
        decimal_separator_(decimal_separator) {}
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  platform::Env& env() { return env_; }
  const std::string& folder() const { return folder_; }
  FileSlots& file_slots() { return slots_; }
  // The day indexes of the journals read in this run.
  JournalDayIndexes& journal_indexes() { return journal_indexes_; }
  Settings& settings() { return settings_; }
  const Settings& settings() const { return settings_; }

  // The regional decimal separator used to show amounts.
  char decimal_separator() const { return decimal_separator_; }
  void set_decimal_separator(char separator) { decimal_separator_ = separator; }

  platform::LocalDateTime now() { return env_.now(); }
  // A suite file name (Windows rules) as a path in the data folder.
  std::string path_of(std::string_view name) {
    return platform::resolve_suite_path(env_, folder_, name);
  }

 private:
  platform::Env& env_;
  std::string folder_;
  // Before the slots, whose journals point into it.
  JournalDayIndexes journal_indexes_;
  FileSlots slots_;
  char decimal_separator_;
  Settings settings_;
};

}  // namespace mdc::data
