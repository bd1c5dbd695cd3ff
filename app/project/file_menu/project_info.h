// File > Project Info: the Project Information dialog over the project
// header, its comments file, and the project file rewritten afterwards.
#pragma once

#include "app/shell/records/records.h"
#include "platform/types.h"

inline constexpr char project_info_dialog_name[] = "PROJECT_INFO";

namespace project_info_id {
inline constexpr int name = 433;
inline constexpr int comments = 435;
inline constexpr int technician = 436;
inline constexpr int theater = 437;
inline constexpr int screen_number = 438;
inline constexpr int date = 440;
inline constexpr int serial_number = 441;
inline constexpr int ok = 400;
inline constexpr int help = 998;
}  // namespace project_info_id

// Command 5: runs PROJECT_INFO, then rewrites the project file whatever the
// dialog's result and sets the title. 1; 0 when the rewrite failed (told,
// and g_modified kept).
word edit_project_info(win::HWND hwnd);

// Ends with 1 (OK) or 0 (cancelled, the information and the comments file
// put back as they were).
win::BOOL PROJECT_INFO_PROC(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
