// The start and the shared messages of the connection progress dialogs.
#include "app/shell/transfer/progress_dialog.h"

#include "app/shell/records/globals.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/message_queue.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

using namespace win;

namespace {

// Runs a progress dialog as a chain of WM_COMMAND messages. The start timer fires once and posts
// the run command, the work reports its steps through send_progress_step, and the end command
// calls the dialog's own end function. The two dialogs differ only in the progress_dialog they
// pass, whose state pointer must stay valid while messages arrive.
constexpr WPARAM run_command = 502;
constexpr WPARAM step_command = 504;
constexpr WPARAM end_command = 2;

// The list must hold at least one entry, since front() of an empty span is undefined.
const progress_titles& titles_of_model(std::span<const progress_titles> titles) {
    for (const progress_titles& t : titles)
        if (t.model == g_model) return t;
    return titles.front();
}

BOOL on_command(HWND dialog, WPARAM id, const progress_dialog& kind) {
    if (id == run_command) {
        kind.run(dialog);
    } else if (id == step_command) {
        progress_step(dialog, kind.state->progress);
    } else if (id == end_command) {
        kind.end(dialog);
    } else if (id == static_cast<WPARAM>(kind.help_id)) {
        show_progress_help(dialog);
    } else {
        return FALSE;
    }
    return TRUE;
}

}  // namespace

void start_progress_dialog(HWND dialog, const progress_dialog& kind) {
    const progress_titles& t = titles_of_model(kind.titles);
    set_window_text(dialog, t.title);
    set_dlg_item_text(dialog, kind.heading_id, t.heading);
    set_timer(dialog, progress_start_timer, progress_start_delay_ms, nullptr);
}

BOOL progress_dialog_message(HWND dialog, UINT msg, WPARAM wParam, const progress_dialog& kind) {
    switch (msg) {
        case WM_TIMER:
            // Timers repeat until killed. Left running, this one could be dispatched by the
            // message pump inside a step and post the run command a second time.
            kill_timer(dialog, progress_start_timer);
            // The command is posted, so the timer message is finished before the long work begins.
            // If running is already false there is nothing to do and the dialog ends.
            post_message(dialog, WM_COMMAND, kind.state->running ? run_command : end_command, 0);
            return TRUE;
        case WM_CLOSE: post_progress_end(dialog); return TRUE;
        case WM_PAINT: paint_percent_bar(dialog, kind.bar_id, kind.state->progress.fraction); return TRUE;
        case WM_COMMAND: return on_command(dialog, wParam, kind);
        default: return FALSE;
    }
}

// Sent, not posted: the call returns only after the bar is repainted and the waiting messages are
// dispatched. A posted end command can therefore be handled during a step, while the work is still
// on the call stack.
void send_progress_step(HWND dialog) { send_message(dialog, WM_COMMAND, step_command, 0); }

void post_progress_end(HWND dialog) { post_message(dialog, WM_COMMAND, end_command, 0); }
