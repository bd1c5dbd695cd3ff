// The master dialog (main dialog command 3000): master volume, the output
// reference level, the external (remote) fader and, on the ZVR-K5400, the
// hard bypass. While it is open it reads the processor's gain and switches in
// turn, so that a change made at the front panel shows at once. The +4 dBu
// level is offered with the system privilege, or after its password is given
// on a hidden spot at the lower right.
#pragma once

#include "app/shell/records/records.h"
#include "platform/types.h"

inline constexpr char master_k7100_dialog_name[] = "ZVR_71K_MASTER";
inline constexpr char master_k5400_dialog_name[] = "ZVR_5_4K_MASTER";

namespace master_id {
inline constexpr int gain_bar = 107;
inline constexpr int gain_readout = 104;
inline constexpr int remote_disable = 450;  // 450 + g_remote_fader_switch
inline constexpr int remote_enable = 451;
inline constexpr int remote_label_first = 452;  // 452, 453
inline constexpr int remote_note = 454;
inline constexpr int level_first = 440;  // 440 + level: -16, -10, +4, -8.2 dBu
inline constexpr int level_plus_4 = 442;
inline constexpr int bypass_disable = 455;  // 455 + g_hard_bypass
inline constexpr int bypass_enable = 456;
inline constexpr int unlock_spot = 457;
inline constexpr int status = 401;
inline constexpr int done = 111;
inline constexpr int help = 998;
}  // namespace master_id

win::BOOL ZVR_MASTER_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);

// 1 once the +4 dBu password was given in the open dialog.
extern word g_output_level_unlocked;

// Command 3000: the model's template through run_modal_dialog.
void open_master_dialog(win::HWND main);
