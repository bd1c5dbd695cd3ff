// Waiting by the millisecond tick count. In real time each idle pass of a
// wait gives the core away for a moment (win::idle_rest) instead of
// spinning; under the virtual clock every reading of the tick count moves
// time on, so the loops end without any real waiting.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace devlink {

// Has ms passed since start? (Signed difference: the count wraps.)
bool passed(win::DWORD start, std::int32_t ms);
// Waits ms by the tick count, pumping nothing.
void wait_ms(std::int32_t ms);
// Waits about us microseconds, pumping nothing.
void wait_us(std::int32_t us);

}  // namespace devlink
