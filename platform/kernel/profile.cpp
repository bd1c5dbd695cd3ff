// Reading and writing profile strings in initialisation files.
#include "platform/kernel/profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/kernel/files/ascii_case.h"
#include "platform/kernel/files/directory.h"
#include "platform/kernel/files/dos_path.h"

namespace win {
namespace {

using detail::iequals;
using detail::trim;
using lines = std::vector<std::string>;
constexpr std::size_t none = std::string::npos;
constexpr const char* win_ini = "WIN.INI";

// A name without a directory lives in the Windows directory.
bool is_bare_name(const char* file) { return !std::strpbrk(file, "\\/:"); }

std::optional<std::string> host_file(const char* file) {
    if (!file) return std::nullopt;
    return dos_to_host(is_bare_name(file) ? std::string("C:\\WINDOWS\\") + file : std::string(file));
}

// The file's lines without their line ends (CR LF or LF); none for a file
// that is there but cannot be read, so that a write never replaces it blind.
std::optional<lines> read_lines(const std::string& host) {
    std::ifstream in(host, std::ios::binary);
    if (!in) {
        if (::access(host.c_str(), F_OK) == 0) return std::nullopt;
        return lines{};
    }
    lines out;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(std::move(line));
    }
    if (in.bad()) return std::nullopt;
    return out;
}

std::optional<std::string> section_of(const std::string& line) {
    std::string t = trim(line);
    auto close = t.find(']');
    if (t.empty() || t[0] != '[' || close == none) return std::nullopt;
    return trim(std::string_view(t).substr(1, close - 1));
}

// The key of a "key=value" line; comments and other lines have none.
std::optional<std::string> key_of(const std::string& line) {
    std::string t = trim(line);
    auto eq = t.find('=');
    if (t.empty() || t[0] == ';' || t[0] == '[' || eq == none) return std::nullopt;
    return trim(std::string_view(t).substr(0, eq));
}

std::string value_of(const std::string& line) { return trim(std::string_view(line).substr(line.find('=') + 1)); }

std::size_t find_section(const lines& l, std::string_view app) {
    for (std::size_t i = 0; i < l.size(); ++i) {
        auto s = section_of(l[i]);
        if (s && iequals(*s, app)) return i;
    }
    return none;
}

// One past the section's last line: the next section's header or the end.
std::size_t section_end(const lines& l, std::size_t header) {
    std::size_t i = header + 1;
    while (i < l.size() && !section_of(l[i])) ++i;
    return i;
}

std::size_t find_key(const lines& l, std::size_t header, std::string_view key) {
    if (header == none) return none;
    for (std::size_t i = header + 1, end = section_end(l, header); i < end; ++i) {
        auto k = key_of(l[i]);
        if (k && iequals(*k, key)) return i;
    }
    return none;
}

std::optional<std::string> lookup(const char* app, const char* key, const char* file) {
    auto host = host_file(file);
    if (!app || !key || !host) return std::nullopt;
    std::optional<lines> l = read_lines(*host);
    if (!l) return std::nullopt;
    std::size_t k = find_key(*l, find_section(*l, app), key);
    if (k == none) return std::nullopt;
    return value_of((*l)[k]);
}

// The three kinds of write on the lines; each says whether anything changed.
bool delete_section(lines& l, std::size_t header) {
    if (header == none) return false;
    l.erase(l.begin() + header, l.begin() + section_end(l, header));
    return true;
}

bool delete_key(lines& l, std::size_t line) {
    if (line == none) return false;
    l.erase(l.begin() + line);
    return true;
}

bool set_value(lines& l, std::size_t header, std::size_t line, const std::string& app, const std::string& key,
               const std::string& value) {
    if (line != none) {
        l[line] = *key_of(l[line]) + "=" + value;  // keeps the key as the file spells it
    } else if (header == none) {
        if (!l.empty() && !trim(l.back()).empty()) l.emplace_back();
        l.push_back("[" + app + "]");
        l.push_back(key + "=" + value);
    } else {
        // After the section's last entry, before the blank lines that end it.
        std::size_t at = section_end(l, header);
        while (at > header + 1 && trim(l[at - 1]).empty()) --at;
        l.insert(l.begin() + at, key + "=" + value);
    }
    return true;
}

bool edit(lines& l, const char* app, const char* key, const char* value) {
    std::size_t header = find_section(l, app);
    if (!key) return delete_section(l, header);
    std::size_t line = find_key(l, header, key);
    if (!value) return delete_key(l, line);
    return set_value(l, header, line, app, key, value);
}

bool write_all(int fd, const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes the lines to a new file beside the old one and renames it into place.
bool replace_file(const std::string& host, const lines& l) {
    std::string text;
    for (const auto& line : l) text += line + "\r\n";
    std::string temp = host + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    struct stat old;
    mode_t mode = ::stat(host.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    bool ok = ::fchmod(fd, mode) == 0 && write_all(fd, text) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(temp.c_str(), host.c_str()) == 0) return true;
    ::unlink(temp.c_str());
    return false;
}

// A text that would break the file's line structure cannot be written.
bool writable(const char* text, const char* also_bad) {
    return !text || (!std::strpbrk(text, "\r\n") && !std::strpbrk(text, also_bad));
}

}  // namespace

int get_private_profile_string(const char* app, const char* key, const char* def, char* buffer, int size,
                               const char* file) {
    if (!buffer || size <= 0) return 0;
    std::optional<std::string> value = lookup(app, key, file);
    std::string text = value ? *value : std::string(def ? def : "");
    if (!value) text.erase(text.find_last_not_of(' ') + 1);
    std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

UINT get_private_profile_int(const char* app, const char* key, int def, const char* file) {
    std::optional<std::string> value = lookup(app, key, file);
    if (!value) return static_cast<UINT>(def);
    DWORD n = 0;
    for (char c : *value) {
        if (c < '0' || c > '9') break;
        n = n * 10 + static_cast<DWORD>(c - '0');
    }
    return static_cast<UINT>(n);
}

BOOL write_private_profile_string(const char* app, const char* key, const char* value, const char* file) {
    // A null section only asks Windows to flush its cache; there is none.
    if (!app) return key == nullptr && value == nullptr;
    if (!file || !writable(app, "]") || !writable(key, "=") || !writable(value, "")) return FALSE;
    if (is_bare_name(file)) detail::make_windows_directory();
    auto host = host_file(file);
    if (!host) return FALSE;
    std::optional<lines> l = read_lines(*host);
    if (!l) return FALSE;
    if (!edit(*l, app, key, value)) return TRUE;
    return replace_file(*host, *l) ? TRUE : FALSE;
}

int get_profile_string(const char* app, const char* key, const char* def, char* buffer, int size) {
    return get_private_profile_string(app, key, def, buffer, size, win_ini);
}

UINT get_profile_int(const char* app, const char* key, int def) {
    return get_private_profile_int(app, key, def, win_ini);
}

BOOL write_profile_string(const char* app, const char* key, const char* value) {
    return write_private_profile_string(app, key, value, win_ini);
}

}  // namespace win
