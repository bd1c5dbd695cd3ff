// ZVR_VRAX_MASTER_PROC: the lip-sync and change-over bars, the mute held while
// a coarse change is made during VRAX reproduction, and closing.
#include "app/settings/master/vrax_master.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/resources/resources.h"
#include "app/settings/master/master_dialog_parts.h"
#include "app/shell/link/device_frames.h"
#include "app/shell/link/main_link.h"
#include "app/shell/main_window/busy_guard.h"
#include "app/shell/main_window/colours.h"
#include "app/shell/messages/message_colours.h"
#include "app/shell/messages/window_placement.h"
#include "app/shell/records/globals.h"
#include "app/shell/records/processor_features.h"
#include "app/shell/startup.h"
#include "app/shell/strip/mutes.h"
#include "platform/gdi/gdi.h"
#include "platform/help/win_help.h"
#include "platform/user/constants.h"
#include "platform/user/controls/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/message_queue.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

using namespace vrax_master_id;

namespace {

// Shows three pairs of bars whose values live in the global records; the dialog's own record holds
// just its handles, flags and status text. A scroll message goes through scroll() to the handler
// for its pair, which limits the value, stores it, sends it at the release and refreshes the
// read-out. A coarse change may first mute the master, and the unmute timer lifts that mute once
// the bars have rested. The idle flag marks a running exchange, during which no other send starts
// and closing is put off.
constexpr win::UINT unmute_timer = 10;
constexpr win::UINT unmute_after_ms = 2000;
constexpr int help_context = 44;
constexpr word vrax_playing = 2;  // film state
constexpr word vrax_input = 0;
constexpr int shortest_accepted = 28, shortest_otherwise = 32;  // coarse frames
// In tenths of a second, so 4.0 to 10.0 s; narrower than the bar itself, which runs from 10 to
// 200.
constexpr int change_over_shortest = 40, change_over_longest = 100;
constexpr int dialog_brush_entry = 6;

// 32 frames sit at position 115 - 32 = 83.
constexpr inverted_bar coarse_bar{0, 115, 115};
// A flip of 0 just changes the sign: -99 ms sits at position 99, the bottom.
constexpr inverted_bar fine_bar{-99, 99, 0};
// A page step of 10 moves the delay by one second; 40 tenths sit at position 170.
constexpr inverted_bar change_over_bar{10, 200, 210, 1, 10};

struct vrax_master_state {
    win::HWND dialog = 0;
    bool idle = true;  // no exchange with the processor running
    // Set only when the dialog's own toggle really muted the master, so that a mute made by
    // someone else is not lifted by the timer.
    bool muted_by_dialog = false;
    // close_dialog compares the live mute with this and toggles when they differ.
    word mute_at_opening = 0;
    int coarse_minimum = shortest_otherwise;
    win::HBRUSH bar_brush = 0, black_brush = 0;
    // Collected here while a scroll is handled and written to the dialog once, at the end of
    // scroll().
    std::string status;
};

std::unique_ptr<vrax_master_state> g_vrax;

win::HWND item(int id) { return win::get_dlg_item(g_vrax->dialog, id); }

void show_bar(int id, const inverted_bar& bar, int value) {
    win::set_scroll_pos(item(id), win::SB_CTL, bar.position(value), win::TRUE);
}

// Below 2.50 the ZVR-K7100 counts the coarse lip sync four frames further on.
int coarse_shown(int frames) { return is_k7100() && firmware() < 250 ? frames + 4 : frames; }

// Reads the live records and changes nothing, so it can run at any time to bring a bar and its
// text in line with the stored value.
void show_readout(int id) {
    if (id == coarse_readout_first || id == coarse_readout_first + 1) {
        int i = id - coarse_readout_first;
        int frames = g_system_setup->coarse_lip_sync[i];
        show_bar(coarse_bar_first + i, coarse_bar, frames);
        // The bar takes the stored frames and the text the shifted ones: on a ZVR-K7100 below
        // 2.50, 32 stored frames stand at position 83 and read 36.
        set_item_text(g_vrax->dialog, id, formatted("%3d", coarse_shown(frames)));
    } else if (id == fine_readout_first || id == fine_readout_first + 1) {
        int i = id - fine_readout_first;
        int ms = i == 0 ? g_master->fine_lip_sync_1 : g_master->fine_lip_sync_2;
        show_bar(fine_bar_first + i, fine_bar, ms);
        set_item_text(g_vrax->dialog, id, formatted("%3d", ms));
    } else if (id == change_over_readouts) {
        // One id refreshes both projectors; 45 tenths read as 4.5.
        for (int i = 0; i < 2; ++i) {
            int tenths = g_system_options->change_over_delay[i];
            show_bar(change_over_bar_first + i, change_over_bar, tenths);
            set_item_text(g_vrax->dialog, change_over_readout_first + i, formatted("%5.1f", tenths / 10.0));
        }
    }
}

void refresh(int readout) { win::send_message(g_vrax->dialog, readout_message, static_cast<win::WPARAM>(readout), 0); }

void open_dialog(win::HWND dialog) {
    g_vrax = std::make_unique<vrax_master_state>();
    g_vrax->dialog = dialog;
    center_window(win::get_parent(dialog), dialog, 0);
    // Comes before the mute is noted below, so that mute_at_opening is taken after the status was
    // sensed.
    if (processor_connected()) sense_system_status();
    g_vrax->bar_brush = win::create_solid_brush(g_colours[colour_scroll_bar_in_use]);
    g_vrax->black_brush = win::create_solid_brush(black_colour);
    g_master->legacy_word_8 = 0;
    g_vrax->mute_at_opening = g_master->mute;
    for (int i = 0; i < 2; ++i) {
        win::set_scroll_range(item(coarse_bar_first + i), win::SB_CTL, coarse_bar.bottom, coarse_bar.top, win::FALSE);
        win::set_scroll_range(item(fine_bar_first + i), win::SB_CTL, fine_bar.bottom, fine_bar.top, win::FALSE);
        win::set_scroll_range(item(change_over_bar_first + i), win::SB_CTL, change_over_bar.bottom,
                              change_over_bar.top, win::FALSE);
        refresh(coarse_readout_first + i);
        refresh(fine_readout_first + i);
    }
    g_vrax->coarse_minimum = coarse_lip_sync_minimum();
    refresh(change_over_readouts);
}

// Both must hold: the film state says VRAX is playing, and the active preset listens to the VRAX
// input.
bool vrax_reproduced() {
    return g_system_info->film_state == vrax_playing && g_presets[g_active_preset].input == vrax_input;
}

// Runs one exchange with the processor with the dialog marked busy.
template <class Exchange>
void exchange(Exchange run) {
    // Messages can arrive while run() waits; the cleared flag makes the send functions, lift_mute
    // and close_dialog hold back.
    g_vrax->idle = false;
    run();
    g_vrax->idle = true;
}

// A mute the dialog holds is lifted 2 s after the last release.
void hold_mute_after_release() {
    // Setting the timer anew restarts the 2 s, so a series of changes stays under one mute.
    if (g_vrax->muted_by_dialog) win::set_timer(g_vrax->dialog, unmute_timer, unmute_after_ms, nullptr);
}

void mute_for_coarse_change() {
    // Sensed anew, since the film state or the mute may have changed since the last look.
    sense_system_status();
    // A master that is already muted needs no second mute, and toggling it would open the sound
    // instead.
    if (!vrax_reproduced() || g_master->mute || g_vrax->muted_by_dialog) return;
    toggle_master_mute(g_main_dialog);
    // A refused mute is put back by the toggle: then there is nothing to lift.
    g_vrax->muted_by_dialog = g_master->mute != 0;
}

void send_coarse() {
    // Stopped first, so that an earlier release cannot lift the mute in the middle of this change.
    win::kill_timer(g_vrax->dialog, unmute_timer);
    if (g_vrax->idle) {
        exchange([] {
            // Must precede the send, or the click of the change would be heard.
            mute_for_coarse_change();
            const system_setup_record& s = *g_system_setup;
            // The command carries the other setup words as well, so they go out with their present
            // values.
            main_link(SET_SYSTEM_SETUP, s.coarse_lip_sync.data(), s.main_hold, s.da_hold, s.dcm_crossfade,
                      s.acm_crossfade, s.tbc_window);
        });
    }
    hold_mute_after_release();
}

// Makes no mute of its own, but a mute still held from a coarse change is prolonged by another 2
// s.
void send_fine() {
    win::kill_timer(g_vrax->dialog, unmute_timer);
    if (g_vrax->idle) exchange([] { main_link(SET_MASTER_LIP, &g_master->fine_lip_sync_1); });
    hold_mute_after_release();
}

void send_change_over() {
    win::kill_timer(g_vrax->dialog, unmute_timer);
    if (g_vrax->idle) {
        exchange([] {
            constexpr word not_implemented = 9;
            if (main_link(SET_CHANGE_OVER_TRIGGER, g_system_options->change_over_delay.data()) == not_implemented) {
                // Left in the record rather than written to the dialog, because scroll() writes
                // the status line after this returns and would overwrite it.
                g_vrax->status = " Change-over Triggers currently not implemented";
                warning_beeps(4);
            }
        });
    }
    hold_mute_after_release();
}

void scroll_coarse(int i, win::WPARAM code, int thumb) {
    g_vrax->status.clear();
    int frames = scrolled_value(coarse_bar, g_system_setup->coarse_lip_sync[i], code, thumb);
    // Only the upper end is limited here; the minimum below takes care of values that are too
    // small, with a message.
    frames = std::min(frames, coarse_bar.top);
    // With a minimum of 32, a thumb that asks for 30 gives 32, the message and three beeps.
    if (frames < g_vrax->coarse_minimum) {
        frames = g_vrax->coarse_minimum;
        g_vrax->status = formatted(" %2d Frames is the minimum coarse frame adjustment", frames);
        warning_beeps(3);
    }
    // Stored before the send, which reads the value from the record.
    g_system_setup->coarse_lip_sync[i] = static_cast<word>(frames);
    if (code == win::SB_ENDSCROLL && processor_connected()) send_coarse();
    refresh(coarse_readout_first + i);
}

void scroll_fine(int i, win::WPARAM code, int thumb) {
    g_vrax->status.clear();
    word& ms = i == 0 ? g_master->fine_lip_sync_1 : g_master->fine_lip_sync_2;
    // Held without a message, unlike the other two pairs: a step from 99 to 100 stays at 99.
    ms = static_cast<word>(std::clamp(scrolled_value(fine_bar, ms, code, thumb), fine_bar.bottom, fine_bar.top));
    if (code == win::SB_ENDSCROLL && processor_connected()) send_fine();
    refresh(fine_readout_first + i);
}

void scroll_change_over(int i, win::WPARAM code, int thumb) {
    g_vrax->status.clear();
    int tenths = scrolled_value(change_over_bar, g_system_options->change_over_delay[i], code, thumb);
    // The bar reaches further than the accepted range: 105 tenths become 100 and 30 become 40,
    // each with its message.
    if (tenths > change_over_longest || tenths < change_over_shortest) {
        g_vrax->status = tenths > change_over_longest ? " 10.0 seconds is maximum value..." : " 4.0 seconds is minimum value...";
        tenths = std::clamp(tenths, change_over_shortest, change_over_longest);
        warning_beeps(4);
    }
    g_system_options->change_over_delay[i] = static_cast<word>(tenths);
    if (code == win::SB_ENDSCROLL && processor_connected()) send_change_over();
    refresh(change_over_readouts);
}

void scroll(int bar, win::WPARAM code, int thumb) {
    if (bar == coarse_bar_first || bar == coarse_bar_first + 1) {
        scroll_coarse(bar - coarse_bar_first, code, thumb);
    } else if (bar == fine_bar_first || bar == fine_bar_first + 1) {
        scroll_fine(bar - fine_bar_first, code, thumb);
    } else if (bar == change_over_bar_first || bar == change_over_bar_first + 1) {
        scroll_change_over(bar - change_over_bar_first, code, thumb);
    } else {
        // An unknown bar leaves the status line and the modified flag as they are.
        return;
    }
    // Written after every handled movement, so a message from an earlier one disappears as soon as
    // a bar moves without a complaint.
    set_item_text(g_vrax->dialog, status, g_vrax->status);
    g_modified = 1;
}

void lift_mute() {
    // The timer is left running here, which is what brings the next attempt.
    if (!g_vrax->idle) return;  // fires again 2 s later
    win::kill_timer(g_vrax->dialog, unmute_timer);
    exchange([] {
        // The mute may have been lifted elsewhere meanwhile; a toggle would then mute the master
        // again.
        if (g_vrax->muted_by_dialog && g_master->mute) toggle_master_mute(g_main_dialog);
        g_vrax->muted_by_dialog = false;
    });
}

void close_dialog(win::HWND dialog, int result) {
    if (!g_vrax->idle) {
        // Posts the same button's command again, so the close is repeated until the exchange has
        // ended; result 1 stands for Done, otherwise Cancel.
        win::post_message(dialog, win::WM_COMMAND, static_cast<win::WPARAM>(result == 1 ? done : win::IDCANCEL), 0);
        return;
    }
    win::kill_timer(dialog, unmute_timer);
    // Also covers a mute whose 2 s have not run out. The timer is already stopped, so it brings no
    // further toggle.
    if (g_master->mute != g_vrax->mute_at_opening) toggle_master_mute(g_main_dialog);
    win::delete_object(g_vrax->bar_brush);
    win::delete_object(g_vrax->black_brush);
    show_connected_status();
    // Drops the record after its brushes are deleted and before the dialog ends; later messages
    // then find no record and get FALSE.
    g_vrax.reset();
    win::end_dialog(dialog, result);
}

win::BOOL dialog_colours(win::WPARAM hdc, win::LPARAM lParam) {
    int kind = win::HIWORD(lParam);
    int id = win::get_dlg_ctrl_id(static_cast<win::HWND>(win::LOWORD(lParam)));
    if (kind == win::CTLCOLOR_SCROLLBAR)
        return colour_answer(hdc, black_colour, g_colours[colour_scroll_bar_in_use], g_vrax->bar_brush);
    if (kind != win::CTLCOLOR_BTN && kind != win::CTLCOLOR_DLG && kind != win::CTLCOLOR_STATIC) return win::FALSE;
    // The note stands out in yellow on black just while a coarse change would need the mute.
    if (id == note && vrax_reproduced()) return colour_answer(hdc, yellow_colour, black_colour, g_vrax->black_brush);
    return colour_answer(hdc, black_colour, g_colours[colour_window], g_brushes[dialog_brush_entry]);
}

win::BOOL dialog_command(win::HWND dialog, win::WPARAM id) {
    if (id == done) close_dialog(dialog, 1);
    else if (id == win::IDCANCEL) close_dialog(dialog, 0);
    else if (id == help) win::win_help(dialog, g_help_file, win::HELP_CONTEXT, help_context);
    else return win::FALSE;
    return win::TRUE;
}

}  // namespace

