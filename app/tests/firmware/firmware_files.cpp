// Listing the firmware directory, reading first lines, sizes and time left.
#include "app/tests/firmware/firmware_files.h"

#include <cstdio>

#include "platform/kernel/files/ascii_case.h"
#include "platform/kernel/files/dos_stdio.h"
#include "platform/kernel/files/find_file.h"

namespace {

// A linear search with iequals, so "BOOT.HEX" and "boot.hex" count as the same name and the first
// one found stays.
bool listed(const std::vector<std::string>& names, const std::string& name) {
    for (const std::string& n : names)
        if (win::detail::iequals(n, name)) return true;
    return false;
}

// Adds the files one pattern matches; true when it matched any.
bool add_matches(const std::string& directory, const std::string& pattern, std::vector<std::string>& names) {
    win::find_t entry;
    std::string search = firmware_path(directory, pattern);
    bool found = false;
    for (unsigned r = win::_dos_findfirst(search.c_str(), win::_A_NORMAL, &entry); r == 0;
         r = win::_dos_findnext(&entry)) {
        // Set for a name already listed too: the result tells whether the pattern matched, not
        // whether names grew, and list_firmware_files bases its early end on that.
        found = true;
        if (!listed(names, entry.name)) names.emplace_back(entry.name);
    }
    return found;
}

}  // namespace

std::vector<std::string> list_firmware_files(const std::string& directory, const firmware_file_type_list& types) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < types.types.size(); ++i) {
        if (!types.types[i].enabled) continue;
        bool found = add_matches(directory, types.types[i].pattern, names);
        // With "All Files" enabled, "Other" at index 3 is reached only when the "All Files"
        // pattern matched nothing.
        if (i == all_files_type && found) break;
    }
    return names;
}

std::string firmware_path(const std::string& directory, const std::string& name) {
    std::size_t n = directory.size();
    // The length tests come first so that an empty or one-character directory is not indexed
    // before its start.
    bool ends_in_separator = (n >= 1 && directory[n - 1] == '\\') || (n >= 2 && directory[n - 2] == '\\');
    return ends_in_separator ? directory + name : directory + "\\" + name;
}

bool read_first_line(const std::string& path, std::string& line, std::size_t limit) {
    std::FILE* file = win::dos_fopen(path.c_str(), "r");
    if (!file) return false;
    line.clear();
    // The limit keeps a file without line ends from being read whole. An empty file gives an empty
    // line and still returns true.
    for (int c = std::fgetc(file); c != EOF && c != '\n' && line.size() < limit; c = std::fgetc(file))
        line.push_back(static_cast<char>(c));
    std::fclose(file);
    return true;
}

firmware_kind firmware_kind_of_file(const std::string& path) {
    std::string line;
    return read_first_line(path, line, 1000) ? firmware_kind_of_line(line) : firmware_kind::unknown;
}

bool file_first_line_contains(const std::string& path, const char* text) {
    std::string line;
    return read_first_line(path, line) && line.find(text) != std::string::npos;
}

long firmware_file_size(const std::string& path) {
    win::find_t entry;
    // The path itself serves as the search pattern, so the size comes from the directory entry and
    // the file is not opened.
    return win::_dos_findfirst(path.c_str(), win::_A_NORMAL, &entry) == 0 ? static_cast<long>(entry.size) : 0;
}

std::string time_left_text(long estimate, int block_number) {
    // An estimate of 601 with block 1 next gives 601 * 212 / 1000 = 127.412 seconds, so 2 minutes
    // and 7 seconds: "02:07".
    double t = static_cast<double>(estimate - (block_number - 1)) * ms_per_block / 1000.0;
    int minutes = static_cast<int>(static_cast<int>(t) / 60.0);
    int seconds = static_cast<int>(t - minutes * 60);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    return text;
}
