// The installer's directory picker: the Open dialog with the hook
// TRAP_INPUT, which takes the directory it shows; in target mode its Help
// button becomes "Create Dir", which names a new sub-directory through the
// installer's own PATHNAME_DIALOG.
#pragma once
#include <string>

#include "platform/types.h"

// 1 target mode, 0 source mode; set before each use.
extern int g_picker_mode;

// 1 when a directory was taken (into the mode's path), 0 when cancelled.
int browse_for_directory(win::HWND window);
win::UINT TRAP_INPUT(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
win::BOOL TRAP_CHILD_WINDOWS(win::HWND child, win::LPARAM lParam);
win::BOOL GET_DIRECTORY_PROC(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);

// The warning for a typed sub-directory name ("" when it is good), and the
// name repaired as OK takes it (8 characters, '_' for '.', a letter first).
const char* sub_directory_warning(const std::string& name);
std::string repaired_sub_directory(std::string name);

// Change Source / Change Installation Directory around the picker: the
// drive and directory are remembered and put back (the target's stay when
// one was taken), and the mode's path is upper-cased. Whether one was taken.
bool change_directory_with_picker(int mode);
