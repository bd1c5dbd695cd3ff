// update_main_display: the main dialog rewritten from the live records, in a
// fixed order: the matrix and preset lines, the preset buttons, the active
// projector, the mutes, the selected channel's strip (graphic equaliser or
// the Subwoofer's parametric view), the filters and the master gain.
//
// Indexes come from the processor and from project files, so each one is
// checked before it picks a record, a table entry or a control: a record
// index outside its table shows the nearest record, a text index outside its
// table reads "---" or "OFF" (tables.h), and a button index outside its row
// checks no button.
#include "app/shell/main_window/main_display.h"

#include <string>
#include <string_view>

#include "app/resources/resources.h"
#include "app/shell/main_window/main_dialog.h"
#include "app/shell/main_window/main_window_feedback.h"
#include "app/shell/records/globals.h"
#include "app/shell/records/surround_delay.h"
#include "app/shell/records/tables.h"
#include "app/shell/startup.h"
#include "app/shell/strip/channel_select.h"
#include "app/shell/strip/channel_values.h"
#include "app/shell/strip/mutes.h"
#include "app/shell/strip/strip_scroll.h"
#include "app/shell/strip/subwoofer.h"
#include "platform/user/constants.h"
#include "platform/user/controls/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

namespace {

using strip::set_bar;
using strip::set_text;
using strip::set_text_f;
using strip::show;

constexpr word microphone_input = 7;
constexpr word channel_lpf_until_firmware = 240;  // the ZVR-K7100 below it keeps a low-pass per channel
constexpr int k7100_preset_buttons = 8;
constexpr int other_preset_buttons = 2;
constexpr win::UINT peq_repaint_delay_ms = 10;

// Checks button first + index of a row of count and clears the others.
void check_one_of(win::HWND hwnd, int first, int count, int index) {
    for (int i = 0; i < count; ++i)
        win::check_dlg_button(hwnd, first + i, i == index ? win::BST_CHECKED : win::BST_UNCHECKED);
}

void enable_bar(win::HWND hwnd, int id, bool enable) {
    win::enable_scroll_bar(win::get_dlg_item(hwnd, id), win::SB_CTL,
                           enable ? win::ESB_ENABLE_BOTH : win::ESB_DISABLE_BOTH);
}

bool channel_lpf_in_use() { return g_model == model_k7100 && g_firmware_number < channel_lpf_until_firmware; }

// ---- Presets, projector, mutes ------------------------------------------------------

void show_projector(win::HWND hwnd) {
    set_text_f(hwnd, eq_id::active_projector, "Projector %1d", g_input_calibration->selected_projector + 1);
}

void show_mutes(win::HWND hwnd) {
    for (word channel = 0; channel < channel_count; ++channel) show_channel_mute(hwnd, channel);
    set_text(hwnd, eq_id::master_mute, g_master->mute ? "MUTING" : "ON");
}

// ---- The strip's layout --------------------------------------------------------------

// The 28 band bars with their labels and read-outs, and the Subwoofer's
// parametric view that takes their place.
void show_band_controls(win::HWND hwnd, bool shown) {
    for (int n = 0; n < geq_band_count; ++n) {
        enable_bar(hwnd, eq_id::band_bar_first + n, shown);
        for (int id : {eq_id::band_bar_first, eq_id::band_label_first, eq_id::band_number_first,
                       eq_id::band_readout_first})
            show(hwnd, id + n, shown);
    }
}

void show_parametric_controls(win::HWND hwnd, bool shown) {
    for (int id = eq_id::peq_first; id <= eq_id::peq_last; ++id) show(hwnd, id, shown);
}

// Only the surround channels have a surround delay; on the Subwoofer the
// high-pass is fixed and the low-pass bar keeps its state.
void lay_out_strip(win::HWND hwnd, std::string_view name, bool subwoofer) {
    if (subwoofer) {
        show_band_controls(hwnd, false);
        show_parametric_controls(hwnd, true);
        enable_bar(hwnd, eq_id::surround_delay_bar, false);
        enable_bar(hwnd, eq_id::high_pass_bar, false);
        return;
    }
    show_parametric_controls(hwnd, false);
    show_band_controls(hwnd, true);
    enable_bar(hwnd, eq_id::surround_delay_bar, name == "Left Surround" || name == "Right Surround");
    enable_bar(hwnd, eq_id::high_pass_bar, true);
    enable_bar(hwnd, eq_id::low_pass_bar, true);
}

// ---- The selected channel's values ------------------------------------------------------

void show_trim(win::HWND hwnd, const channel_record& channel) {
    set_bar(hwnd, eq_id::trim_bar, channel.trim);
    set_text_f(hwnd, eq_id::trim_readout, "%-2.02f dB", channel.trim / 10.0);
}

// The band bars run inverted (up is boost). The keyboard-selected band is
// highlighted and takes the focus; the filters (bands 28 and 29) have no
// band bar, and then nothing keeps the focus.
void show_graphic_equaliser(win::HWND hwnd, const channel_record& channel) {
    for (int n = 0; n < geq_band_count; ++n) {
        set_bar(hwnd, eq_id::band_bar_first + n, -channel.geq_gain[n]);
        set_text_f(hwnd, eq_id::band_readout_first + n, "%3.1f", channel.geq_gain[n] / 10.0);
    }
    if (!g_kbd_trim && !g_kbd_delay) band_highlight_flag(g_selected_band) = 1;
    bool has_bar = g_selected_band >= 0 && g_selected_band < geq_band_count;
    win::HWND bar = has_bar ? win::get_dlg_item(hwnd, eq_id::band_bar_first + g_selected_band) : 0;
    win::set_focus(bar);
    if (bar) win::set_scroll_pos(bar, win::SB_CTL, win::get_scroll_pos(bar, win::SB_CTL), win::TRUE);
    g_previous_band = g_selected_band;
}

// The selected parametric band's bars, read-outs and buttons; its graph is
// drawn again a moment later (timer 1001 of the main dialog).
void show_parametric_equaliser(win::HWND hwnd, const channel_record& channel) {
    int band = g_selected_peq_band >= 0 && g_selected_peq_band < peq_band_count ? g_selected_peq_band : 0;
    check_one_of(hwnd, eq_id::peq_band_button_first, peq_band_count, band);
    set_bar(hwnd, eq_id::peq_frequency_bar, -channel.peq_frequency[band]);
    set_bar(hwnd, eq_id::peq_gain_bar, -channel.peq_gain[band]);
    check_one_of(hwnd, eq_id::peq_q_button_first, peq_band_count, channel.peq_q[band]);
    g_previous_band = g_selected_band;
    set_text_f(hwnd, eq_id::peq_gain_readout, "%3.1f", channel.peq_gain[band] / 10.0);
    set_text(hwnd, eq_id::peq_frequency_readout, peq_frequency_label_table[channel.peq_frequency[band]]);
    win::set_timer(hwnd, peq_invalidate_timer, peq_repaint_delay_ms, nullptr);
}

void show_high_pass(win::HWND hwnd, const channel_record& channel) {
    set_bar(hwnd, eq_id::high_pass_bar, channel.hpf_index);
    set_text(hwnd, eq_id::high_pass_readout, hpf_text(channel.hpf_index).c_str());
}

// The ZVR-K7100 below firmware 2.40 filters each channel itself; every later
// processor filters the Subwoofer by the active preset. The read-out shows
// what the frequency table gives, as the bar itself does when it moves.
void show_low_pass(win::HWND hwnd, word channel, const channel_record& record, const preset_record& preset) {
    word index = channel_lpf_in_use() ? record.lpf_index : preset.sub_lpf_index;
    set_bar(hwnd, eq_id::low_pass_bar, index);
    set_text(hwnd, eq_id::low_pass_readout, low_pass_text(channel, index).c_str());
}

void show_matrix_line(win::HWND hwnd, const preset_record& preset) {
    const char* name = preset.input == microphone_input ? mic_route_name_table[g_system_options->microphone_routing]
                                                        : matrix_name_table[preset.matrix];
    set_text_f(hwnd, eq_id::matrix_line, " Matrix: %s", name);
}

void show_preset_line(win::HWND hwnd, const preset_record& preset) {
    int number = static_cast<int>(&preset - g_presets) + 1;
    std::string name(text_view(preset.name));
    set_text_f(hwnd, eq_id::preset_line, " Preset: %1d - %s", number, name.c_str());
}

void show_preset_buttons(win::HWND hwnd) {
    if (g_model == model_k7100)
        check_one_of(hwnd, eq_id::preset_button_first, k7100_preset_buttons, g_active_preset);
    else
        check_one_of(hwnd, eq_id::preset_button_54k_first, other_preset_buttons, g_active_preset);
}

}  // namespace

