// The level window of the focus/azimuth dialog's analyser: the band levels
// from bottom to top that the display spans. From firmware 2.97 the levels
// are attenuations of 0..64 dB and the window zooms by halving its top; before,
// they are levels of 0..255, the window zooms about its middle and a scroll
// bar moves it.
#pragma once

#include "platform/types.h"

struct level_window {
    int top = 0, bottom = 0;
    int centre = 127;  // middle of the window, drives the scroll bar (position 255 - centre)
};

level_window initial_level_window(int firmware);
void zoom_in(level_window& w, int firmware);
void zoom_out(level_window& w, int firmware);
// The Up and Down buttons (firmware 2.97 and later).
void move_window_up(level_window& w);
void move_window_down(level_window& w);
// The scroll bar (before firmware 2.97): code and thumb position as sent.
void scroll_window(level_window& w, win::WPARAM code, int position);
