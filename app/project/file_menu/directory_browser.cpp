// PROJECT_DIRECTORY_HOOK over the common Open and Save dialogs, and
// PATHNAME_DIALOG for the name of a new sub-directory.
#include "app/project/file_menu/directory_browser.h"

#include <cstring>
#include <string>

#include "app/project/file_menu/project_window.h"
#include "app/shell/startup.h"
#include "platform/commdlg/file_dialogs.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/files/directory.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

// Steers the common file dialogs from a hook, with the process's current directory as the real
// state and g_chosen_directory as its last noted copy. The hook relabels the dialog at its start,
// hides unwanted controls on a timer tick, and passes commands to hook_command, which creates
// directories and, in chooser mode, ends the dialog. g_directory_chooser_mode has to be set before
// a dialog opens, because both kinds share the hook.
word g_directory_chooser_mode = 0;
char g_chosen_directory[256] = "";
char g_new_subdirectory_name[100] = "";

namespace {

constexpr win::UINT hide_timer = 2222;

// The stock controls the browser keeps; every other child is hidden.
constexpr int kept_controls[] = {win::cmb2, win::lst2, win::stc4, win::stc1, -1, win::IDOK, win::IDCANCEL,
                                 win::lst1, win::stc3, win::cmb1, win::stc2, win::edt1, win::pshHelp};

std::string current_directory() {
    char directory[256] = "";
    win::_getcwd(directory, sizeof directory);
    return directory;
}

// Both buffers hold 256 characters, so the copy fits.
void note_current_directory() { std::strcpy(g_chosen_directory, current_directory().c_str()); }

void end_chooser(win::HWND dialog, int result) {
    // Posted, not sent, so the hook returns before the dialog closes. IDABORT ends a common dialog
    // from its hook, with the result in the low word of lParam.
    win::post_message(dialog, win::WM_COMMAND, win::IDABORT, win::MAKELONG(result, 0));
}

void hide_children(win::HWND dialog) {
    // Killed first, because a timer repeats until then and would go on ticking while the message
    // box below is open.
    win::kill_timer(dialog, hide_timer);
    if (!win::enum_child_windows(dialog, HIDE_PROJECT_DIRECTORY_CHILDREN, 0))
        win::message_box(dialog, "Error enumerating child windows - reboot PC", "Directory Browser", win::MB_OK);
}

void relabel(win::HWND dialog) {
    if (g_directory_chooser_mode) win::set_dlg_item_text(dialog, win::stc3, "Project Files");
    win::set_window_text(win::get_dlg_item(dialog, -1), "Directories");
    win::set_dlg_item_text(dialog, win::pshHelp, "Create Dir");
}

// Makes the path level by level after its drive, colon and backslash.
bool make_directory_levels(const std::string& target) {
    // For C:\A\B the loop stops at end 4 and 6, so it tries C:\A and then C:\A\B. Starting at 3
    // keeps the root's own backslash from counting as a level.
    for (std::size_t end = 3; end <= target.size(); ++end) {
        if (end < target.size() && target[end] != '\\') continue;
        std::string level = target.substr(0, end);
        // Entering a level is tried first, so one that exists is not made again. A level just made
        // is not entered, which does no harm since each path is complete from the drive on.
        if (win::_chdir(level.c_str()) != 0 && win::_mkdir(level.c_str()) != 0) return false;
    }
    return true;
}

// Save As: the dialog lists the directory it showed before, the new
// sub-directory now in it.
void relist_start_directory(win::HWND dialog, const std::string& start) {
    std::size_t slash = start.find_last_of('\\');
    std::string last = slash + 1 == start.size() ? start : start.substr(slash + 1);
    win::send_dlg_item_message(dialog, win::lst2, win::LB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(g_new_subdirectory_name));
    auto at = win::send_dlg_item_message(dialog, win::lst2, win::LB_FINDSTRINGEXACT, static_cast<win::WPARAM>(-1),
                                         reinterpret_cast<win::LPARAM>(last.c_str()));
    win::send_dlg_item_message(dialog, win::lst2, win::LB_SETCURSEL, static_cast<win::WPARAM>(at), 0);
    // LB_SETCURSEL sends no notification, so the double click is sent by hand to make the dialog
    // enter the selected directory.
    win::send_message(dialog, win::WM_COMMAND, win::lst2,
                      win::MAKELONG(0, win::LBN_DBLCLK));
}

win::UINT create_directory(win::HWND dialog) {
    if (win::dialog_box(g_instance, pathname_dialog_name, dialog, GET_DIRECTORY_PROC) == 0) {
        note_current_directory();
        // In chooser mode a name dialog that returns 0 still ends the browser with success, on the
        // current directory.
        if (g_directory_chooser_mode) end_chooser(dialog, 1);
        return 0;
    }
    std::string start = current_directory();
    std::string target = start + (start.back() == '\\' ? "" : "\\") + g_new_subdirectory_name;
    if (win::_chdir(target.c_str()) != 0) {
        std::string text = "Directory: " + target + " does not exist.  Create the directory? ";
        if (win::message_box(dialog, text.c_str(), "Directory Does Not Exist", win::MB_YESNO) != win::IDYES) {
            win::_chdir(start.c_str());
            return 0;
        }
        if (!make_directory_levels(target)) {
            win::message_box(dialog, "Not able to create directory...check for write protect",
                             "Directory Creation Failure", win::MB_OK);
            // make_directory_levels may have entered some upper levels before it failed, so the
            // starting directory is put back.
            win::_chdir(start.c_str());
            return 0;
        }
    }
    win::_chdir(target.c_str());
    note_current_directory();
    if (g_directory_chooser_mode)
        end_chooser(dialog, 1);
    else
        relist_start_directory(dialog, start);
    return 1;
}

win::UINT hook_command(win::HWND dialog, win::WPARAM id, win::LPARAM lParam) {
    if (id == static_cast<win::WPARAM>(win::pshHelp)) return create_directory(dialog);
    // Returning 1 keeps a double click on a file name from the dialog, which would otherwise
    // accept that file.
    if (id == static_cast<win::WPARAM>(win::lst1)) return win::HIWORD(lParam) == win::LBN_DBLCLK ? 1 : 0;
    if (!g_directory_chooser_mode) return 0;
    // Enter in another control also arrives as IDOK. Without the focus test it would end the
    // chooser instead of reaching the dialog.
    if (id == win::IDOK && win::get_focus() == win::get_dlg_item(dialog, win::IDOK)) {
        end_chooser(dialog, 1);
        return 1;
    }
    if (id == win::IDCANCEL) {
        note_current_directory();
        end_chooser(dialog, 0);
    }
    return 0;
}

}  // namespace

