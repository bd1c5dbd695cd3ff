// SAVEAS_OPTIONS: what Save As takes over from the project that was open.
#pragma once

#include "platform/types.h"

inline constexpr char saveas_options_dialog_name[] = "SAVEAS_OPTIONS";

namespace saveas_options_id {
inline constexpr int vrax_only = 101;  // the settings alone; new project information
inline constexpr int all = 102;        // the settings, the information and the comments
}  // namespace saveas_options_id

// Ends with 101 or 102, or 0 when closed or cancelled.
win::BOOL SAVEAS_OPTIONS_PROC(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
