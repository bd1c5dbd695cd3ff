// The demonstration program's main window: a dialog with one control of each
// kind, a clock that ticks every second and a question in a message box.
#pragma once

#include "platform/types.h"

namespace demo {

// Control ids of the "DEMO" dialog.
enum : int {
    ID_TITLE = 100,
    ID_NAME = 101,
    ID_SURROUND = 102,
    ID_LEVEL = 103,
    ID_LEVEL_SHOWN = 104,
    ID_CHANNELS = 105,
    ID_CLOCK = 106,
    ID_ANSWER = 107,
    ID_MESSAGE = 108,
    ID_EXIT = 2,  // IDCANCEL, so that Escape and the close button end it too
};

constexpr int level_min = -10;
constexpr int level_max = 10;

// Registers the program's module and its "DEMO" template; returns the module.
win::HINSTANCE register_resources();

// The dialog procedure. WM_INITDIALOG's lParam: milliseconds after which the
// dialog closes itself (0: never), for tests and CI.
win::BOOL demo_proc(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);

}  // namespace demo
