// Each timer of the main dialog and its re-arm rule.
#include "app/shell/main_window/main_timers.h"

#include "app/resources/resources.h"
#include "app/shell/link/connection.h"
#include "app/shell/link/disconnect.h"
#include "app/shell/main_window/busy_guard.h"
#include "app/shell/main_window/main_dialog.h"
#include "app/shell/records/globals.h"
#include "app/shell/records/tables.h"
#include "app/shell/strip/mutes.h"
#include "app/shell/strip/subwoofer.h"
#include "devlink/devlink.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/menus/menu.h"
#include "platform/user/message_box.h"
#include "platform/user/paint.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

// Runs the main dialog's periodic work. main_timer passes each timer id to its handler, which
// kills its timer before working; repeating ones set it again at the end, so a period counts from
// the end of the work. g_idle is the lock they share: the poll, the cycling step, the clipping
// check and the equaliser re-send work only while it is nonzero, clear it meanwhile and set it
// again afterwards. A poll without an answer leads to a re-connect, or to the closed port and the
// disconnected state.
word g_label_blink_phase = 0;
word g_clip_blink_phase = 0;

namespace {

word g_field_blink_phase = 0;  // the test-signal field 1602: nothing, then the signal's name

constexpr word oscillator_off = 2;
constexpr word clipping_trim = 60;  // +6.0 dB
constexpr word reconnected = 4;

const char* const communications_failure_text =
    "Communications with the hardware have failed.\n\n"
    "Five attempts were made to re-establish communications.\n"
    "The setup software has automatically disconnected\n"
    "from the hardware.  To continue, power the hardware off \n"
    "and then on and then reconnect to\n"
    "hardware using the CONFIG pull-down menu at the\n"
    "top of the setup software main display.";

void set_text(win::HWND hwnd, int id, const char* text) { win::set_dlg_item_text(hwnd, id, text); }
bool main_dialog_active(win::HWND hwnd) { return win::get_active_window() == hwnd; }

void show_reconnected(win::HWND hwnd) {
    // Zero means connected and 1 disconnected, so this must not be tested as a plain "is
    // connected" flag.
    g_connection_status = 0;
    show_link_status(hwnd, 0, "Connected");
}

// The port is closed and the state set before the message box opens, because the box is modal and
// messages are still handled behind it. g_idle is still 0 then, which holds back the guarded
// timers.
void show_disconnected(win::HWND hwnd) {
    close_program_port();
    g_connection_status = 1;
    g_connect_state = 0;
    show_link_status(hwnd, 1, "Disconnected");
    show_connect_menu_item(hwnd, false);
    win::message_box(hwnd, communications_failure_text, "Hardware Communications Failure", win::MB_OK);
}

// The processor stopped answering the poll: re-connect, or give up and say so.
void recover_lost_link(win::HWND hwnd) {
    win::message_beep(static_cast<win::UINT>(-1));
    win::message_beep(static_cast<win::UINT>(-1));
    win::HCURSOR previous = win::set_cursor(win::load_cursor(0, win::IDC_WAIT));
    // Only the result 4 counts as success; any other value ends in the disconnect.
    if (reconnect_processor(previous) == reconnected)
        show_reconnected(hwnd);
    else
        show_disconnected(hwnd);
    win::set_cursor(previous);
    // Releases the lock that status_poll took, on both outcomes and only after the message box has
    // closed.
    g_idle = 1;
}

void status_poll(win::HWND hwnd) {
    win::kill_timer(hwnd, status_poll_timer);
    // While other work holds the lock, or poll_condition refuses, nothing is sent and the poll
    // tries again in 100 ms.
    if (!g_idle || !poll_condition()) {
        win::set_timer(hwnd, status_poll_timer, 100, nullptr);
        return;
    }
    g_idle = 0;
    // A nonzero result means the processor answered; zero is the lost link.
    if (poll_processor_state(hwnd, g_poll_state) != 0) {
        g_idle = 1;
        win::set_timer(hwnd, status_poll_timer, 100, nullptr);
        return;
    }
    recover_lost_link(hwnd);  // the poll is started again by the next guarded command
}

void show_noise_tone_labels(win::HWND hwnd) {
    const char* text = g_oscillator->signal_type == 0 ? "Noise" : "Tone";
    for (int i = 0; i < eq_id::channel_count; ++i) set_text(hwnd, eq_id::noise_tone_label_first + i, text);
}

void test_signal_blink(win::HWND hwnd) {
    win::kill_timer(hwnd, test_signal_blink_timer);
    if (main_dialog_active(hwnd)) {
        // The labels' colour and the field's text each have a phase of their
        // own: one shared phase would be toggled twice a tick and never blink.
        if (g_oscillator->level == oscillator_off) {
            // With both phases held at 0, the test below takes its first branch at every tick, so
            // the field stays empty while the oscillator is off.
            g_label_blink_phase = 0;
            g_field_blink_phase = 0;
        } else {
            // Toggled before the labels are written, since writing them makes them repaint and the
            // colour is chosen from the phase at that moment.
            g_label_blink_phase = !g_label_blink_phase;
            show_noise_tone_labels(hwnd);
        }
        if (g_field_blink_phase == 0) {
            g_field_blink_phase = 1;
            set_text(hwnd, eq_id::test_signal_field, "");
        } else {
            g_field_blink_phase = 0;
            set_text(hwnd, eq_id::test_signal_field, test_signal_name_table[g_oscillator->signal_type]);
        }
    }
    win::set_timer(hwnd, test_signal_blink_timer, 500, nullptr);
}

void show_cycling_label(win::HWND hwnd, int show) {
    win::show_window(win::get_dlg_item(hwnd, eq_id::noise_tone_label_first + g_selected_channel), show);
}

void cycling_step(win::HWND hwnd) {
    win::kill_timer(hwnd, cycling_timer);
    if (g_idle && main_dialog_active(hwnd)) {
        g_idle = 0;
        // The label is looked up from g_selected_channel at each call, so if the step moves the
        // selection, the old channel's label is hidden and the new one's shown.
        show_cycling_label(hwnd, win::SW_HIDE);
        cycle_channel_step(hwnd);
        show_cycling_label(hwnd, win::SW_SHOW);
        MOVE_CURSOR();
        g_idle = 1;
    }
    // The period is in units of 10 ms: 50 gives 500 ms. It is read at each tick, so a change
    // applies from the next one, and a skipped step still sets the timer.
    win::set_timer(hwnd, cycling_timer, static_cast<win::UINT>(g_cycle_period) * 10u, nullptr);
}

void clipping_warning(win::HWND hwnd) {
    win::kill_timer(hwnd, clipping_timer);
    if (g_idle) {
        g_idle = 0;
        if (main_dialog_active(hwnd)) {
            // Trim is in tenths of a dB: 60 (+6.0 dB) warns, 59 clears the text.
            if (g_channels[g_selected_channel].trim >= clipping_trim) {
                g_clip_blink_phase = !g_clip_blink_phase;
                set_text(hwnd, eq_id::clipping_warning, "Clipping Potential");
            } else {
                set_text(hwnd, eq_id::clipping_warning, "");
            }
        }
        g_idle = 1;
    }
    win::set_timer(hwnd, clipping_timer, 1000, nullptr);
}

// Invalidating a dialog rectangle of the panel's size leads to WM_PAINT,
// which starts the graph's own paint timer.
void invalidate_peq_panel(win::HWND hwnd) {
    // Not set again here: each redraw of the parametric view starts it anew.
    win::kill_timer(hwnd, peq_invalidate_timer);
    win::RECT panel{};
    win::get_client_rect(win::get_dlg_item(hwnd, eq_id::peq_graph), &panel);
    win::invalidate_rect(hwnd, &panel, win::FALSE);
}

void resend_sub_eq_switch(win::HWND hwnd) {
    // Returning before the kill keeps the timer running, so the re-send is delayed and not lost;
    // once it gets through, it happens a single time.
    if (!g_idle) return;  // fires again in a second
    g_idle = 0;
    win::kill_timer(hwnd, sub_eq_resend_timer);
    toggle_eq_switch_twice(5);
    g_idle = 1;
}

void scroll_sub_note(win::HWND hwnd) {
    win::kill_timer(hwnd, sub_note_timer);
    advance_sub_offset_note(hwnd);
    win::set_timer(hwnd, sub_note_timer, 200, nullptr);
}

}  // namespace

void main_timer(win::HWND hwnd, win::UINT id) {
    switch (id) {
    case status_poll_timer: status_poll(hwnd); break;
    case test_signal_blink_timer: test_signal_blink(hwnd); break;
    case cycling_timer: cycling_step(hwnd); break;
    case clipping_timer: clipping_warning(hwnd); break;
    case peq_paint_timer:
        win::kill_timer(hwnd, peq_paint_timer);
        paint_subwoofer_peq_panel(hwnd);
        break;
    case peq_invalidate_timer: invalidate_peq_panel(hwnd); break;
    case sub_eq_resend_timer: resend_sub_eq_switch(hwnd); break;
    case notice_clear_timer:
        win::kill_timer(hwnd, notice_clear_timer);
        set_text(hwnd, eq_id::status_text, " ");
        break;
    case sub_note_timer: scroll_sub_note(hwnd); break;
    }
}