word choose_project_directory(win::HWND hwnd, char* directory) {
    std::string filter = file_dialog_filter("ZVR Files (*.zvr)|*.zvr|All Files (*.*)|*.*|");
    char file[256] = "*.zvr";
    win::OPENFILENAME ofn =
        project_file_dialog(hwnd, filter, file, "Enter directory where ZVR file is to be placed", true);
    g_directory_chooser_mode = 1;
    note_current_directory();
    win::BOOL ended = win::get_open_file_name(&ofn);
    // Filled after a cancel too, so the caller has to test the result before using it.
    std::strcpy(directory, g_chosen_directory);
    return ended ? 1 : 0;
}

win::BOOL HIDE_PROJECT_DIRECTORY_CHILDREN(win::HWND child, win::LPARAM) {
    int id = win::get_dlg_ctrl_id(child);
    for (int kept : kept_controls)
        if (kept == id) return win::TRUE;
    win::show_window(child, win::SW_HIDE);
    // FALSE would stop the enumeration and leave the remaining children unexamined.
    return win::TRUE;
}

win::UINT PROJECT_DIRECTORY_HOOK(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    switch (msg) {
    case win::WM_INITDIALOG:
        win::set_timer(dialog, hide_timer, 10, nullptr);
        relabel(dialog);
        return 1;
    case win::WM_TIMER:
        if (wParam != hide_timer) break;
        hide_children(dialog);
        return 1;
    case win::WM_COMMAND: {
        win::UINT handled = hook_command(dialog, wParam, lParam);
        if (handled) return handled;
        break;
    }
    default: break;
    }
    // The dialog changes the current directory as the user browses, so messages not handled above
    // refresh the copy. The hook runs ahead of the dialog's own handling, so a move is noted at a
    // later message.
    note_current_directory();
    return 0;
}
