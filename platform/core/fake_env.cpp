/*
 * Wraps the real system Env so tests can deny folders, fail or cut writes on demand and record
 * program starts instead of running them. Files opened through open_file are wrapped in FakeFile,
 * which sends each write_at through count_write. File writes and whole-file writes therefore share
 * one write counter and one failure countdown. Reads, sizes and stamps go straight to the real
 * file.
 */
#include "platform/core/fake_env.h"

#include <utility>

namespace mdc::platform {
namespace {

class FakeFile final : public File {
 public:
  FakeFile(std::unique_ptr<File> real, FakeEnv& env)
      : real_(std::move(real)), env_(env) {}
  std::optional<std::size_t> read_at(std::uint64_t offset,
                                     std::span<char> out) override {
    return real_->read_at(offset, out);
  }
  bool write_at(std::uint64_t offset, std::span<const char> data) override {
    // count_write runs first and && stops there, so a write failed on demand is still counted but
    // never reaches the file.
    return env_.count_write() && real_->write_at(offset, data);
  }
  std::optional<std::uint64_t> size() override { return real_->size(); }
  std::optional<FileStamp> stamp() override { return real_->stamp(); }

 private:
  std::unique_ptr<File> real_;
  FakeEnv& env_;
};

}  // namespace

std::unique_ptr<File> FakeEnv::open_file(const std::string& path,
                                         OpenMode mode) {
  // Only paths strictly inside a denied folder are refused; the denied folder's own path goes on
  // to the system.
  if (inside_denied(path)) return nullptr;
  auto real = system_env().open_file(path, mode);
  if (!real) return nullptr;
  return std::make_unique<FakeFile>(std::move(real), *this);
}

bool FakeEnv::write_whole_file(const std::string& path,
                               std::string_view content) {
  if (!count_write()) return false;
  // The cut is taken only after count_write succeeds, so a write failed on demand leaves it armed;
  // std::exchange clears it so it holds for this one write.
  const std::optional<std::size_t> cut = std::exchange(cut_after_, std::nullopt);
  return replace_whole_file(path, content, cut.value_or(std::string_view::npos));
}

bool FakeEnv::start_program(const std::string& program,
                            const std::vector<std::string>& arguments,
                            const std::string& working_folder) {
  // Every call is recorded whatever the mode, failed starts included.
  started_.push_back({program, arguments, working_folder});
  switch (starts_) {
    case Starts::kRecord:
      // In kRecord an empty program name reports failure, though it is still recorded.
      return !program.empty();
    case Starts::kFail:
      return false;
    case Starts::kReal:
      return system_env().start_program(program, arguments, working_folder);
  }
  return false;
}

namespace {

// `path` without the trailing separators a folder may be written with.
std::string_view without_trailing_slash(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return path;
}

}  // namespace

bool FakeEnv::denied(const std::string& path) const {
  // Trailing slashes are dropped on both sides, so "/a/b/" and "/a/b" match; a lone "/" is kept.
  const std::string_view p = without_trailing_slash(path);
  for (const std::string& d : denied_) {
    if (p == without_trailing_slash(d)) return true;
  }
  return false;
}

bool FakeEnv::inside_denied(const std::string& path) const {
  for (const std::string& d : denied_) {
    const std::string_view folder = without_trailing_slash(d);
    // The path must be longer than the folder plus one separator and have '/' right after it: with
    // folder "/a/b", "/a/b/x" (6 > 5, path[4] is '/') is inside, while "/a/bc" and "/a/b/" are
    // not.
    if (path.size() > folder.size() + 1 && path.compare(0, folder.size(), folder) == 0 &&
        path[folder.size()] == '/') {
      return true;
    }
  }
  return false;
}

bool FakeEnv::count_write() {
  ++writes_;
  if (failing_) return false;
  // With fail_write(2) the first call takes the countdown from 2 to 1 and passes, and the second
  // takes it to 0 and fails; sticky then sets failing_, so every later write fails until
  // fail_write is called again.
  if (fail_countdown_ > 0 && --fail_countdown_ == 0) {
    failing_ = fail_sticky_;
    return false;
  }
  return true;
}

}  // namespace mdc::platform
