// The Program Manager stand-in: its DDE window and the commands as desktop
// menu entries.
#include "platform/progman/progman.h"

#include <strings.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/core/journal.h"
#include "platform/kernel/atoms.h"
#include "platform/kernel/files/dos_path.h"
#include "platform/kernel/files/prefix.h"
#include "platform/kernel/global_memory.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"

namespace fs = std::filesystem;

namespace win {
namespace {

// Turns DDE messages into files in the desktop's menu directories. An execute message reaches
// progman_proc, its text is copied out of the global block, and detail::progman_execute cuts it
// into bracketed commands that run_command hands to the functions writing or deleting entries.
// Items go into current_group, which outlives a single command string, so a group must be created
// before its items are added. g_mute, set at each start, holds back the acknowledgement only: the
// commands still run.
bool g_mute = false;

// A group or file name as a desktop file name: lower case, letters, digits
// and '-' kept, anything else '_'.
std::string desktop_id(const std::string& name) {
    std::string id;
    // The unsigned loop variable keeps bytes above 127 valid for isalnum and tolower. "Main Tools"
    // becomes "main_tools", and names that differ only in case or replaced characters share one
    // id.
    for (unsigned char c : name) id.push_back(std::isalnum(c) || c == '-' ? static_cast<char>(std::tolower(c)) : '_');
    return id;
}

fs::path group_dir(const std::string& group) { return fs::path(detail::xdg_data_home()) / "applications" / desktop_id(group); }
fs::path directory_entry(const std::string& group) {
    return fs::path(detail::xdg_data_home()) / "desktop-directories" / (desktop_id(group) + ".directory");
}

// A desktop entry's argument, quoted as the desktop entry format asks of the Exec key.
std::string exec_quote(const std::string& arg) {
    std::string q = "\"";
    for (char c : arg) {
        // Inside double quotes these four need a backslash; a percent sign is doubled because a
        // single one starts a field code. So 5%$ becomes "5%%\$".
        if (c == '"' || c == '`' || c == '$' || c == '\\') q += '\\';
        if (c == '%') q += '%';
        q += c;
    }
    return q + "\"";
}

// The host file an item names. An installed program's file may not be
// there yet (it is expanded after the group is made): its name is then
// taken in lower case, as the installation writes it.
std::string item_host_path(const std::string& dos_path) {
    auto host = dos_to_host(dos_path);
    if (!host) return {};
    fs::path p(*host);
    if (fs::exists(p)) return p.string();
    std::string name = p.filename().string();
    // Only the last component is lowered; the directory stays as dos_to_host gave it.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return (p.parent_path() / name).string();
}

void write_text(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

std::string current_group;

void create_group(const std::string& group) {
    current_group = group;
    fs::create_directories(group_dir(group));
    write_text(directory_entry(group), "[Desktop Entry]\nType=Directory\nName=" + group + "\n");
}

void add_item(const std::string& command_line, const std::string& title) {
    if (current_group.empty()) return;
    std::string host = item_host_path(command_line);
    if (host.empty()) return;
    fs::path file(host);
    std::string ext = desktop_id(file.extension().string());
    // The extension keeps its dot, which desktop_id turns into '_', so .EXE and .exe both compare
    // equal to "_exe".
    bool program = ext == "_exe";
    std::string exec = program ? "env ZVR_PREFIX=" + exec_quote(prefix_directory()) + " " + exec_quote(host)
                               : "xdg-open " + exec_quote(host);
    std::string entry = "[Desktop Entry]\nType=Application\nName=" + title + "\nExec=" + exec +
                        "\nPath=" + file.parent_path().string() + "\nTerminal=false\n";
    // The entry is named after the item's file, not its title: EDIT.EXE gives edit.desktop, and a
    // later item with the same stem in this group overwrites it.
    write_text(group_dir(current_group) / (desktop_id(file.stem().string()) + ".desktop"), entry);
}

void delete_group(const std::string& group) {
    // The error_code overloads keep a group that is already gone, or cannot be removed, from
    // throwing.
    std::error_code ignored;
    fs::remove_all(group_dir(group), ignored);
    fs::remove(directory_entry(group), ignored);
    // Items that follow are dropped until another group is created.
    if (current_group == group) current_group.clear();
}

// The arguments of one "Name(a,b)" command.
std::vector<std::string> split_arguments(const std::string& text) {
    // Starting with one empty string guarantees args[0], which run_command reads unchecked, even
    // for "Name()".
    std::vector<std::string> args(1);
    for (char c : text) {
        if (c == ',') args.emplace_back();
        else args.back() += c;
    }
    return args;
}

void run_command(const std::string& name, const std::vector<std::string>& args) {
    // Names match in any case, an item without a title takes its path as title, and unknown
    // commands fall through without effect.
    if (strcasecmp(name.c_str(), "CreateGroup") == 0) create_group(args[0]);
    else if (strcasecmp(name.c_str(), "AddItem") == 0) add_item(args[0], args.size() > 1 ? args[1] : args[0]);
    else if (strcasecmp(name.c_str(), "DeleteGroup") == 0) delete_group(args[0]);
}

bool names_progman(ATOM atom) {
    char name[32] = {};
    global_get_atom_name(atom, name, sizeof name);
    return strcasecmp(name, "PROGMAN") == 0;
}

void answer_execute(HWND server, HWND client, HGLOBAL block) {
    if (const char* text = static_cast<const char*>(global_lock(block))) {
        // The length is bounded by the block's size in case the text has no terminator. The copy
        // lets the block be unlocked before the commands run.
        std::string commands(text, strnlen(text, global_size(block)));
        global_unlock(block);
        detail::progman_execute(commands);
    }
    // The acknowledgement carries the block's handle back and is positive even if the block could
    // not be locked.
    if (!g_mute) post_message(client, WM_DDE_ACK, server, MAKELPARAM(DDE_FACK, block));
}

LRESULT progman_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_DDE_INITIATE:
        if (names_progman(LOWORD(lParam)) && names_progman(HIWORD(lParam)))
            send_message(wParam, WM_DDE_ACK, hwnd,
                         MAKELPARAM(global_add_atom("PROGMAN"), global_add_atom("PROGMAN")));
        return 0;
    case WM_DDE_EXECUTE:
        answer_execute(hwnd, wParam, HIWORD(lParam));
        return 0;
    case WM_DDE_TERMINATE:
        // No record of conversations is kept, so an execute arriving after this is still carried
        // out.
        post_message(wParam, WM_DDE_TERMINATE, hwnd, 0);
        return 0;
    }
    return def_window_proc(hwnd, msg, wParam, lParam);
}

}  // namespace

