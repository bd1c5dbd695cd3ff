// The option check marks, the held test signal and the marquee of the
// channel copy and reset dialogs.
#include "app/settings/channels/channel_options.h"

#include <algorithm>
#include <vector>

#include "app/project/format/apply_settings.h"
#include "app/shell/link/main_link.h"
#include "app/shell/main_window/colours.h"
#include "app/shell/messages/message_colours.h"
#include "app/shell/records/globals.h"
#include "app/shell/strip/marquee.h"
#include "platform/gdi/gdi.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

namespace {

// Serves the channel copy and reset dialogs with their option flags, a pause of the test signal
// and a scrolling text. apply_channels_with_marquee ties the last two together: it silences the
// signal, starts the marquee and its timer, applies the settings, then restores the signal and
// stops the timer. marquee_tick advances the text by one step. The signal's level lives in the
// shared g_oscillator and the scroll positions in g_marquee_position, one for each slot.
constexpr word all_channels = 8;
constexpr int window_brush_entry = 6;
constexpr int red_brush_entry = 10;

void send_test_signal_level(word level) {
    // With no port open nothing is sent, and only the level in g_oscillator changes. The signal
    // type goes along unchanged because one command carries both.
    if (g_port->port_id != -1) main_link(SET_OSCILLATOR_CONTROL, all_channels, g_oscillator->signal_type, level);
}

}  // namespace

void toggle_option(option_flags& flags, int option) {
    if (option < 0 || option >= channel_option_count) return;
    flags[option] = flags[option] ? 0 : 1;
    // Clearing an option ends here and sets no other, so the flags can all end up clear;
    // any_option tells that case.
    if (!flags[option]) return;
    // The "all" option and the single ones exclude each other: with options 2 and 3 set, choosing
    // "all" clears both, and choosing 2 again clears "all". The fill starts at index 1, so
    // option_all must stay the first flag.
    if (option == option_all)
        std::fill(flags.begin() + 1, flags.end(), word{0});
    else
        flags[option_all] = 0;
}

bool any_option(const option_flags& flags) {
    return std::any_of(flags.begin(), flags.end(), [](word f) { return f != 0; });
}

// Unlike toggle_option this does not check the index, so the caller must pass one within the
// flags.
bool option_chosen(const option_flags& flags, int option) { return flags[option_all] || flags[option]; }

void show_options(win::HWND dialog, int first_id, const option_flags& flags) {
    for (int i = 0; i < channel_option_count; ++i)
        win::check_dlg_button(dialog, first_id + i, flags[i] ? win::BST_CHECKED : win::BST_UNCHECKED);
}

held_test_signal hold_test_signal() {
    held_test_signal signal;
    if (g_oscillator->level == oscillator_level_off) return signal;
    // The level has to be saved before the next line overwrites it, since the returned value is
    // then the only copy from which release_test_signal can restore it.
    signal = {true, g_oscillator->level};
    g_oscillator->level = oscillator_level_off;
    send_test_signal_level(oscillator_level_off);
    return signal;
}

void release_test_signal(const held_test_signal& signal) {
    if (!signal.held) return;
    g_oscillator->level = signal.level;
    send_test_signal_level(signal.level);
}

void show_marquee_step(win::HWND dialog, const channel_marquee& marquee) {
    // Room for a whole line of the marquee, which repeats a shorter text.
    std::vector<char> shown(std::max<std::size_t>(marquee.text.size(), marquee.width) + 1, '\0');
    std::copy(marquee.text.begin(), marquee.text.end(), shown.begin());
    // The buffer is rebuilt from the full text at each call, so the progress of the scroll is kept
    // outside it, in the position of the marquee's slot.
    rotate_marquee_text(shown.data(), shown.size(), marquee.width, &g_marquee_position[marquee.slot]);
    win::set_dlg_item_text(dialog, marquee.id, shown.data());
}

void marquee_tick(win::HWND dialog, const channel_marquee& marquee) {
    // Stopping the timer first and setting it again at the end makes the period count from the end
    // of this step.
    win::kill_timer(dialog, marquee_timer);
    show_marquee_step(dialog, marquee);
    win::message_beep(static_cast<win::UINT>(-1));
    win::message_beep(static_cast<win::UINT>(-1));
    win::set_timer(dialog, marquee_timer, marquee_period_ms, nullptr);
}

win::BOOL channel_dialog_colours(win::WPARAM wParam, win::LPARAM lParam, int red_id) {
    if (win::get_dlg_ctrl_id(win::LOWORD(lParam)) != red_id)
        return black_on_dialog_colours(wParam, lParam, g_colours[colour_window], window_brush_entry);
    auto hdc = static_cast<win::HDC>(wParam);
    // The text colours cover only the characters' cells; the returned brush fills the rest of the
    // control, so both have to be red.
    win::set_text_color(hdc, white_colour);
    win::set_bk_color(hdc, red_colour);
    return static_cast<win::BOOL>(g_brushes.at(red_brush_entry));
}

void apply_channels_with_marquee(win::HWND dialog, channel_marquee& marquee, const char* text, word mode) {
    win::HCURSOR cursor = win::set_cursor(win::load_cursor(0, win::IDC_WAIT));
    win::set_dlg_item_text(dialog, marquee.id, text);
    marquee.text = text;
    // The signal is held before the settings are applied and released only afterwards. If one was
    // playing, the notice about it replaces the caller's text, and stays in marquee for later
    // ticks.
    held_test_signal signal = hold_test_signal();
    if (signal.held) marquee.text = test_signal_held_text;
    show_marquee_step(dialog, marquee);
    win::set_timer(dialog, marquee_timer, marquee_period_ms, nullptr);
    apply_loaded_settings(mode);
    release_test_signal(signal);
    win::kill_timer(dialog, marquee_timer);
    win::set_cursor(cursor);
}
