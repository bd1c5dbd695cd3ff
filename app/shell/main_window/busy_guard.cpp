// The busy guard, the re-arming of the timers it stops, and run_modal_dialog.
#include "app/shell/main_window/busy_guard.h"

#include "app/shell/main_window/main_dialog.h"
#include "app/shell/records/globals.h"
#include "app/shell/startup.h"
#include "platform/user/constants.h"
#include "platform/user/message_queue.h"
#include "platform/user/timer.h"

namespace {

// Lets one command run at a time by means of a flag that is nonzero when free. run_guarded and
// run_modal_dialog post a command back to its window when they find the flag at 0; the plain and
// full guards and the modal launcher hold it at 0 while the work runs. Timers stopped for the work
// are started again before the flag is released.
constexpr word poll_from_firmware = 252;  // a ZVR-K7100 must be above this
constexpr win::UINT cycling_rearm_ms = 5000;
constexpr win::UINT clipping_after_dialog_ms = 3000;

void repost(win::HWND hwnd, win::UINT message, win::WPARAM id) { win::post_message(hwnd, message, id, 0); }

}  // namespace

bool poll_condition() {
    if (g_port->port_id == -1 || g_connection_lost != 0) return false;
    // The K7100 comparison is strict: 252 gives false, 253 gives true.
    return g_model == model_k5400 || (g_model == model_k7100 && g_firmware_number > poll_from_firmware);
}

void stop_poll_and_cycling(win::HWND hwnd) {
    win::kill_timer(hwnd, status_poll_timer);
    win::kill_timer(hwnd, cycling_timer);
}

void restart_poll_and_cycling(win::HWND hwnd, win::UINT poll_ms) {
    // The condition is tested after the command has run, so a link lost or a port closed meanwhile
    // leaves the poll stopped.
    if (poll_condition()) win::set_timer(hwnd, status_poll_timer, poll_ms, nullptr);
    if (g_cycling) win::set_timer(hwnd, cycling_timer, cycling_rearm_ms, nullptr);
}

bool run_guarded(win::HWND hwnd, win::WPARAM id, guard_kind kind, const std::function<void()>& body) {
    if (kind == guard_kind::none) {
        body();
        return true;
    }
    if (!g_idle) {
        repost(hwnd, win::WM_COMMAND, id);
        return false;
    }
    if (kind == guard_kind::check) {
        body();
        return true;
    }
    g_idle = 0;
    if (kind == guard_kind::full) stop_poll_and_cycling(hwnd);
    body();
    if (kind == guard_kind::full) restart_poll_and_cycling(hwnd);
    g_idle = 1;
    return true;
}

int run_modal_dialog(word& busy, win::DLGPROC procedure, const char* template_name, win::HWND owner,
                     win::UINT message, win::WPARAM id) {
    // The flag reads the other way round from its name: nonzero means free, 0 means a command is
    // running.
    if (!busy) {
        repost(owner, message, id);
        return -1;
    }
    busy = 0;
    stop_poll_and_cycling(owner);
    win::kill_timer(owner, clipping_timer);
    int result = win::dialog_box(g_instance, template_name, owner, procedure);
    restart_poll_and_cycling(owner);
    win::set_timer(owner, clipping_timer, clipping_after_dialog_ms, nullptr);
    busy = 1;
    return result;
}
