// Choosing the firmware files in DOWNLOAD_DIALOG: the directory picker made
// from the Open dialog, the file list by file types, the user's extension,
// the kind a file's first line names (or the pop-up menu that asks for it),
// the automatic choice of PROG.HEX and COEFF.HEX, sizes and block estimates.
#include <cstdio>
#include <string>

#include "app/shell/startup.h"
#include "app/tests/firmware/firmware_upload.h"
#include "platform/commdlg/file_dialogs.h"
#include "platform/kernel/files/directory.h"
#include "platform/user/constants.h"
#include "platform/user/controls/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/menus/menu.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

using namespace win;

namespace {

// Kept between openings of the dialog: the last directory and extension.
std::string g_firmware_directory;
// Written by EXTENSION_PROC and read by switch_file_type once that dialog has ended.
std::string g_user_extension;
// How the picker's hook tells select_firmware_directory that OK was pressed; cleared whenever the
// picker initialises.
bool g_directory_confirmed = false;

constexpr UINT hide_timer = 2222;
constexpr std::size_t max_extension = 12;
constexpr int kind_count = 2;
constexpr int directory_label = stc3, create_dir_button = pshHelp;

std::string current_directory() {
    char directory[256] = "";
    _getcwd(directory, sizeof directory);
    return directory;
}

// Lists the process's current directory, not the remembered one, and then remembers it. A caller
// that wants another directory must change to it first.
void fill_firmware_file_list(HWND dialog, firmware_file_type_list types) {
    send_dlg_item_message(dialog, upload_id::file_list, LB_RESETCONTENT, 0, 0);
    g_firmware_directory = current_directory();
    set_dlg_item_text(dialog, upload_id::directory, g_firmware_directory.c_str());
    // Goes in ahead of the file names; caret_text treats index 0 as no choice.
    send_dlg_item_message(dialog, upload_id::file_list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(""));
    for (const std::string& name : list_firmware_files(g_firmware_directory, types))
        send_dlg_item_message(dialog, upload_id::file_list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
}

// Index 0 is the program file and 1 the coefficient file. A kind not chosen counts as size 0.
void update_sizes(firmware_upload_record& r) {
    for (int kind = 0; kind < kind_count; ++kind) {
        r.file_size[kind] = r.chosen[kind] ? firmware_file_size(r.names[kind]) : 0;
        r.block_estimate[kind] = block_estimate(r.file_size[kind]);
    }
}

void forget_sizes(firmware_upload_record& r) {
    r.file_size = {0, 0};
    r.block_estimate = {1, 1};
}

std::string caret_text(HWND dialog, int list) {
    auto index = send_dlg_item_message(dialog, list, LB_GETCARETINDEX, 0, 0);
    // Covers both the list's first entry and a negative error result.
    if (index <= 0) return {};
    char text[1000] = "";
    send_dlg_item_message(dialog, list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
}

// --- The directory picker: the Open dialog with most of its children hidden.

BOOL hide_child(HWND child, LPARAM) {
    static const int kept[] = {cmb2, stc4, lst2, stc1, lst1, stc3, edt1, cmb1, stc2, -1, IDOK, IDCANCEL};
    int id = get_dlg_ctrl_id(child);
    for (int k : kept)
        if (k == id) return TRUE;
    // Returning TRUE after hiding, as for a kept child, keeps the enumeration going to the last
    // child.
    show_window(child, SW_HIDE);
    return TRUE;
}

void relabel_directory_dialog(HWND picker) {
    set_dlg_item_text(picker, directory_label, "File to &Locate");
    set_dlg_item_text(picker, create_dir_button, "Create Dir");
    if (HWND label = get_dlg_item(picker, -1)) set_window_text(label, "Directories");
}

// Follows the common dialog's hook rule: TRUE means the message is dealt with, FALSE hands it on
// to the Open dialog's own handling.
UINT FIRMWARE_DIRECTORY_HOOK(HWND picker, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        g_directory_confirmed = false;
        relabel_directory_dialog(picker);
        // The timer message can arrive only after WM_INITDIALOG has returned, so the children are
        // hidden once the dialog's set-up is over. The first tick kills the timer, so this happens
        // once.
        set_timer(picker, hide_timer, 10, nullptr);
        return TRUE;
    case WM_TIMER:
        if (wParam != hide_timer) return FALSE;
        kill_timer(picker, hide_timer);
        if (!enum_child_windows(picker, hide_child, 0))
            message_box(picker, "Error enumerating child windows", "TEST", MB_OK);
        return TRUE;
    case WM_COMMAND:
        // OK is taken only when pressed; Enter in a list opens a directory.
        if (wParam == IDOK && get_focus() == get_dlg_item(picker, IDOK)) {
            g_firmware_directory = current_directory();
            g_directory_confirmed = true;
            // Closes the Open dialog from inside its hook without a file having been chosen; the
            // directory and the flag set above carry the result.
            post_message(picker, WM_COMMAND, IDABORT, 1);
            return TRUE;
        }
        if (wParam == static_cast<WPARAM>(lst1)) {
            WORD code = HIWORD(lParam);
            // A double click on a file would normally accept it and close the dialog, so it is
            // kept from the dialog here.
            if (code == LBN_DBLCLK) return TRUE;
            if (code != LBN_SETFOCUS && code != LBN_KILLFOCUS) {
                auto caret = send_dlg_item_message(picker, lst1, LB_GETCARETINDEX, 0, 0);
                send_dlg_item_message(picker, lst1, LB_SETSEL, FALSE, caret);
            }
        }
        return FALSE;
    default: return FALSE;
    }
}

}  // namespace

void show_estimate(HWND dialog, const firmware_upload_record& r) {
    char text[64];
    // Entry 0 is the program file, so choosing a coefficient file redraws the same figures.
    std::snprintf(text, sizeof text, "of approx. %ld", r.block_estimate[0]);
    set_dlg_item_text(dialog, upload_id::estimate, text);
    set_dlg_item_text(dialog, upload_id::time_left, time_left_text(r.block_estimate[0], 1).c_str());
}

void set_up_file_choice(HWND dialog, firmware_upload_record& r) {
    r.kind_menu = create_popup_menu();
    append_menu(r.kind_menu, MF_STRING, upload_id::choose_program, "Program Data");
    append_menu(r.kind_menu, MF_STRING, upload_id::choose_coefficients, "Coefficient Data");
    // The rows are added in the order of r.types.types because switch_file_type uses the row
    // number as an index into it.
    for (const firmware_file_type& type : r.types.types)
        send_dlg_item_message(dialog, upload_id::type_list, LB_ADDSTRING, 0,
                              reinterpret_cast<LPARAM>(type.description.c_str()));
    send_dlg_item_message(dialog, upload_id::type_list, LB_SETSEL, TRUE, 0);
    fill_firmware_file_list(dialog, r.types);
}

// Takes the name from r.picked, which must be set beforehand. The text controls and the check
// marks of the two kinds have consecutive ids, so kind serves as the offset for both.
void choose_file(HWND dialog, firmware_upload_record& r, int kind) {
    std::string text = (kind == 0 ? "Program File: " : "Coefficient File: ") + r.picked;
    set_dlg_item_text(dialog, upload_id::program_text + kind, text.c_str());
    r.chosen[kind] = true;
    r.names[kind] = r.picked;
    check_dlg_button(dialog, upload_id::selected_first + kind, BST_CHECKED);
    update_sizes(r);
    show_estimate(dialog, r);
}

void choose_files_automatically(HWND dialog, firmware_upload_record& r) {
    struct automatic {
        const char* name;
        const char* mark;
        int command;
    };
    static const automatic choices[] = {{"PROG.HEX", ":100000001F1E8", upload_id::choose_program},
                                        {"COEFF.HEX", ":100000009C367F3", upload_id::choose_coefficients}};
    for (const automatic& a : choices) {
        // A file is taken only if its first line holds its mark; otherwise that kind keeps
        // whatever choice it had.
        if (!file_first_line_contains(firmware_path(current_directory(), a.name), a.mark)) continue;
        r.picked = a.name;
        // Sent, not posted: the command is handled before the loop goes on. With posted commands
        // r.picked would already hold the second name when the first one was handled.
        send_message(dialog, WM_COMMAND, static_cast<WPARAM>(a.command), 0);
    }
}

void pick_from_file_list(HWND dialog, firmware_upload_record& r) {
    std::string name = caret_text(dialog, upload_id::file_list);
    if (name.empty()) return;
    // Remembered before the kind is known, because the command that follows, from here or from the
    // menu, carries only the kind.
    r.picked = name;
    std::string line;
    if (!read_first_line(name, line, 1000)) {
        set_dlg_item_text(dialog, upload_id::status, (" Not able to open " + name).c_str());
        return;
    }
    switch (firmware_kind_of_line(line)) {
    case firmware_kind::program: post_message(dialog, WM_COMMAND, upload_id::choose_program, 0); break;
    case firmware_kind::coefficients: post_message(dialog, WM_COMMAND, upload_id::choose_coefficients, 0); break;
    case firmware_kind::unknown: {
        set_dlg_item_text(dialog, upload_id::status, " Select type of firmware file");
        POINT at{};
        get_cursor_pos(&at);
        // The menu's items have the same command ids as the two posts above, so a kind chosen by
        // hand takes the same path as a recognised one.
        track_popup_menu(r.kind_menu, TPM_CENTERALIGN, at.x, at.y, 0, dialog, nullptr);
        break;
    }
    }
}

// Turns the file type at the caret on or off and lists the files again. The type for other files
// asks for an extension each time it is about to be turned on.
void switch_file_type(HWND dialog, firmware_upload_record& r) {
    auto caret = send_dlg_item_message(dialog, upload_id::type_list, LB_GETCARETINDEX, 0, 0);
    r.types.current = caret < 0 ? 0 : static_cast<int>(caret);
    firmware_file_type& type = r.types.types[static_cast<std::size_t>(r.types.current)];
    if (r.types.current == other_type && !type.enabled) {
        if (dialog_box(g_instance, extension_dialog_name, dialog, EXTENSION_PROC) == 1 && !g_user_extension.empty()) {
            type.pattern = g_user_extension;
        } else {
            type.pattern = "*.*";
            // Looks reversed but works with the toggle below: when no extension was given, true is
            // flipped to false and the type stays off. With an extension, enabled is still false
            // here and the toggle turns it on.
            type.enabled = true;
        }
    }
    type.enabled = !type.enabled;
    fill_firmware_file_list(dialog, r.types);
    forget_sizes(r);
    show_estimate(dialog, r);
}

void select_firmware_directory(HWND dialog, firmware_upload_record& r) {
    OPENFILENAME ofn;
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = dialog;
    // Pairs of description and pattern, each ended by a null. The literal's own terminator
    // supplies the second null that ends the list.
    ofn.lpstrFilter = "HEX Files (*.hex)\0*.hex\0BIN Files (*.bin)\0*.bin\0All Files (*.*)\0*.*\0";
    ofn.lpstrTitle = "Select Directory";
    ofn.Flags = OFN_ENABLEHOOK;
    ofn.lpfnHook = FIRMWARE_DIRECTORY_HOOK;
    std::string started_in = g_firmware_directory.empty() ? current_directory() : g_firmware_directory;
    // Makes the picker start in the last firmware directory, or in the current one if none is
    // remembered yet.
    _chdir(started_in.c_str());
    get_open_file_name(&ofn);
    // The flag decides, not the return value of get_open_file_name, since the hook ends the dialog
    // with an abort.
    if (g_directory_confirmed) {
        // Must come before the list is filled, which reads the current directory.
        _chdir(g_firmware_directory.c_str());
        fill_firmware_file_list(dialog, r.types);
        r.file_size = {0, 0};
    } else {
        g_firmware_directory = started_in;
    }
    // After a confirmed directory the sizes are zero; after a cancel they are unchanged and the
    // estimates are worked out from them again.
    for (int kind = 0; kind < kind_count; ++kind) r.block_estimate[kind] = block_estimate(r.file_size[kind]);
    r.percent = 0;
    show_estimate(dialog, r);
    // Comes after the reset, so that a file found here puts its own size and estimate in place of
    // the cleared ones.
    choose_files_automatically(dialog, r);
}

BOOL EXTENSION_PROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK) {
            // Room for 12 characters and the terminator; passing the buffer's size makes a longer
            // entry come back cut.
            char text[max_extension + 1] = "";
            get_dlg_item_text(dialog, upload_id::extension_edit, text, sizeof text);
            g_user_extension = text;
            // switch_file_type uses the extension only on the result 1. Cancel and WM_CLOSE end
            // with 0 and leave the earlier extension stored.
            end_dialog(dialog, 1);
        } else if (wParam == IDCANCEL) {
            end_dialog(dialog, 0);
        }
        return TRUE;
    case WM_CLOSE: end_dialog(dialog, 0); return TRUE;
    case WM_CTLCOLOR: return answer_upload_colours(static_cast<HDC>(wParam), lParam);
    default: return FALSE;
    }
}
