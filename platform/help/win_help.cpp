// WinHelp: help files are not part of the installation as delivered, so a
// request either opens a file someone put there in the person's viewer or
// tells the person that help is not installed.
#include "platform/help/win_help.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/journal.h"
#include "platform/kernel/files/ascii_case.h"
#include "platform/kernel/files/directory.h"
#include "platform/kernel/files/dos_path.h"
#include "platform/kernel/program_start.h"
#include "platform/user/constants.h"
#include "platform/user/message_box.h"

namespace win {
namespace {

std::string command_name(UINT command) {
    switch (command) {
    case HELP_CONTEXT: return "HELP_CONTEXT";
    case HELP_QUIT: return "HELP_QUIT";
    case HELP_INDEX: return "HELP_INDEX";
    case HELP_HELPONHELP: return "HELP_HELPONHELP";
    default: {
        char buf[8];
        std::snprintf(buf, sizeof buf, "0x%04X", static_cast<unsigned>(command));
        return buf;
    }
    }
}

bool is_file(const std::string& dos_path) {
    auto host = dos_to_host(dos_path);
    std::error_code ec;
    return host && std::filesystem::is_regular_file(*host, ec);
}

// The help file's full DOS path: from the current directory, or for a bare
// name in the program's start-up directory.
std::optional<std::string> find_help_file(const std::string& file) {
    if (file.empty()) return std::nullopt;
    if (is_file(file)) return dos_full_path(file);
    if (file.find_first_of("\\/:") != std::string::npos) return std::nullopt;
    std::string start = start_directory();
    std::string there = start + (start.ends_with('\\') ? "" : "\\") + file;
    if (is_file(there)) return dos_full_path(there);
    return std::nullopt;
}

BOOL tell(HWND hwnd, const std::string& text) {
    message_box(hwnd, text.c_str(), "Help", MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}

}  // namespace

BOOL win_help(HWND hwnd, const char* file, UINT command, DWORD data) {
    std::string name = file ? file : "";
    journal::record("help", {name, command_name(command), std::to_string(data)});
    if (command == HELP_QUIT) return TRUE;

    std::string shown = detail::to_upper(name);
    auto found = find_help_file(name);
    if (!found) return tell(hwnd, "Cannot find the help file " + shown + ". Help is not installed.");
    if (win_exec(("notepad.exe " + *found).c_str(), SW_SHOWNORMAL) <= 31)
        return tell(hwnd, "Cannot open the help file " + shown + ". No viewer is available.");
    return TRUE;
}

}  // namespace win
