// DOS text streams: a cookie stream over a binary host stream that
// translates line ends as the DOS run-time's text mode did.
#include "platform/kernel/files/dos_stdio.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/kernel/files/dos_path.h"
#include "platform/kernel/files/file_io.h"

namespace win {
namespace {

constexpr int ctrl_z = 0x1A;

struct dos_text {
    std::FILE* raw;
    bool ended = false;  // a Ctrl-Z was read: the text ends there
};

ssize_t text_read(void* cookie, char* buffer, std::size_t size) {
    auto* t = static_cast<dos_text*>(cookie);
    std::size_t n = 0;
    while (n < size && !t->ended) {
        int c = std::getc(t->raw);
        if (c == EOF) break;
        if (c == ctrl_z) {
            t->ended = true;
            break;
        }
        if (c == '\r') {
            int next = std::getc(t->raw);
            if (next == '\n') c = '\n';
            else if (next != EOF) std::ungetc(next, t->raw);  // a lone CR stays
        }
        buffer[n++] = static_cast<char>(c);
    }
    return n == 0 && std::ferror(t->raw) ? -1 : static_cast<ssize_t>(n);
}

ssize_t text_write(void* cookie, const char* buffer, std::size_t size) {
    auto* t = static_cast<dos_text*>(cookie);
    for (std::size_t i = 0; i < size; ++i) {
        if (buffer[i] == '\n' && std::putc('\r', t->raw) == EOF) return 0;
        if (std::putc(buffer[i], t->raw) == EOF) return 0;
    }
    // Flushed here so that a full disk shows at the program's fflush or fclose.
    return std::fflush(t->raw) == 0 ? static_cast<ssize_t>(size) : 0;
}

int text_seek(void* cookie, off64_t* position, int whence) {
    auto* t = static_cast<dos_text*>(cookie);
    if (fseeko(t->raw, *position, whence) != 0) return -1;
    *position = ftello(t->raw);
    t->ended = false;
    return 0;
}

int text_close(void* cookie) {
    auto* t = static_cast<dos_text*>(cookie);
    int result = std::fclose(t->raw);
    delete t;
    return result == 0 ? 0 : -1;
}

std::FILE* open_text(std::FILE* raw, const std::string& mode) {
    static const cookie_io_functions_t functions = {text_read, text_write, text_seek, text_close};
    auto* t = new dos_text{raw};
    std::FILE* f = fopencookie(t, mode.c_str(), functions);
    if (!f) {
        std::fclose(raw);
        delete t;
    }
    return f;
}

// open(2)'s flags for an fopen mode ("r", "w", "a", each with or without "+").
int open_flags(const std::string& mode) {
    bool both = mode.find('+') != std::string::npos;
    int access = both ? O_RDWR : (mode[0] == 'r' ? O_RDONLY : O_WRONLY);
    if (mode[0] == 'w') return access | O_CREAT | O_TRUNC;
    if (mode[0] == 'a') return access | O_CREAT | O_APPEND;
    return access;
}

// A host stream for a plain file only (no directory, pipe or device).
std::FILE* open_raw(const std::string& host, const std::string& mode) {
    if (mode.empty() || std::string("rwa").find(mode[0]) == std::string::npos) {
        errno = EINVAL;
        return nullptr;
    }
    int fd = detail::open_regular_file(host, open_flags(mode), 0666);
    if (fd < 0) return nullptr;
    std::FILE* raw = ::fdopen(fd, mode.c_str());
    if (!raw) ::close(fd);
    return raw;
}

}  // namespace

std::FILE* dos_fopen(const char* path, const char* mode) {
    auto r = detail::resolve_dos_path(path);
    if (!r || !mode) return nullptr;
    std::string host_mode;
    bool binary = false;
    for (const char* c = mode; *c; ++c) {
        if (*c == 'b') binary = true;
        else if (*c != 't') host_mode += *c;
    }
    std::FILE* raw = open_raw(r->host, host_mode);
    if (!raw || binary) return raw;
    return open_text(raw, host_mode);
}

}  // namespace win
