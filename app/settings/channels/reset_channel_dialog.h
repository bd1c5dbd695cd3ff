// The channel reset dialog RESET_CHANNELS (main dialog command 2100): chosen
// groups of the selected channel's settings back to their defaults, then
// every channel sent to a connected processor.
#pragma once

#include "platform/types.h"

inline constexpr char reset_channel_dialog_name[] = "RESET_CHANNELS";

namespace reset_channel_id {
inline constexpr int reset = 400;
inline constexpr int cancel = 2;
inline constexpr int help = 998;
inline constexpr int option_first = 433;  // 433..438: all, trim, delay, EQ in/out, EQ bands, filters
inline constexpr int channel_text = 439;
inline constexpr int status = 440;
}  // namespace reset_channel_id

// Ends with 1 once the Reset question was answered, 0 for Cancel.
win::BOOL RESET_CHANNELS_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
