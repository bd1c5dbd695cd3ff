// The processor's passwords SET_PASSWORD_DIALOG (main dialog command 7654):
// the projectionist's and the maintenance password, four characters each and
// different, typed into password edits and sent to the processor.
#pragma once

#include "platform/types.h"

inline constexpr char processor_passwords_dialog_name[] = "SET_PASSWORD_DIALOG";

namespace processor_passwords_id {
inline constexpr int projectionist = 433;
inline constexpr int set = 434;
inline constexpr int maintenance = 435;
inline constexpr int message = 500;
inline constexpr int cancel = 2;
inline constexpr int help = 998;
}  // namespace processor_passwords_id

// Ends with 1 once the passwords are the current ones, 0 for Cancel.
win::BOOL SET_PASSWORD_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
