// Env over the Win32 calls. Files are opened the way the suite's programs
// share them: reading, writing and deleting allowed to every other program,
// binary, positioned reads and writes, 64-bit sizes.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/env.h"

namespace mdc::platform {
namespace {

// Every other opener may read, write and delete while this program holds the file.
constexpr DWORD kShareAll =
    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// Paths of this length or more go through the "\\?\" form, which lifts the
// 260-character limit of the plain form.
constexpr std::size_t kPlainPathLimit = 240;
// Largest piece handed to one ReadFile or WriteFile call.
constexpr std::size_t kLargestTransfer = std::size_t{1} << 30;

// The first call only measures and the second converts into a buffer of that size; a failed
// measure gives an empty string.
std::wstring widen(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(),
                                      static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(std::max(n, 0)), L'\0');
  if (n > 0) {
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                          out.data(), n);
  }
  return out;
}

// The same two-call conversion, from UTF-16 back to UTF-8.
std::string narrow(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(),
                                      static_cast<int>(wide.size()), nullptr, 0,
                                      nullptr, nullptr);
  std::string out(static_cast<std::size_t>(std::max(n, 0)), '\0');
  if (n > 0) {
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                          out.data(), n, nullptr, nullptr);
  }
  return out;
}

// A UTF-8 path as the system takes it: "/" turned into "\", and a long path
// made absolute and given the "\\?\" form.
std::wstring system_path(const std::string& path) {
  // An empty path stands for the current folder.
  std::wstring wide = widen(path.empty() ? std::string(".") : path);
  std::replace(wide.begin(), wide.end(), L'/', L'\\');
  // Short paths, and paths already in the "\\?\" form, go to the system as they are, only with
  // backslashes.
  if (wide.size() < kPlainPathLimit || wide.rfind(L"\\\\?\\", 0) == 0) {
    return wide;
  }
  // GetFullPathNameW first reports the size needed, the terminating null included; any failure
  // keeps the plain form.
  const DWORD n = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (n == 0) return wide;
  std::wstring full(n, L'\0');
  const DWORD got = ::GetFullPathNameW(wide.c_str(), n, full.data(), nullptr);
  // got is the length without the null; a got of n or more means the buffer is too small, and the
  // plain form is kept.
  if (got == 0 || got >= n) return wide;
  full.resize(got);
  // A server path "\\srv\share\f" becomes "\\?\UNC\srv\share\f"; a drive path just gains the
  // prefix.
  if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

// The device names that Windows keeps in every folder ("CON", "NUL.txt",
// "com1 "): a suite file never has one of them, and opening one would reach
// the device instead of a file.
bool is_device_name(const std::string& path) {
  // "C:\x\Nul .txt" gives the base "Nul " before the dot, then "NUL" after dropping spaces and
  // raising case, so it is a device.
  const std::size_t cut = path.find_last_of("\\/");
  std::string base = cut == std::string::npos ? path : path.substr(cut + 1);
  base = base.substr(0, base.find('.'));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  for (char& c : base) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  static constexpr std::array<std::string_view, 4> kPlain = {"CON", "PRN", "AUX", "NUL"};
  if (std::find(kPlain.begin(), kPlain.end(), base) != kPlain.end()) return true;
  // COM and LPT count only with one digit from 1 to 9: "COM0" and "COM10" are ordinary names.
  return base.size() == 4 && (base.rfind("COM", 0) == 0 || base.rfind("LPT", 0) == 0) &&
         base[3] >= '1' && base[3] <= '9';
}

OVERLAPPED at_offset(std::uint64_t offset) {
  // The 64-bit offset is split into the low and high halves OVERLAPPED takes.
  OVERLAPPED where{};
  where.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
  where.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return where;
}

LocalDateTime from_system_time(const SYSTEMTIME& t) {
  // SYSTEMTIME fields are taken as they are, months and days already counting from one.
  return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

// File over a Win32 handle it owns; each read and write names its offset through OVERLAPPED.
class WindowsFile final : public File {
 public:
  explicit WindowsFile(HANDLE handle) : handle_(handle) {}
  ~WindowsFile() override { ::CloseHandle(handle_); }
  WindowsFile(const WindowsFile&) = delete;
  WindowsFile& operator=(const WindowsFile&) = delete;

  std::optional<std::size_t> read_at(std::uint64_t offset,
                                     std::span<char> out) override {
    std::size_t done = 0;
    while (done < out.size()) {
      OVERLAPPED where = at_offset(offset + done);
      // One call moves at most a gigabyte, which fits in a DWORD; larger spans take several
      // rounds.
      const DWORD want =
          static_cast<DWORD>(std::min(out.size() - done, kLargestTransfer));
      DWORD got = 0;
      if (!::ReadFile(handle_, out.data() + done, want, &got, &where)) {
        // Reading at or past the end fails with ERROR_HANDLE_EOF, which ends the read with the
        // bytes got so far instead of failing it.
        if (::GetLastError() == ERROR_HANDLE_EOF) break;
        return std::nullopt;
      }
      // Zero bytes read also means the end of the file.
      if (got == 0) break;
      done += got;
    }
    return done;
  }

  bool write_at(std::uint64_t offset, std::span<const char> data) override {
    std::size_t done = 0;
    while (done < data.size()) {
      OVERLAPPED where = at_offset(offset + done);
      const DWORD want =
          static_cast<DWORD>(std::min(data.size() - done, kLargestTransfer));
      DWORD put = 0;
      // A call that writes nothing is treated as a failure so that the loop cannot spin forever.
      if (!::WriteFile(handle_, data.data() + done, want, &put, &where) ||
          put == 0) {
        return false;
      }
      done += put;
    }
    return true;
  }

  std::optional<std::uint64_t> size() override {
    LARGE_INTEGER n{};
    // A negative size from the system is reported as unknown.
    if (!::GetFileSizeEx(handle_, &n) || n.QuadPart < 0) return std::nullopt;
    return static_cast<std::uint64_t>(n.QuadPart);
  }

  // The volume and file index name the file; the last write time is in
  // units of 100 ns since 1601.
  std::optional<FileStamp> stamp() override {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(handle_, &info)) return std::nullopt;
    // The count of 100-ns units between the file-time origin and the epoch that FileStamp uses.
    constexpr std::int64_t kEpochIn100ns = 116444736000000000;
    const std::int64_t written =
        static_cast<std::int64_t>(std::uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32 |
                                  info.ftLastWriteTime.dwLowDateTime);
    FileStamp stamp;
    // The volume serial number stands as the device, so same_file compares volume and file index.
    stamp.device = info.dwVolumeSerialNumber;
    stamp.inode = std::uint64_t{info.nFileIndexHigh} << 32 | info.nFileIndexLow;
    stamp.size = std::uint64_t{info.nFileSizeHigh} << 32 | info.nFileSizeLow;
    // A write time equal to kEpochIn100ns gives 0 ns; one unit more gives 100 ns.
    stamp.modified_ns = (written - kEpochIn100ns) * 100;
    return stamp;
  }

 private:
  HANDLE handle_;
};

// Opens only a file on disk: a folder, a device or a pipe of that name gives
// no file.
std::unique_ptr<File> open_regular(const std::string& path, DWORD access,
                                   DWORD disposition) {
  // Device names are refused before any system call, so no device is opened.
  if (is_device_name(path)) return nullptr;
  const HANDLE handle =
      ::CreateFileW(system_path(path).c_str(), access, kShareAll, nullptr,
                    disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  BY_HANDLE_FILE_INFORMATION info{};
  // Pipes, consoles and other handles that are not disk files, folders, and handles whose
  // information cannot be read are closed and refused.
  if (::GetFileType(handle) != FILE_TYPE_DISK ||
      !::GetFileInformationByHandle(handle, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    ::CloseHandle(handle);
    return nullptr;
  }
  return std::make_unique<WindowsFile>(handle);
}

std::string join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  const char last = folder.back();
  // Either separator at the end is kept; otherwise a backslash is added.
  return last == '/' || last == '\\' ? folder + name : folder + "\\" + name;
}

class WindowsEnv final : public Env {
 public:
  std::unique_ptr<File> open_file(const std::string& path,
                                  OpenMode mode) override {
    // OPEN_ALWAYS creates a missing file, while OPEN_EXISTING fails on one.
    const DWORD disposition =
        mode == OpenMode::kCreateIfMissing ? OPEN_ALWAYS : OPEN_EXISTING;
    auto file = open_regular(path, GENERIC_READ | GENERIC_WRITE, disposition);
    // An existing file that refuses writing is opened read-only, and writes on it then fail.
    if (!file && exists(path)) {
      file = open_regular(path, GENERIC_READ, OPEN_EXISTING);
    }
    return file;
  }

  std::vector<FolderEntry> list_folder(const std::string& path) override {
    std::vector<FolderEntry> entries;
    WIN32_FIND_DATAW found{};
    // The pattern "folder\*" matches every entry.
    const std::wstring pattern =
        system_path(join(path.empty() ? std::string(".") : path, "*"));
    const HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return entries;
    do {
      const std::wstring_view name = found.cFileName;
      // continue in a do-while jumps to the condition, so FindNextFileW still moves on past . and
      // ..
      if (name == L"." || name == L"..") continue;
      entries.push_back(
          {narrow(name), (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return entries;
  }

  bool is_folder(const std::string& path) override {
    const DWORD attributes = ::GetFileAttributesW(system_path(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  }

  // A folder whose listing the system refuses (access denied) cannot be
  // searched; an empty folder still lists "." and "..".
  bool can_search_folder(const std::string& path) override {
    return is_folder(path) && folder_error(path).empty();
  }

  bool exists(const std::string& path) override {
    // A device name counts as missing, so open_file does not retry it read-only.
    if (is_device_name(path)) return false;
    return ::GetFileAttributesW(system_path(path).c_str()) !=
           INVALID_FILE_ATTRIBUTES;
  }

  bool write_whole_file(const std::string& path,
                        std::string_view content) override {
    return replace_whole_file(path, content);
  }

  bool remove_file(const std::string& path) override {
    if (is_device_name(path)) return false;
    return ::DeleteFileW(system_path(path).c_str()) != 0;
  }

  bool make_folder(const std::string& path) override {
    if (is_device_name(path)) return false;
    // Creating a folder that exists fails; is_folder turns that into success.
    return ::CreateDirectoryW(system_path(path).c_str(), nullptr) != 0 ||
           is_folder(path);
  }

  std::optional<LocalDateTime> modified(const std::string& path) override {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(system_path(path).c_str(), GetFileExInfoStandard,
                                &data)) {
      return std::nullopt;
    }
    SYSTEMTIME utc{};
    SYSTEMTIME local{};
    // The stored time is UTC; the null time zone converts it with the zone currently in force.
    if (!::FileTimeToSystemTime(&data.ftLastWriteTime, &utc) ||
        !::SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local)) {
      return std::nullopt;
    }
    return from_system_time(local);
  }

  std::string special_folder(int number) override {
    PIDLIST_ABSOLUTE items = nullptr;
    // The number is handed on as a shell folder id; a failure or a missing location gives empty.
    if (::SHGetSpecialFolderLocation(nullptr, number, &items) != S_OK ||
        items == nullptr) {
      return {};
    }
    // MAX_PATH characters plus the null: the buffer size SHGetPathFromIDListW expects.
    std::array<wchar_t, MAX_PATH + 1> buffer{};
    const bool found = ::SHGetPathFromIDListW(items, buffer.data()) != FALSE;
    ::CoTaskMemFree(items);
    if (!found) return {};
    return narrow(std::wstring_view(buffer.data()));
  }

  LocalDateTime now() override {
    SYSTEMTIME t{};
    ::GetLocalTime(&t);
    return from_system_time(t);
  }

  std::string folder_error(const std::string& path) override {
    WIN32_FIND_DATAW found{};
    const std::wstring pattern =
        system_path(join(path.empty() ? std::string(".") : path, "*"));
    const HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
    // A first match means the folder can be listed; the search is closed at once.
    if (search != INVALID_HANDLE_VALUE) {
      ::FindClose(search);
      return {};
    }
    // GetLastError is read straight after the failed search, before anything else can change it.
    return system_message(::GetLastError());
  }

  bool start_program(const std::string& program,
                     const std::vector<std::string>& arguments,
                     const std::string& working_folder) override {
    if (program.empty()) return false;
    // Every part, the program too, is quoted, so blanks and quotes reach the program as given.
    std::wstring line = quoted(widen(program));
    for (const std::string& argument : arguments) {
      line += L' ';
      line += quoted(widen(argument));
    }
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESHOWWINDOW;
    start.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    const std::wstring folder =
        working_folder.empty() ? std::wstring() : system_path(working_folder);
    // No application name: the system finds a bare name the way the suite's
    // own programs are found, beside this one, then on the search path.
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0,
                          nullptr, folder.empty() ? nullptr : folder.c_str(),
                          &start, &process)) {
      return false;
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return true;
  }

  void end_program(int code) override { ::ExitProcess(static_cast<UINT>(code)); }

 private:
  // The system's text for an error number, without its line end.
  static std::string system_message(DWORD error) {
    wchar_t* buffer = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and stores its address in buffer, hence
    // the cast; LocalFree releases it.
    const DWORD n = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
            FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    // Without a system text the result is "Error " and the number, as "Error 5".
    std::wstring text = n > 0 && buffer != nullptr ? std::wstring(buffer, n)
                                                   : L"Error " + std::to_wstring(error);
    if (buffer != nullptr) ::LocalFree(buffer);
    // The system text ends with CR LF, which is stripped.
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n')) {
      text.pop_back();
    }
    return narrow(text);
  }

  // One argument as the started program's runtime splits its command line
  // back: in double quotes, a quote written \", and the backslashes before
  // a quote or the closing quote doubled. Nothing in it is interpreted.
  static std::wstring quoted(const std::wstring& argument) {
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
      if (c == L'\\') {
        ++backslashes;
        continue;
      }
      if (c == L'"') {
        // A quote gets its pending backslashes doubled plus one escaping backslash: the argument
        // a"b becomes "a\"b".
        out.append(2 * backslashes + 1, L'\\');
      } else {
        // Backslashes not before a quote stay single: C:\dir stays C:\dir inside the quotes.
        out.append(backslashes, L'\\');
      }
      backslashes = 0;
      out.push_back(c);
    }
    out.append(2 * backslashes, L'\\');
    out.push_back(L'"');
    return out;
  }
};

// Creates a new file of a name no other file has, beside `path`: "~" and the
// name, then a number of this process and moment, then ".tmp". Returns its
// handle and sets `temporary`; INVALID_HANDLE_VALUE when none can be made.
HANDLE create_temporary_beside(const std::string& path, std::string& temporary) {
  // Shared by every call in this process and raised atomically, so two calls in the same tick
  // still get different marks.
  static LONG counter = 0;
  const std::size_t cut = path.find_last_of("\\/");
  const std::string folder =
      cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
  const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // The process id fills the high half, mixed with the tick count and the counter.
    const unsigned long long mark =
        (static_cast<unsigned long long>(::GetCurrentProcessId()) << 32) ^
        ::GetTickCount64() ^
        static_cast<unsigned long long>(::InterlockedIncrement(&counter));
    char number[32] = {};
    std::snprintf(number, sizeof number, "%llx", mark);
    // "C:\d\f.txt" gives "C:\d\~f.txt.<hex>.tmp".
    temporary = folder + "~" + name + "." + number + ".tmp";
    // CREATE_NEW fails when the name exists, and no sharing keeps others out while the file is
    // written.
    const HANDLE handle = ::CreateFileW(
        system_path(temporary).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) return handle;
    // Only a name clash is retried, up to 100 times; any other error gives up at once.
    if (::GetLastError() != ERROR_FILE_EXISTS) break;
  }
  return INVALID_HANDLE_VALUE;
}

}  // namespace

bool replace_whole_file(const std::string& path, std::string_view content,
                        std::size_t cut_after) {
  // A device name is never replaced.
  if (is_device_name(path)) return false;
  // Only a file or a link is replaced: a folder of that name is left alone.
  const DWORD attributes = ::GetFileAttributesW(system_path(path).c_str());
  // A folder that is a reparse point, such as a folder link, is not refused here.
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
      (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    return false;
  }
  std::string temporary;
  const HANDLE handle = create_temporary_beside(path, temporary);
  if (handle == INVALID_HANDLE_VALUE) return false;
  // With the default npos nothing is cut.
  const bool cut_short = cut_after < content.size();
  std::string_view rest = cut_short ? content.substr(0, cut_after) : content;
  bool written = true;
  while (written && !rest.empty()) {
    const DWORD want = static_cast<DWORD>(std::min(rest.size(), kLargestTransfer));
    DWORD put = 0;
    // Chunks of at most a gigabyte; a write that reports zero bytes stops the loop as a failure.
    written = ::WriteFile(handle, rest.data(), want, &put, nullptr) != 0 && put > 0;
    if (written) rest.remove_prefix(put);
  }
  // A cut write counts as failed, and the buffers are flushed only for a complete one.
  written = written && !cut_short && ::FlushFileBuffers(handle) != 0;
  // The handle is always closed, and a failed close also fails the write.
  written = ::CloseHandle(handle) != 0 && written;
  const std::wstring from = system_path(temporary);
  // MOVEFILE_REPLACE_EXISTING puts the new file under the old name and WRITE_THROUGH returns only
  // once the move is flushed; on any failure the temporary is deleted and path stays as it was.
  if (!written ||
      !::MoveFileExW(from.c_str(), system_path(path).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    ::DeleteFileW(from.c_str());
    return false;
  }
  return true;
}

Env& system_env() {
  // Built once on first use, even when several threads call.
  static WindowsEnv env;
  return env;
}

}  // namespace mdc::platform
