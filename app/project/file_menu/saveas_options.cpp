// SAVEAS_OPTIONS: All or VRAX Only, each ending the dialog with its id.
#include "app/project/file_menu/saveas_options.h"

#include "app/shell/messages/window_placement.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/window.h"

// Centres itself on its parent and ends with the pressed button's own id, so the caller reads the
// choice straight from the dialog's result. Closing and Cancel both give 0, which neither button
// uses. Nothing is copied or saved here; acting on the choice is left to the caller.
win::BOOL SAVEAS_OPTIONS_PROC(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM) {
    switch (msg) {
    case win::WM_INITDIALOG: center_window(win::get_parent(hwnd), hwnd, 0); return win::TRUE;
    case win::WM_CLOSE: win::end_dialog(hwnd, 0); return win::TRUE;
    case win::WM_COMMAND:
        if (wParam == saveas_options_id::vrax_only || wParam == saveas_options_id::all) {
            win::end_dialog(hwnd, static_cast<int>(wParam));
            return win::TRUE;
        }
        if (wParam == win::IDCANCEL) {
            win::end_dialog(hwnd, 0);
            return win::TRUE;
        }
        return win::FALSE;
    default: return win::FALSE;
    }
}
