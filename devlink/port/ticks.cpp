// Waiting by the millisecond tick count.
#include "devlink/port/ticks.h"

#include <chrono>
#include <thread>

#include "platform/kernel/clock.h"

namespace devlink {

std::int32_t ms_left(win::DWORD start, std::int32_t ms) {
    return ms - static_cast<std::int32_t>(win::get_tick_count() - start);
}

bool passed(win::DWORD start, std::int32_t ms) { return ms_left(start, ms) <= 0; }

void wait_ms(std::int32_t ms) {
    win::DWORD start = win::get_tick_count();
    for (auto left = ms_left(start, ms); left > 0; left = ms_left(start, ms)) win::idle_rest(static_cast<win::DWORD>(left));
}

void wait_us(std::int32_t us) {
    if (us <= 0) return;
    if (win::clock::is_virtual()) {
        wait_ms(us / 1000);
        return;
    }
    // A pause of the caller's own length, not an idle poll: nothing ends it
    // early. It counts as the loop's wait, so its next empty poll does not
    // wait again.
    std::this_thread::sleep_for(std::chrono::microseconds(us));
    win::clock::note_activity();
}

}  // namespace devlink
