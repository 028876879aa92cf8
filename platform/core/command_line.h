// A command line read from a settings file, as a program and its arguments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mdc::platform {

struct CommandLine {
  std::string program;
  std::vector<std::string> arguments;
  friend bool operator==(const CommandLine&, const CommandLine&) = default;
};

// Splits a command line at blanks (spaces and tabs). A part in double quotes
// keeps its blanks and loses its quotes ("C:\Program Files\x.exe"); nothing
// else is interpreted: ";", "|", "&&", "$(...)", "\" and single quotes are
// plain characters of the parts that hold them. An unclosed quote runs to
// the end. The program is the first part; empty when there is none.
CommandLine split_command_line(std::string_view line);

}  // namespace mdc::platform
