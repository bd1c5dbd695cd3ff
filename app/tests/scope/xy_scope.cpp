// XY_CHART_PROC: the XY scope's opening, its one-read-a-second polling loop,
// the PEC choice and Exit.
#include "app/tests/scope/xy_scope.h"

#include <memory>

#include "app/shell/link/main_link.h"
#include "app/shell/records/globals.h"
#include "app/shell/startup.h"
#include "app/tests/scope/scope_dialog_parts.h"
#include "msgpump/qvtamsg.h"
#include "platform/help/win_help.h"
#include "platform/kernel/clock.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

using namespace win;

namespace {

// Runs the XY scope from the dialog's own message handler. Start posts a loop command, and
// polling_loop then stays in that handler, pumping messages with CHECK_MESSAGE between reads so
// that Stop, a PEC choice or a repaint can still arrive. Those handlers mostly set flags in g_xy,
// such as polling, pec_switch_pending and full_redraw, which the loop acts on in its next pass.
// The capture itself is held in the global calibration record.
constexpr UINT paint_timer = 1;
constexpr int help_context = 47;
constexpr DWORD read_interval_ms = 1000;
constexpr std::int16_t not_in_service = 17;

// Lives from WM_INITDIALOG until exit_dialog; null means that no dialog is open.
std::unique_ptr<xy_dialog_record> g_xy;

input_calibration_record& capture() { return *g_input_calibration; }

void clear_capture() { capture().oscope_state = {0, 0, 0, 0}; }

void update_display(HWND dialog) {
    UPDATE_XY_DISPLAY(dialog, xy_id::display, &g_xy->full_redraw, static_cast<std::int16_t>(capture().oscope_state[2]),
                      capture().samples.data());
}

std::int16_t send_pec_input() {
    // While this is set, exit_dialog does nothing and choose_pec starts no second send.
    g_xy->busy = 1;
    std::int16_t result = main_link(SET_PEC_INPUT, static_cast<std::int16_t>(capture().selected_projector));
    g_xy->busy = 0;
    return result;
}

void init_dialog(HWND dialog) {
    g_xy = std::make_unique<xy_dialog_record>();
    // 3 is the result of a successful read; starting with it gives the status line its normal
    // colours before anything has been read.
    g_xy->last_result = 3;
    g_xy->bell = port_open() ? 1 : 0;
    check_radio_button(dialog, xy_id::pec_1, xy_id::pec_2, xy_id::pec_1 + capture().selected_projector);
    select_projector(capture().selected_projector);
    capture().sub_index = 0;
    if (port_open()) {
        word p = capture().selected_projector;
        main_link(SET_SLIT_LOSS_EQ, static_cast<std::int16_t>(p), std::int16_t{0}, capture().pec[p & 1].slit_loss[0]);
    }
    // Set from the start, since polling_loop refuses to begin and exit_dialog refuses to close
    // while it is 0.
    g_xy->loop_ended = 1;
    clear_capture();
    capture().oscope_state[0] = 0;
    // Puts off the first drawing until the timer fires. WM_TIMER kills the timer, so it fires once
    // for each time it is set.
    set_timer(dialog, paint_timer, 10, nullptr);
}

void show_stopped(HWND dialog) {
    g_xy->loop_ended = 1;
    set_dlg_item_text(dialog, xy_id::start, "Enable (Start) O-scope");
    set_dlg_item_text(dialog, xy_id::status, " Use the START button to start polling");
    enable_window(get_dlg_item(dialog, xy_id::exit), TRUE);
    enable_window(get_dlg_item(dialog, xy_id::help), TRUE);
}

// Called from the loop and not from the click, so the switch falls between two reads. The samples
// of the old PEC are dropped and the display is redrawn in full.
void switch_pec_while_polling(HWND dialog) {
    select_projector(1 - capture().selected_projector);
    if (send_pec_input() == not_in_service) set_dlg_item_text(dialog, xy_id::status, " PEC is not in service");
    g_xy->pec_switch_pending = 0;
    capture().oscope_state = {0, 0, 0, 0};
    g_xy->full_redraw = 1;
    update_display(dialog);
}

// One read; false when it was refused (or Stop came first) and the pass
// ends without its closing steps.
bool read_block(HWND dialog) {
    auto& s = capture().oscope_state;
    // s[0] is the number of the next packet and s[1] how many there are. When all are in, the
    // capture starts again from packet 0 with no samples.
    if (s[0] >= s[1]) {
        s = {0, 0, 0, 0};
        g_xy->full_redraw = 1;
    }
    if (!g_xy->polling) return false;  // stopped while waiting: no read, no pass
    g_xy->busy = 1;
    g_xy->last_result = main_link(SENSE_RAW_SIGNAL_DATA, static_cast<std::int16_t>(capture().selected_projector), s[0],
                                  &s[1], &s[2], capture().capture_work.data(), capture().samples.data(),
                                  g_xy->frequency);
    g_xy->busy = 0;
    if (g_xy->last_result != 3) return false;
    ++s[0];
    update_display(dialog);
    set_dlg_item_text(dialog, xy_id::status, " Polling for data...");
    g_xy->t_poll = get_tick_count();
    CHECK_MESSAGE();
    return true;
}

void polling_loop(HWND dialog) {
    if (!port_open()) {
        g_xy->polling = 0;
        show_stopped(dialog);
        return;
    }
    if (!g_xy->loop_ended) return;  // a loop runs already and carries on
    // A packet count of 10 keeps the first read_block from taking 0 >= 0 for a finished capture
    // and resetting it.
    capture().oscope_state = {0, 10, 0, 0};
    g_xy->loop_ended = 0;
    g_xy->t_poll = get_tick_count();
    while (g_xy->polling || g_xy->busy) {
        CHECK_MESSAGE();
        // The signed difference stays right when the tick counter wraps: from 0xFFFFFF00 to
        // 0x00000300 it is 0x400, or 1024 ms, and the read is due.
        if (static_cast<std::int32_t>(get_tick_count() - g_xy->t_poll) < static_cast<std::int32_t>(read_interval_ms))
            continue;
        if (g_xy->pec_switch_pending) {
            // A switch takes the place of this pass's read. It leaves t_poll as it was, so the
            // next pass reads without waiting another second.
            switch_pec_while_polling(dialog);
        } else if (!read_block(dialog)) {
            // After a refused read last_result keeps the failure, which colours the status line,
            // and t_poll is not renewed, so the read is tried again on the next pass while polling
            // is set.
            continue;
        }
        g_xy->last_result = 3;
        CHECK_MESSAGE();
        MOVE_CURSOR();
        if (g_xy->bell) warning_beeps(4);
    }
    show_stopped(dialog);
}

void start_or_stop(HWND dialog) {
    if (g_xy->polling) {
        // Stop just clears the flag. The loop notices it, ends and calls show_stopped, which
        // restores the button texts and enables Exit and Help.
        g_xy->polling = 0;
        return;
    }
    g_xy->polling = 1;
    set_dlg_item_text(dialog, xy_id::start, "Disable (Stop) O-scope");
    set_dlg_item_text(dialog, xy_id::status, " Use the STOP button to stop polling");
    enable_window(get_dlg_item(dialog, xy_id::exit), FALSE);
    enable_window(get_dlg_item(dialog, xy_id::help), FALSE);
    // Posted, not sent, so that this click's handler returns before the loop takes over.
    post_message(dialog, WM_COMMAND, xy_id::loop, 0);
}

void choose_pec(HWND dialog, int id) {
    if (g_xy->polling) {
        g_xy->pec_switch_pending = 1;
        return;
    }
    if (g_xy->busy) return;  // the PEC send of an earlier click is still out
    select_projector(id - xy_id::pec_1);
    if (port_open() && send_pec_input() == not_in_service) {
        set_dlg_item_text(dialog, xy_id::status, " PEC is not in service");
        return;
    }
    clear_capture();
    capture().oscope_state[0] = 0;
    g_xy->full_redraw = 1;
    send_message(dialog, WM_COMMAND, xy_id::redraw, 0);
}

void exit_dialog(HWND dialog) {
    // The loop uses g_xy after each CHECK_MESSAGE, and this function can be called from there.
    // Destroying the record before the loop has ended would leave it with a null pointer.
    if (g_xy->polling || !g_xy->loop_ended || g_xy->busy) return;
    kill_timer(dialog, paint_timer);
    g_xy.reset();
    end_dialog(dialog, 1);
}

BOOL command(HWND dialog, int id) {
    switch (id) {
    case xy_id::start: start_or_stop(dialog); break;
    case xy_id::exit: exit_dialog(dialog); break;
    case xy_id::help: win_help(dialog, g_help_file, HELP_CONTEXT, help_context); break;
    case xy_id::pec_1:
    case xy_id::pec_2: choose_pec(dialog, id); break;
    case xy_id::loop: polling_loop(dialog); break;
    case xy_id::redraw: update_display(dialog); break;
    default: return FALSE;
    }
    return TRUE;
}

void paint(HWND dialog) {
    PAINTSTRUCT ps;
    // The empty begin and end pair validates the dialog's area; without it Windows would go on
    // sending WM_PAINT. The scope is redrawn later, by the next read while polling or else by the
    // timer.
    begin_paint(dialog, &ps);
    end_paint(dialog, &ps);
    if (g_xy->polling)
        g_xy->full_redraw = 1;
    else
        set_timer(dialog, paint_timer, 10, nullptr);
}

}  // namespace

const xy_dialog_record* xy_scope() { return g_xy.get(); }

BOOL XY_CHART_PROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Comes before the test of g_xy because this message creates the record. Messages that arrive
    // earlier, or after exit_dialog has released it, are left unhandled.
    if (message == WM_INITDIALOG) {
        init_dialog(dialog);
        return TRUE;
    }
    if (!g_xy) return FALSE;
    switch (message) {
    case WM_PAINT: paint(dialog); return TRUE;
    case WM_TIMER:
        if (wParam != paint_timer) return FALSE;
        kill_timer(dialog, paint_timer);
        g_xy->full_redraw = 1;
        send_message(dialog, WM_COMMAND, xy_id::redraw, 0);
        return TRUE;
    case WM_CTLCOLOR: return scope_dialog_colours(dialog, wParam, lParam, xy_id::status, g_xy->last_result == 3);
    case WM_CLOSE: exit_dialog(dialog); return TRUE;
    case WM_COMMAND: return command(dialog, static_cast<int>(wParam));
    }
    return FALSE;
}
