// The main dialog's timers: the status poll and the re-connect after a lost
// answer (999), the test-signal blink (10), the cycling step (55), the
// clipping warning (1231), the subwoofer graph's repaint (1000, 1001), the
// Subwoofer equaliser re-send (2003), the notice clear (2008) and the
// scrolling subwoofer note (3333).
#pragma once

#include "app/shell/records/records.h"
#include "platform/types.h"

extern word g_label_blink_phase;  // the Noise/Tone labels blink their colour (main_ctlcolor)
extern word g_clip_blink_phase;   // "Clipping Potential" blinks its colour (main_ctlcolor)

// WM_TIMER of the main dialog.
void main_timer(win::HWND hwnd, win::UINT id);
