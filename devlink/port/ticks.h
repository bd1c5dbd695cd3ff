// Waiting by the millisecond tick count. In real time each idle pass of a
// wait sleeps until something can happen or the wait is over
// (win::idle_rest) instead of spinning; under the virtual clock every
// reading of the tick count moves time on, so the loops end without any real
// waiting.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace devlink {

// What is left of a wait of ms begun at start: 0 or less when it is over.
// (Signed difference: the count wraps.)
std::int32_t ms_left(win::DWORD start, std::int32_t ms);
// Has ms passed since start?
bool passed(win::DWORD start, std::int32_t ms);
// Waits ms by the tick count, pumping nothing.
void wait_ms(std::int32_t ms);
// Waits about us microseconds, pumping nothing: a plain sleep in real time.
void wait_us(std::int32_t us);

}  // namespace devlink
