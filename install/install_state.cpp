// The installer's one state record and the source list helpers.
#include "install/install_state.h"

#include <cstring>

#include "platform/kernel/files/directory.h"
#include "platform/kernel/files/file_io.h"

// Holds the installer's shared state and the helpers that turn the source list into names and
// paths. split_list cuts the '|' texts apart, installed_name uses it to swap a compressed
// extension for its expanded one, and join_path puts the directory in front.
const char* const g_runtime_file = "zvrrun.dll";
const char* const g_source_list_text =
    "zvr7100.ex_|zvrrun.dll|zvr.ini|devlink.dl_|qvtamsg.dl_|readme.txt|install.exe|ringpick.exe|zvr.hl_|";
const char* const g_compressed_extensions = ".hl_|.ex_|.dl_|";
const char* const g_expanded_extensions = ".hlp|.exe|.dll|";

install_state g_install;
win::HWND g_install_dialog = 0;

std::vector<std::string> split_list(const char* text) {
    std::vector<std::string> names;
    std::string name;
    for (const char* p = text; *p; ++p) {
        if (*p != '|') {
            // Characters past the thirteenth are dropped; an 8.3 name needs at most 12.
            if (name.size() < 13) name.push_back(*p);
            continue;
        }
        names.push_back(name);
        name.clear();
    }
    // A closing '|' adds no empty name, so the source list gives exactly nine.
    if (!name.empty()) names.push_back(name);
    return names;
}

std::string installed_name(const std::string& source_name) {
    auto from = split_list(g_compressed_extensions), to = split_list(g_expanded_extensions);
    for (size_t i = 0; i < from.size(); ++i) {
        size_t n = from[i].size();
        // Both lists must keep the same order, as the index picks the partner: "zvr.hl_" matches
        // entry 0 and becomes "zvr.hlp".
        if (source_name.size() > n && strcasecmp(source_name.c_str() + source_name.size() - n, from[i].c_str()) == 0)
            return source_name.substr(0, source_name.size() - n) + to[i];
    }
    return source_name;
}

std::string join_path(const std::string& directory, const std::string& name) {
    if (!directory.empty() && directory.back() == '\\') return directory + name;
    return directory + "\\" + name;
}

void upcase_path(char* text) {
    for (; *text; ++text)
        if (*text >= 'a' && *text <= 'z') *text = static_cast<char>(*text - 'a' + 'A');
}

// Starting at 3 skips the drive: "C:\ZVR\SUB" tries "C:\ZVR", then the whole path. Existing parts
// are passed over, and the first failure stops the walk with earlier directories left in place.
bool make_directory_path(const std::string& path, size_t from) {
    for (size_t at = from; at <= path.size(); ++at) {
        if (at < path.size() && path[at] != '\\') continue;
        std::string part = path.substr(0, at);
        if (win::_access(part.c_str(), 0) != 0 && win::_mkdir(part.c_str()) != 0) return false;
    }
    return true;
}
