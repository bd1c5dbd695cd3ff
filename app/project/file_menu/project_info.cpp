// The Project Information dialog: the header's descriptive fields edited in
// place, kept in a copy from the dialog's start so that Cancel can put them
// (and the comments file, from its backup) back.
#include "app/project/file_menu/project_info.h"

#include <cstring>

#include "app/project/file_menu/comments_file.h"
#include "app/project/file_menu/file_commands.h"
#include "app/project/format/header_fields.h"
#include "app/project/file_menu/project_window.h"
#include "app/shell/messages/window_placement.h"
#include "app/shell/records/globals.h"
#include "app/shell/startup.h"
#include "platform/help/win_help.h"
#include "platform/kernel/files/file_io.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"

namespace {

namespace id = project_info_id;

// The settings' serial number as the dialog found it.
text<6> serial_at_start{};

// Ties the edits to the live header. The file name has no entry, so none of these edits writes to
// the project's path. init_info pairs this list with its own array of texts by index, so the order
// here must match the order there.
std::vector<header_edit> info_edits() {
    project_header_record& h = *g_project_header;
    return {
        {id::name, h.name.data(), 48, 48, false},
        {id::technician, h.technician.data(), 98, 98, false},
        {id::theater, h.theater.data(), 98, 98, false},
        {id::screen_number, h.screen_number.data(), 8, 8, false},
        {id::serial_number, h.serial_number.data(), 5, 5, true},
    };
}

// Used both ways: init_info saves the header into the copy and cancel() brings it back. The path
// is left out, so it stays as it is in either direction. A field added to the dialog has to be
// added here as well, or Cancel would not restore it.
void copy_information(project_header_record& to, const project_header_record& from) {
    to.name = from.name;
    to.technician = from.technician;
    to.theater = from.theater;
    to.screen_number = from.screen_number;
    to.serial_number = from.serial_number;
    to.site_modem_number = from.site_modem_number;
    to.start_date = from.start_date;
}

// "NO FILE" stands for no backup; any other text in g_comments_backup_name is taken as the name of
// a backup file.
bool backup_made() { return std::strcmp(g_comments_backup_name, "NO FILE") != 0; }

void init_info(win::HWND hwnd) {
    center_window(win::get_parent(hwnd), hwnd, 0);
    // Has to be reset at each start, or a name left by an earlier run would make accept() delete
    // that file or cancel() rename it over the comments file.
    std::strcpy(g_comments_backup_name, "NO FILE");
    copy_information(*g_project_header_copy, *g_project_header);
    serial_at_start = g_comm_settings->serial_number;
    project_header_record& h = *g_project_header;
    // The texts are copied out before the first edit is filled, because setting an edit's text
    // sends WM_COMMAND and info_command then reads that edit back into the same header field.
    std::string fields[] = {std::string(text_view(h.name)), std::string(text_view(h.technician)),
                            std::string(text_view(h.theater)), std::string(text_view(h.screen_number)),
                            std::string(text_view(h.serial_number))};
    std::vector<header_edit> edits = info_edits();
    for (std::size_t i = 0; i < edits.size(); ++i) win::set_dlg_item_text(hwnd, edits[i].id, fields[i].c_str());
    show_todays_date(hwnd, id::date);
    set_text(h.start_date, todays_date());
}

void project_comments(win::HWND hwnd) {
    g_modified = 1;
    // Comes before the viewer is started, so that Notepad opens the comments file with its header
    // already brought up to date.
    update_comments_file_header(g_project_header->path.data(), g_comments_file_name, g_comments_backup_name, "",
                                comments_rewrite_mode);
    open_in_notepad(hwnd, g_comments_file_name, "Executing Window Notepad Program");
}

// Reads no edits, as info_command has stored each of them in the header already. The backup served
// only Cancel, so it is deleted.
void accept(win::HWND hwnd) {
    g_modified = 1;
    if (backup_made()) win::remove(g_comments_backup_name);
    win::end_dialog(hwnd, 1);
}

void cancel(win::HWND hwnd) {
    int answer = win::message_box(hwnd,
                                  "Project information will be reset to previous values "
                                  "(if any).  Do you want to do this? ",
                                  "Cancelling Operation", win::MB_YESNO | win::MB_ICONQUESTION);
    // Any answer but Yes leaves the dialog open with everything typed so far still in the header.
    if (answer != win::IDYES) return;
    copy_information(*g_project_header, *g_project_header_copy);
    g_comm_settings->serial_number = serial_at_start;
    if (backup_made()) {
        // The edited comments file is removed first because a rename fails on Windows when the new
        // name already exists.
        win::remove(g_comments_file_name);
        win::rename(g_comments_backup_name, g_comments_file_name);
    }
    win::end_dialog(hwnd, 0);
}

win::BOOL info_command(win::HWND hwnd, win::WPARAM wParam) {
    std::vector<header_edit> edits = info_edits();
    if (const header_edit* edit = find_header_edit(edits, static_cast<int>(wParam))) {
        g_modified = 1;
        read_header_edit(hwnd, *edit, edit->limit);
        return win::TRUE;
    }
    switch (wParam) {
    // Enter arrives as IDOK and is passed to enter_through_edits; accepting the dialog has its own
    // button id, id::ok.
    case win::IDOK: g_modified = 1; enter_through_edits(hwnd, edits); break;
    case id::comments: project_comments(hwnd); break;
    case id::ok: accept(hwnd); break;
    case win::IDCANCEL: cancel(hwnd); break;
    case id::help: win::win_help(hwnd, model_help_file(), win::HELP_CONTEXT, 20); break;
    default: return win::FALSE;
    }
    return win::TRUE;
}

}  // namespace

win::BOOL PROJECT_INFO_PROC(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM) {
    switch (msg) {
    case win::WM_INITDIALOG: init_info(hwnd); return win::TRUE;
    case win::WM_CLOSE: win::post_message(hwnd, win::WM_COMMAND, win::IDCANCEL, 0); return win::TRUE;
    case win::WM_COMMAND: return info_command(hwnd, wParam);
    default: return win::FALSE;
    }
}

// The dialog is modal, so by the time the file is written the header holds either the accepted or
// the restored information. The title is set after the write and whatever its result, since the
// project's name may have changed; only the write decides the returned value.
word edit_project_info(win::HWND hwnd) {
    win::dialog_box(g_instance, project_info_dialog_name, hwnd, PROJECT_INFO_PROC);
    word written = write_attached_project(hwnd);
    set_attached_project_title(hwnd);
    return written;
}
