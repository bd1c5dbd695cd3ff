// Restoring the processor to the configuration it had when the program
// connected: the dialog RESTORE_DIALOG (main dialog command 105) and its
// procedure, which send the recovery snapshot back to the same processor.
#pragma once

#include "platform/types.h"

// The dialog's template name.
inline constexpr char restore_dialog_name[] = "RESTORE_DIALOG";

// Controls of RESTORE_DIALOG.
namespace restore_id {
inline constexpr int no = 433;
inline constexpr int yes = 434;
inline constexpr int help = 998;
}  // namespace restore_id

// Dialog procedure of RESTORE_DIALOG, run through run_modal_dialog; always
// ends with 1. Yes asks once more, then restores the snapshot when connected
// to the processor it was read from, and says why not otherwise.
win::BOOL RESTORE_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
