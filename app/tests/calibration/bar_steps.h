// How the calibration dialogs' scroll bars move a value: a scroll message is
// taken while the left button is held, for the thumb messages, or while an
// arrow key drives the bar; line and page steps move the value by one. And
// how a gain bar shows its gain.
#pragma once

#include <optional>

#include "platform/types.h"

bool scroll_taken(win::WPARAM code);
// The value after code: +1 up, -1 down, top_value and bottom_value at the
// ends, thumb_value for the thumb; none for other codes.
std::optional<int> stepped_value(win::WPARAM code, int value, int top_value, int bottom_value, int thumb_value);

// A gain bar at -gain and its read-out "%5.1f" of the gain in dB.
void show_gain_bar(win::HWND dialog, int bar_id, int read_out_id, int gain);
