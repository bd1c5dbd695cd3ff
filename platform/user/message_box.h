// Message boxes, as the layer's own modal dialogs built from its controls,
// and beeps. Both are journaled. A test scripts the answers in advance; a
// scripted answer is given from inside the box's own modal loop, so timers
// and posted messages keep flowing under it. Without a script and without a
// backend (nobody to ask) the box takes its default button.
#pragma once

#include "platform/types.h"

namespace win {

int message_box(HWND owner, const char* text, const char* caption, UINT style);
BOOL message_beep(UINT type);

}  // namespace win

namespace win::detail {

// The next message box is answered with this button (IDOK, IDYES, ...) after
// the given virtual or real milliseconds of its own loop.
void script_message_box_answer(int answer, DWORD after_ms = 10);
void clear_message_box_script();
int scripted_answers_left();

// The screen the layer places its own windows on (message boxes, pop-up menus).
RECT screen_area();

}  // namespace win::detail
