// The Config menu's "Change Display Colors" commands 106 to 111: each opens
// the colour chooser on one of the user's colours and, when a colour is
// chosen, repaints what shows it. The colours reach the settings file at its
// next save.
#pragma once

#include "platform/types.h"

void change_display_colour(win::HWND hwnd, win::WPARAM id);
