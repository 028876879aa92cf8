// The load of a window: a step that fails is passed over and the load goes
// on; which step and why stay readable afterwards, for the tests.
#pragma once

#include <exception>
#include <string>
#include <vector>

namespace mdc::ui {

class LoadSteps {
 public:
  // Runs one step of the load; an exception out of it skips the step.
  template <typename Step>
  void run(const char* name, Step&& step) {
    try {
      step();
    } catch (const std::exception& e) {
      skip(name, e.what());
    }
  }
  // Notes a step passed over for a reason found without an exception.
  void skip(const char* name, const std::string& why) {
    skipped_.push_back(std::string(name) + ": " + why);
  }
  void clear() { skipped_.clear(); }
  // "step: why" for each step passed over since the last clear().
  const std::vector<std::string>& skipped() const { return skipped_; }

 private:
  std::vector<std::string> skipped_;
};

}  // namespace mdc::ui
