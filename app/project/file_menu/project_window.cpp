// The main dialog's title and File menu greying for the project commands,
// and the file names made from a project path.
#include "app/project/file_menu/project_window.h"

#include "app/project/file_menu/directory_browser.h"
#include "app/resources/resources.h"
#include "app/shell/records/globals.h"
#include "app/shell/startup.h"
#include "platform/kernel/program_start.h"
#include "platform/user/constants.h"
#include "platform/user/menus/menu.h"
#include "platform/user/message_box.h"
#include "platform/user/window.h"

namespace {

// The default covers the ZVR-K7100 and any other value of g_model, so the title has a model name
// in every case.
const char* model_name() {
    switch (g_model) {
    case model_k4200: return "ZVR-K4200 (VRAX)";
    case model_wcn6200: return "WCN";
    case model_k5400: return "ZVR-K5400";
    default: return "ZVR-K7100";
    }
}

}  // namespace

void set_project_title(win::HWND hwnd, const std::string& title) {
    win::set_window_text(hwnd, (std::string(model_name()) + " System Setup - Project Title: " + title).c_str());
}

void set_new_project_title(win::HWND hwnd) { set_project_title(hwnd, "New Project"); }

void set_attached_project_title(win::HWND hwnd) {
    std::string name(text_view(g_project_header->name));
    // The fallback keeps the extension: with no project name, C:\ZVR\MAIN.zvr is shown as
    // "MAIN.zvr".
    if (name.empty() || name == "No Project Name") name = file_name_part(std::string(text_view(g_project_header->path)));
    set_project_title(hwnd, name);
}

// Touches only these two items; the menu's other commands stay as they are, with or without a
// project.
void enable_project_items(win::HWND hwnd, bool enable) {
    win::HMENU menu = win::get_menu(hwnd);
    win::UINT flags = enable ? win::MF_ENABLED : win::MF_GRAYED;
    win::enable_menu_item(menu, cmd::project_info, flags);
    win::enable_menu_item(menu, cmd::save_project, flags);
}

// The ZVR-K7100 and ZVR-K5400 share ".zvr", the answer for any model not tested above it. The
// period is part of the result, so callers append it directly to a name.
const char* model_extension() {
    if (g_model == model_k4200) return ".vrx";
    if (g_model == model_wcn6200) return ".wcn";
    return ".zvr";
}

const char* model_help_file() {
    if (g_model == model_k4200) return "vrax.hlp";
    if (g_model == model_wcn6200) return "wcn.hlp";
    return "zvr.hlp";
}

// A path without a backslash is returned whole, and one that ends in a backslash gives an empty
// string.
std::string file_name_part(const std::string& path) {
    std::size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string with_extension(const std::string& path, const std::string& extension) {
    std::size_t slash = path.find_last_of('\\');
    std::size_t name_start = slash == std::string::npos ? 0 : slash + 1;
    // Finds the first period of the last component, not the last one: with ".txt",
    // C:\V1.2\HALL.A.zvr becomes C:\V1.2\HALL.txt. Starting at name_start is what protects the
    // period in V1.2. With no period, dot is npos, substr keeps the whole path and the extension
    // is simply added.
    std::size_t dot = path.find('.', name_start);
    return path.substr(0, dot) + extension;
}

std::string comments_file_name(const std::string& project_path) { return with_extension(project_path, ".txt"); }

void empty_project_header() {
    project_header_record& h = *g_project_header;
    set_text(h.name, "");
    set_text(h.path, "");
    set_text(h.spare, "");
    set_text(h.start_date, "");
    set_text(h.technician, "");
    set_text(h.theater, "");
    set_text(h.screen_number, "");
    set_text(h.serial_number, "");
    set_text(h.site_modem_number, "");
}

// The structure only points at the filter's text, the path buffer and the caption. The caller must
// keep all three alive until the file dialog has closed; a filter passed as a temporary string
// would leave lpstrFilter dangling.
win::OPENFILENAME project_file_dialog(win::HWND owner, const std::string& filter, char* path, const char* title,
                                      bool hooked) {
    win::OPENFILENAME ofn;
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.hInstance = g_instance;
    ofn.lpstrFilter = filter.c_str();
    ofn.lpstrFile = path;
    ofn.nMaxFile = 256;
    ofn.lpstrTitle = title;
    if (hooked) {
        ofn.Flags = win::OFN_SHOWHELP | win::OFN_ENABLEHOOK;
        ofn.lCustData = static_cast<win::LPARAM>(g_instance);
        ofn.lpfnHook = PROJECT_DIRECTORY_HOOK;
    }
    return ofn;
}

// The dialog expects each entry to end in a NUL and the list in one more. A text that ends in '|',
// such as "Projects|*.zvr|", gets its last NUL from c_str(). The result must stay a std::string,
// since copying it as a C string would stop at the first NUL.
std::string file_dialog_filter(const char* entries) {
    std::string filter(entries);
    for (char& c : filter)
        if (c == '|') c = '\0';
    return filter;
}

void open_in_notepad(win::HWND hwnd, const std::string& file, const char* caption) {
    win::UINT code = win::win_exec(("notepad.exe " + file).c_str(), win::SW_SHOWNORMAL);
    // win_exec reports a start with 32 or more and an error code below that. It does not wait for
    // Notepad to close, so the caller goes on while the file may still be open there.
    if (code >= 32) return;
    const char* text = code == 2    ? "Can't find the notepad program"
                       : code == 3  ? "Can't find the notepad directory"
                       : code == 11 ? "Bad notepad command format"
                                    : "Unknown notepad command error";
    win::message_box(hwnd, text, caption, win::MB_OK | win::MB_ICONEXCLAMATION);
}
