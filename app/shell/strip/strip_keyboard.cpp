// The channel strip's keyboard model: one bar at a time is keyboard-selected
// and drawn in the highlight colour; Left and Right move that selection over
// the bands (and below firmware 2.50 over the two filters), Up and Down drive
// the selected bar with a scroll message of its own; and the routing of the
// main dialog's horizontal scroll messages to their value handlers.
#include "app/resources/resources.h"
#include "app/settings/presets/active_preset.h"
#include "app/shell/records/surround_delay.h"
#include "app/shell/records/tables.h"
#include "app/shell/strip/channel_select.h"
#include "app/shell/strip/channel_values.h"
#include "app/shell/strip/strip_scroll.h"
#include "app/shell/strip/subwoofer.h"
#include "platform/user/constants.h"
#include "platform/user/controls/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"

namespace {

using namespace strip;

constexpr word last_band = geq_band_count - 1;
constexpr word low_pass_band = 28;
constexpr word high_pass_band = 29;
constexpr word k7100_presets = 8;
constexpr word vrax_input = 0;

// Below firmware 2.50 Left and Right reach the two filter bars after the last band.
bool arrows_reach_filters() { return g_firmware_number < 250; }

bool is_graphic_band(word band) { return band >= 0 && band <= last_band; }

void clear_highlight(win::HWND hwnd, word& flag, int bar) {
    if (!flag) return;
    flag = 0;
    repaint_bar(hwnd, bar);
}

void set_highlight(win::HWND hwnd, word& flag, int bar) {
    flag = 1;
    repaint_bar(hwnd, bar);
}

// The low-pass read-out of the keyboard selection: the channel's own index,
// where 7 is the filter switched off.
std::string keyboard_low_pass_text(const channel_record& channel) {
    return channel.lpf_index == 7 ? "OFF" : low_pass_text(g_selected_channel, channel.lpf_index);
}

// Makes band (0..29) the keyboard selection: a band bar, or one of the filters.
void select_band(win::HWND hwnd, word band) {
    const channel_record& channel = selected_channel();
    remove_keyboard_selection(hwnd);
    g_selected_band = band;
    g_previous_band = band;
    if (band == low_pass_band) {
        g_kbd_lpf = 1;
        set_highlight(hwnd, g_highlight_lpf, eq_id::low_pass_bar);
        std::string text = keyboard_low_pass_text(channel);
        set_text(hwnd, eq_id::low_pass_readout, text.c_str());
        set_text_f(hwnd, eq_id::status_text, "Low Pass Filter: %s", text.c_str());
    } else if (band == high_pass_band) {
        g_kbd_hpf = 1;
        set_highlight(hwnd, g_highlight_hpf, eq_id::high_pass_bar);
        show_hpf_readout(hwnd, channel.hpf_index);
    } else {
        set_highlight(hwnd, g_band_highlight[band], eq_id::band_bar_first + band);
        show_band_readout(hwnd, band);
    }
    // The filters have no band bar: nothing keeps the focus then.
    win::set_focus(is_graphic_band(band) ? win::get_dlg_item(hwnd, eq_id::band_bar_first + band) : 0);
}

word band_after(word band) {
    if (band == last_band) return arrows_reach_filters() ? low_pass_band : 0;
    if (band == low_pass_band) return high_pass_band;
    if (band >= high_pass_band || band < 0) return 0;
    return band + 1;
}

word band_before(word band) {
    if (band <= 0) return arrows_reach_filters() ? high_pass_band : last_band;
    if (band > high_pass_band) return last_band;
    return band - 1;
}

bool horizontal_bar_selected() { return g_kbd_lpf || g_kbd_hpf || g_kbd_trim || g_kbd_delay || g_kbd_offset; }

// The bar an arrow key's scroll message is for.
int keyboard_bar() {
    if (g_kbd_lpf) return eq_id::low_pass_bar;
    if (g_kbd_hpf) return eq_id::high_pass_bar;
    if (g_kbd_trim) return eq_id::trim_bar;
    if (g_kbd_delay) return eq_id::surround_delay_bar;
    return eq_id::sub_offset_bar;
}

bool is_pec_input(word input) { return input >= 3 && input <= 5; }

// The analog trim of the Subwoofer acts on an analog preset: the remembered
// one when it has a PEC input, else the last preset that has one, else the active one.
void activate_analog_preset() {
    word remembered = g_last_analog_preset;
    if (remembered < 0 || remembered >= k7100_presets || !is_pec_input(g_presets[remembered].input)) {
        remembered = g_active_preset;
        for (word p = 0; p < k7100_presets; ++p)
            if (is_pec_input(g_presets[p].input)) remembered = p;
        g_last_analog_preset = remembered;
    }
    set_active_preset(0, g_last_analog_preset, 0);
}

word trim_or_offset_scroll(win::HWND hwnd, int id, win::WPARAM code, int thumb, win::HWND control, word& state) {
    bool vrax_active = active_preset().input == vrax_input;
    if (is_subwoofer_selected() && id == eq_id::sub_offset_bar) {
        if (!vrax_active) set_active_preset(0, g_last_vrax_preset, 0);
        return scroll_sub_offset(hwnd, code, thumb, control, state);
    }
    if (is_subwoofer_selected() && g_model == model_k7100 && vrax_active) activate_analog_preset();
    return trim_scroll(hwnd, code, thumb, control, state);
}

word route_hscroll(win::HWND hwnd, int id, win::WPARAM code, int thumb, win::HWND control, word& state) {
    switch (id) {
    case eq_id::trim_bar:
    case eq_id::sub_offset_bar: return trim_or_offset_scroll(hwnd, id, code, thumb, control, state);
    case eq_id::surround_delay_bar: return surround_delay_scroll(hwnd, code, thumb, control, state);
    case eq_id::high_pass_bar: highpass_scroll(hwnd, code, thumb, control, state); return 1;
    case eq_id::low_pass_bar: return lowpass_scroll(hwnd, code, thumb, control, state);
    default: return 0;
    }
}

}  // namespace

