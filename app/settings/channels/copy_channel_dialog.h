// The channel copy dialog COPYCHANDLG (main dialog command 2050): chosen
// groups of one channel's settings copied onto another, then every channel
// sent to a connected processor.
#pragma once

#include "platform/types.h"

inline constexpr char copy_channel_dialog_name[] = "COPYCHANDLG";

namespace copy_channel_id {
inline constexpr int from_list = 129;
inline constexpr int to_list = 168;
inline constexpr int prompt = 110;
inline constexpr int marquee = 118;  // hidden until a copy runs
inline constexpr int copy = 166;
inline constexpr int done = 117;
inline constexpr int help = 998;
inline constexpr int option_first = 111;  // 111..116: all, trim, delay, EQ on/off, EQ bands, filters
}  // namespace copy_channel_id

// Ends with 1 (Done) or 0 (Cancel: Escape or closing the window).
win::BOOL COPY_CHANNEL_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
