// PRIV_SYS_PROC: five bars over the live system setup. Every move but a thumb
// still being dragged sends all five times with SET_SYSTEM_SETUP; a refused
// value goes back, and one out of the processor's range is named in 451.
#include "app/settings/processor/setup_times_dialog.h"

#include <array>
#include <cstdio>

#include "app/settings/processor/setting_bar.h"
#include "app/shell/link/main_link.h"
#include "app/shell/main_window/busy_guard.h"
#include "app/shell/main_window/colours.h"
#include "app/shell/messages/message_colours.h"
#include "app/shell/messages/window_placement.h"
#include "app/shell/records/globals.h"
#include "platform/gdi/gdi.h"
#include "platform/help/win_help.h"
#include "platform/user/constants.h"
#include "platform/user/controls/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"

namespace {

using namespace setup_times_id;

// Edits five timing words of the live system setup through inverted scroll bars. A table ties each
// bar to its record word, range and refusal text, so one path serves all five: a scroll message
// finds its row, works out the new value, stores it, sends the whole set and redraws from the
// record. The record, not the bar, holds the current value. The brush and the saved last word sit
// in one file-wide state, filled when the dialog starts and used when it ends.
constexpr word accepted = 3;
constexpr word out_of_range = 21;
constexpr int help_context = 23;
constexpr int window_brush_entry = 6;

// One bar: the system setup word it shows, its range and the text that names
// a value the processor finds out of range.
struct setup_time_bar {
    int id;
    // A member pointer, so the row names only the field; the record is whatever g_system_setup
    // points to at the moment of use.
    word system_setup_record::*time;
    setting_range range;
    const char* out_of_range_text;
};

const std::array<setup_time_bar, 5> setup_time_bars{{
    {main_hold_bar, &system_setup_record::main_hold, {1, 255}, " %5.1f for the main hold setting is out of range"},
    {da_hold_bar,
     &system_setup_record::da_hold,
     {1, 255},
     " %5.1f is out of range for the Digital to Analog hold time"},
    {dcm_crossfade_bar, &system_setup_record::dcm_crossfade, {1, 150}, " %5.1f is out of range for the crossfade time"},
    {acm_crossfade_bar,
     &system_setup_record::acm_crossfade,
     {1, 150},
     " %5.1f is out of range for the ACM crossfade time"},
    {tbc_window_bar, &system_setup_record::tbc_window, {1, 8}, " %5.1f is out of range for the TBC window"},
}};

struct setup_times_state {
    word last_word = 0;  // stored back unchanged at Done
    win::HBRUSH bar_brush = 0;
};

setup_times_state g_setup_times;

// Null for a control that is no time bar, which makes scroll ignore the message.
const setup_time_bar* bar_of(int id) {
    for (const setup_time_bar& b : setup_time_bars)
        if (b.id == id) return &b;
    return nullptr;
}

void show_time(win::HWND dialog, const setup_time_bar& b, int value) {
    show_setting_bar(win::get_dlg_item(dialog, b.id), b.range, value);
    char text[16];
    std::snprintf(text, sizeof text, "%5.1f", static_cast<double>(value));
    win::set_dlg_item_text(dialog, b.id + 1, text);
}

void init_setup_times(win::HWND dialog) {
    center_window(win::get_parent(dialog), dialog, 0);
    g_setup_times.bar_brush = win::create_solid_brush(g_colours[colour_scroll_bar_in_use]);
    g_setup_times.last_word = g_system_setup->last_word;
    for (const setup_time_bar& b : setup_time_bars) show_time(dialog, b, (*g_system_setup).*b.time);
}

// Reads the times from the record, so a new value must be stored there before the call. The
// command carries the coarse lip sync data along with the five times.
word send_setup_times() {
    const system_setup_record& s = *g_system_setup;
    return main_link(SET_SYSTEM_SETUP, s.coarse_lip_sync.data(), s.main_hold, s.da_hold, s.dcm_crossfade,
                     s.acm_crossfade, s.tbc_window);
}

// Takes the refused value as an argument because the record already holds the old one again. The
// row's text is the format string and must keep exactly one floating-point conversion.
void report_out_of_range(win::HWND dialog, const setup_time_bar& b, int refused) {
    char text[100];
    std::snprintf(text, sizeof text, b.out_of_range_text, static_cast<double>(refused));
    win::set_dlg_item_text(dialog, status, text);
}

void change_time(win::HWND dialog, const setup_time_bar& b, int value) {
    // Cleared before the comparison, so an earlier refusal text goes even when the value stays the
    // same.
    win::set_dlg_item_text(dialog, status, "");
    word& live = (*g_system_setup).*b.time;
    if (value == live) return;
    const word old = live;
    // Stored ahead of the send, which reads the record; without an open port it simply stays
    // there. With main hold at 100 and one step up, 101 is stored and sent, and an answer other
    // than 3 brings back 100.
    live = static_cast<word>(value);
    if (g_port->port_id == -1) return;
    word result = send_setup_times();
    if (result == accepted) return;
    live = old;
    if (result == out_of_range) report_out_of_range(dialog, b, value);
}

void scroll(win::HWND dialog, win::WPARAM code, win::LPARAM lParam) {
    const setup_time_bar* b = bar_of(win::get_dlg_ctrl_id(win::scroll_bar_of(lParam)));
    if (!b) return;
    const word live = (*g_system_setup).*b->time;
    std::optional<int> wanted = setting_bar_value(b->range, live, code, win::scroll_thumb_of(lParam));
    // A drag moves only the bar and the read-out. The record keeps its value until the thumb is
    // released, so the processor gets no command for the positions passed on the way.
    if (wanted && code == win::SB_THUMBTRACK) {
        show_time(dialog, *b, *wanted);
        return;
    }
    if (wanted) change_time(dialog, *b, *wanted);
    // Drawn from the record, not from the wanted value: this puts the bar back after a refusal,
    // and also when the scroll code gave no value.
    show_time(dialog, *b, (*g_system_setup).*b->time);
}

// Both ways out keep the times already stored; only Done writes the saved last word back. The
// brush handle is zeroed after deletion so that a second call does not delete it again.
void leave(win::HWND dialog, int result) {
    if (result == 1) g_system_setup->last_word = g_setup_times.last_word;
    if (g_setup_times.bar_brush) win::delete_object(g_setup_times.bar_brush);
    g_setup_times.bar_brush = 0;
    win::end_dialog(dialog, result);
}

win::BOOL setup_times_colours(win::WPARAM wParam, win::LPARAM lParam) {
    return bars_and_dialog_colours(wParam, lParam, g_colours[colour_scroll_bar_in_use], g_setup_times.bar_brush,
                                   g_colours[colour_window], window_brush_entry);
}

win::BOOL setup_times_command_of(win::HWND dialog, win::WPARAM id) {
    if (id == done) leave(dialog, 1);
    if (id == win::IDCANCEL) leave(dialog, 0);
    if (id == help) win::win_help(dialog, "vrax.hlp", win::HELP_CONTEXT, help_context);
    return win::TRUE;
}

}  // namespace

win::BOOL PRIV_SYS_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    switch (msg) {
    case win::WM_INITDIALOG: init_setup_times(dialog); return win::TRUE;
    case win::WM_VSCROLL: scroll(dialog, wParam, lParam); return win::TRUE;
    case win::WM_CTLCOLOR: return setup_times_colours(wParam, lParam);
    // Posts Cancel instead of ending the dialog here, so that closing also passes through leave
    // and frees the brush.
    case win::WM_CLOSE: win::post_message(dialog, win::WM_COMMAND, win::IDCANCEL, 0); return win::TRUE;
    case win::WM_COMMAND: return setup_times_command_of(dialog, wParam);
    }
    return win::FALSE;
}

void open_setup_times_dialog(win::HWND main) {
    if (!g_system_privilege) return;
    run_modal_dialog(g_idle, PRIV_SYS_PROC, setup_times_dialog_name, main, win::WM_COMMAND, setup_times_command);
}
