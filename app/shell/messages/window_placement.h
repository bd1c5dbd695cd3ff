// Placing dialogs on the screen: the centring that nearly every dialog of the
// program does in its WM_INITDIALOG.
#pragma once

#include "platform/types.h"

// Moves child so that its centre lies on the centre of parent's client area,
// then vertical_offset pixels further down (when it is not 0). The size is kept
// and nothing is repainted. Does nothing without a parent.
void center_window(win::HWND parent, win::HWND child, int vertical_offset);
