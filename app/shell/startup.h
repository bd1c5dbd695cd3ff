// The entry of ZVR7100: start-up, the hidden frame window that owns the main
// dialog, the message loop with the accelerator keys, the release of the
// shared state when the frame goes, and the About box.
#pragma once

#include "platform/types.h"

extern win::HINSTANCE g_instance;
extern win::HWND g_frame_window;  // hidden for the whole run
extern win::HWND g_main_dialog;   // the modeless "EQ"; also g_dialog_windows[0]
extern win::HACCEL g_accelerators;
extern char g_class_name[80];  // "ZVR": class, class menu and accelerator table name
extern char g_help_file[80];   // "zvr.hlp"

// What a Program Manager item and the loader do before the program runs:
// enters the installation directory, registers the module "ZVR7100" and its
// resources. Returns the module, the instance handle for WINMAIN.
win::HINSTANCE prepare_program();

// Sets up the shared state and the windows and runs the message loop;
// returns the quit message's code (0 also when the shared state could not be
// set up).
int WINMAIN(win::HINSTANCE instance, win::HINSTANCE previous, const char* command_line, int show);

// The frame window's procedure: WM_DESTROY releases everything and ends the loop.
win::LRESULT WNDPROC(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);

// Puts the system colours back, writes the settings file and frees the
// brushes and the shared records.
void release_global_resources();

// The About box (ABOUTDLG): 1 for OK, 0 for Cancel.
win::BOOL ABOUT_PROC(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
