// Env over POSIX calls.
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <thread>
#include <vector>

#include "platform/core/env.h"
#include "platform/core/system_error_text.h"

namespace mdc::platform {
namespace {

// File over a POSIX descriptor it owns and closes; positioned reads and writes never move a shared
// file offset, and copying is barred so the descriptor is closed once.
class PosixFile final : public File {
 public:
  explicit PosixFile(int fd) : fd_(fd) {}
  ~PosixFile() override { ::close(fd_); }
  PosixFile(const PosixFile&) = delete;
  PosixFile& operator=(const PosixFile&) = delete;

  std::optional<std::size_t> read_at(std::uint64_t offset,
                                     std::span<char> out) override {
    std::size_t done = 0;
    // pread may return fewer bytes than asked; the loop goes on at offset plus done until the span
    // is full or the file ends.
    while (done < out.size()) {
      const ssize_t n = ::pread(fd_, out.data() + done, out.size() - done,
                                static_cast<off_t>(offset + done));
      if (n < 0) {
        // A call interrupted by a signal is retried; any other error makes the whole read fail,
        // even after some bytes arrived.
        if (errno == EINTR) continue;
        return std::nullopt;
      }
      // Zero bytes means end of file and the count so far is the result: reading 100 bytes at
      // offset 90 of a 150-byte file returns 60.
      if (n == 0) break;
      done += static_cast<std::size_t>(n);
    }
    return done;
  }

