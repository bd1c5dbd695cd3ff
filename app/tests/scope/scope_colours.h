// The colours of the scope and analyser dialogs: the status line black on
// white while the last step went well and white on red after a failure;
// buttons, static texts and the dialog black on light grey.
#pragma once

#include "platform/types.h"

win::BOOL scope_dialog_colours(win::HWND dialog, win::WPARAM wParam, win::LPARAM lParam, int status_id, bool ok);
