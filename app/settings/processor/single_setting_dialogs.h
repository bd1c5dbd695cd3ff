// Two small editors of one processor setting each, on an inverted bar that
// sends every new value at once: ZVR_CONFIGURATION, the non-sync lock
// automation delay (command 3512, 0 to 30 s), and NON_SYNC_FADE_IN_OUT or
// NON_SYNC_FADE_IN, the non-sync fade time (command 8765, 0 to 5 s).
#pragma once

#include "platform/types.h"

inline constexpr char automation_delay_dialog_name[] = "ZVR_CONFIGURATION";
inline constexpr char non_sync_fade_in_out_dialog_name[] = "NON_SYNC_FADE_IN_OUT";
inline constexpr char non_sync_fade_in_dialog_name[] = "NON_SYNC_FADE_IN";

namespace single_setting_id {
inline constexpr int ok = 1;
inline constexpr int help = 998;
inline constexpr int bar = 111;
inline constexpr int readout = 112;
inline constexpr int group = 113;
inline constexpr int fade_note = 114;  // the fade in/out template only
}  // namespace single_setting_id

win::BOOL ZVR_CONFIGURATION_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
win::BOOL NON_SYNC_FADE_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);

// Command 8765: the fade in/out template from firmware 2.84, the fade-in one before.
void open_non_sync_fade_dialog(win::HWND main);
