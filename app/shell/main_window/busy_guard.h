// One command at a time. Waits on the processor let messages through, so a
// second command can arrive while the first still runs; g_idle lets only one
// run and sends the others back to the queue. Also the launcher of the modal
// dialogs opened from the main dialog, and the re-arming of the status poll
// and the cycling step after a command.
#pragma once

#include <functional>

#include "app/shell/records/records.h"
#include "platform/user/dialog.h"

// How a command meets the busy flag.
enum class guard_kind {
    none,   // runs at once, whatever g_idle is
    check,  // re-posted while busy; g_idle left as it is while it runs
    plain,  // re-posted while busy; g_idle 0 while it runs
    full,   // as plain, and the poll and cycling timers stopped around it
};

// The status poll may run: a port is open, the link is not lost, and the
// processor is one the poll knows (a ZVR-K5400, or a ZVR-K7100 above 2.52).
bool poll_condition();

// The timers a full guard stops, and starts again afterwards: the poll at
// 100 ms while poll_condition() holds, the cycling step at 5000 ms while
// cycling runs.
void stop_poll_and_cycling(win::HWND hwnd);
void restart_poll_and_cycling(win::HWND hwnd, win::UINT poll_ms = 100);

// Runs `body` for command `id` under the guard. When busy, the command is
// posted to hwnd again and false comes back without running it.
bool run_guarded(win::HWND hwnd, win::WPARAM id, guard_kind kind, const std::function<void()>& body);

// Opens a modal dialog from the main dialog under the busy flag `busy`
// (g_idle): when busy the command (message, id) is posted to the owner again
// and -1 comes back; otherwise the poll, cycling and clipping timers rest
// while the dialog runs. Returns the dialog's result.
int run_modal_dialog(word& busy, win::DLGPROC procedure, const char* template_name, win::HWND owner,
                     win::UINT message, win::WPARAM id);
