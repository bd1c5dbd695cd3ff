// Whole-file reading through the _lopen family, and crash-safe replacement.
#include "app/shell/files/whole_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/kernel/files/file_io.h"
#include "platform/kernel/global_memory.h"
#include "platform/kernel/profile.h"
#include "platform/user/constants.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"

// Reads small files whole and replaces them in one step. read_file_image opens a file,
// read_into_block copies it through a global memory block with read_all, and refuse_unreadable
// tells an absent file from one that does not open. Writing takes two calls in order:
// begin_file_replacement creates the temporary file, and finish_file_replacement fills, syncs and
// renames it. The descriptor stays open between the two calls, so a replacement that was begun
// must also be finished.
bool read_all(win::HFILE file, char* buffer, long length) {
    long done = 0;
    while (done < length) {
        int n = win::_lread(file, buffer + done, static_cast<unsigned>(length - done));
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

namespace {

constexpr int directory_value_size = 101;  // 100 characters and the NUL

// The file's bytes in a zeroed global block of its length plus one.
file_image_result read_into_block(win::HFILE file, const char* caption, std::string& image) {
    win::LONG length = win::_llseek(file, 0, 2);
    win::_llseek(file, 0, 0);
    // The extra byte keeps the size above 0 for an empty file. A failed seek gives a negative
    // length and takes the same way out as a failed allocation.
    win::HGLOBAL block = length >= 0 ? win::global_alloc(win::GHND, static_cast<win::DWORD>(length) + 1) : 0;
    if (!block) {
        win::message_box(win::get_focus(), "Not able to allocate internal memory - reboot PC", caption, win::MB_OK);
        return file_image_result::no_buffer;
    }
    char* buffer = static_cast<char*>(win::global_lock(block));
    // A short read gives an empty image but still the result read, so the caller's own checks have
    // to reject it.
    image.assign(buffer, read_all(file, buffer, length) ? static_cast<std::size_t>(length) : 0);
    win::global_unlock(block);
    win::global_free(block);
    return file_image_result::read;
}

// A file that is there but does not open is not mistaken for a missing one.
file_image_result refuse_unreadable(const std::string& dos_path, const char* caption) {
    if (!path_present(dos_path)) return file_image_result::not_opened;
    std::string text = dos_path + " cannot be read.  System defaults will be used. ";
    win::message_box(win::get_focus(), text.c_str(), caption, win::MB_ICONEXCLAMATION | win::MB_OK);
    return file_image_result::refused;
}

// The person's file at host may be replaced: missing, or a plain file with a
// write bit (no DOS read-only attribute) that can be read and written.
bool replaceable(const std::string& host) {
    struct stat old;
    if (::stat(host.c_str(), &old) != 0) return errno == ENOENT;
    // The mode bits are tested apart from access, because access grants W_OK to the superuser even
    // on a read-only file. With mode 0444, 0444 & 0222 is 0 and the file is kept.
    return S_ISREG(old.st_mode) && (old.st_mode & 0222) != 0 && ::access(host.c_str(), R_OK | W_OK) == 0;
}

bool write_all(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(descriptor, bytes.data(), bytes.size());
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

std::string installed_file_path(const char* section, const char* key, const char* name) {
    char directory[directory_value_size];
    win::get_profile_string(section, key, "NOT_INSTALLED", directory, sizeof directory);
    if (std::strcmp(directory, "NOT_INSTALLED") == 0) return name;
    return std::string(directory) + "\\" + name;
}

file_image_result read_file_image(const std::string& dos_path, const char* caption, std::string& image) {
    image.clear();
    win::HFILE file = win::_lopen(dos_path.c_str(), win::OF_READ);
    if (file == win::HFILE_ERROR) return refuse_unreadable(dos_path, caption);
    file_image_result result = read_into_block(file, caption, image);
    win::_lclose(file);
    return result;
}

bool path_present(const std::string& dos_path) { return win::_access(dos_path.c_str(), 0) == 0; }

std::optional<file_replacement> begin_file_replacement(const std::string& host, unsigned mode, bool keep_mode) {
    // rename needs write permission on the directory only, so without this test it would replace a
    // read-only file.
    if (keep_mode && !replaceable(host)) return std::nullopt;
    file_replacement r{host, host + ".XXXXXX", -1};
    // mkstemp writes the chosen name over the six X characters, hence data(), and creates the file
    // with mode 0600, which fchmod then replaces.
    r.descriptor = ::mkstemp(r.temporary.data());
    if (r.descriptor < 0) return std::nullopt;
    struct stat old;
    if (keep_mode && ::stat(host.c_str(), &old) == 0) mode = old.st_mode & 07777;
    if (::fchmod(r.descriptor, static_cast<mode_t>(mode)) != 0) {
        ::close(r.descriptor);
        ::unlink(r.temporary.c_str());
        return std::nullopt;
    }
    return r;
}

bool finish_file_replacement(file_replacement& r, std::string_view bytes) {
    // Syncing before the rename keeps a crash from leaving the final name on data that never
    // reached the disk.
    bool ok = write_all(r.descriptor, bytes) && ::fsync(r.descriptor) == 0;
    // close stands first in the expression so that it runs even after a failed write.
    ok = ::close(r.descriptor) == 0 && ok;
    r.descriptor = -1;
    if (ok && ::rename(r.temporary.c_str(), r.host.c_str()) == 0) return true;
    ::unlink(r.temporary.c_str());
    return false;
}
