// Where the prefix is.
#include "platform/kernel/files/prefix.h"

#include <cstdlib>

namespace win {

// Takes a non-empty ZVR_PREFIX, else .zvr under HOME or, without one, under the current directory;
// a lone "/" is kept.
std::string prefix_directory() {
    std::string p;
    if (const char* e = std::getenv("ZVR_PREFIX"); e && *e) {
        p = e;
    } else {
        const char* home = std::getenv("HOME");
        p = std::string(home && *home ? home : ".") + "/.zvr";
    }
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

}  // namespace win
