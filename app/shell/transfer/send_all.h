// Sending every setting held in the live records to the processor: the
// progress dialog INIT_FIRMWARE_DIALOG and its procedure.
#pragma once

#include "platform/types.h"

// The progress dialog's template name.
inline constexpr char init_firmware_dialog_name[] = "INIT_FIRMWARE_DIALOG";

// Controls of INIT_FIRMWARE_DIALOG.
namespace send_id {
inline constexpr int step_text = 501;
inline constexpr int progress_bar = 503;
inline constexpr int heading = 506;
inline constexpr int help = 998;
}  // namespace send_id

// Dialog procedure of INIT_FIRMWARE_DIALOG. Ends with 1, the processor
// staying connected whether or not every setting went through (the boxes
// tell the person to reconnect); with 0 when nothing could be sent because
// the processor did not give its system information (a wrong serial number,
// say), so that a connect does not count as made.
win::BOOL INIT_FIRMWARE_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);

// Whether the dialog's work buffer is held: from WM_INITDIALOG until the
// sending has ended, even when the dialog was closed meanwhile.
bool send_all_buffer_held();
