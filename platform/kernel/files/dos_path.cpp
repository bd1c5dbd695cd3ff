// The drive map, the current directories and DOS path resolution.
#include "platform/kernel/files/dos_path.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "platform/kernel/files/ascii_case.h"
#include "platform/kernel/files/prefix.h"

namespace fs = std::filesystem;

namespace win::detail {
namespace {

constexpr int drive_c = 3;

struct dos_directories {
    int drive = drive_c;
    std::array<std::vector<std::string>, 27> parts;  // index 1 = A
    resolved_path start{drive_c, {}, {}};
};

dos_directories& dirs() {
    static dos_directories d;
    return d;
}

bool valid_drive(int drive) { return drive >= 1 && drive <= 26; }

bool is_separator(char c) { return c == '\\' || c == '/'; }

std::string without_trailing_slash(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

// The map file's entry for a letter other than C:, read at each call so that
// tests and the person can change it while a program runs.
std::optional<std::string> mapped_drive(char letter) {
    std::ifstream in(prefix_directory() + "/drives");
    std::string line;
    while (std::getline(in, line)) {
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string name = trim(std::string_view(line).substr(0, eq));
        std::string dir = trim(std::string_view(line).substr(eq + 1));
        if (name.size() != 1 || ascii_upper(name[0]) != letter || dir.empty()) continue;
        if (dir[0] != '/') dir = prefix_directory() + "/" + dir;
        return without_trailing_slash(dir);
    }
    return std::nullopt;
}

// Applies the components of a path to a list of names: "." stays, ".." goes
// up, and going up from the root is refused.
bool apply_components(std::vector<std::string>& names, std::string_view path) {
    while (!path.empty()) {
        auto end = std::find_if(path.begin(), path.end(), is_separator) - path.begin();
        std::string_view name = path.substr(0, end);
        path.remove_prefix(std::min<std::size_t>(path.size(), end + 1));
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            if (names.empty()) return false;
            names.pop_back();
        } else {
            names.emplace_back(name);
        }
    }
    return true;
}

// The entry of a directory that a name means: the exact name if it is there,
// else the first one equal without regard to case.
std::optional<std::string> match_on_disk(const std::string& dir, const std::string& name) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(dir + "/" + name, ec))) return name;
    std::optional<std::string> best;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string found = it->path().filename().string();
        if (iequals(found, name) && (!best || found < *best)) best = found;
    }
    return best;
}

// Whether the host path, with its symbolic links followed, is still below the
// drive's directory.
bool stays_inside(const std::string& root, const std::string& host) {
    std::error_code ec;
    fs::path r = fs::weakly_canonical(root, ec);
    if (ec) return false;
    fs::path h = fs::weakly_canonical(host, ec);
    if (ec) return false;
    return std::mismatch(r.begin(), r.end(), h.begin(), h.end()).first == r.end();
}

// Takes a leading "X:" off a path: its drive, else the current drive; none
// for an empty path or a drive that is not a letter.
std::optional<int> take_drive(std::string_view& path) {
    if (path.empty()) return std::nullopt;
    if (path.size() < 2 || path[1] != ':') return current_drive();
    char letter = ascii_upper(path[0]);
    path.remove_prefix(2);
    if (letter < 'A' || letter > 'Z') return std::nullopt;
    return letter - 'A' + 1;
}

// The host path of names below a drive's directory. Each existing component
// takes its on-disk spelling; once one is missing, the rest keep theirs.
std::string host_path(const std::string& root, std::vector<std::string>& names) {
    std::string host = root;
    bool on_disk = true;
    for (std::string& name : names) {
        if (on_disk) {
            std::optional<std::string> found = match_on_disk(host, name);
            on_disk = found.has_value();
            if (found) name = *found;
        }
        host += "/" + name;
    }
    return host;
}

}  // namespace

std::string resolved_path::dos() const {
    std::string s = std::string(1, static_cast<char>('A' + drive - 1)) + ":\\";
    for (std::size_t i = 0; i < parts.size(); ++i) s += (i ? "\\" : "") + parts[i];
    return s;
}

std::optional<std::string> drive_host_dir(int drive) {
    if (drive == drive_c) return prefix_directory() + "/drive_c";
    if (!valid_drive(drive)) return std::nullopt;
    return mapped_drive(static_cast<char>('A' + drive - 1));
}

std::optional<resolved_path> resolve_dos_path(std::string_view path) {
    std::optional<int> drive = take_drive(path);
    std::optional<std::string> root = drive ? drive_host_dir(*drive) : std::nullopt;
    if (!root || path.find(':') != std::string_view::npos) return std::nullopt;

    resolved_path r{*drive, {}, {}};
    bool absolute = !path.empty() && is_separator(path.front());
    if (!absolute) r.parts = current_parts(r.drive);
    if (!apply_components(r.parts, path)) return std::nullopt;
    r.host = host_path(*root, r.parts);
    if (!stays_inside(*root, r.host)) return std::nullopt;
    return r;
}

std::optional<resolved_path> resolve_dos_path(const char* path) {
    auto r = path ? resolve_dos_path(std::string_view(path)) : std::nullopt;
    if (!r) errno = ENOENT;
    return r;
}

int current_drive() { return dirs().drive; }

void set_current_drive(int drive) {
    if (valid_drive(drive)) dirs().drive = drive;
}

const std::vector<std::string>& current_parts(int drive) {
    static const std::vector<std::string> none;
    return valid_drive(drive) ? dirs().parts[drive] : none;
}

void set_current_parts(int drive, std::vector<std::string> parts) {
    if (valid_drive(drive)) dirs().parts[drive] = std::move(parts);
}

resolved_path start_path() { return dirs().start; }

void set_start_parts(int drive, std::vector<std::string> parts) {
    if (valid_drive(drive)) dirs().start = resolved_path{drive, std::move(parts), {}};
}

void reset_dos_directories() { dirs() = dos_directories{}; }

}  // namespace win::detail

namespace win {

std::optional<std::string> dos_to_host(std::string_view dos_path) {
    auto r = detail::resolve_dos_path(dos_path);
    if (!r) return std::nullopt;
    return r->host;
}

std::optional<std::string> dos_full_path(std::string_view dos_path) {
    auto r = detail::resolve_dos_path(dos_path);
    if (!r) return std::nullopt;
    return r->dos();
}

}  // namespace win
