// Moving the selected output channel (Prev, Next), the controls each channel
// shows, link-mute mode's muting on each move, and the trim bar's set-up for
// the channel now selected.
#include "app/shell/strip/channel_select.h"

#include <span>

#include "app/resources/resources.h"
#include "app/shell/link/main_link.h"
#include "app/shell/link/waits.h"
#include "app/shell/strip/channel_values.h"
#include "app/shell/strip/mutes.h"
#include "app/shell/strip/strip_scroll.h"
#include "app/shell/strip/subwoofer.h"
#include "platform/kernel/clock.h"
#include "platform/user/constants.h"
#include "platform/user/controls/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"

word g_previous_band = 0;
word g_kbd_lpf = 0;
word g_kbd_hpf = 0;
word g_kbd_trim = 0;
word g_kbd_delay = 0;
word g_kbd_offset = 0;
word g_highlight_lpf = 0;
word g_highlight_hpf = 0;
word g_highlight_trim = 0;
word g_highlight_delay = 0;

namespace {

using namespace strip;

constexpr word last_channel = channel_count - 1;
constexpr word left_surround = 6;
constexpr word right_surround = 7;
constexpr word all_channels = 8;  // the oscillator's routing value for every channel
constexpr win::DWORD cycling_unmute_pause_ms = 1000;

constexpr int delay_group[] = {eq_id::surround_delay_bar, eq_id::surround_delay_label, eq_id::surround_delay_frame,
                               eq_id::surround_delay_readout};
constexpr int low_pass_group[] = {eq_id::low_pass_label, eq_id::low_pass_frame, eq_id::low_pass_readout,
                                  eq_id::low_pass_bar};

void show_group(win::HWND hwnd, std::span<const int> ids, bool visible) {
    for (int id : ids) show(hwnd, id, visible);
}

// From firmware 2.40 on (and on the ZVR-K5400) only the Subwoofer has a low-pass filter of its own.
bool low_pass_for_subwoofer_only() { return g_model == model_k5400 || g_firmware_number >= 240; }

// Leaving the Subwoofer hides its offset group; leaving the surround side
// (channel `edge`, the last one passed on the way out) hides the delay group.
void leave_channel(win::HWND hwnd, word edge) {
    if (g_selected_channel == subwoofer_channel) show_subwoofer_offset_controls(hwnd, 1, 0);
    if (g_selected_channel == edge) show_group(hwnd, delay_group, false);
}

// A step to a neighbouring channel that does not wrap.
void arrive_at_neighbour(win::HWND hwnd, bool hide_preset_label) {
    if (g_selected_channel != subwoofer_channel && low_pass_for_subwoofer_only()) {
        show_group(hwnd, low_pass_group, false);
        if (hide_preset_label) show(hwnd, eq_id::preset_lpf_label, false);
    }
    if (g_selected_channel == subwoofer_channel) show_subwoofer_offset_controls(hwnd, 0, 0);
}

// Sends one channel's mute the way the mute commands do, with that channel selected for the call.
void send_mute_of(word channel) {
    word selected = g_selected_channel;
    g_selected_channel = channel;
    main_link(SET_CHANNEL_MUTE, channel, g_channels[channel].mute);
    g_selected_channel = selected;
}

void finish_channel_change(win::HWND hwnd, win::DWORD link_pause_ms) {
    if (g_link_mute) link_mute_selected_channel(hwnd, link_pause_ms, false);
    show_channel_level_trim(hwnd);
    win::send_message(hwnd, win::WM_COMMAND, cmd::refresh_display, 0);
}

// The channel the test signal is routed to first; every channel when the
// oscillator drives them all or none is routed.
word test_signal_channel() {
    if (g_oscillator->all_channels) return all_channels;
    for (word ch = 0; ch < channel_count; ++ch)
        if (g_oscillator->routing[ch]) return ch;
    return all_channels;
}

// Firmware below 2.52 keeps the Subwoofer's trim only while it is selected:
// it is sent again on arrival, and 2.11 to 2.20 restart a running test signal with it.
void resend_subwoofer_trim() {
    if (g_model != model_k7100 || g_firmware_number >= 252 || !port_open()) return;
    main_link(SET_CHANNEL_GAIN, word{subwoofer_channel}, g_channels[subwoofer_channel].trim);
    if (g_firmware_number >= 211 && g_firmware_number <= 220 && test_signal_running())
        main_link(SET_OSCILLATOR_CONTROL, test_signal_channel(), g_oscillator->signal_type, g_oscillator->level);
}

}  // namespace

void reset_channel_strip_state() {
    g_previous_band = 0;
    g_kbd_lpf = g_kbd_hpf = g_kbd_trim = g_kbd_delay = g_kbd_offset = 0;
    g_highlight_lpf = g_highlight_hpf = g_highlight_trim = g_highlight_delay = 0;
    g_scroll_state = 0;
    g_trim_send_busy = g_filter_send_busy = g_geq_send_busy = 0;
    g_delay_drag_start = -1;
}

word select_next_channel(win::HWND hwnd) {
    leave_channel(hwnd, right_surround);
    g_selected_channel = g_selected_channel >= last_channel ? 0 : static_cast<word>(g_selected_channel + 1);
    // The wrap arrives like a step does: channel 0 may still show what the
    // link-mute switch's pass from channel 7 never hid.
    arrive_at_neighbour(hwnd, true);
    if (g_selected_channel == left_surround) show_group(hwnd, delay_group, true);
    finish_channel_change(hwnd, g_cycling ? cycling_unmute_pause_ms : 0);
    return 1;
}

word select_previous_channel(win::HWND hwnd) {
    leave_channel(hwnd, left_surround);
    if (g_selected_channel <= 0) {
        g_selected_channel = last_channel;
        show_group(hwnd, delay_group, true);
    } else {
        --g_selected_channel;
    }
    arrive_at_neighbour(hwnd, false);
    finish_channel_change(hwnd, 0);
    return 1;
}

void link_mute_selected_channel(win::HWND hwnd, win::DWORD pause_ms, bool pump) {
    selected_channel().mute = 0;
    for (word ch = 0; ch < channel_count; ++ch) {
        word& mute = g_channels[ch].mute;
        if (mute == 1) continue;  // muted already: not touched
        if (ch == g_selected_channel) {
            wait_ms(pause_ms, pump);
            mute = 0;
        } else {
            mute = 1;
        }
        show_channel_mute(hwnd, ch);
        if (port_open()) send_mute_of(ch);
    }
}

void show_channel_level_trim(win::HWND hwnd) {
    const channel_record& channel = selected_channel();
    set_text(hwnd, eq_id::trim_label, trim_caption());
    win::HWND bar = win::get_dlg_item(hwnd, eq_id::trim_bar);
    win::set_scroll_range(bar, win::SB_CTL, -100, 100, win::FALSE);
    win::set_scroll_pos(bar, win::SB_CTL, channel.trim, win::TRUE);
    show_trim_readout(hwnd, channel.trim);
    if (is_subwoofer_selected()) resend_subwoofer_trim();
}

word is_left_button_down() { return win::get_async_key_state(win::VK_LBUTTON) < 0 ? 1 : 0; }
