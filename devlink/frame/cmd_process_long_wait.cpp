// CMD_PROCESS_LONG_WAIT: for commands the processor takes long over (a reset,
// a firmware block). One send, paced byte by byte, then up to ten cycles of
// the caller's wait, each shown as one more dot on the status line.
#include <string>

#include "devlink/devlink.h"
#include "devlink/frame/send_steps.h"
#include "devlink/port/ticks.h"
#include "msgpump/qvtamsg.h"
#include "platform/kernel/clock.h"

namespace {

using namespace devlink;

constexpr int cycles = 10;

std::string waiting_text() {
    return g_link_model == 2 ? " Waiting for response from ZVR-7100" : " Waiting for response from ZVR-5400";
}

void wait_pumping(std::int32_t ms) {
    win::DWORD start = win::get_tick_count();
    for (auto left = ms_left(start, ms); left > 0; left = ms_left(start, ms)) {
        CHECK_MESSAGE();
        win::idle_rest(static_cast<win::DWORD>(left));
    }
}

}  // namespace

ZVR_EXPORT std::int16_t CMD_PROCESS_LONG_WAIT(std::int16_t port, const port_settings_record* settings,
                                              std::uint16_t status_window, std::uint16_t status_id,
                                              std::int16_t* link_status, std::int16_t* link_lost,
                                              std::int32_t wait_ms, const char* frame, std::int16_t frame_size,
                                              char* answer, std::int16_t* answer_length) {
    connection c{port, settings, status_window, status_id, link_status, link_lost};
    exchange x{frame, frame_size, answer, answer_length};
    if (!send_frame(c, x, WRITESTRINGSPECIAL, long_wait_failure)) return -1;
    std::string text = waiting_text();
    c.show_status(text.c_str());
    for (int cycle = 0; cycle < cycles; ++cycle) {
        text += '.';
        c.show_status(text.c_str());
        wait_pumping(wait_ms);
        int polled = READSTRING(port, answer, answer_length);
        if (polled == -2) return -1;
        if (polled != 1) continue;
        c.set_link_lost(0);
        // One send only: an ACK that cannot be verified is a check-digit error.
        answer_kind kind = x.judge(ack_forms::long_only);
        return kind == answer_kind::bad_check_ack || kind == answer_kind::malformed_ack ? 6 : 2;
    }
    c.set_link_lost(1);
    return 5;
}
