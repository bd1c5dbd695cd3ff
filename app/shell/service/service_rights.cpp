// The service rights and the password prompt. The prompt checks what is
// typed against the hashed password setting the request names; the password
// itself is never in the program.
#include "app/shell/service/service_rights.h"

#include <string>

#include "app/resources/resources.h"
#include "app/shell/main_window/colours.h"
#include "app/shell/main_window/main_dialog.h"
#include "app/shell/records/globals.h"
#include "app/shell/service/passwords.h"
#include "app/shell/startup.h"
#include "app/shell/strip/subwoofer.h"
#include "platform/gdi/gdi.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/menus/menu.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

namespace {

// Grants and withdraws three service rights and runs the password prompt they share. Each toggle
// tests its own global flag: when it is clear, ask_password opens the modal prompt and only a
// result of 1 sets the flag; when it is set, the right goes without a password and a notice is
// shown. The request text travels through lParam to init_prompt, which keeps its parts in
// file-level state for check_typed_password to use on OK. That state serves one open prompt at a
// time.
constexpr int tools_menu_position = 4;
constexpr int prompt_brush_entry = 9;
constexpr word subwoofer = 5;

// What the open prompt checks against; the case mode carries over to the
// next prompt when a request has no flag part.
password_request g_prompt_request;
bool g_prompt_case_sensitive = false;

// lParam must point to a request text, not null. Its parts are copied into strings, so the
// caller's text is needed only during WM_INITDIALOG. "Raw Data Collection Control|raw_data|Y"
// gives that title, the setting raw_data and a case-sensitive comparison.
void init_prompt(win::HWND hwnd, win::LPARAM lParam) {
    g_prompt_request = parse_password_request(reinterpret_cast<const char*>(lParam));
    if (g_prompt_request.has_flag) g_prompt_case_sensitive = is_case_sensitive_flag(g_prompt_request.flag);
    win::set_window_text(hwnd, g_prompt_request.title.c_str());
}

void check_typed_password(win::HWND hwnd) {
    // 30 bytes: the longest password that can be set, 29 characters, and its terminator.
    char typed[max_password_length + 1] = "";
    win::get_dlg_item_text(hwnd, password_edit_id, typed, sizeof typed);
    // The flag is rebuilt from the remembered mode, not taken from the request, so that a request
    // without a flag part still gets the mode carried over.
    const char* flag = g_prompt_case_sensitive ? "Y" : "n";
    if (check_service_password(g_prompt_request.setting, typed, flag)) {
        win::end_dialog(hwnd, 1);
        return;
    }
    // The prompt stays open after a wrong password, so the user can try again or cancel.
    win::message_box(hwnd, "Invalid password", "Password Control", win::MB_ICONEXCLAMATION | win::MB_OK);
}

// The high word of lParam tells the kind of control. Kinds not listed, such as the edit field, get
// FALSE and so keep their default colours. The brush belongs to g_brushes and must not be deleted
// here.
win::BOOL prompt_colours(win::WPARAM wParam, win::LPARAM lParam) {
    int kind = win::HIWORD(lParam);
    if (kind != win::CTLCOLOR_BTN && kind != win::CTLCOLOR_DLG && kind != win::CTLCOLOR_STATIC) return win::FALSE;
    auto hdc = static_cast<win::HDC>(wParam);
    win::set_text_color(hdc, win::RGB(0, 0, 0));
    win::set_bk_color(hdc, win::RGB(192, 192, 192));
    return static_cast<win::BOOL>(g_brushes[prompt_brush_entry]);
}

// Comparing with 1 makes both Cancel (0) and a dialog that could not be opened count as a refusal.
bool ask_password(win::HWND hwnd, const char* request) {
    return win::dialog_box_param(g_instance, password_prompt_template, hwnd, PASSWORD_CONTROL_PROC,
                                 reinterpret_cast<win::LPARAM>(request)) == 1;
}

// Positions count from 0, so this is the fifth pop-up; a menu put in front of it would shift the
// number.
win::HMENU tools_menu(win::HMENU menu) { return win::get_sub_menu(menu, tools_menu_position); }

// Undoes append_serial_number_item by deleting the last three entries, so it may run only while
// those are at the end of the pop-up. The count is read again each time because it shrinks: with
// 12 entries, positions 11, 10 and 9 go.
void remove_serial_number_item(win::HMENU menu) {
    win::HMENU tools = tools_menu(menu);
    for (int i = 0; i < 3; ++i)
        win::delete_menu(tools, static_cast<win::UINT>(win::get_menu_item_count(tools) - 1), win::MF_BYPOSITION);
}

// A right taken away: a notice in the band line that the notice timer clears.
void notice(win::HWND hwnd, const char* text) {
    win::set_dlg_item_text(hwnd, eq_id::status_text, text);
    win::set_timer(hwnd, notice_clear_timer, 1000, nullptr);
}

bool k5400_subwoofer_selected() { return g_model == model_k5400 && g_selected_channel == subwoofer; }

}  // namespace

