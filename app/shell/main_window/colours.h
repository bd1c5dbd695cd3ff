// The colour table and the brushes every dialog paints with. Entries of
// g_colours (COLORREF, 0x00BBGGRR):
//   0..2   system colours at start (scroll bar, button face, window), restored at exit
//   3, 4   alert and warning status colours in use (copies of 9 and 10)
//   5..10  scroll bar, buttons, window background, scroll-bar highlight, alert, warning
//   11..26 the colour chooser's 16 custom colours
//   27, 28 scroll-bar colour and highlight in use (copies of 5 and 8), never equal
// Entries 5 to 26 are kept in the settings file.
#pragma once

#include "platform/types.h"

constexpr int colour_system_scroll_bar = 0;
constexpr int colour_alert_in_use = 3;
constexpr int colour_warning_in_use = 4;
constexpr int colour_scroll_bar = 5;
constexpr int colour_buttons = 6;
constexpr int colour_window = 7;
constexpr int colour_highlight = 8;
constexpr int colour_alert = 9;
constexpr int colour_warning = 10;
constexpr int colour_custom_first = 11;
constexpr int colour_custom_count = 16;
constexpr int colour_scroll_bar_in_use = 27;
constexpr int colour_highlight_in_use = 28;

constexpr win::COLORREF red_colour = win::RGB(255, 0, 0);
constexpr win::COLORREF green_colour = win::RGB(0, 255, 0);

// Saves the three system colours into entries 0 to 2 and sets entries 3 to 28
// to their start-up values.
void set_default_colours();
// Keeps the highlight in use apart from the scroll-bar colour in use: when
// they are equal the highlight becomes red, or green when the bar is red.
void separate_highlight_colour();
// The 13 brushes of g_brushes, from the colours as they are now; and their deletion.
void create_brushes();
void delete_brushes();
// Puts the system colours saved at start back.
void restore_system_colours();
