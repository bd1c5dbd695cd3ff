// The main dialog drawn from the live records: every value, label, button
// text and visibility, and the colours of its controls.
#pragma once

#include "app/shell/main_window/colours.h"
#include "app/shell/records/records.h"
#include "platform/types.h"

// The main dialog's own brushes: the scroll-bar colour and its highlight.
struct main_dialog_brush_pair {
    win::HBRUSH scroll_bar = 0;
    win::HBRUSH highlight = 0;
};

// Command 500: redraws the whole dialog from the live records.
void update_main_display(win::HWND hwnd);
// The active preset's matrix line 1604 (a microphone preset shows its
// speaker routing), preset line 1605 and the checked preset button.
void show_active_preset(win::HWND hwnd);
// The surround delay bar 182 and read-out 110 for channel 6 or 7.
void show_surround_delay(win::HWND hwnd, word channel);
// WM_CTLCOLOR of the main dialog: the brush to paint with, 0 for the default.
// A scroll bar's request makes both brushes of the pair again from colours 27
// and 28 first, so that a changed scroll-bar colour shows at its next paint.
win::HBRUSH main_ctlcolor(win::HWND hwnd, win::HDC hdc, win::LPARAM lParam, main_dialog_brush_pair& brushes);
