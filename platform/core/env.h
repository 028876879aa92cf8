// The system's one door to the operating system for files, folders and the
// clock. Everything above platform/ reaches them only through Env, so that a
// test can run in its own folder with its own "today" and make a write fail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mdc::platform {

// A local date and time, as the shop's clock shows it.
struct LocalDateTime {
  int year = 2000;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

// Which file an open file is and when it last changed, as the system tells
// it: enough to see that a path now names another file, or that a file was
// rewritten in place.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modified_ns = 0;  // since the epoch
  bool same_file(const FileStamp& other) const {
    return device == other.device && inode == other.inode;
  }
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// An open file, shared for reading and writing with other programs, without
// locks. Offsets are in bytes from the start of the file.
class File {
 public:
  virtual ~File() = default;
  // Reads up to out.size() bytes at offset; returns how many were read (fewer
  // at the end of the file), or nullopt on an input/output error.
  virtual std::optional<std::size_t> read_at(std::uint64_t offset,
                                             std::span<char> out) = 0;
  // Writes all of data at offset, extending the file when needed.
  virtual bool write_at(std::uint64_t offset, std::span<const char> data) = 0;
  // The current length of the file, or nullopt when it cannot be had.
  virtual std::optional<std::uint64_t> size() = 0;
  // Identity, length and modification time of the open file; nullopt when
  // the system cannot tell them.
  virtual std::optional<FileStamp> stamp() { return std::nullopt; }
};

struct FolderEntry {
  std::string name;
  bool is_folder = false;
};

enum class OpenMode { kCreateIfMissing, kExistingOnly };

class Env {
 public:
  virtual ~Env() = default;

  // Opens a file for shared reading and writing; with kCreateIfMissing a
  // missing file is created empty. A file that exists but may not be written
  // is opened for reading (its writes then fail). Returns null when it cannot
  // be opened at all (a folder of that name, no permission, no folder).
  virtual std::unique_ptr<File> open_file(const std::string& path,
                                          OpenMode mode) = 0;
  // The entries of a folder, without "." and ".."; empty when it cannot be
  // read.
  virtual std::vector<FolderEntry> list_folder(const std::string& path) = 0;
  virtual bool is_folder(const std::string& path) = 0;
  // Whether the entries of a folder can be listed and opened by this
  // process: false for a folder that exists but may not be read or searched
  // (whose listing would look empty), and for anything that is not a folder.
  virtual bool can_search_folder(const std::string& path) = 0;
  virtual bool exists(const std::string& path) = 0;
  // Replaces the whole content of a file without ever leaving it half
  // written: the content goes to a new temporary file in the same folder,
  // is flushed to the disk, and is then put in place under the name at once
  // (see replace_whole_file). A link at the path is replaced, never written
  // through. False when it fails, the earlier file then left as it was.
  virtual bool write_whole_file(const std::string& path,
                                std::string_view content) = 0;
  virtual bool remove_file(const std::string& path) = 0;
  virtual bool make_folder(const std::string& path) = 0;
  // Modification time of a file, local time; nullopt when unknown.
  virtual std::optional<LocalDateTime> modified(const std::string& path) = 0;

  // The path of one of the system's special folders (kDesktopFolder, ...),
  // without a trailing separator; empty when it cannot be found.
  virtual std::string special_folder(int number) = 0;

  // The shop's clock: "now" in local time.
  virtual LocalDateTime now() = 0;

  // Why a folder cannot be listed, in the system's own words; empty when it
  // can.
  virtual std::string folder_error(const std::string& path) = 0;

  // Starts a program without waiting for it and without a shell: `program`
  // is a path (or a bare name looked for on the system's search path), each
  // argument reaches it as it is, and it runs in `working_folder`. False
  // when it could not be started.
  virtual bool start_program(const std::string& program,
                             const std::vector<std::string>& arguments,
                             const std::string& working_folder) = 0;

  // Ends this program at once with `code`, without unwinding anything: the
  // caller has closed its files. A test environment records the end instead
  // and returns.
  virtual void end_program(int code) = 0;
};

// What Env::write_whole_file does on this system: writes `content` to a new
// temporary file beside `path`, flushes it, and renames it over `path` (the
// name is replaced, whatever it named: a link, a file with other names).
// A path that names a folder, a device or a pipe is refused. On failure the
// temporary file is removed and `path` is left as it was. `cut_after` makes
// the write of the temporary file fail after that many bytes, as a full disk
// would (for a test environment).
bool replace_whole_file(const std::string& path, std::string_view content,
                        std::size_t cut_after = std::string_view::npos);

// Special folder numbers, as the Windows shell numbers them.
inline constexpr int kDesktopFolder = 0;  // CSIDL_DESKTOP
// The user's own folder for data a program can make again (the local
// application data folder on Windows; on the free desktops the user's cache
// folder, XDG_CACHE_HOME or ~/.cache, given even before it exists).
inline constexpr int kLocalAppDataFolder = 0x1c;  // CSIDL_LOCAL_APPDATA

// The real environment of this operating system.
Env& system_env();

// Joins a folder and a name written with Windows rules ("\" or "/" between
// parts, trailing blanks dropped from each part) and finds each part in the
// folder without regard to letter case. A part that does not exist keeps the
// spelling given, so that a file created through the result gets that name.
// On Windows the system itself matches names without regard to case, and
// a name with a drive ("C:\ZOLVIN\W_CAI028.WDO") or a server ("\\SERVER\...")
// is taken from there rather than from the folder.
std::string resolve_suite_path(Env& env, const std::string& folder,
                               std::string_view windows_name);

// A folder stored by the suite ("DIST01\", "C:\ZOLVIN\DIST01\"), as a folder
// of this machine. A folder without a drive is found under the data folder.
// On Windows a folder with a drive is the real folder. Elsewhere it names a
// folder of the Windows server: its parts are looked for under the data
// folder, the longest tail that exists winning ("C:\ZOLVIN\DIST01" is the data
// folder's ZOLVIN/DIST01, else its DIST01), and when none exists, the whole
// path without its drive, under the data folder.
std::string resolve_suite_folder(Env& env, const std::string& data_folder,
                                 std::string_view windows_folder);

// True where the suite's paths are this system's own (Windows): letter case
// is the file system's business and drives are real.
inline constexpr bool kSuitePathsAreNative =
#ifdef _WIN32
    true;
#else
    false;
#endif

}  // namespace mdc::platform
