/*
 * Splits a command line in one pass: a double quote flips quoted mode, a blank outside quotes ends
 * a part, and the first part becomes the program.
 */
#include "platform/core/command_line.h"

namespace mdc::platform {

CommandLine split_command_line(std::string_view line) {
  std::vector<std::string> parts;
  std::string part;
  bool in_part = false;
  bool quoted = false;
  for (const char c : line) {
    // Quotes vanish from the part, so a"b c"d gives the single part ab cd.
    if (c == '"') {
      quoted = !quoted;
      in_part = true;  // "" is an empty part
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (in_part) parts.push_back(std::move(part));
      part.clear();
      in_part = false;
    } else {
      part.push_back(c);
      in_part = true;
    }
  }
  if (in_part) parts.push_back(std::move(part));
  CommandLine command;
  // A blank or empty line leaves both the program and the arguments empty.
  if (parts.empty()) return command;
  command.program = std::move(parts.front());
  command.arguments.assign(std::make_move_iterator(parts.begin() + 1),
                           std::make_move_iterator(parts.end()));
  return command;
}

}  // namespace mdc::platform
