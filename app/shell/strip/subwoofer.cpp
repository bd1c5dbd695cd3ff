// The Subwoofer's controls: the VRAX subwoofer offset (the bar, its read-out,
// the scrolling note and the warning window, the clipping warning and the
// sends that make the processor apply it) and the three-band parametric
// equaliser (its bars, its Q and band buttons and their sends). The graph is
// in subwoofer_graph.cpp.
#include "app/shell/strip/subwoofer.h"

#include <algorithm>
#include <cstdio>
#include <span>

#include "app/resources/resources.h"
#include "app/shell/link/main_link.h"
#include "app/shell/main_window/main_dialog.h"
#include "app/shell/messages/warning_window.h"
#include "app/shell/records/globals.h"
#include "app/shell/records/tables.h"
#include "app/shell/strip/channel_select.h"
#include "app/shell/strip/marquee.h"
#include "app/shell/strip/mutes.h"
#include "app/shell/strip/strip_scroll.h"
#include "platform/user/constants.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

word g_peq_keyboard_bar = 0;
word g_peq_send_busy = 0;

namespace {

constexpr word accepted = 3;
constexpr win::WPARAM refresh_command = 500;
constexpr int sub_note_slot = 1;  // its marquee position and its warning window
constexpr int sub_note_width = 51;
constexpr win::UINT sub_note_first_ms = 100;
constexpr win::UINT sub_eq_resend_ms = 1000;
constexpr win::UINT peq_paint_ms = 1;
constexpr word vrax_input = 0;
constexpr word clipping_level = 101;  // trim + offset, tenths of a dB
constexpr word peq_gain_step = 5;

constexpr int offset_group[] = {eq_id::sub_offset_bar, eq_id::sub_offset_label, eq_id::sub_offset_readout,
                                eq_id::sub_offset_frame};
constexpr int low_pass_group[] = {eq_id::low_pass_label, eq_id::low_pass_frame, eq_id::low_pass_readout,
                                  eq_id::low_pass_bar};

void show_controls(win::HWND hwnd, std::span<const int> ids, bool visible) {
    for (int id : ids) strip::show(hwnd, id, visible);
}

word sub_offset() { return g_input_calibration->vrax_sub_offset; }
bool k7100_below(int firmware) { return g_model == model_k7100 && g_firmware_number < firmware; }

std::string offset_readout(int offset) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d dB", offset);
    return text;
}

void show_offset_readouts(win::HWND hwnd, int offset, const char* caption) {
    std::string readout = offset_readout(offset);
    strip::set_text(hwnd, eq_id::sub_offset_readout, readout.c_str());
    strip::set_text_f(hwnd, eq_id::status_text, "%s: %s", caption, readout.c_str());
}

std::string sub_offset_warning_text(word offset) {
    return "01|Subwoofer Output Level - Warning|" + sub_offset_warning_message(offset);
}

// The note scrolls on the ZVR-K7100, and on the ZVR-K5400 when the person
// may change the offset or it is not 0.
bool sub_offset_note_wanted() {
    return g_model == model_k7100 || (g_model == model_k5400 && (g_system_privilege || sub_offset() != 0));
}

bool sub_offset_note_shown(win::HWND hwnd) {
    return (win::get_window_long(win::get_dlg_item(hwnd, eq_id::sub_offset_note), win::GWL_STYLE) & win::WS_VISIBLE) != 0;
}

// The warning window comes with the note, when the Subwoofer's view is
// entered: a refresh of the view (a Band or Q click, a value sent) does not
// bring back a window the person has closed.
void start_sub_offset_note(win::HWND hwnd) {
    bool entering = !sub_offset_note_shown(hwnd);
    strip::show(hwnd, eq_id::status_text, false);
    strip::show(hwnd, eq_id::sub_offset_note, true);
    advance_sub_offset_note(hwnd);
    win::set_timer(hwnd, sub_note_timer, sub_note_first_ms, nullptr);
    if (entering) open_warning_window(hwnd, sub_offset_warning_text(sub_offset()).c_str());
}

// The note and its warning window go together.
void stop_sub_offset_note(win::HWND hwnd) {
    if (win::HWND warning = g_dialog_windows[sub_note_slot]) win::send_message(warning, win::WM_CLOSE, 0, 0);
    strip::show(hwnd, eq_id::sub_offset_note, false);
    strip::show(hwnd, eq_id::status_text, true);
    win::kill_timer(hwnd, sub_note_timer);
}

