// The light grey colours and the WM_CLOSE of the picture dialogs.
#include "app/settings/monitor/grey_dialog.h"

#include "app/shell/messages/message_colours.h"
#include "platform/user/constants.h"
#include "platform/user/message_queue.h"

// Answers colour requests with black on light grey and turns WM_CLOSE into a posted Cancel, so
// closing runs through the dialog's own Cancel handling; for other messages it returns false and
// leaves *result untouched.
bool grey_dialog_message(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam,
                         win::BOOL* result) {
    if (msg == win::WM_CTLCOLOR) {
        *result = black_on_dialog_colours(wParam, lParam, light_grey_colour, light_grey_brush_entry);
        return true;
    }
    if (msg == win::WM_CLOSE) {
        win::post_message(dialog, win::WM_COMMAND, win::IDCANCEL, 0);
        *result = win::TRUE;
        return true;
    }
    return false;
}
