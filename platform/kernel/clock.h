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

namespace clock {
// The longest an idle pass sleeps in real time when nothing wakes it. Each
// wake costs the host about 0.1 ms of CPU, so a waiting program then uses
// some 0.3% of a core; and as the Win16 tick count moved in 55 ms steps, a
// polling loop that sees its deadline this much late is nothing a program
// could tell apart.
constexpr DWORD rest_bound_ms = 30;
}  // namespace clock

// One idle pass of a loop that polls the tick count. In real time it sleeps
// until something can happen (a byte on an open port, input, a timer falling
// due) or max_ms pass, at most clock::rest_bound_ms; give the time the loop
// has left, so that it does not wait longer than it meant to. Under the
// virtual clock it does nothing: the loop's next reading moves time on.
void idle_rest(DWORD max_ms = clock::rest_bound_ms);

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
// Moves the virtual clock on and steps every source; in real mode, waits
// that long (taking the ports' input as it comes) and then steps them.
void advance(DWORD ms);
// Steps every source at the current time (after new bytes, say).
void step_sources();
// The earliest tick any source wants, if one does.
std::optional<DWORD> next_due();
// At most max_ms, less when a source falls due sooner; 0 when one is due now.
DWORD until_next_due(DWORD max_ms);
// Waits for at most max_ms for something to become due: in virtual mode, jumps
// the clock to the next due tick if it comes within max_ms; in real mode sleeps
// at most max_ms (less when something is due sooner, a port's byte arrives or
// the backend has input: see real_wait.h). Steps every source afterwards.
void idle_wait(DWORD max_ms);

// Something happened that the program will look at: a message taken, bytes
// arrived on a port, an idle rest taken.
void note_activity();
// A poll of the program's that found nothing (an empty queue, an empty port)
// asks whether to wait now: yes, unless something happened since the last
// poll that found nothing. So a program that empties its queue and goes on
// with its work is not held up, and one that polls in a loop sleeps.
bool poll_found_nothing();

inline bool reached(DWORD now, DWORD due) { return static_cast<std::int32_t>(now - due) >= 0; }

}  // namespace win::clock
