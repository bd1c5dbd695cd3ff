// Find-first/find-next: DOS wildcards over a host directory listing.
#include "platform/kernel/files/find_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/kernel/files/ascii_case.h"
#include "platform/kernel/files/dos_path.h"

namespace win {
namespace {

// Answers a DOS file search by scanning the host directory and keeping the smallest matching name,
// with nothing held open between calls. The first call splits the path, resolves the directory and
// stores it with the pattern and attributes in the caller's find_t. The next call continues from
// that state and from the name field, which is the cursor: changing it between calls moves the
// search.
constexpr unsigned file_not_found = 2, no_more_files = 18;

// Plain wildcard matching within one part of a name.
bool glob(std::string_view p, std::string_view n) {
    if (p.empty()) return n.empty();
    if (p[0] == '*') {
        p.remove_prefix(std::min(p.find_first_not_of('*'), p.size()));
        // The bound includes n.size(), so that a star can take nothing or everything: "*" against
        // "AB" succeeds at i = 2, with both sides empty.
        for (std::size_t i = 0; i <= n.size(); ++i)
            if (glob(p, n.substr(i))) return true;
        return false;
    }
    if (p[0] == '?') return glob(p.substr(1), n.substr(n.empty() ? 0 : 1));  // pads a short part
    return !n.empty() && detail::ascii_upper(p[0]) == detail::ascii_upper(n[0]) && glob(p.substr(1), n.substr(1));
}

// A name's part before its last dot and the extension after it.
std::tuple<std::string_view, std::string_view, bool> split_extension(std::string_view s) {
    auto dot = s.rfind('.');
    // The flag tells "README" from "README.", which both have an empty extension.
    if (dot == std::string_view::npos) return {s, {}, false};
    return {s.substr(0, dot), s.substr(dot + 1), true};
}

// Name order without regard to case; the bytes break ties.
bool name_before(const std::string& a, const std::string& b) {
    std::string ua = detail::to_upper(a), ub = detail::to_upper(b);
    // Without the tie-break, "a.txt" and "A.TXT" in one host directory would compare equal, and a
    // search continuing after one would skip the other.
    return ua != ub ? ua < ub : a < b;
}

struct entry {
    std::string name;
    BYTE attrib = 0;
    WORD time = 0, date = 0;
    DWORD size = 0;
};

BYTE attributes_of(const std::string& name, const struct stat& st) {
    BYTE a = S_ISDIR(st.st_mode) ? _A_SUBDIR : _A_NORMAL;
    if (name[0] == '.') a |= _A_HIDDEN;
    if (!S_ISDIR(st.st_mode) && !(st.st_mode & 0222)) a |= _A_RDONLY;
    return a;
}

void set_dos_time(entry& e, std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    if (tm.tm_year < 80) {  // DOS dates start on 1 January 1980
        tm = std::tm{};
        tm.tm_year = 80;
        tm.tm_mday = 1;
    }
    // The year has seven bits, so dates stop at 1980 + 127 = 2107 rather than overflow the word.
    int year = std::min(tm.tm_year - 80, 127);
    // For 15 March 1995 this is 15 << 9 | 3 << 5 | 15 = 0x1E6F; tm_mon counts from 0, hence the +
    // 1.
    e.date = static_cast<WORD>(year << 9 | (tm.tm_mon + 1) << 5 | tm.tm_mday);
    e.time = static_cast<WORD>(tm.tm_hour << 11 | tm.tm_min << 5 | tm.tm_sec / 2);
}

// The entry with the first name after `after` (all when null) that matches.
std::optional<entry> next_entry(const find_t& f, const char* after) {
    const unsigned asked_only = _A_HIDDEN | _A_SYSTEM | _A_SUBDIR;
    std::optional<entry> best;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(f.search_dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (!detail::dos_wildcard_match(f.search_pattern, name.c_str())) continue;
        // A running minimum above `after` takes the place of a sorted list. Names are compared
        // before stat, so that entries which cannot win cost no further system call.
        if ((after && !name_before(after, name)) || (best && !name_before(name, best->name))) continue;
        struct stat st;
        // stat follows links, so a link counts as its target and a dangling one is skipped.
        if (::stat(it->path().c_str(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))) continue;
        entry e{name, attributes_of(name, st)};
        // Each such bit must be asked for: a hidden directory (0x12) searched with 0x10 leaves
        // 0x02 and is skipped.
        if (e.attrib & asked_only & ~f.search_attrib) continue;
        e.size = S_ISDIR(st.st_mode) ? 0 : static_cast<DWORD>(std::min<off_t>(st.st_size, 0xFFFFFFFF));
        set_dos_time(e, st.st_mtime);
        best = std::move(e);
    }
    return best;
}

unsigned found(find_t* f, const entry& e) {
    f->attrib = e.attrib;
    f->wr_time = e.time;
    f->wr_date = e.date;
    f->size = e.size;
    std::snprintf(f->name, sizeof f->name, "%s", e.name.c_str());
    return 0;
}

unsigned not_found(unsigned code) {
    errno = ENOENT;
    return code;
}

// Copies text into a fixed field; false when it does not fit.
template <std::size_t N>
bool store(char (&field)[N], std::string_view text) {
    // The terminator needs a byte too, so a 256-byte field takes at most 255 characters.
    if (text.size() >= N) return false;
    std::memcpy(field, text.data(), text.size());
    field[text.size()] = '\0';
    return true;
}

}  // namespace

unsigned _dos_findfirst(const char* path, unsigned attrib, find_t* result) {
    if (!path || !result) return not_found(file_not_found);
    std::string_view p(path);
    // The directory part and the pattern after it: "C:\ZVR\*.zvr", "C:*.zvr", "*.zvr".
    std::size_t cut = p.find_last_of("\\/");
    if (cut == std::string_view::npos && p.size() >= 2 && p[1] == ':') cut = 1;
    // The separator stays with the directory, which keeps the root "C:\" distinct from a bare
    // "C:".
    std::string dir = cut == std::string_view::npos ? "." : std::string(p.substr(0, cut + 1));
    std::string_view pattern = cut == std::string_view::npos ? p : p.substr(cut + 1);

    auto r = detail::resolve_dos_path(std::string_view(dir));
    if (pattern.empty() || !r || !store(result->search_dir, r->host) || !store(result->search_pattern, pattern))
        return not_found(file_not_found);
    result->search_attrib = attrib;
    auto e = next_entry(*result, nullptr);
    return e ? found(result, *e) : not_found(file_not_found);
}

unsigned _dos_findnext(find_t* result) {
    // An empty search_dir marks a find_t that no first call has filled in.
    if (!result || !result->search_dir[0]) return not_found(no_more_files);
    auto e = next_entry(*result, result->name);
    return e ? found(result, *e) : not_found(no_more_files);
}

}  // namespace win

namespace win::detail {

bool dos_wildcard_match(const char* pattern, const char* name) {
    auto [pattern_name, pattern_ext, pattern_dot] = split_extension(pattern);
    if (!pattern_dot) return glob(pattern, name);
    auto [name_name, name_ext, name_dot] = split_extension(name);
    // name_dot is not needed: "README" has an empty extension, which the "*" of "*.*" matches and
    // the "TXT" of "*.TXT" does not.
    return glob(pattern_name, name_name) && glob(pattern_ext, name_ext);
}

}  // namespace win::detail
