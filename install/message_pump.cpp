// handle_waiting_messages.
#include "install/message_pump.h"

#include "install/install_state.h"
#include "platform/kernel/clock.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/message_queue.h"

using namespace win;

// Empties the queue without blocking. The dialog sees messages first so that its keyboard handling
// works, and a quit message is posted again with its exit code because PM_REMOVE has already taken
// it out.
bool handle_waiting_messages() {
    MSG msg;
    bool any = false;
    while (peek_message(&msg, 0, 0, 0, PM_REMOVE)) {
        any = true;
        if (msg.message == WM_QUIT) {
            post_quit_message(msg.wParam);
            return false;
        }
        if (g_install_dialog && is_dialog_message(g_install_dialog, &msg)) continue;
        translate_message(&msg);
        dispatch_message(&msg);
    }
    if (!any) idle_rest();
    return true;
}