// While a test signal runs through the Subwoofer's equaliser, the switch is
// sent again a second after the offset changed (timer 2003).
void resend_sub_eq_switch_later(win::HWND hwnd) {
    if (strip::test_signal_running() && g_channels[subwoofer_channel].geq_switch)
        win::set_timer(hwnd, sub_eq_resend_timer, sub_eq_resend_ms, nullptr);
}

// Older processors apply a new level only when the master mute changes: it
// is toggled and toggled back. When the first toggle is refused the master
// mute is as it was, and the second would leave it inverted, so it is not sent.
void toggle_master_mute_twice(win::HWND hwnd) {
    word before = g_master->mute;
    toggle_master_mute(hwnd);
    if (g_master->mute != before) toggle_master_mute(hwnd);
}

void warn_of_clipping(win::HWND hwnd, word offset) {
    if (!k7100_below(252)) return;
    if (g_channels[subwoofer_channel].trim + offset * 10 >= clipping_level) {
        for (int i = 0; i < 4; ++i) strip::beep();
        strip::set_text(hwnd, eq_id::status_line, " Potential clipping of SW output may occur...");
    } else {
        strip::set_text(hwnd, eq_id::status_line, " ");
    }
}

void end_sub_offset_gesture(win::HWND hwnd) {
    send_sub_offset(hwnd);
    if (win::HWND warning = g_dialog_windows[sub_note_slot]) {
        std::string message = sub_offset_warning_message(sub_offset());
        win::send_message(warning, win::WM_COMMAND, warning_update_command, reinterpret_cast<win::LPARAM>(message.c_str()));
    }
    resend_sub_eq_switch_later(hwnd);
}

// ---- The parametric equaliser -----------------------------------------------------

word selected_peq_band() { return static_cast<word>(std::clamp<int>(g_selected_peq_band, 0, peq_band_count - 1)); }

// The graphic gain of g_selected_band, which also names the two filter bars (28, 29).
word selected_graphic_gain() {
    bool graphic = g_selected_band >= 0 && g_selected_band < geq_band_count;
    return graphic ? strip::selected_channel().geq_gain[g_selected_band] : 0;
}

word send_peq_band(word graphic_gain) {
    const channel_record& c = strip::selected_channel();
    word band = selected_peq_band();
    return main_link(SET_GEQ_GAIN, g_selected_channel, g_selected_band, band, graphic_gain, c.peq_frequency[band],
                     c.peq_gain[band], c.peq_q[band]);
}

// The end of a gesture on a parametric bar: the band goes to the processor.
// check_result: a refusal beeps. switch_channel: the channel whose equaliser
// switch is toggled twice afterwards, -1 for none.
void send_peq_gesture(bool check_result, word switch_channel) {
    if (!strip::port_open()) return;
    if (g_peq_send_busy) {
        strip::beep();
        strip::beep();
        return;
    }
    g_peq_send_busy = 1;
    word result = send_peq_band(selected_graphic_gain());
    if (check_result && result != accepted) strip::beep();
    if (switch_channel >= 0) toggle_eq_switch_twice(switch_channel);
    g_peq_send_busy = 0;
}

// What every parametric step does after its bar has moved.
void after_peq_step(win::HWND hwnd, word frequency_index, word gain, bool stored) {
    const char* kind = gain >= 0 ? "Boost" : "Cut  ";
    strip::set_text_f(hwnd, eq_id::status_text, "Parametric EQ Band: %6s Hertz =  %-2.02f dB %s",
                      peq_frequency_label_table[frequency_index], gain / 10.0, kind);
    if (stored) g_modified = 1;
    remove_keyboard_selection(hwnd);
    win::set_timer(hwnd, peq_paint_timer, peq_paint_ms, nullptr);
}

word end_peq_gain_gesture() {
    send_peq_gesture(true, k7100_below(260) ? subwoofer_channel : -1);
    return 1;
}

word end_peq_frequency_gesture() {
    send_peq_gesture(false, g_selected_channel);
    return 1;
}