HWND start_program_manager() {
    const char* mode = std::getenv("ZVR_PROGMAN");
    std::string how = mode ? mode : "";
    if (how == "off") return 0;
    g_mute = how == "mute";
    static bool registered = false;
    // A failed registration leaves the flag false, so the next start tries again.
    if (!registered) {
        WNDCLASS wc;
        wc.lpfnWndProc = progman_proc;
        wc.lpszClassName = "Progman";
        registered = register_class(&wc) != 0;
    }
    return create_window("Progman", "Program Manager", 0, 0, 0, 0, 0, 0, 0, 0, nullptr);
}

namespace detail {

std::string xdg_data_home() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // An empty variable counts as unset.
    if (data && *data) return data;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.local/share";
}

void progman_execute(const std::string& commands) {
    // Recorded before parsing, so text that yields no command is journaled too.
    journal::record("progman", {commands});
    size_t pos = 0;
    while ((pos = commands.find('[', pos)) != std::string::npos) {
        size_t open = commands.find('(', pos), close = commands.find(")]", pos);
        // A malformed rest ends the loop; the commands before it have already run.
        if (open == std::string::npos || close == std::string::npos || open > close) break;
        // For "[CreateGroup(A)]" pos is 0, open 12 and close 14: the name is the 11 characters
        // from 1, the argument the one at 13, and the search resumes at 16. Ending on ")]" lets a
        // title contain ")".
        run_command(commands.substr(pos + 1, open - pos - 1),
                    split_arguments(commands.substr(open + 1, close - open - 1)));
        pos = close + 2;
    }
}

}  // namespace detail
}  // namespace win
