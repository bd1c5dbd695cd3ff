// INSTALL_DIALOG: the installer's modeless dialog, its buttons and the
// pieces of Install they run.
#pragma once
#include <string>
#include <vector>

#include "platform/types.h"

win::BOOL INSTALL_PROC(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);

// Returns 1 and sets verified when every file of the list is in the source
// directory (their sizes and total filled in); else 0, verified 0, total 0.
int verify_source_files(win::HWND window, win::BOOL* verified, const std::vector<std::string>& list,
                        win::DWORD* total);

// Draws the progress bar onto control 103 (after the control painted itself).
void paint_progress(win::HWND dialog);

// The status line 102 (shown after a blank where the installer's texts have one).
void set_status(const char* text);

// Ends the run: frees the brushes and destroys the main window.
void end_installer();

// Install (104), the target check (106) and Cancel (2).
void install_software();
void check_target();
void cancel_installation();
