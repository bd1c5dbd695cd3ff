// The channel strip's selection: Prev/Next across the output channels with
// the controls each channel shows, the keyboard-selected bar and its moves,
// the keyboard's synthetic scrolls, and the routing of the main dialog's
// horizontal scroll bars to their value handlers.
#pragma once

#include "app/shell/records/records.h"
#include "platform/types.h"

// The band selected before the last change (0..29, as g_selected_band).
extern word g_previous_band;

// The keyboard-selected bar, at most one flag set: low-pass 303, high-pass
// 302, trim 181, surround delay 182, subwoofer offset 400. With none set the
// arrow keys work on band bar 304 + g_selected_band.
extern word g_kbd_lpf;
extern word g_kbd_hpf;
extern word g_kbd_trim;
extern word g_kbd_delay;
extern word g_kbd_offset;

// 1: draw the bar in the highlight colour (main_ctlcolor reads them). The
// delay flag serves bars 182 and 400, which lie on top of each other; the
// band bars have g_band_highlight (globals.h).
extern word g_highlight_lpf;
extern word g_highlight_hpf;
extern word g_highlight_trim;
extern word g_highlight_delay;

// The highlight flag of a band as g_selected_band counts them: 0..27 the band
// bars, 28 the low-pass bar, 29 the high-pass bar. Any other band has a flag
// of its own that nothing draws.
word& band_highlight_flag(word band);

// The start values of the words above and of the strip's send state
// (channel_values.h): no bar keyboard-selected or highlighted but the bands'
// own flags, no send running, no delay gesture.
void reset_channel_strip_state();

// Commands 170 and 171 (Prev, Next; PageUp, PageDown). Return 1.
word select_previous_channel(win::HWND hwnd);
word select_next_channel(win::HWND hwnd);
// Commands 173 and 172 (Left, Right) when the Subwoofer is not selected. Return 1.
word select_previous_band(win::HWND hwnd);
word select_next_band(win::HWND hwnd);
// Commands 174 (Up) and 175 (Down): a scroll message to the keyboard-selected bar. Returns 1.
word keyboard_scroll(win::HWND hwnd, win::WPARAM id);
// Command 181 (key L): the trim bar becomes the keyboard-selected bar. Returns 1.
word select_trim_control(win::HWND hwnd);
// The surround delay bar becomes the keyboard-selected bar. Returns 1.
word select_delay_control(win::HWND hwnd);
// Clears every keyboard selection and highlight (filters, trim, delay,
// offset, bands) and repaints the bars that lose it.
void remove_keyboard_selection(win::HWND hwnd);
// WM_HSCROLL of the main dialog: 1 when the gesture has ended (the busy guard
// may restart the poll), 0 while a thumb is dragged. `state` is g_scroll_state.
word main_hscroll(win::HWND hwnd, win::WPARAM code, win::LPARAM lParam, word& state);
// Sets up the trim bar for the selected channel.
void show_channel_level_trim(win::HWND hwnd);
// Link-mute mode after a channel change: the selected channel sounds, every
// other channel that sounded is muted, each change shown and sent. pause_ms
// passes before the selected channel is unmuted; pump lets messages through
// while it passes.
void link_mute_selected_channel(win::HWND hwnd, win::DWORD pause_ms, bool pump);
// 1 while the left mouse button is held.
word is_left_button_down();