void show_surround_delay(win::HWND hwnd, word channel) {
    word delay = surround_delay_of(channel);
    set_bar(hwnd, eq_id::surround_delay_bar, delay);
    set_text_f(hwnd, eq_id::surround_delay_readout, "%4d ms", delay);
}

void show_active_preset(win::HWND hwnd) {
    const preset_record& preset = strip::active_preset();
    show_matrix_line(hwnd, preset);
    show_preset_line(hwnd, preset);
    show_preset_buttons(hwnd);
}

void update_main_display(win::HWND hwnd) {
    const preset_record& preset = strip::active_preset();
    const channel_record& record = strip::selected_channel();
    word channel = static_cast<word>(&record - g_channels);
    show_active_preset(hwnd);
    show_projector(hwnd);
    show_mutes(hwnd);

    const char* name = channel_name_table[g_selected_channel];
    set_text(hwnd, eq_id::channel_title, name);
    bool subwoofer = std::string_view(name) == "Subwoofer";
    lay_out_strip(hwnd, name, subwoofer);
    set_text(hwnd, eq_id::status_text, " ");

    show_trim(hwnd, record);
    if (g_selected_channel == subwoofer_channel) show_subwoofer_offset_controls(hwnd, 0, 0);
    show_surround_delay(hwnd, channel);
    if (subwoofer)
        show_parametric_equaliser(hwnd, record);
    else
        show_graphic_equaliser(hwnd, record);
    win::check_dlg_button(hwnd, eq_id::channel_eq_switch, record.geq_switch ? win::BST_CHECKED : win::BST_UNCHECKED);
    show_high_pass(hwnd, record);
    show_low_pass(hwnd, channel, record, preset);
    show_master_gain();
}
