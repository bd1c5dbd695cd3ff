// center_window: a dialog over the middle of its owner.
#include "app/shell/messages/window_placement.h"

#include "platform/user/constants.h"
#include "platform/user/window.h"

// Works in screen coordinates and takes half the child's full window size off the centre point: a
// child 300 wide around x = 500 gets its left edge at 350.
void center_window(win::HWND parent, win::HWND child, int vertical_offset) {
    if (!win::is_window(parent) || !win::is_window(child)) return;
    win::RECT client;
    win::get_client_rect(parent, &client);
    // A client rectangle starts at 0, 0, so halving right and bottom gives its middle.
    win::POINT centre{client.right / 2, client.bottom / 2};
    win::client_to_screen(parent, &centre);

    win::RECT r;
    win::get_window_rect(child, &r);
    int width = r.right - r.left, height = r.bottom - r.top;
    win::move_window(child, centre.x - width / 2, centre.y - height / 2 + vertical_offset, width, height,
                     win::FALSE);
}
