// Retrieving every setting from the processor into the live records right
// after a connect: the progress dialog INIT_DIALOG and its procedure. At the
// end the state found is kept as the recovery snapshot (recovery_snapshot.h).
#pragma once

#include "platform/types.h"

// The progress dialog's template name.
inline constexpr char init_dialog_name[] = "INIT_DIALOG";

// Controls of INIT_DIALOG.
namespace retrieve_id {
inline constexpr int step_text = 501;
inline constexpr int progress_bar = 503;
inline constexpr int heading = 505;
inline constexpr int help = 998;
}  // namespace retrieve_id

// Dialog procedure of INIT_DIALOG, opened modally by the connect dialog. Ends
// with 1 when every setting was read (the snapshot is then written, or the
// person told why not), 0 when a read the program cannot do without failed
// or a firmware question was not answered Yes.
win::BOOL INIT_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
