// The A-chain PEC adjustment menu: five text lines that light up under the
// mouse pointer and act on a click: the E-Z adjustment, the oscilloscope
// level calibration, focus/azimuth and slit-loss, Help and Exit. The main
// dialog's "PEC Inputs" opens it with the oscilloscope privilege, else the
// E-Z adjustment directly.
#pragma once

#include "platform/types.h"

inline constexpr char pec_adjustment_dialog_name[] = "PEC_ADJUSTMENT_DIALOG";

namespace pec_menu_id {
enum : int { easy = 3579, level = 3580, focus = 3581, help = 3582, exit = 3583 };
}  // namespace pec_menu_id

win::BOOL PEC_ADJUSTMENT_PROC(win::HWND dialog, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);
// The highlighted item 0..4 while the menu is open, -1 none.
int pec_menu_hot_item();
// Command 3571 of the main dialog.
void open_pec_adjustments(win::HWND main);