win::BOOL PASSWORD_CONTROL_PROC(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    switch (msg) {
    case win::WM_INITDIALOG:
        init_prompt(hwnd, lParam);
        return win::TRUE;
    case win::WM_COMMAND:
        if (wParam == win::IDOK) check_typed_password(hwnd);
        if (wParam == win::IDCANCEL) win::end_dialog(hwnd, 0);
        return win::TRUE;
    case win::WM_CLOSE:
        // Closing takes the same path as the Cancel button, so the caller gets 0 either way.
        win::post_message(hwnd, win::WM_COMMAND, win::IDCANCEL, 0);
        return win::TRUE;
    case win::WM_CTLCOLOR:
        return prompt_colours(wParam, lParam);
    }
    return win::FALSE;
}

void append_serial_number_item(win::HMENU menu) {
    win::HMENU tools = tools_menu(menu);
    // Two separators and one item make three entries; remove_serial_number_item deletes exactly
    // that many, so change both together.
    win::append_menu(tools, win::MF_SEPARATOR, 0, nullptr);
    win::append_menu(tools, win::MF_SEPARATOR, 0, nullptr);
    win::append_menu(tools, win::MF_STRING, serial_number_item, "Set new ZVR Serial Number");
}

void toggle_system_privilege(win::HWND hwnd) {
    if (!g_system_privilege) {
        if (ask_password(hwnd, system_privilege_request)) {
            g_system_privilege = 1;
            append_serial_number_item(win::get_menu(hwnd));
            // The same call channel_select.cpp makes on arriving at the Subwoofer; the one with 1
            // below matches leaving it. Here the channel has not moved, so the controls must be
            // updated by hand.
            if (k5400_subwoofer_selected()) show_subwoofer_offset_controls(hwnd, 0, 0);
        }
    } else {
        g_system_privilege = 0;
        remove_serial_number_item(win::get_menu(hwnd));
        if (k5400_subwoofer_selected())
            show_subwoofer_offset_controls(hwnd, 1, g_input_calibration->vrax_sub_offset != 0 ? -1 : 0);
        notice(hwnd, "Removing privileges...please stand by");
    }
    // Windows does not redraw a menu bar by itself when its menu changes.
    win::draw_menu_bar(hwnd);
}

void toggle_oscope_privilege(win::HWND hwnd) {
    if (g_model != model_k7100) return;
    if (!g_oscope_privilege) {
        if (ask_password(hwnd, oscope_privilege_request)) g_oscope_privilege = 1;
    } else {
        g_oscope_privilege = 0;
        notice(hwnd, "Removing oscope privileges...please stand by");
    }
    win::draw_menu_bar(hwnd);
}

void toggle_rs422_mode(win::HWND hwnd) {
    // The mode can change only while port_id is -1; otherwise the click does nothing, not even
    // open the prompt.
    if (g_port->port_id != -1) return;
    if (!g_rs422_mode) {
        if (ask_password(hwnd, rs422_operations_request)) g_rs422_mode = 1;
    } else {
        g_rs422_mode = 0;
        notice(hwnd, "Software is configured for RS-232c...please stand by");
    }
    win::draw_menu_bar(hwnd);
}
