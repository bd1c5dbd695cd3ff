// Waiting by the millisecond tick count. The waits keep the Parts' loops and
// passes, but in real time each idle pass gives the core away for a moment
// instead of spinning; under the virtual clock every reading of the tick
// count moves time on, so the loops end without any real waiting.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace devlink {

// Has ms passed since start? (Signed difference: the count wraps.)
bool passed(win::DWORD start, std::int32_t ms);
// One idle pass: up to 1 ms of sleep in real time, nothing in virtual time.
void rest();
// Waits ms by the tick count, pumping nothing.
void wait_ms(std::int32_t ms);
// Waits about us microseconds, pumping nothing.
void wait_us(std::int32_t us);

}  // namespace devlink
