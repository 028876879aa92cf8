// Suite names compared as Windows compares them: letters without regard to
// case. The one place, with the suite paths, where names are compared so.
#pragma once

#include <string>
#include <string_view>

namespace mdc::platform {

// Two characters equal without regard to letter case.
bool same_letter(char a, char b);
// Two names equal without regard to letter case.
bool same_suite_name(std::string_view a, std::string_view b);
// Two paths of this machine naming one folder: "." and ".." worked out, any
// trailing separator left out; where the file system ignores letter case
// (Windows), without regard to case.
bool same_folder(const std::string& a, const std::string& b);

}  // namespace mdc::platform
