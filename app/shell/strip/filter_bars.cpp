// The selected channel's high-pass and low-pass filter bars. The high-pass
// index is the channel's own and is sent with every change; the low-pass
// index is the channel's own on a ZVR-K7100 below firmware 2.40, else the
// active preset's subwoofer low-pass index, and is sent when the gesture ends.
#include "app/resources/resources.h"
#include "app/shell/link/main_link.h"
#include "app/shell/main_window/main_dialog.h"
#include "app/shell/strip/channel_select.h"
#include "app/shell/strip/channel_values.h"
#include "app/shell/strip/strip_scroll.h"
#include "platform/user/constants.h"
#include "platform/user/timer.h"

namespace {

using namespace strip;

constexpr word lowest_hpf = 1;  // "OFF"
constexpr word highest_hpf = 7;
constexpr word highest_lpf = 6;
constexpr word before_low_pass_bar = 27;  // the next band after it is the low-pass bar
constexpr word before_high_pass_bar = 28;
constexpr word all_channels = 8;
constexpr win::UINT graph_repaint_ms = 10;

bool k7100_below(word firmware) { return g_model == model_k7100 && g_firmware_number < firmware; }

bool low_pass_per_channel() { return k7100_below(240); }

word& low_pass_index() { return low_pass_per_channel() ? selected_channel().lpf_index : active_preset().sub_lpf_index; }

// The Right arrow's step from the band before a filter bar makes that bar the
// keyboard selection. The Subwoofer's arrows drive its parametric bars instead.
void select_filter_bar(win::HWND hwnd, word band_before) {
    if (is_subwoofer_selected()) return;
    g_previous_band = g_selected_band;
    g_selected_band = band_before;
    select_next_band(hwnd);
}

bool is_thumb(win::WPARAM code) { return code == win::SB_THUMBPOSITION || code == win::SB_THUMBTRACK; }

// Firmware below 2.21 loses a running test signal on the Subwoofer when its
// low-pass filter changes: it is started again and every mute re-sent.
void restart_test_signal() {
    if (!k7100_below(221) || !is_subwoofer_selected() || !test_signal_running()) return;
    main_link(SET_OSCILLATOR_CONTROL, all_channels, g_oscillator->signal_type, g_oscillator->level);
    for (word ch = 0; ch < channel_count; ++ch) {
        main_link(SET_CHANNEL_MUTE, ch, word{1});
        main_link(SET_CHANNEL_MUTE, ch, g_channels[ch].mute);
    }
}

word end_low_pass_gesture() {
    if (!port_open() || g_filter_send_busy) return 1;
    g_filter_send_busy = 1;
    if (low_pass_per_channel()) {
        const channel_record& channel = selected_channel();
        main_link(SET_CHANNEL_FILTERS, g_selected_channel, channel.hpf_index, channel.lpf_index);
    } else if (send_active_preset() != 3) {
        beep();
    }
    restart_test_signal();
    g_filter_send_busy = 0;
    return 1;
}

void show_low_pass(win::HWND hwnd, word index) {
    set_bar(hwnd, eq_id::low_pass_bar, index);
    std::string value = low_pass_text(g_selected_channel, index);
    set_text(hwnd, eq_id::low_pass_readout, value.c_str());
    set_text_f(hwnd, eq_id::status_text, "Low Pass Filter: %s", value.c_str());
}

// The low-pass positions the processor has: below firmware 2.30 the
// ZVR-K7100 has no position 1, and the older models none on the main channels.
word usable_low_pass(int index, bool stored) {
    if (k7100_below(230) && index == 1) return 2;
    bool older_model = g_model == model_k4200 || g_model == model_wcn6200;
    if (stored && older_model && !is_subwoofer_selected() && index == 1) return 2;
    return static_cast<word>(index);
}

}  // namespace

word highpass_scroll(win::HWND hwnd, win::WPARAM code, int thumb, win::HWND, word& state) {
    state = 0;
    if (is_subwoofer_selected()) return 1;
    // A click acts while the button is down; the end-of-scroll message after the release does nothing.
    if (!g_keyboard_scroll && !is_thumb(code) && !is_left_button_down()) return 1;
    select_filter_bar(hwnd, before_high_pass_bar);
    channel_record& channel = selected_channel();
    auto value = scrolled_value(code, channel.hpf_index, thumb, {1, 1, highest_hpf, lowest_hpf});
    if (!value) return 1;
    word index = static_cast<word>(clamp(*value, lowest_hpf, highest_hpf));
    if (stores(code)) {
        word old = channel.hpf_index;
        channel.hpf_index = index;
        if (port_open() && main_link(SET_CHANNEL_FILTERS, g_selected_channel, index, channel.lpf_index) != 3) {
            channel.hpf_index = old;
            index = old;
        } else {
            g_modified = 1;
            state = 1;
        }
    }
    set_bar(hwnd, eq_id::high_pass_bar, index);
    show_hpf_readout(hwnd, index);
    return 1;
}

word lowpass_scroll(win::HWND hwnd, win::WPARAM code, int thumb, win::HWND, word& state) {
    state = 0;
    select_filter_bar(hwnd, before_low_pass_bar);
    word& stored = low_pass_index();
    int top = k7100_below(230) ? 2 : highest_lpf;
    auto value = scrolled_value(code, stored, thumb, {1, 1, top, 0});
    if (!value) return end_low_pass_gesture();
    word index = usable_low_pass(clamp(*value, 0, highest_lpf), stores(code));
    if (stores(code)) {
        stored = index;
        g_modified = 1;
        state = 1;
    }
    // The parametric graph shows the low-pass frequency.
    if (models_2_or_3()) win::set_timer(hwnd, peq_invalidate_timer, graph_repaint_ms, nullptr);
    show_low_pass(hwnd, index);
    return g_keyboard_scroll ? end_low_pass_gesture() : 0;
}
