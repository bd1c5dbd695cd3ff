// The fixed waits of the link's sequences: a wait on the tick count that lets
// messages through (pump) or keeps the user interface still, optionally
// calling a progress step (a beep, a dot) every so often.
#pragma once

#include <functional>

#include "platform/types.h"

void wait_ms(win::DWORD ms, bool pump);

// The same, calling `step` whenever more than every_ms have passed since the
// last call (or the start).
void wait_with_steps(win::DWORD ms, bool pump, win::DWORD every_ms, const std::function<void()>& step);

// The same, beeping `beeps` times every beep_gap_ms.
void wait_with_beeps(win::DWORD ms, win::DWORD beep_gap_ms, int beeps, bool pump);
