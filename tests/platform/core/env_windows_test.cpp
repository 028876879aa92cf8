#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "data/context.h"
#include "data/journal_scan.h"
#include "data/sales_journal.h"
#include "platform/core/env.h"
#include "tests/support/temp_folder.h"
#include "tools/fixtures/fixtures.h"

namespace mdc::platform {
namespace {

// The folder of this test program, where the tests' second programs are.
std::wstring own_folder() {
  std::wstring path(MAX_PATH, L'\0');
  const DWORD n = ::GetModuleFileNameW(nullptr, path.data(),
                                       static_cast<DWORD>(path.size()));
  path.resize(n);
  return path.substr(0, path.find_last_of(L"\\/") + 1);
}

// Runs a program of the tests to its end; its exit code, or -1 when it could
// not be started.
int run(const std::wstring& program, const std::wstring& arguments) {
  std::wstring line = L"\"" + program + L"\" " + arguments;
  STARTUPINFOW start{};
  start.cb = sizeof start;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0,
                        nullptr, nullptr, &start, &process)) {
    return -1;
  }
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  ::GetExitCodeProcess(process.hProcess, &code);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return static_cast<int>(code);
}

std::wstring wide(const std::string& text) {
  return std::wstring(text.begin(), text.end());
}

// The point-of-sale program appends to the journal while the monitor holds
// it open: the monitor's open file does not keep it out, and the monitor sees
// the new records at its next read.
TEST(WindowsEnv, AnotherProgramAppendsToAJournalHeldOpen) {
  test::TempFolder folder;
  const std::string journal = folder.file("W_CAI028.WDO");
  ASSERT_TRUE(fixtures::write_journal(
      journal, {fixtures::cash_ticket("11-12-2026", "09:00", 2.5, 1),
                fixtures::cash_ticket("11-12-2026", "09:05", 4.0, 2)}));
  data::Context ctx(system_env(), folder.path());
  data::RecordFile& held = data::open_journal_file(ctx, data::kJournalSlot, journal);
  ASSERT_TRUE(held.is_open());
  ASSERT_EQ(data::journal_record_count(ctx), 2);

  std::string native = journal;
  for (char& c : native) {
    if (c == '/') c = '\\';
  }
  ASSERT_EQ(run(own_folder() + L"append_tickets.exe", L"\"" + wide(native) + L"\" 3"), 0);

  EXPECT_EQ(data::journal_record_count(ctx), 5);
  double total = 0;
  int tickets = 0;
  data::scan_journal(held, [&](const data::JournalView& record) {
    if (record.is_ticket()) {
      ++tickets;
      total += record.amount();
    }
  });
  EXPECT_EQ(tickets, 5);
  EXPECT_DOUBLE_EQ(total, 9.5);
}

// A file held open by the monitor can still be renamed and deleted by the
// other programs of the suite.
TEST(WindowsEnv, AFileHeldOpenCanBeRenamedAndDeleted) {
  test::TempFolder folder;
  folder.write("A.WDO", "12345678");
  auto held = system_env().open_file(folder.file("A.WDO"), OpenMode::kExistingOnly);
  ASSERT_NE(held, nullptr);
  EXPECT_TRUE(::MoveFileW(wide(folder.file("A.WDO")).c_str(),
                          wide(folder.file("B.WDO")).c_str()));
  EXPECT_TRUE(system_env().remove_file(folder.file("B.WDO")));
  held.reset();
  EXPECT_FALSE(system_env().exists(folder.file("B.WDO")));
}

}  // namespace
}  // namespace mdc::platform
