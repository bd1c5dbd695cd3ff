// The instance lock.
#include "platform/kernel/instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/kernel/files/prefix.h"

namespace win {

HINSTANCE previous_instance(const char* module_name) {
    std::error_code ec;
    std::filesystem::create_directories(prefix_directory(), ec);
    std::string path = prefix_directory() + "/" + module_name + ".instance";
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return 0;  // no lock to be had: nothing shows another copy
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;  // kept open: the lock lasts as long as the process
    ::close(fd);
    return 1;
}

}  // namespace win
