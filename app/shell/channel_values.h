// The channel strip's values: trim, filters, surround delay and the graphic
// equaliser of the selected channel, each sent when its gesture ends, and
// the channel's equaliser switch.
#pragma once

#include "app/shell/records.h"
#include "platform/types.h"

// The scroll state the main dialog hands to every scroll handler.
extern word g_scroll_state;

// WM_VSCROLL of the main dialog: 1 when the gesture has ended, else 0.
word geq_band_scroll(win::HWND hwnd, win::WPARAM code, win::LPARAM lParam, word& state);
// Command 336 and F12: 1 when the processor took the switch, 0 when it refused.
word toggle_channel_eq(win::HWND hwnd);
