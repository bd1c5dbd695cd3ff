// The project directory browser: the common file dialog turned into a
// directory chooser by PROJECT_DIRECTORY_HOOK, with a "Create Dir" button
// that asks for a new sub-directory in PATHNAME_DIALOG and makes it. Its
// result is always the current directory, which the file dialog moves.
#pragma once

#include "app/shell/records/records.h"
#include "platform/types.h"

inline constexpr char pathname_dialog_name[] = "PATHNAME_DIALOG";

namespace pathname_id {
inline constexpr int name = 101;
inline constexpr int current_path = 102;
inline constexpr int resulting_path = 103;
inline constexpr int hint = 104;
}  // namespace pathname_id

extern word g_directory_chooser_mode;       // 1 chooser (from New), 0 Save As
extern char g_chosen_directory[256];        // the current directory as the hook last saw it
extern char g_new_subdirectory_name[100];   // from PATHNAME_DIALOG, "" when cancelled

// The Open dialog in chooser mode; the chosen directory (now current) is
// copied into directory (256 characters). 1 when it ended with success.
word choose_project_directory(win::HWND hwnd, char* directory);

win::UINT PROJECT_DIRECTORY_HOOK(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
win::BOOL HIDE_PROJECT_DIRECTORY_CHILDREN(win::HWND child, win::LPARAM lParam);
win::BOOL GET_DIRECTORY_PROC(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
