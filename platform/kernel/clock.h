// Time as the program sees it: the 32-bit millisecond tick count and the date
// and time of day. In real mode these follow the host's clocks. In virtual mode
// (tests) every reading of the tick count moves the clock on by 1 ms, a wait
// with nothing to do jumps to the next thing that is due, and the date follows
// the virtual clock, so long waits cost no real time and are deterministic.
#pragma once

#include <ctime>
#include <optional>

#include "platform/types.h"

namespace win {

// GetTickCount. Compare two readings by signed difference: they wrap.
DWORD get_tick_count();

// One idle pass of a loop that polls the tick count. In real time it gives
// the core away for 1 ms: a plain sleep, which wakes for nothing, since a
// loop that does not pump would not serve a timer falling due. Under the
// virtual clock it does nothing: the loop's next reading moves time on.
void idle_rest();

// The date and time of day, following the virtual clock in virtual mode.
std::time_t get_time();
std::tm get_local_time();

}  // namespace win

namespace win::clock {

// Something that wants to run at a given tick (a timer, the far end of a
// loopback line). The queue's idle wait asks each for its next due tick.
struct source {
    virtual ~source() = default;
    virtual std::optional<DWORD> next_due() = 0;  // tick at which it wants to run
    virtual void step(DWORD now) = 0;             // called when time has moved on
};

void add_source(source* s);
void remove_source(source* s);

void use_virtual(bool on, DWORD start_tick = 1000, std::time_t start_time = 946728000 /* 2000-01-01 12:00 */);
bool is_virtual();

// Reads the tick count without moving the virtual clock (the layer's own use).
DWORD now();
// Moves the virtual clock on and steps every source; in real mode, sleeps.
void advance(DWORD ms);
// Steps every source at the current time (after new bytes, say).
void step_sources();
// The earliest tick any source wants, if one does.
std::optional<DWORD> next_due();
// Waits for at most max_ms for something to become due: in virtual mode, jumps
// the clock to the next due tick if it comes within max_ms; in real mode sleeps
// at most max_ms (less when something is due sooner).
void idle_wait(DWORD max_ms);

inline bool reached(DWORD now, DWORD due) { return static_cast<std::int32_t>(now - due) >= 0; }

}  // namespace win::clock
