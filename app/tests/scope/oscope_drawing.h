// The oscilloscope display of the PEC level calibration: a black screen with
// a green graticule of 10 x 10 divisions, white ticks and a scale in mV, and
// the traces of the left channel (red), the right (green), both stacked or
// both overlaid. Positions are in 1150 x 1000 units over the target
// rectangle; the vertical zoom is the sample value at full scale and the
// screen's width shows 10 x the horizontal zoom samples.
#pragma once

#include "app/tests/calibration/pec_calibration_record.h"
#include "platform/types.h"

// The display modes: one channel, both stacked, and (repaint only) overlaid.
enum oscope_mode : int { oscope_left = 0, oscope_right = 1, oscope_both = 2, oscope_overlay = 3 };

// The graticule and labels when full is 1, then the traces from sample start on.
void draw_oscope_trace(int full, win::HDC dc, const win::RECT& rect, win::HWND dialog, int mode, int start);
// Repaints the part of a stopped display between two screen corners from
// the stretched oscilloscope bitmap, with the samples still held.
void draw_oscope_bitmap(win::HWND scope, win::POINT corner1, win::POINT corner2, win::HWND dialog, int mode);
// Invalidates and updates that part of the control, then draws it.
void refresh_oscope_area(win::HWND scope, win::POINT corner1, win::POINT corner2, win::HWND dialog, int mode);
// The display while polling: in full through a memory bitmap when the record
// asks for it, else the newest capture straight onto the control.
void draw_oscope_display(win::HWND dialog, pec_calibration_record& r, bool online);
