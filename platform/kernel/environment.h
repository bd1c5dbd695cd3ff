// The DOS environment, read from the process environment. DOS keeps variable
// names in upper case, so a name is looked up in upper case ("zvrpath" finds
// ZVRPATH).
#pragma once

#include <optional>
#include <string>

namespace win {

std::optional<std::string> get_dos_environment(const char* name);

}  // namespace win
