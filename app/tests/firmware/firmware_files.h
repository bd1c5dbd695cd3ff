// The firmware directory's files as the upload dialog lists them: the four
// switchable file types, the listing without case twins, a file's first line,
// its size, and the block estimate and time left of a file.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/tests/firmware/firmware_hex.h"

struct firmware_file_type {
    std::string pattern;
    std::string description;
    bool enabled = false;
};

inline constexpr int all_files_type = 2;
inline constexpr int other_type = 3;

struct firmware_file_type_list {
    int current = 0;
    std::array<firmware_file_type, 4> types{{{"*.hex", "HEX files (*.hex)", true},
                                             {"*.bin", "Binaries (*.bin)", false},
                                             {"*.*", "All Files (*.*)", false},
                                             {"*.*", "Other", false}}};
};

// The normal files of the DOS directory that the enabled types match, each
// name once without regard to case, in the order found. Once "All Files"
// found files, the types after it are not searched.
std::vector<std::string> list_firmware_files(const std::string& directory, const firmware_file_type_list& types);

// The directory and a name, with a "\" between them unless one of the
// directory's last two characters is one.
std::string firmware_path(const std::string& directory, const std::string& name);

// The first line of a file (without its line end), at most `limit`
// characters; false when the file is missing or cannot be opened.
bool read_first_line(const std::string& path, std::string& line, std::size_t limit = 255);
// The kind the first line of a file names; unknown also for a missing file.
firmware_kind firmware_kind_of_file(const std::string& path);
// Whether the file exists and its first line holds the text.
bool file_first_line_contains(const std::string& path, const char* text);
// The size in bytes its directory entry gives, 0 for a missing file.
long firmware_file_size(const std::string& path);

inline constexpr long block_bytes = 225;   // file bytes taken per block
inline constexpr long ms_per_block = 212;  // time taken per block

inline long block_estimate(long size) { return size / block_bytes + 1; }
// "mm:ss" for the blocks left after block_number - 1 were sent; it goes
// below zero when a file has more blocks than estimated.
std::string time_left_text(long estimate, int block_number);
