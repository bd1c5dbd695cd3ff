// WM_COMMAND of the main dialog: every command id with the form of the busy
// guard it runs under and its handler.
#pragma once

#include "platform/types.h"

// TRUE when the id is one of the main dialog's commands.
win::BOOL main_command(win::HWND hwnd, win::WPARAM id);
