// Current drive and directories, mkdir and rmdir, the start-up directory.
#include "platform/kernel/files/directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/kernel/files/dos_path.h"

namespace fs = std::filesystem;

namespace win {
namespace {

// Copies text and its NUL into a caller's buffer, if it fits.
bool copy_out(const std::string& text, char* buffer, int size) {
    if (!buffer || size <= 0 || text.size() >= static_cast<std::size_t>(size)) {
        errno = ERANGE;
        return false;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

bool is_directory(const std::string& host) {
    std::error_code ec;
    return fs::is_directory(host, ec);
}

// Makes an existing directory the current one of its drive, and its drive
// the current drive when asked.
bool enter(const char* path, bool change_drive) {
    auto r = detail::resolve_dos_path(path);
    if (!r) return false;
    if (!is_directory(r->host)) {
        errno = ENOENT;
        return false;
    }
    detail::set_current_parts(r->drive, r->parts);
    if (change_drive) detail::set_current_drive(r->drive);
    return true;
}

}  // namespace

char* _getcwd(char* buffer, int size) {
    int drive = detail::current_drive();
    std::string dir = detail::resolved_path{drive, detail::current_parts(drive), {}}.dos();
    return copy_out(dir, buffer, size) ? buffer : nullptr;
}

int _chdir(const char* path) { return enter(path, false) ? 0 : -1; }

int _getdrive() { return detail::current_drive(); }

int _chdrive(int drive) {
    auto dir = detail::drive_host_dir(drive);
    if (!dir || !is_directory(*dir)) {
        errno = EACCES;
        return -1;
    }
    detail::set_current_drive(drive);
    return 0;
}

int getcurdir(int drive, char* buffer, int size) {
    if (drive == 0) drive = detail::current_drive();
    if (!detail::drive_host_dir(drive)) {
        errno = EINVAL;
        return -1;
    }
    std::string dir = detail::resolved_path{drive, detail::current_parts(drive), {}}.dos().substr(3);
    return copy_out(dir, buffer, size) ? 0 : -1;
}

int _mkdir(const char* path) {
    auto r = detail::resolve_dos_path(path);
    return r && ::mkdir(r->host.c_str(), 0777) == 0 ? 0 : -1;
}

int _rmdir(const char* path) {
    auto r = detail::resolve_dos_path(path);
    if (!r) return -1;
    // DOS will not remove a root or a directory some drive is standing in.
    if (r->parts.empty() || r->parts == detail::current_parts(r->drive)) {
        errno = EACCES;
        return -1;
    }
    return ::rmdir(r->host.c_str()) == 0 ? 0 : -1;
}

BOOL set_start_directory(const char* dos_path) {
    detail::make_windows_directory();
    bool entered = enter(dos_path, true);
    if (!entered) enter("C:\\", true);
    detail::set_start_parts(detail::current_drive(), detail::current_parts(detail::current_drive()));
    return entered ? TRUE : FALSE;
}

std::string start_directory() { return detail::start_path().dos(); }

}  // namespace win

namespace win::detail {

void make_windows_directory() {
    std::error_code ec;
    fs::create_directories(*drive_host_dir(3), ec);
    _mkdir("C:\\WINDOWS");  // fails harmlessly when it is there in any case
}

}  // namespace win::detail
