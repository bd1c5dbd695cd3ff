// The _lopen family over host descriptors, and _access, remove and rename.
#include "platform/kernel/files/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <set>

#include "platform/kernel/files/dos_path.h"

namespace win {
namespace {

// The handles this family has open.
std::set<int>& open_files() {
    // Handles are host descriptor numbers: open_host adds them, _lclose takes them out, and the
    // calls that take a handle check it here first.
    static std::set<int> s;
    return s;
}

bool ours(HFILE file) { return open_files().count(file) != 0; }

HFILE open_host(const char* path, int flags, mode_t mode) {
    auto r = detail::resolve_dos_path(path);
    if (!r) return HFILE_ERROR;
    int fd = detail::open_regular_file(r->host, flags, mode);
    if (fd < 0) return HFILE_ERROR;
    open_files().insert(fd);
    return fd;
}

}  // namespace

namespace detail {

// Opened without waiting, so that a named pipe cannot hold the program until
// something writes into it; then refused unless it is a plain file.
int open_regular_file(const std::string& host, int flags, mode_t mode) {
    int fd = ::open(host.c_str(), flags | O_CLOEXEC | O_NONBLOCK, mode);
    if (fd < 0) return -1;
    struct stat st;
    // The flags are read back so that only O_NONBLOCK is cleared; an O_APPEND asked for by the
    // caller stays in force.
    int status = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || status < 0 ||
        ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        ::close(fd);
        // Set after the close, which could change errno itself.
        errno = EACCES;
        return -1;
    }
    return fd;
}

}  // namespace detail

HFILE _lopen(const char* path, int mode) {
    static const int access_flags[] = {O_RDONLY, O_WRONLY, O_RDWR};
    // The low two bits choose the access and the sharing bits drop out: 0x0042 & 3 is 2, so
    // O_RDWR. The value 3 has no entry in the table.
    int access = mode & 3;
    if (access == 3) {
        errno = EINVAL;
        return HFILE_ERROR;
    }
    return open_host(path, access_flags[access], 0);
}

HFILE _lcreat(const char* path, int attribute) {
    // The permission bits count only when the file is created; truncating an existing one leaves
    // its permissions alone.
    return open_host(path, O_RDWR | O_CREAT | O_TRUNC, (attribute & ATTR_READONLY) ? 0444 : 0666);
}

int _lread(HFILE file, void* buffer, unsigned count) {
    if (!ours(file) || (!buffer && count)) return HFILE_ERROR;
    // Capped so that the byte count fits the int result and cannot turn negative, which would look
    // like an error.
    std::size_t want = std::min<unsigned>(count, INT_MAX), done = 0;
    while (done < want) {
        ssize_t n = ::read(file, static_cast<char*>(buffer) + done, want - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return HFILE_ERROR;
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<int>(done);
}

int _lwrite(HFILE file, const void* buffer, unsigned count) {
    if (!ours(file) || (!buffer && count)) return HFILE_ERROR;
    if (count == 0) {
        // The cut also works upwards: at position 100 in a 40-byte file, the file grows to 100
        // bytes, the new ones zero.
        off_t here = ::lseek(file, 0, SEEK_CUR);
        return here >= 0 && ::ftruncate(file, here) == 0 ? 0 : HFILE_ERROR;
    }
    std::size_t want = std::min<unsigned>(count, INT_MAX), done = 0;
    while (done < want) {
        ssize_t n = ::write(file, static_cast<const char*>(buffer) + done, want - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // a full disk: the caller sees the short count
        done += static_cast<std::size_t>(n);
    }
    // A count of 0 has returned above, so nothing done here means that the first write failed.
    return done == 0 ? HFILE_ERROR : static_cast<int>(done);
}

LONG _llseek(HFILE file, LONG offset, int origin) {
    static const int whence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (!ours(file) || origin < 0 || origin > 2) return HFILE_ERROR;
    off_t pos = ::lseek(file, offset, whence[origin]);
    return pos < 0 || pos > INT32_MAX ? HFILE_ERROR : static_cast<LONG>(pos);
}

HFILE _lclose(HFILE file) {
    if (!ours(file)) return HFILE_ERROR;
    // Forgotten before the close, since the host may give the same number to the next descriptor
    // it opens.
    open_files().erase(file);
    return ::close(file) == 0 ? 0 : HFILE_ERROR;
}

int _access(const char* path, int mode) {
    auto r = detail::resolve_dos_path(path);
    if (!r) return -1;
    // Mode 6 asks for both rights; mode 0 leaves no bits and tests existence alone.
    int amode = ((mode & 2) ? W_OK : 0) | ((mode & 4) ? R_OK : 0);
    return ::access(r->host.c_str(), amode ? amode : F_OK) == 0 ? 0 : -1;
}

int remove(const char* path) {
    auto r = detail::resolve_dos_path(path);
    // unlink refuses a directory, where the C library's remove would delete an empty one.
    return r && ::unlink(r->host.c_str()) == 0 ? 0 : -1;
}

int rename(const char* old_path, const char* new_path) {
    auto from = detail::resolve_dos_path(old_path);
    auto to = detail::resolve_dos_path(new_path);
    if (!from || !to) return -1;
    std::error_code ec;
    if (from->drive != to->drive) {
        errno = EXDEV;
        return -1;
    }
    // The host's rename would silently replace an existing file, so the target is checked first, a
    // dangling link included. The resolver gives on-disk spelling, so renaming a.txt to A.TXT
    // finds a.txt itself and is refused.
    if (std::filesystem::exists(std::filesystem::symlink_status(to->host, ec))) {
        errno = EACCES;
        return -1;
    }
    return ::rename(from->host.c_str(), to->host.c_str()) == 0 ? 0 : -1;
}

}  // namespace win
