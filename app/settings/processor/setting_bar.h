// A processor setting on an inverted vertical scroll bar: the top is the
// largest value, the bottom the smallest, and each value the processor
// refuses goes back onto the bar. Shared by the automation delay, the
// non-sync fade and the projector setup times.
#pragma once

#include <optional>

#include "platform/types.h"

struct setting_range {
    int minimum;
    int maximum;
};

// The bar's position for a value: maximum + minimum - value.
int setting_bar_position(const setting_range& range, int value);
// Sets the bar's range and shows value on it.
void show_setting_bar(win::HWND bar, const setting_range& range, int value);

// The value a scroll code moves the bar to, within the range: a line or a
// page up one more, down one less, the thumb where it is dragged, top and
// bottom the ends. None for the end of a scroll.
std::optional<int> setting_bar_value(const setting_range& range, int value, win::WPARAM code, int thumb);

