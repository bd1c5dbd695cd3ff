// Timers: WM_TIMER is low-priority, coalesced (at most one due per timer) and
// never faster than 10 ms. Setting an existing id replaces it; timers die with
// their window. They run on the layer's clock, so virtual time drives them too.
#pragma once

#include <optional>

#include "platform/types.h"

namespace win {

UINT set_timer(HWND hwnd, UINT id, UINT elapse_ms, TIMERPROC proc);
BOOL kill_timer(HWND hwnd, UINT id);

}  // namespace win

namespace win::detail {

constexpr UINT minimum_timer_period = 10;

// The first timer that is due now, if any; it is re-armed from now.
bool take_due_timer(MSG* out, HWND filter);
bool any_timer_due(HWND filter);
void kill_timers_of(HWND hwnd);
bool has_timer(HWND hwnd, UINT id);

}  // namespace win::detail
