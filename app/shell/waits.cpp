// Waits on the tick count. The tick count is the platform's, so under the
// virtual clock a wait costs no real time.
#include "app/shell/waits.h"

#include "msgpump/qvtamsg.h"
#include "platform/kernel/clock.h"

void wait_ms(win::DWORD ms, bool pump) {
    win::DWORD start = win::get_tick_count();
    while (static_cast<std::int32_t>(win::get_tick_count() - start) < static_cast<std::int32_t>(ms))
        if (pump) CHECK_MESSAGE();
}
