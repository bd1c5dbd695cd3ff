// The colours of the message boxes and warning windows: a WM_CTLCOLOR answer
// of a text colour and a background colour on one of the program's brushes.
#pragma once

#include "platform/types.h"

constexpr win::COLORREF black_colour = win::RGB(0, 0, 0);
constexpr win::COLORREF white_colour = win::RGB(255, 255, 255);
constexpr win::COLORREF light_grey_colour = win::RGB(192, 192, 192);
constexpr win::COLORREF yellow_colour = win::RGB(255, 255, 0);

// Entries of brush_table (g_brushes) these boxes paint with.
constexpr int black_brush_entry = 8;
constexpr int light_grey_brush_entry = 9;

// The colours of a box's static controls.
struct static_colours {
    win::COLORREF text;
    win::COLORREF background;
    int brush_entry;
};

// A box's answer to WM_CTLCOLOR of the given kind: buttons and the box itself
// black on light grey, statics in their own colours, other controls the
// defaults (FALSE). Sets the colours on hdc and returns the brush.
win::BOOL answer_box_colours(win::HDC hdc, win::WORD kind, static_colours statics);

// A settings dialog's answer to WM_CTLCOLOR: buttons, statics and the dialog
// itself black on `background` with brush `brush_entry`, other controls the
// defaults (FALSE).
win::BOOL black_on_dialog_colours(win::WPARAM wParam, win::LPARAM lParam, win::COLORREF background, int brush_entry);

// The same, with the scroll bars black on bar_colour with their own brush.
win::BOOL bars_and_dialog_colours(win::WPARAM wParam, win::LPARAM lParam, win::COLORREF bar_colour,
                                  win::HBRUSH bar_brush, win::COLORREF background, int brush_entry);
