// Environment variables.
#include "platform/kernel/environment.h"

#include <cstdlib>

#include "platform/kernel/files/ascii_case.h"

namespace win {

// A null or empty name finds nothing; a variable that is set but empty still comes back, as an
// empty string.
std::optional<std::string> get_dos_environment(const char* name) {
    if (!name || !*name) return std::nullopt;
    const char* value = std::getenv(detail::to_upper(name).c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

}  // namespace win
