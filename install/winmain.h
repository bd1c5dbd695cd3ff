// The installer's entry: one instance at a time, the hidden main window
// "install" with its "sender" child, the modeless INSTALL_DIALOG and the
// message loop.
#pragma once
#include "platform/types.h"

extern win::HINSTANCE g_install_instance;
extern win::HWND g_main_window;

// What starting install does before WINMAIN: registers the module and its
// templates, and enters the drive path of the host folder it was run from
// when the drive map holds it (else C:\).
win::HINSTANCE prepare_installer();

// 0 at once when another instance runs; else the quit message's code.
int WINMAIN(win::HINSTANCE instance, win::HINSTANCE previous, const char* command_line, int show);
win::LRESULT WNDPROC(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);

