// What the test and calibration dialogs do alike with their controls: check
// marks, enabling, numbers in read-outs, help, and the colours they paint in
// (black on light grey with the buttons' brush); their warning beeps are the
// settings dialogs'.
#pragma once

#include "app/settings/master/master_dialog_parts.h"  // warning_beeps: MessageBeep(-1), `count` times
#include "app/shell/records/records.h"
#include "platform/types.h"

// A port is open, which means connected.
bool port_open();

void check_item(win::HWND dialog, int id, bool on);
void enable_item(win::HWND dialog, int id, bool on);
// Checks the one of count buttons from first_id that `index` names and
// clears the others; an index outside 0..count-1 checks none.
void check_one_of(win::HWND dialog, int first_id, int count, int index);
// value with a printf format of one int ("%4d") into the control.
void show_number(win::HWND dialog, int id, const char* format, int value);
// The help file's topic `context`.
void show_help(win::HWND dialog, int context);

// WM_CTLCOLOR of these dialogs: buttons, statics and the dialog black on
// light grey with the buttons' brush.
win::BOOL grey_dialog_colours(win::WPARAM wParam, win::LPARAM lParam);
// The same, with the status line `status_id` black on white.
win::BOOL grey_dialog_colours(win::WPARAM wParam, win::LPARAM lParam, int status_id);
