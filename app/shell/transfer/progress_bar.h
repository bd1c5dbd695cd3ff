// What the two connection progress dialogs (retrieving and sending all
// settings) share: the step count out of 238, one step with its repaint and
// message pumping, the red and white percent bar, the Help box, and the
// hourglass with the pointer parked on the Help button.
#pragma once

#include <cstdint>

#include "platform/types.h"

// The bar stands at 100 % from this step on, whatever the model and firmware.
inline constexpr int progress_step_total = 238;

// One progress dialog's count; each dialog keeps its own.
struct progress_count {
    float fraction = 0.0f;         // steps_done / 238, exactly 1.0 from step 238 on
    std::uint16_t steps_done = 0;  // 0 at WM_INITDIALOG
};

// The fraction shown after steps_done steps.
float progress_fraction(int steps_done);

// Command 504: one step more; repaints the bar (the dialog's rectangle
// (0, 0, 10, 10) invalidated without erasing, then UpdateWindow) and
// dispatches every queued message so that the program stays alive.
void progress_step(win::HWND dialog, progress_count& count);

// Draws the percent bar of fraction on hdc, whose client area is width x
// height pixels: red from 0 to the percentage, white beyond, and "%d %" on it
// one character at a time, white over the red and red over the white. Leaves
// the DC in MM_ANISOTROPIC with a 100 x 100 window.
void draw_percent_bar(win::HDC hdc, int width, int height, float fraction);

// WM_PAINT of a progress dialog: validates the dialog and draws the bar into
// its control bar_id.
void paint_percent_bar(win::HWND dialog, int bar_id, float fraction);

// Command 998 of both progress dialogs: what the initialisation is doing.
void show_progress_help(win::HWND dialog);

// At the start of the work: the hourglass, and the pointer moved 2 pixels
// inside the top-left corner of the dialog's control help_id. Returns the
// cursor to put back at the end.
win::HCURSOR show_busy_pointer(win::HWND dialog, int help_id);
