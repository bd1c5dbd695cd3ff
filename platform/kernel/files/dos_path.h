// DOS paths on the host: the drive map, the current drive and the current
// directory of each drive, and the one resolver every file call goes through.
//
// Drive C: is <prefix>/drive_c; the map file <prefix>/drives gives further
// letters, one "A=/host/dir" a line. "\" and "/" both separate. Each component
// is matched without regard to case against what is on disk; a component that
// does not exist keeps the case it was given. A path never leaves its drive's
// directory: ".." above the root, and symbolic links that lead outside, are
// refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win {

// The host path a DOS path names, or nothing when it is refused (no such
// drive, leaves its drive, not a DOS path). Relative paths start at the
// current directory of their drive.
std::optional<std::string> dos_to_host(std::string_view dos_path);

// The full DOS spelling of a path ("C:\ZVR\ZVR.INI"), with existing
// components in their on-disk case; nothing when refused.
std::optional<std::string> dos_full_path(std::string_view dos_path);

}  // namespace win

namespace win::detail {

struct resolved_path {
    int drive = 0;                   // 1 = A
    std::vector<std::string> parts;  // components below the drive's root
    std::string host;                // the host path
    std::string dos() const;         // "C:\ZVR\ZVR.INI"; "C:\" for the root
};

std::optional<resolved_path> resolve_dos_path(std::string_view dos_path);
// The same for the C-style calls: a null path is refused too, and a refusal
// sets errno to ENOENT as DOS reports a bad path.
std::optional<resolved_path> resolve_dos_path(const char* dos_path);

// The host directory of a drive (1 = A), if the drive is mapped.
std::optional<std::string> drive_host_dir(int drive);

// The current drive (1 = A) and the current directory of each drive, kept as
// components below the drive's root.
int current_drive();
void set_current_drive(int drive);
const std::vector<std::string>& current_parts(int drive);
void set_current_parts(int drive, std::vector<std::string> parts);

// The program's start-up directory (set_start_directory), C:\ until set.
resolved_path start_path();  // drive and parts; host left empty
void set_start_parts(int drive, std::vector<std::string> parts);

// Back to drive C: with every drive at its root and the start-up directory
// C:\ (tests, between prefixes).
void reset_dos_directories();

}  // namespace win::detail