word scroll_peq_gain(win::HWND hwnd, win::WPARAM code, int thumb, word& state) {
    g_peq_keyboard_bar = 1;
    channel_record& c = strip::selected_channel();
    word band = selected_peq_band();
    // The bar is vertical and inverted: position = -gain, up is boost.
    constexpr strip::scroll_rule rule{peq_gain_step, peq_gain_step, -100, 100};
    auto position = strip::scrolled_value(code, -c.peq_gain[band], strip::toward_zero(thumb, peq_gain_step), rule);
    if (!position) return end_peq_gain_gesture();
    int p = strip::clamp(*position, -100, 100);
    bool stored = strip::stores(code);
    if (stored) {
        c.peq_gain[band] = static_cast<word>(-p);
        state = 1;
    }
    strip::set_bar(hwnd, eq_id::peq_gain_bar, p);
    strip::set_text_f(hwnd, eq_id::peq_gain_readout, "%3.1f", -p / 10.0);
    after_peq_step(hwnd, c.peq_frequency[band], static_cast<word>(-p), stored);
    return 0;
}

word scroll_peq_frequency(win::HWND hwnd, win::WPARAM code, int thumb, word& state) {
    g_peq_keyboard_bar = 0;
    channel_record& c = strip::selected_channel();
    word band = selected_peq_band();
    // Position = -index: up is a higher frequency.
    constexpr strip::scroll_rule rule{1, 1, 0, -11};
    auto position = strip::scrolled_value(code, -c.peq_frequency[band], thumb, rule);
    if (!position) return end_peq_frequency_gesture();
    int p = strip::clamp(*position, -11, 0);
    bool stored = strip::stores(code);
    if (stored) {
        c.peq_frequency[band] = static_cast<word>(-p);
        state = 1;
    }
    strip::set_bar(hwnd, eq_id::peq_frequency_bar, p);
    strip::set_text(hwnd, eq_id::peq_frequency_readout, peq_frequency_label_table[-p]);
    after_peq_step(hwnd, static_cast<word>(-p), c.peq_gain[band], stored);
    return 0;
}

}  // namespace

// ---- The VRAX subwoofer offset ---------------------------------------------------------

word max_sub_offset() { return g_model == model_k5400 || g_firmware_number > 261 ? 20 : 10; }

std::string sub_offset_note_text(word offset) {
    char text[96];
    std::snprintf(text, sizeof text, "Subwoofer output is %d dB lower if non-VRAX preset format is selected.", offset);
    return text;
}

void advance_sub_offset_note(win::HWND hwnd) {
    char text[96];
    std::snprintf(text, sizeof text, "%s", sub_offset_note_text(sub_offset()).c_str());
    rotate_marquee_text(text, sub_note_width, &g_marquee_position[sub_note_slot]);
    strip::set_text(hwnd, eq_id::sub_offset_note, text);
}

std::string sub_offset_warning_message(word offset) {
    char last[96];
    std::snprintf(last, sizeof last, "be approximately %d dB lower than if a VRAX preset is selected.", offset);
    return std::string("The output level of the subwoofer channel depends on the ") +
           "currently selected preset format.  If a non-VRAX preset " +
           "is selected, the output level of the subwoofer channel will " + last;
}

void show_low_pass_group(win::HWND hwnd, bool visible) { show_controls(hwnd, low_pass_group, visible); }

void show_subwoofer_offset_controls(win::HWND hwnd, word hide, word keep) {
    if (hide || (g_model == model_k5400 && !g_system_privilege)) {
        show_controls(hwnd, offset_group, false);
        strip::show(hwnd, eq_id::sub_offset_spare, false);
    } else {
        show_controls(hwnd, offset_group, true);
        strip::set_bar(hwnd, eq_id::sub_offset_bar, sub_offset());
        strip::set_text(hwnd, eq_id::sub_offset_readout, offset_readout(sub_offset()).c_str());
    }
    if (hide && keep != -1)
        stop_sub_offset_note(hwnd);
    else if (sub_offset_note_wanted())
        start_sub_offset_note(hwnd);
    show_low_pass_group(hwnd, true);  // callers that leave the Subwoofer hide it again as they need
}

void highlight_sub_offset_control(win::HWND hwnd) {
    remove_keyboard_selection(hwnd);
    g_kbd_offset = 1;
    g_highlight_delay = 1;
    strip::repaint_bar(hwnd, eq_id::sub_offset_bar);
    show_offset_readouts(hwnd, sub_offset(), "Sub-woofer Digital Level Trim");
}

word select_sub_offset_control(win::HWND hwnd) {
    if (strip::is_subwoofer_selected() && strip::active_preset().input == vrax_input) highlight_sub_offset_control(hwnd);
    return 1;
}

