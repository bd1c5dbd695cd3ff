// What the channel copy and channel reset dialogs share: the six option check
// marks ("all" and the five groups of a channel's settings), the test signal
// held off while the channels are sent, and the marquee that scrolls with two
// beeps on timer 1 meanwhile.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/shell/records/records.h"
#include "platform/types.h"

// Positions of channel_option_record's flags.
enum channel_option : int { option_all, option_trim, option_delay, option_eq_switch, option_eq_bands, option_filters };
constexpr int channel_option_count = 6;
using option_flags = std::array<word, channel_option_count>;

// A click on an option: its flag toggles; setting "all" clears the others and
// setting any other clears "all".
void toggle_option(option_flags& flags, int option);
bool any_option(const option_flags& flags);
// The group is to be copied or reset: "all" or its own flag is set.
bool option_chosen(const option_flags& flags, int option);
// The check boxes first_id .. first_id + 5 show the flags.
void show_options(win::HWND dialog, int first_id, const option_flags& flags);

// A running test signal is turned off for the time the channels are sent and
// then turned on again at its level.
struct held_test_signal {
    bool held = false;
    word level = oscillator_level_off;
};
held_test_signal hold_test_signal();
void release_test_signal(const held_test_signal& signal);
inline constexpr char test_signal_held_text[] = "Test signal is temporarily disabled";

// The marquee of a dialog: its text, the static that shows it, its width in
// characters plus one, and the slot of g_marquee_position it scrolls by.
struct channel_marquee {
    std::string text;
    int id = 0;
    int width = 0;
    int slot = 0;
};
constexpr win::UINT marquee_timer = 1;
constexpr win::UINT marquee_period_ms = 100;
// One step of the marquee shown in its static.
void show_marquee_step(win::HWND dialog, const channel_marquee& marquee);
// Timer 1: one step, two beeps, the timer started again.
void marquee_tick(win::HWND dialog, const channel_marquee& marquee);

// The apply step in one of its channel modes under the hourglass, with the
// marquee scrolling from `text` on timer 1 and a running test signal held
// off meanwhile (the marquee then says so).
void apply_channels_with_marquee(win::HWND dialog, channel_marquee& marquee, const char* text, word mode);

// WM_CTLCOLOR of both dialogs: the control red_id white on red, buttons,
// statics and the dialog black on the window-background user colour.
win::BOOL channel_dialog_colours(win::WPARAM wParam, win::LPARAM lParam, int red_id);