// Needs no open dialog. 28 frames take a ZVR-K7100 with firmware 2.50 or later that does not need
// the long lip sync; in the other cases it is 32.
int coarse_lip_sync_minimum() {
    bool short_lip_sync = is_k7100() && firmware() >= 250 && !needs_long_coarse_lip_sync();
    return short_lip_sync ? shortest_accepted : shortest_otherwise;
}

win::BOOL ZVR_VRAX_MASTER_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    if (msg == win::WM_INITDIALOG) {
        open_dialog(dialog);
        return win::TRUE;
    }
    // Guards the handlers below, which use the record without testing it.
    if (!g_vrax) return win::FALSE;
    switch (msg) {
    case readout_message: show_readout(static_cast<int>(wParam)); return win::TRUE;
    case win::WM_VSCROLL: scroll(win::get_dlg_ctrl_id(win::scroll_bar_of(lParam)), wParam, win::scroll_thumb_of(lParam)); return win::TRUE;
    case win::WM_TIMER:
        if (wParam == unmute_timer) lift_mute();
        return win::TRUE;
    case win::WM_CTLCOLOR: return dialog_colours(wParam, lParam);
    case win::WM_CLOSE: win::post_message(dialog, win::WM_COMMAND, win::IDCANCEL, 0); return win::TRUE;
    case win::WM_COMMAND: return dialog_command(dialog, wParam);
    }
    return win::FALSE;
}

void open_vrax_master_dialog(win::HWND main) {
    run_modal_dialog(g_idle, ZVR_VRAX_MASTER_PROC, vrax_master_dialog_name, main, win::WM_COMMAND, cmd::master_vrax);
}
