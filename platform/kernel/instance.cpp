// The instance lock.
#include "platform/kernel/instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include "platform/kernel/prefix.h"

namespace win {

HINSTANCE previous_instance(const char* module_name) {
    // A module this process already holds the lock of is this copy again
    // (a test starting the program's WinMain more than once).
    static std::set<std::string> held;
    std::string path = prefix_directory() + "/" + module_name + ".instance";
    if (held.count(path)) return 0;
    std::error_code ec;
    std::filesystem::create_directories(prefix_directory(), ec);
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return 0;  // no lock to be had: nothing shows another copy
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        held.insert(path);  // kept open: the lock lasts as long as the process
        return 0;
    }
    ::close(fd);
    return 1;
}

}  // namespace win
