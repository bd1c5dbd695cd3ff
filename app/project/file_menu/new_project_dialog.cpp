// The New Project dialog. Its edits fill the project header as they are
// typed (the file name into the path field); OK makes the full path in the
// current directory and attaches the project there, after asking before an
// existing project would be overwritten.
#include "app/project/file_menu/new_project_dialog.h"

#include <cstring>

#include "app/project/file_menu/comments_file.h"
#include "app/project/file_menu/directory_browser.h"
#include "app/project/file_menu/file_commands.h"
#include "app/project/format/header_fields.h"
#include "app/project/format/project_format.h"
#include "app/project/file_menu/project_window.h"
#include "app/shell/link/connect.h"
#include "app/shell/messages/window_placement.h"
#include "app/shell/records/globals.h"
#include "platform/help/win_help.h"
#include "platform/kernel/files/directory.h"
#include "platform/kernel/files/file_io.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"

namespace {

namespace id = new_project_id;

// The serial numbers as the dialog found them, given back by Cancel.
text<6> header_serial_at_start{};
// The header and the settings each keep a serial number of their own, so each is saved by itself
// and cancel() gives each record its own value back.
text<6> settings_serial_at_start{};

// Ties each edit's control id to the header text it fills, so that new_command can treat the six
// edits alike. The pointers lead into the live g_project_header, not a copy, which is why cancel()
// has to empty the header. The file name goes into path, which therefore holds a bare name until
// accept() replaces it with the full path.
std::vector<header_edit> new_edits() {
    project_header_record& h = *g_project_header;
    return {
        {id::name, h.name.data(), 48, 48, false},
        {id::file_name, h.path.data(), 8, 7, false},
        {id::technician, h.technician.data(), 99, 99, false},
        {id::theater, h.theater.data(), 99, 99, false},
        {id::screen_number, h.screen_number.data(), 9, 9, false},
        {id::serial_number, h.serial_number.data(), 5, 5, true},
    };
}

std::string current_directory() {
    // The buffer starts as an empty string, so a call that writes nothing yields an empty
    // directory, to which in_current_directory adds no backslash.
    char directory[256] = "";
    win::_getcwd(directory, sizeof directory);
    return directory;
}

// A name in the current directory.
std::string in_current_directory(const std::string& name) {
    std::string directory = current_directory();
    if (!directory.empty() && directory.back() != '\\') directory += '\\';
    return directory + name;
}

void show_current_directory(win::HWND hwnd) { win::set_dlg_item_text(hwnd, id::directory, current_directory().c_str()); }

// Starts a project with no name or path and with today as its start date; the technician, theater
// and screen number in the header are not reset here.
void init_new(win::HWND hwnd) {
    center_window(win::get_parent(hwnd), hwnd, 0);
    set_text(g_project_header->name, "");
    set_text(g_project_header->path, "");
    show_todays_date(hwnd, id::date);
    set_text(g_project_header->start_date, todays_date());
    show_current_directory(hwnd);
    // Both serial numbers are saved before the edit is filled below. Setting an edit's text sends
    // WM_COMMAND with its id, and new_command answers that by reading the edit, so a later copy
    // could already hold a changed number.
    header_serial_at_start = g_project_header->serial_number;
    settings_serial_at_start = g_comm_settings->serial_number;
    win::set_dlg_item_text(hwnd, id::serial_number, g_comm_settings->serial_number.data());
}

// Looks at the header, not the controls, which works because new_command reads each edit into it
// as the person types. The comments file needs the serial number too, although accept() lets it
// stay empty.
bool all_fields_filled() {
    const project_header_record& h = *g_project_header;
    for (std::string_view field : {text_view(h.name), text_view(h.path), text_view(h.technician),
                                   text_view(h.theater), text_view(h.screen_number), text_view(h.serial_number)})
        if (field.empty()) return false;
    return true;
}

void project_comments(win::HWND hwnd) {
    if (!all_fields_filled()) {
        win::message_box(hwnd, "Fill in all fields (except Modem number) prior to using this function",
                         "New Project File", win::MB_OK | win::MB_ICONEXCLAMATION);
        return;
    }
    std::string base = file_name_part(std::string(text_view(g_project_header->path)));
    // The comments file takes the typed file name up to its first period: both HALL and HALL.zvr
    // give HALL.txt. Without a period find returns npos, and substr then keeps the whole name.
    std::string comments = in_current_directory(base.substr(0, base.find('.')) + ".txt");
    if (win::_access(comments.c_str(), 0) == 0) {
        std::string text = "Comments file: " + comments + " already exists.  Overwrite this file? ";
        if (win::message_box(hwnd, text.c_str(), "Comments File Exists", win::MB_YESNO | win::MB_ICONQUESTION) !=
            win::IDYES)
            return;
    }
    write_text_file(comments, comments_header_text());
    open_in_notepad(hwnd, comments, "Executing Windows Notepad Application");
}

bool serial_number_valid(win::HWND hwnd) {
    std::string serial(text_view(g_comm_settings->serial_number));
    // An empty serial number passes, so a project can be made without one; only a number that was
    // entered has to be in range.
    if (serial.empty()) return true;
    long value = 0;
    if (valid_serial_number(serial.c_str(), &value)) return true;
    std::string text = "Serial number: " + serial + " is invalid. Serial number must range from 10000 to 99999";
    win::message_box(hwnd, text.c_str(), "Invalid Serial Number", win::MB_OK | win::MB_ICONEXCLAMATION);
    return false;
}

// The file name typed, or one made from the project name: up to its first
// blank among the first eight characters, else its first seven.
std::string project_file_name() {
    std::string name(text_view(g_project_header->path));
    if (name.empty()) {
        std::string project(text_view(g_project_header->name));
        // Only a blank among the first eight characters counts. "Main Hall" has one at index 4 and
        // gives "Main"; "Auditorium" has none there and gives its first seven characters,
        // "Auditor".
        std::size_t blank = project.substr(0, 8).find(' ');
        name = blank == std::string::npos ? project.substr(0, 7) : project.substr(0, blank);
    }
    // A name typed with a period keeps the extension it has; any other gets the current model's,
    // so "Main" becomes "Main.zvr" on a ZVR-K7100.
    if (name.find('.') == std::string::npos) name += model_extension();
    return name;
}

// Runs its checks in order, and each refusal returns with the dialog still open and the header's
// path as typed. The overwrite question comes before the write test, so a No ends the matter
// first. Only when everything has passed does path become the full path and g_project_attached
// turn 1.
void accept(win::HWND hwnd) {
    if (!serial_number_valid(hwnd)) return;
    if (text_view(g_project_header->name).empty()) {
        win::message_box(hwnd, "Enter a project name", "Checking Project Name", win::MB_OK | win::MB_ICONINFORMATION);
        return;
    }
    std::string path = in_current_directory(project_file_name());
    if (!may_overwrite(hwnd, path)) return;
    if (!project_file_writable(path)) {
        win::message_box(hwnd, "Not able to open the project file", "New Project", win::MB_OK | win::MB_ICONEXCLAMATION);
        return;
    }
    set_text(g_project_header->path, path);
    g_project_attached = 1;
    win::end_dialog(hwnd, 1);
}

void cancel(win::HWND hwnd) {
    // Emptying the header clears its serial number as well, so the saved one must be put back
    // after this call, not before it.
    empty_project_header();
    g_project_header->serial_number = header_serial_at_start;
    g_comm_settings->serial_number = settings_serial_at_start;
    win::end_dialog(hwnd, 0);
}

void change_directory(win::HWND hwnd) {
    char directory[256] = "";
    choose_project_directory(hwnd, directory);
    show_current_directory(hwnd);
}

win::BOOL new_command(win::HWND hwnd, win::WPARAM wParam) {
    // The list is built again for each command and edit points into it, so it has to live until
    // the edit has been read. The notification code is not looked at: whatever an edit reports,
    // its text is read again.
    std::vector<header_edit> edits = new_edits();
    if (const header_edit* edit = find_header_edit(edits, static_cast<int>(wParam))) {
        read_header_edit(hwnd, *edit, edit->limit);
        return win::TRUE;
    }
    switch (wParam) {
    // IDOK is what the Enter key sends, and here it goes to enter_through_edits. The button that
    // accepts the project has its own id, id::ok, so Enter does not reach accept() through this
    // case.
    case win::IDOK: enter_through_edits(hwnd, edits); break;
    case id::change_directory: change_directory(hwnd); break;
    case id::comments: project_comments(hwnd); break;
    case id::ok: accept(hwnd); break;
    case win::IDCANCEL: cancel(hwnd); break;
    case id::help: win::win_help(hwnd, model_help_file(), win::HELP_CONTEXT, 17); break;
    default: return win::FALSE;
    }
    return win::TRUE;
}

}  // namespace

win::BOOL NEW_PROJECT_PROC(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM) {
    switch (msg) {
    case win::WM_INITDIALOG: init_new(hwnd); return win::TRUE;
    // Closing the window takes the same way as Cancel, so the header is emptied and the serial
    // numbers are put back then too.
    case win::WM_CLOSE: win::post_message(hwnd, win::WM_COMMAND, win::IDCANCEL, 0); return win::TRUE;
    case win::WM_COMMAND: return new_command(hwnd, wParam);
    default: return win::FALSE;
    }
}
