// The projector setup times PRIV_SYS_DIALOG (main dialog command 5102, which
// no menu item, key or control issues; opened only with the system
// privilege): main hold, digital-to-analog hold, the DCM and ACM crossfades
// and the TBC window of the system setup, each sent at once.
#pragma once

#include "platform/types.h"

inline constexpr char setup_times_dialog_name[] = "PRIV_SYS_DIALOG";
inline constexpr win::UINT setup_times_command = 5102;

namespace setup_times_id {
inline constexpr int done = 1;
inline constexpr int help = 998;
inline constexpr int main_hold_bar = 440;  // each bar's read-out is the next id
inline constexpr int da_hold_bar = 442;
inline constexpr int dcm_crossfade_bar = 444;
inline constexpr int tbc_window_bar = 446;
inline constexpr int acm_crossfade_bar = 448;
inline constexpr int status = 451;
}  // namespace setup_times_id

win::BOOL PRIV_SYS_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);

// Command 5102: the dialog through run_modal_dialog, with the system privilege only.
void open_setup_times_dialog(win::HWND main);
