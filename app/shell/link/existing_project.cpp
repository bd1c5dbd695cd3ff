// "Project File is Open": before a connect with a project in the program,
// send the computer's settings to the processor or get the processor's.
#include "app/shell/link/connect.h"

#include "platform/gdi/gdi.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/message_queue.h"
#include "platform/user/resources.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

namespace {

// Runs the dialog's choice and hands it back in two ways: end_dialog returns 1 to go on or 0 to
// abort, and g_send_on_connect tells send (1) from get (0). The arrows are drawn straight onto the
// two buttons from a timer message.
constexpr win::UINT arrow_timer = 10;

void draw_arrow(win::HWND dialog, int id, int bitmap_id) {
    win::HWND button = win::get_dlg_item(dialog, id);
    win::RECT rc{};
    win::get_client_rect(button, &rc);
    win::HDC hdc = win::get_dc(button);
    win::HDC mem = win::create_compatible_dc(hdc);
    win::HBITMAP bitmap = win::load_bitmap(0, win::resource_id(bitmap_id));
    win::BITMAP info{};
    win::get_object(bitmap, sizeof info, &info);
    win::HGDIOBJ old = win::select_object(mem, bitmap);
    win::stretch_blt(hdc, 0, 0, rc.right, rc.bottom, mem, 0, 0, info.bmWidth, info.bmHeight, win::SRCCOPY);
    // GDI does not delete a bitmap still selected into a device context, so the old one goes back
    // first.
    win::select_object(mem, old);
    win::delete_object(bitmap);
    win::delete_dc(mem);
    win::release_dc(button, hdc);
}
}  // namespace

win::BOOL EXISTING_PROJECT_PROC(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM) {
    switch (msg) {
    case win::WM_INITDIALOG:
        // Drawing waits about 55 ms because the buttons are not yet painted during initialization;
        // the first tick kills the timer.
        win::set_timer(hwnd, arrow_timer, 55, nullptr);
        return win::TRUE;
    case win::WM_TIMER:
        win::kill_timer(hwnd, arrow_timer);
        draw_arrow(hwnd, existing_project_id::send, win::OBM_RGARROW);
        draw_arrow(hwnd, existing_project_id::get, win::OBM_LFARROW);
        return win::TRUE;
    case win::WM_CLOSE:
        // Closing the window takes the abort button's path, which leaves g_send_on_connect
        // unchanged.
        win::post_message(hwnd, win::WM_COMMAND, existing_project_id::abort, 0);
        return win::TRUE;
    case win::WM_COMMAND:
        if (wParam == existing_project_id::send || wParam == existing_project_id::get) {
            g_send_on_connect = wParam == existing_project_id::send ? 1 : 0;
            win::end_dialog(hwnd, 1);
        } else if (wParam == existing_project_id::abort) {
            win::end_dialog(hwnd, 0);
        }
        return win::TRUE;
    }
    return win::FALSE;
}
