// The sends the calibration dialogs share: the calibration value that words
// 1 and 2 of the input calibration record select, with a box when the
// processor does not take it, and the active preset's configuration again as
// a dialog closes.
#pragma once

#include "platform/types.h"

// set_input_calibration; false after the box (text, title) that says it failed.
bool send_input_calibration(win::HWND dialog, const char* failure_text, const char* failure_title);

// SET_PRESET_CONFIGURATION of the active preset, with a port open.
void resend_active_preset();
