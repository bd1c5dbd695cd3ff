// The channel strip's selection: Prev/Next across the output channels with
// the controls each channel shows, the keyboard-selected bar and its moves,
// the keyboard's synthetic scrolls, and the routing of the main dialog's
// horizontal scroll bars to their value handlers.
#pragma once

#include "app/shell/records.h"
#include "platform/types.h"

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
// WM_HSCROLL of the main dialog: 1 when the gesture has ended (the busy guard
// may restart the poll), 0 while a thumb is dragged. `state` is g_scroll_state.
word main_hscroll(win::HWND hwnd, win::WPARAM code, win::LPARAM lParam, word& state);
// Sets up the trim bar for the selected channel.
void show_channel_level_trim(win::HWND hwnd);
