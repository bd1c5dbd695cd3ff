// WRITESTRING and WRITESTRINGSPECIAL: a frame to the port, all at once or one
// byte every 10 ms. Neither pumps messages.
#include "devlink/devlink.h"
#include "devlink/port/notice.h"
#include "devlink/port/port_status.h"
#include "devlink/port/ticks.h"
#include "platform/comm/comm.h"
#include "platform/kernel/clock.h"

namespace {

// How long a write waits for the line's hold flags to clear (a pulled cable
// with handshaking on holds them for good).
constexpr std::int32_t hold_wait_ms = 2000;
constexpr std::int32_t byte_pacing_ms = 10;

std::int16_t write_failed(std::int16_t port) {
    devlink::clear_port_events(port);
    devlink::warn("WriteString(): Message was not sent down over the port", "PORT COMMUNICATIONS");
    return -1;
}

bool hold_flags_cleared(std::int16_t port) {
    win::DWORD start = win::get_tick_count();
    while (devlink::port_status(port).status != 0) {
        if (devlink::passed(start, hold_wait_ms)) return false;
        win::idle_rest();
    }
    return true;
}

}  // namespace

// The whole frame goes to the driver in one call, or the write fails: a frame
// cut off at the transmit queue's size would reach the processor as garbage,
// so the settings' queue size is left to the driver to enforce.
ZVR_EXPORT std::int16_t WRITESTRING(std::int16_t port, const port_settings_record* /*settings*/, const char* buffer,
                                    std::int32_t count) {
    if (!buffer || count < 0) return write_failed(port);
    win::flush_comm(port, 0);
    int taken = win::write_comm(port, buffer, static_cast<int>(count));
    if (taken != count) return write_failed(port);
    if (!hold_flags_cleared(port)) return write_failed(port);
    return 1;
}

ZVR_EXPORT std::int16_t WRITESTRINGSPECIAL(std::int16_t port, const port_settings_record* /*settings*/,
                                           const char* buffer, std::int32_t count) {
    if (!buffer || count < 0) return write_failed(port);
    win::flush_comm(port, 0);
    for (std::int32_t i = 0; i < count; ++i) {
        if (win::transmit_comm_char(port, buffer[i]) < 0) return write_failed(port);
        devlink::wait_ms(byte_pacing_ms);
    }
    return 1;
}