word scroll_sub_offset(win::HWND hwnd, win::WPARAM code, int thumb, win::HWND, word& state) {
    state = 0;
    win::kill_timer(hwnd, sub_eq_resend_timer);
    if (!g_kbd_offset) highlight_sub_offset_control(hwnd);
    word maximum = max_sub_offset();
    word current = sub_offset();
    auto value = strip::scrolled_value(code, current, thumb, {1, 1, 0, maximum});
    if (!value) {
        end_sub_offset_gesture(hwnd);
        return 1;
    }
    word offset = static_cast<word>(strip::clamp(*value, 0, maximum));
    if (strip::stores(code) && offset != current) {
        g_input_calibration->vrax_sub_offset = offset;
        g_modified = 1;
        state = 1;
        warn_of_clipping(hwnd, offset);
        if (g_keyboard_scroll) {
            send_sub_offset(hwnd);
            resend_sub_eq_switch_later(hwnd);
        }
    }
    strip::set_bar(hwnd, eq_id::sub_offset_bar, offset);
    show_offset_readouts(hwnd, offset, "VRAX Subwoofer Offset");
    return 0;
}

void send_sub_offset(win::HWND hwnd) {
    if (!strip::port_open()) return;
    word offset = sub_offset();
    if (!strip::test_signal_running()) {
        if (main_link(SET_VRAX_SUB_WOOFER_OFFSET, offset) != accepted)
            win::message_box(hwnd, "Not able to set VRAX subwoofer level offset", "Error VRAX Subwoofer Level Offset",
                             win::MB_OK);
        // Newer processors apply the offset of a VRAX preset themselves.
        bool applied_by_processor =
            (g_firmware_number >= 252 || g_model != model_k7100) && strip::active_preset().input == vrax_input;
        if (!applied_by_processor) toggle_master_mute_twice(hwnd);
        return;
    }
    // Under a test signal an older ZVR-K7100 hears the offset only in the trim.
    bool folds_into_trim = k7100_below(252);
    if (folds_into_trim) {
        word raised = static_cast<word>(std::min(strip::selected_channel().trim + offset * 10, 100));
        main_link(SET_CHANNEL_GAIN, g_selected_channel, raised);
    }
    main_link(SET_VRAX_SUB_WOOFER_OFFSET, offset);
    if (folds_into_trim) toggle_master_mute_twice(hwnd);
}

// ---- The parametric equaliser -----------------------------------------------------

void toggle_eq_switch_twice(word channel) {
    if (channel < 0 || channel >= channel_count) return;
    word& on = g_channels[channel].geq_switch;
    for (int i = 0; i < 2; ++i) {
        on = !on;
        main_link(SET_GEQ_SWITCH, channel, on);
    }
}

word select_previous_sub_peq_bar(win::HWND hwnd) {
    remove_keyboard_selection(hwnd);
    g_peq_keyboard_bar = !g_peq_keyboard_bar;
    return 1;
}

word select_next_sub_peq_bar(win::HWND hwnd) { return select_previous_sub_peq_bar(hwnd); }

word select_peq_band_or_q(win::HWND hwnd, win::WPARAM id) {
    int q = static_cast<int>(id) - eq_id::peq_q_button_first;
    int band = static_cast<int>(id) - eq_id::peq_band_button_first;
    if (q >= 0 && q < 3) {
        strip::selected_channel().peq_q[selected_peq_band()] = static_cast<word>(q);
        if (strip::port_open()) {
            send_peq_band(0);
            toggle_eq_switch_twice(g_selected_channel);
        }
        g_modified = 1;
    } else if (band >= 0 && band < peq_band_count) {
        g_selected_peq_band = static_cast<word>(band);
    }
    win::send_message(hwnd, win::WM_COMMAND, refresh_command, 0);
    return 1;
}

word scroll_subwoofer_peq(win::HWND hwnd, win::WPARAM code, int thumb, win::HWND control, word& state) {
    state = 0;
    // An arrow key's step has no end-of-scroll message after it: it is sent at once.
    bool keyboard = g_keyboard_scroll;
    g_keyboard_scroll = 0;
    int bar = keyboard ? eq_id::peq_frequency_bar + g_peq_keyboard_bar : win::get_dlg_ctrl_id(control);
    if (bar == eq_id::peq_gain_bar) {
        word ended = scroll_peq_gain(hwnd, code, thumb, state);
        return keyboard && !ended ? end_peq_gain_gesture() : ended;
    }
    if (bar == eq_id::peq_frequency_bar) {
        word ended = scroll_peq_frequency(hwnd, code, thumb, state);
        return keyboard && !ended ? end_peq_frequency_gesture() : ended;
    }
    return 1;  // no parametric bar: nothing to wait for
}