word& band_highlight_flag(word band) {
    static word no_bar = 0;
    if (is_graphic_band(band)) return g_band_highlight[band];
    if (band == low_pass_band) return g_highlight_lpf;
    if (band == high_pass_band) return g_highlight_hpf;
    no_bar = 0;
    return no_bar;
}

void remove_keyboard_selection(win::HWND hwnd) {
    g_kbd_lpf = g_kbd_hpf = g_kbd_trim = g_kbd_delay = g_kbd_offset = 0;
    clear_highlight(hwnd, g_highlight_lpf, eq_id::low_pass_bar);
    clear_highlight(hwnd, g_highlight_hpf, eq_id::high_pass_bar);
    clear_highlight(hwnd, g_highlight_trim, eq_id::trim_bar);
    if (g_highlight_delay) repaint_bar(hwnd, eq_id::sub_offset_bar);
    clear_highlight(hwnd, g_highlight_delay, eq_id::surround_delay_bar);
    for (int band = 0; band < geq_band_count; ++band)
        clear_highlight(hwnd, g_band_highlight[band], eq_id::band_bar_first + band);
}

word select_next_band(win::HWND hwnd) {
    select_band(hwnd, band_after(g_selected_band));
    return 1;
}

word select_previous_band(win::HWND hwnd) {
    select_band(hwnd, band_before(g_selected_band));
    return 1;
}

word keyboard_scroll(win::HWND hwnd, win::WPARAM id) {
    bool up = id == cmd::key_up;
    g_keyboard_scroll = 1;
    // A horizontal bar's value rises to the right (line down); a band's gain upwards (line up).
    if (horizontal_bar_selected())
        win::send_message(hwnd, win::WM_HSCROLL, up ? win::SB_LINEDOWN : win::SB_LINEUP, 0);
    else
        win::send_message(hwnd, win::WM_VSCROLL, up ? win::SB_LINEUP : win::SB_LINEDOWN, 0);
    // The handler has consumed it, or a busy main dialog dropped the message:
    // either way the next scroll message is a person's own.
    g_keyboard_scroll = 0;
    return 1;
}

word select_trim_control(win::HWND hwnd) {
    remove_keyboard_selection(hwnd);
    g_kbd_trim = 1;
    set_highlight(hwnd, g_highlight_trim, eq_id::trim_bar);
    show_trim_readout(hwnd, selected_channel().trim);
    return 1;
}

word select_delay_control(win::HWND hwnd) {
    remove_keyboard_selection(hwnd);
    g_kbd_delay = 1;
    set_highlight(hwnd, g_highlight_delay, eq_id::surround_delay_bar);
    if (g_selected_channel == 6 || g_selected_channel == 7)
        show_delay_readout(hwnd, surround_delay_of(g_selected_channel));
    return 1;
}

word main_hscroll(win::HWND hwnd, win::WPARAM code, win::LPARAM lParam, word& state) {
    win::HWND control = win::scroll_bar_of(lParam);
    int id = win::get_dlg_ctrl_id(control);
    if (g_keyboard_scroll) {
        id = keyboard_bar();
        control = win::get_dlg_item(hwnd, id);
    }
    word result = route_hscroll(hwnd, id, code, win::scroll_thumb_of(lParam), control, state);
    g_keyboard_scroll = 0;
    return result;
}
