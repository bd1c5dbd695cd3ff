// The Active Preset dialog (main dialog command 3510): a radio button per
// preset, each making its preset active at once.
#pragma once

#include "platform/types.h"

// Template names: eight radios on the ZVR-K7100, two on other models.
inline constexpr char active_preset_dialog_name[] = "ACTIVE_PRESET";
inline constexpr char active_preset_54k_dialog_name[] = "ACTIVE_PRESET_ZVR_54K";

namespace active_preset_id {
inline constexpr int done = 1;
inline constexpr int help = 998;
inline constexpr int preset_first = 2112;  // 2112..2119
}  // namespace active_preset_id

win::BOOL ACTIVE_PRESET_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);

// Command 3510: opens the dialog of the model through run_modal_dialog, unless
// a ZVR-K7100 below firmware 2.52 routes a running test signal through a
// preset of its own choosing (three beeps and a note in the status line).
void open_active_preset_dialog(win::HWND main);
