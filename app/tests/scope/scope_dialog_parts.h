// What the scope and analyser dialogs share: their colours (the status line
// black on white while the last step went well and white on red after a
// failure; buttons, static texts and the dialog black on light grey), the
// choice of the PEC they listen to, and the part of a display a repaint
// uncovers. The port test and the beeps are those of every test dialog.
#pragma once

#include "app/tests/dialog_controls.h"
#include "platform/types.h"

win::BOOL scope_dialog_colours(win::HWND dialog, win::WPARAM wParam, win::LPARAM lParam, int status_id, bool ok);
// The projector (0 PEC #1, 1 PEC #2) in the calibration record, and the
// calibration kind that goes with it.
void select_projector(int projector);
// Two screen corners as a rectangle in the control's client coordinates.
win::RECT client_rect_between(win::HWND control, win::POINT corner1, win::POINT corner2);
