// COMPARE_DIALOG (Tools > Compare Project): choosing a project file of the
// current model and comparing it with the settings held for the processor,
// all of them or channels, presets or the fader automation table only.
#pragma once

#include "platform/types.h"

inline constexpr const char* compare_dialog_name = "COMPARE_DIALOG";

namespace compare_id {
constexpr int selection = 433;  // the chosen file, or why none is
constexpr int select_project = 434;
constexpr int compare_all = 435;
constexpr int compare_channels = 436;
constexpr int compare_presets = 437;
constexpr int compare_fader = 438;  // the ZVR-K7100 only
constexpr int done = 2;
constexpr int help = 998;
}  // namespace compare_id

// Dialog procedure of COMPARE_DIALOG, run through run_modal_dialog; ends with 1.
win::BOOL COMPARE_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
