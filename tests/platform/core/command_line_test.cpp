/*
 * Tests three shared helpers: splitting a command line into a program and its arguments, matching
 * file names against wildcard patterns, and starting an external program through the system
 * environment. Each of the first two tests runs a table of cases, with SCOPED_TRACE naming the
 * input that fails. The third test starts a real program and reads back the record it leaves in
 * its folder.
 */
#include "platform/core/command_line.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/env.h"
#include "platform/core/file_list.h"
#include "tests/support/temp_folder.h"

namespace mdc::platform {
namespace {

// The table shows that shell signs, single quotes and pipes are kept as plain text. An unclosed
// double quote runs to the end of the line. A backslash before a quote stays in the argument while
// the quote still opens a quoted span.
TEST(CommandLine, SplitsAtBlanksAndInterpretsNothingButDoubleQuotes) {
  const struct {
    std::string line;
    CommandLine expected;
  } kCases[] = {
      {"", {}},
      {"   ", {}},
      {"prog.exe", {"prog.exe", {}}},
      {"  prog.exe\t a  b ", {"prog.exe", {"a", "b"}}},
      {"\"C:\\Program Files\\pos.exe\" /c", {"C:\\Program Files\\pos.exe", {"/c"}}},
      {"p ; rm -rf /", {"p", {";", "rm", "-rf", "/"}}},
      {"p|q&&r", {"p|q&&r", {}}},
      {"p $(id) `id` $HOME", {"p", {"$(id)", "`id`", "$HOME"}}},
      {"p 'a b'", {"p", {"'a", "b'"}}},
      {"p \"\" x", {"p", {"", "x"}}},
      {"p \"unclosed rest", {"p", {"unclosed rest"}}},
      {"p a\\\"b", {"p", {"a\\b"}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(split_command_line(c.line), c.expected);
  }
}

// A pattern must cover the whole name: a star matches any run, even an empty one, and a question
// mark matches exactly one character.
TEST(FileList, PatternsMatchInAnyLetterCase) {
  const struct {
    const char* name;
    const char* pattern;
    bool matches;
  } kCases[] = {
      {"vexchier.zip", "vexchier.zip", true},
      {"VEXCHIER.ZIP", "vexchier.zip", true},
      {"vexchier.zip.bak", "vexchier.zip", false},
      {"avexchier.zip", "vexchier.zip", false},
      {"a.zip", "*.zip", true},
      {"a.zip", "?.zip", true},
      {"ab.zip", "?.zip", false},
      {"", "*", true},
      {"abc", "a*b*c*", true},
      {"abd", "a*c", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.name) + " ~ " + c.pattern);
    EXPECT_EQ(matches_pattern(c.name, c.pattern), c.matches);
  }
}

TEST(SystemEnv, StartsAProgramWithItsArgumentsInItsFolderWithoutWaiting) {
  const std::string folder =
      (std::filesystem::temp_directory_path() / "mdc-start-test").generic_string();
  // Clears the folder first, so that a record left by an earlier run cannot pass the check below.
  ASSERT_TRUE(test::remove_folder(folder));
  std::filesystem::create_directories(folder);
  const std::string program = std::string(MDC_STANDINS) + "/kervadol.exe";
  Env& env = system_env();
  // Quotes, blanks and backslashes (before a quote, at the end) reach the
  // program unchanged: on Windows they are quoted for its runtime.
  const std::vector<std::string> arguments = {
      "; touch x", "$(id)", "", "dit \"oui\"", "C:\\dossier\\", "a\\\\\"b", " % ^ & "};
  ASSERT_TRUE(env.start_program(program, arguments, folder));
  const std::string record = folder + "/kervadol.exe.started";
  // start_program returns without waiting, so this polls up to 250 times 20 ms, about five
  // seconds, for the record to appear.
  for (int i = 0; i < 250 && !std::filesystem::exists(record); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::ifstream in(record);
  std::stringstream text;
  text << in.rdbuf();
  in.close();
  // The record holds the working folder, then each argument on its own line.
  std::string expected = folder + "\n";
  for (const std::string& argument : arguments) expected += argument + "\n";
  EXPECT_EQ(text.str(), expected);
  // No file x shows that "; touch x" was never run by a shell.
  EXPECT_FALSE(std::filesystem::exists(folder + "/x"));

  // A missing program, an empty path or a missing working folder is refused.
  EXPECT_FALSE(env.start_program(folder + "/absent.exe", {}, folder));
  EXPECT_FALSE(env.start_program("", {}, folder));
  EXPECT_FALSE(env.start_program(program, {}, folder + "/no-such-folder"));
  // The started program may still hold its file for a moment (on Windows it
  // cannot be removed until then).
  EXPECT_TRUE(test::remove_folder(folder));
}

}  // namespace
}  // namespace mdc::platform