  bool write_at(std::uint64_t offset, std::span<const char> data) override {
    std::size_t done = 0;
    // Short writes are continued until every byte is written; only an error other than EINTR gives
    // false.
    while (done < data.size()) {
      const ssize_t n = ::pwrite(fd_, data.data() + done, data.size() - done,
                                 static_cast<off_t>(offset + done));
      if (n < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      done += static_cast<std::size_t>(n);
    }
    return true;
  }

  std::optional<std::uint64_t> size() override {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(st.st_size);
  }

  std::optional<FileStamp> stamp() override {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return std::nullopt;
    // Seconds and nanoseconds of the modification time are folded into one count: 5 s and 7 ns
    // give 5000000007.
    constexpr std::int64_t kNsPerSecond = 1'000'000'000;
    return FileStamp{static_cast<std::uint64_t>(st.st_dev),
                     static_cast<std::uint64_t>(st.st_ino),
                     static_cast<std::uint64_t>(st.st_size),
                     static_cast<std::int64_t>(st.st_mtim.tv_sec) * kNsPerSecond +
                         st.st_mtim.tv_nsec};
  }

 private:
  int fd_;
};

// Opens only a regular file. O_NONBLOCK keeps a pipe or device of that name
// from holding the program at the open; it changes nothing for a regular
// file.
std::unique_ptr<File> open_regular(const std::string& path, int flags) {
  // Close-on-exec keeps started programs from inheriting the descriptor; 0644, less the umask,
  // only matters when O_CREAT makes a new file.
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) return nullptr;
  struct stat st {};
  // The type is read from the open descriptor, so the check applies to the file actually opened
  // rather than to what the path named a moment before.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<PosixFile>(fd);
}

// localtime_r fills the caller's struct, so no shared static is touched; tm counts years from 1900
// and months from 0.
LocalDateTime to_local(std::time_t t) {
  std::tm tm {};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
          tm.tm_hour,        tm.tm_min,     tm.tm_sec};
}

std::string join(const std::string& folder, const std::string& name) {
  // An empty folder gives the bare name, so entries of the current folder are checked by their own
  // names.
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

class PosixEnv final : public Env {
 public:
  std::unique_ptr<File> open_file(const std::string& path,
                                  OpenMode mode) override {
    int flags = O_RDWR;
    if (mode == OpenMode::kCreateIfMissing) flags |= O_CREAT;
    auto file = open_regular(path, flags);
    // An existing file that cannot be opened for writing is opened read-only; a missing file under
    // kExistingOnly, or a folder, still gives null.
    if (!file && exists(path)) {
      file = open_regular(path, O_RDONLY);
    }
    return file;
  }

  std::vector<FolderEntry> list_folder(const std::string& path) override {
    std::vector<FolderEntry> entries;
    // An empty path lists the current folder.
    DIR* dir = ::opendir(path.empty() ? "." : path.c_str());
    if (dir == nullptr) return entries;
    while (const dirent* e = ::readdir(dir)) {
      const std::string name = e->d_name;
      if (name == "." || name == "..") continue;
      // Each entry is checked with stat by its full path, so a link to a folder counts as a
      // folder.
      entries.push_back({name, is_folder(join(path, name))});
    }
    ::closedir(dir);
    return entries;
  }

  bool is_folder(const std::string& path) override {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }

  bool can_search_folder(const std::string& path) override {
    // The effective user's rights, as an open would check them.
    return is_folder(path) &&
           ::faccessat(AT_FDCWD, path.c_str(), R_OK | X_OK, AT_EACCESS) == 0;
  }

  bool exists(const std::string& path) override {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
  }

  bool write_whole_file(const std::string& path,
                        std::string_view content) override {
    return replace_whole_file(path, content);
  }

  bool remove_file(const std::string& path) override {
    return ::unlink(path.c_str()) == 0;
  }

  bool make_folder(const std::string& path) override {
    // mkdir fails on a folder that already exists; is_folder turns that into success, while a
    // plain file of that name still gives false.
    return ::mkdir(path.c_str(), 0755) == 0 || is_folder(path);
  }

  std::optional<LocalDateTime> modified(const std::string& path) override {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return to_local(st.st_mtime);
  }

  std::string special_folder(int number) override {
    // The cache folder is returned even when it does not exist yet, the desktop only when it is a
    // folder, and any other number gives empty.
    if (number == kLocalAppDataFolder) return cache_folder();
    if (number != kDesktopFolder) return {};
    const std::string desktop = desktop_folder();
    return is_folder(desktop) ? desktop : std::string();
  }

  LocalDateTime now() override { return to_local(std::time(nullptr)); }

  std::string folder_error(const std::string& path) override {
    DIR* dir = ::opendir(path.empty() ? "." : path.c_str());
    // errno is read right after opendir fails, before any other call can change it.
    if (dir == nullptr) return system_error_text(errno);
    ::closedir(dir);
    return {};
  }

  bool start_program(const std::string& program,
                     const std::vector<std::string>& arguments,
                     const std::string& working_folder) override {
    if (program.empty()) return false;
    std::vector<std::string> args;
    args.reserve(arguments.size() + 1);
    // The program is also argv[0], followed by the arguments unchanged.
    args.push_back(program);
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // posix_spawn takes non-const char pointers; they point into args, which outlives the spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    if (::posix_spawn_file_actions_init(&actions) != 0) return false;
    bool ready = true;
    if (!working_folder.empty()) {
      // The child changes to working_folder before running the program; when this action cannot be
      // added, nothing is started.
      ready = ::posix_spawn_file_actions_addchdir_np(
                  &actions, working_folder.c_str()) == 0;
    }
    pid_t pid = 0;
    // posix_spawnp searches PATH for a name without a slash and hands on this process's
    // environment.
    const int failed =
        ready ? ::posix_spawnp(&pid, program.c_str(), &actions, nullptr,
                               argv.data(), environ)
              : -1;
    ::posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return false;
    // The started program goes on alone; a detached waiter collects it when
    // it ends, so that no finished program lingers while this one runs.
    std::thread([pid] {
      int status = 0;
      // Retried on EINTR only; the child's end or any other error stops the waiter.
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
    return true;
  }

  // _Exit skips atexit handlers, static destructors and the flushing of stdio buffers.
  void end_program(int code) override { std::_Exit(code); }

 private:
  static std::string home_folder() {
    const char* home_env = std::getenv("HOME");
    std::string home = home_env ? home_env : "";
    if (home.empty()) {
      // With HOME unset or empty the password database gives the folder; with neither, the result
      // is empty.
      if (const passwd* pw = ::getpwuid(::getuid())) home = pw->pw_dir;
    }
    return home;
  }

  // The user's cache folder: XDG_CACHE_HOME when it is an absolute path,
  // else ~/.cache.
  static std::string cache_folder() {
    const char* cache_env = std::getenv("XDG_CACHE_HOME");
    std::string cache = cache_env ? cache_env : "";
    // A relative or empty XDG_CACHE_HOME is ignored; with no home either, the result is empty.
    if (cache.empty() || cache.front() != '/') {
      const std::string home = home_folder();
      if (home.empty()) return {};
      cache = home + "/.cache";
    }
    while (cache.size() > 1 && cache.back() == '/') cache.pop_back();
    return cache;
  }

  // The user's desktop as the free desktops name it: XDG_DESKTOP_DIR of
  // this process's environment when it is an absolute path (how the demo
  // gives the monitor its own desktop), else of user-dirs.dirs ("$HOME/..."
  // or an absolute path), else ~/Desktop.
  std::string desktop_folder() {
    if (const char* own = std::getenv("XDG_DESKTOP_DIR"); own && own[0] == '/') {
      std::string value = own;
      while (value.size() > 1 && value.back() == '/') value.pop_back();
      return value;
    }
    const std::string home = home_folder();
    if (home.empty()) return {};
    const char* config_env = std::getenv("XDG_CONFIG_HOME");
    // Any non-empty XDG_CONFIG_HOME is taken as it stands, else ~/.config.
    const std::string config =
        config_env && *config_env ? config_env : home + "/.config";
    // A missing user-dirs.dirs makes the first getline fail, so the search falls through to
    // ~/Desktop.
    std::ifstream dirs(config + "/user-dirs.dirs");
    std::string line;
    constexpr std::string_view kKey = "XDG_DESKTOP_DIR=";
    while (std::getline(dirs, line)) {
      // Only lines starting with the key count; a commented line such as "#XDG_DESKTOP_DIR=..." is
      // skipped.
      if (line.rfind(kKey, 0) != 0) continue;
      std::string value = line.substr(kKey.size());
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
      }
      constexpr std::string_view kHome = "$HOME";
      // "$HOME/Bureau" with the home /home/u becomes /home/u/Bureau.
      if (value.rfind(kHome, 0) == 0) value = home + value.substr(kHome.size());
      // A value still not absolute is passed over and later lines are read; the first absolute one
      // wins.
      if (!value.empty() && value.front() == '/') {
        while (value.size() > 1 && value.back() == '/') value.pop_back();
        return value;
      }
    }
    // Not checked here; special_folder drops it when it is not a folder.
    return home + "/Desktop";
  }
};

// Writes all of data to fd from its current position.
bool write_all(int fd, std::string_view data) {
  // write may take only part of the data; the written prefix is dropped and the rest written
  // again.
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

bool replace_whole_file(const std::string& path, std::string_view content,
                        std::size_t cut_after) {
  // Folder and name come from the last slash: "/a/b.txt" gives "/a" and "b.txt", "b.txt" gives "."
  // and "b.txt", "/b.txt" gives "/" and "b.txt".
  const std::size_t cut = path.rfind('/');
  const std::string folder =
      cut == std::string::npos ? std::string(".")
                               : (cut == 0 ? std::string("/") : path.substr(0, cut));
  const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  // A path ending in a slash, or naming . or .., has no file name to replace.
  if (name.empty() || name == "." || name == "..") return false;
  // Only a file or a link is replaced: a folder, a device or a pipe of that
  // name is left alone.
  // A file that may not be written is not replaced either, and a file that
  // is replaced keeps its permissions.
  struct stat st {};
  mode_t permissions = 0644;
  // lstat does not follow a link, so a link at path is accepted and its target is never checked or
  // written.
  if (::lstat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) return false;
    if (S_ISREG(st.st_mode)) {
      // Write permission is checked for the effective user; the mode bits, set-id and sticky bits
      // included, carry over to the new file.
      if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return false;
      permissions = st.st_mode & 07777;
    }
  }
  // The temporary sits in the same folder so that rename stays on one file system: "/a/b.txt" gets
  // "/a/.b.txt.XXXXXX".
  std::string temporary =
      (cut == std::string::npos ? std::string() : path.substr(0, cut + 1)) +
      "." + name + ".XXXXXX";
  // mkostemp replaces the six X with a unique suffix and creates the file exclusively, with
  // owner-only access until fchmod widens it.
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;
  // With the default npos, content is never cut short.
  const bool cut_short = cut_after < content.size();
  // Each step runs only when the one before succeeded; a cut write counts as failed after its
  // bytes are written, so it is never renamed into place.
  bool written = ::fchmod(fd, permissions) == 0 &&
                 write_all(fd, cut_short ? content.substr(0, cut_after) : content) &&
                 !cut_short && ::fsync(fd) == 0;
  // The close always runs, and its failure also fails the write, since a delayed write error can
  // first show there.
  written = ::close(fd) == 0 && written;
  // rename replaces the name in one step; on any failure the temporary is removed and path keeps
  // its earlier content.
  if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  // The new name itself reaches the disk with its folder.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Failing to open or sync the folder does not change the result: the file is already in place.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

Env& system_env() {
  // A function-local static, built once on first use even when several threads call.
  static PosixEnv env;
  return env;
}

}  // namespace mdc::platform
