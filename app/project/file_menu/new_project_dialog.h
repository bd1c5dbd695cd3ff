// NEW_DIALOG: the new project's name, file and directory and its header
// fields; OK attaches the project at the file it names.
#pragma once

#include "platform/types.h"

inline constexpr char new_project_dialog_name[] = "NEW_DIALOG";

namespace new_project_id {
inline constexpr int change_directory = 402;
inline constexpr int name = 433;
inline constexpr int file_name = 434;
inline constexpr int comments = 435;
inline constexpr int technician = 436;
inline constexpr int theater = 437;
inline constexpr int screen_number = 438;
inline constexpr int serial_number = 439;
inline constexpr int date = 440;
inline constexpr int directory = 441;
inline constexpr int ok = 400;
inline constexpr int help = 998;
}  // namespace new_project_id

// Ends with 1 when the project was attached (its full path in the header),
// 0 when cancelled.
win::BOOL NEW_PROJECT_PROC(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
