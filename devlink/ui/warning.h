// The test-signal warning: before a loud test signal goes to more than one
// channel, the main program asks through the library's own modal dialog
// WARNING_BOX, whose text blinks; ticking its check box suppresses it for as
// long as the library stays loaded. And the cursor nudge, which makes the
// desktop redraw the mouse cursor after long operations.
#pragma once

#include <cstdint>

#include "platform/export.h"
#include "platform/types.h"

// 1 once the dialog's check box was clicked; never cleared while loaded.
ZVR_EXPORT std::int16_t g_warning_never_show;

// Shows WARNING_BOX modally, owned by owner, and stores 1 in *answer for Yes,
// 0 otherwise. While the warning is suppressed it returns at once and leaves
// *answer as it was, so a caller that wants to go on then presets it.
ZVR_EXPORT void WARNING_DRIVER(std::uint16_t owner, std::int16_t* answer);
// The dialog procedure of WARNING_BOX.
ZVR_EXPORT win::BOOL WARNING_PROC(win::HWND dialog, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);
// Moves the mouse cursor one pixel right and down, and back.
ZVR_EXPORT void MOVE_CURSOR();
