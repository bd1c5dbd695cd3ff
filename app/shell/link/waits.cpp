// Waits on the tick count. The tick count is the platform's, so under the
// virtual clock a wait costs no real time; in real time each idle pass sleeps
// until something can happen or the wait is over, which keeps the waits' CPU
// share low.
#include "app/shell/link/waits.h"

#include "msgpump/qvtamsg.h"
#include "platform/kernel/clock.h"
#include "platform/user/message_box.h"

void wait_with_steps(win::DWORD ms, bool pump, win::DWORD every_ms, const std::function<void()>& step) {
    win::DWORD start = win::get_tick_count();
    win::DWORD last_step = start;
    for (win::DWORD now = start; static_cast<std::int32_t>(now - start) < static_cast<std::int32_t>(ms);
         now = win::get_tick_count()) {
        if (step && now - last_step > every_ms) {
            step();
            last_step = now;
        }
        if (pump) CHECK_MESSAGE();
        win::idle_rest(ms - (now - start));
    }
}

void wait_ms(win::DWORD ms, bool pump) { wait_with_steps(ms, pump, ms, nullptr); }

void wait_with_beeps(win::DWORD ms, win::DWORD beep_gap_ms, int beeps, bool pump) {
    wait_with_steps(ms, pump, beep_gap_ms, [beeps] {
        for (int i = 0; i < beeps; ++i) win::message_beep(static_cast<win::UINT>(-1));
    });
}
