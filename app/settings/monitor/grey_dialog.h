// What the headphone monitor and the microphone speaker dialogs answer
// alike: black on light grey, and WM_CLOSE taken as Cancel.
#pragma once

#include "platform/types.h"

// TRUE, with the answer in *result, for the messages these dialogs share.
bool grey_dialog_message(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam,
                         win::BOOL* result);
