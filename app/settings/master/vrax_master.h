// "Master VRAX Settings" (main dialog command 3001): coarse and fine lip sync
// and the change-over trigger delays of both projectors, each on a bar of its
// own. Values are kept while a bar moves and sent when it is released. A
// coarse change clicks on the processor's output, so while VRAX sound plays on
// a VRAX preset the master is muted until 2 s after the last release.
#pragma once

#include "platform/types.h"

inline constexpr char vrax_master_dialog_name[] = "ZVR_VRAX_MASTER";

namespace vrax_master_id {
inline constexpr int coarse_bar_first = 219;  // 219, 220: projectors 1 and 2
inline constexpr int coarse_readout_first = 221;
inline constexpr int fine_bar_first = 303;
inline constexpr int fine_readout_first = 301;
inline constexpr int change_over_bar_first = 420;
inline constexpr int change_over_readout_first = 430;
inline constexpr int change_over_readouts = 300;  // readout_message: both change-over read-outs
inline constexpr int note = 402;
inline constexpr int status = 401;
inline constexpr int done = 111;
inline constexpr int help = 998;
}  // namespace vrax_master_id

win::BOOL ZVR_VRAX_MASTER_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);

// The coarse lip sync the dialog accepts at the least, in frames.
int coarse_lip_sync_minimum();

// Command 3001, through run_modal_dialog.
void open_vrax_master_dialog(win::HWND main);
