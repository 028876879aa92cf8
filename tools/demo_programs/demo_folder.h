// What the demonstration shop's programs share: the demo mark they insist
// on, the limits of the folder they may write to, and reading the suite's
// small text files (code page 1252 lines ended by CR LF).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/fixtures/pos_writer.h"

namespace mdc::demo {

// True when the program is to print its window's texts instead of showing
// it: "--texte" as its first argument, or MDC_DEMO_SANS_FENETRE=1 in its
// environment (for the tests that start it as the monitor does).
bool text_only(int argc, char** argv);

// The message of a program asked to work in a folder that is not marked.
std::string refusal(const std::string& folder);

// True for a name without a folder: no "/" nor "\", not "." or "..", no
// drive letter, not empty.
bool is_plain_file_name(std::string_view name);

// True when `path` is `folder` or lies inside it, once both are made
// absolute and their links followed.
bool lies_inside(const std::string& path, const std::string& folder);

// The first `count` lines of a small text file (CR LF or LF), as stored;
// none when it cannot be read.
std::vector<std::string> read_text_lines(const std::string& path,
                                         std::size_t count);

}  // namespace mdc::demo
