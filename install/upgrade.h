// An earlier installation: its detection at start (command 200), the
// options dialog UPGRADE_OPTIONS and the steps of each choice.
#pragma once
#include "platform/types.h"

win::BOOL UPGRADE_OPTIONS_PROC(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
void detect_earlier_installation();
