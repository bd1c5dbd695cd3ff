// CMD_PROCESS_ERROR_DATA and CMD_PROCESS_EXPECTED_BYTES: for answers of a
// known size, read as soon as that many bytes are queued. Up to three sends;
// an ACK with good check digits ends them, anything else (a bad ACK, a
// refusal, silence) sends again. The error-data wait is one short window that
// pumps nothing; the expected-bytes wait counts cycles, adapts the caller's
// spin value and tells the person when the processor is slow.
#include <algorithm>

#include "devlink/devlink.h"
#include "devlink/frame/send_steps.h"
#include "devlink/port/ticks.h"
#include "msgpump/qvtamsg.h"
#include "platform/kernel/clock.h"
#include "platform/user/constants.h"
#include "platform/user/input.h"

namespace {

using namespace devlink;

constexpr std::int32_t error_data_window_ms = 200;
constexpr int expected_cycles = 100;
constexpr int quiet_cycles = 20;  // of the first send, before the stand-by text
constexpr std::int32_t spin_step = 100;
constexpr std::int32_t spin_max = 0x1FFFF;

// wait(send) waits for one send's answer: true when one is in the buffer.
template <typename Wait>
std::int16_t send_expecting(const connection& c, const exchange& x, Wait&& wait) {
    bool last_not_ack = false;
    for (int send = 1; send <= sends_allowed; ++send) {
        if (!send_frame(c, x, WRITESTRING, expected_bytes_failure)) return -1;
        last_not_ack = false;
        if (!wait(send)) continue;
        c.set_link_lost(0);
        answer_kind kind = x.judge(ack_forms::long_only);
        if (kind == answer_kind::good_ack) {
            if (c.link_status_is(14)) {
                c.set_link_status(0);
                c.show_status("Connect to the ZVR");
            }
            return 2;
        }
        last_not_ack = kind == answer_kind::refusal || kind == answer_kind::other;
    }
    return last_not_ack ? 2 : 1;
}

// The caller's spin value is counted down as microseconds of sleep, not as
// passes of a busy loop: the wait does not depend on the machine's speed and
// does not keep a core busy.
struct expected_bytes_wait {
    expected_bytes_wait(const connection& c, const exchange& x, std::int16_t expected, std::int32_t* spin)
        : c(c), x(x), expected(expected), spin(spin) {}
    ~expected_bytes_wait() { restore_cursor(); }
    expected_bytes_wait(const expected_bytes_wait&) = delete;
    expected_bytes_wait& operator=(const expected_bytes_wait&) = delete;

    bool operator()(int send) {
        for (int cycle = 1; cycle <= expected_cycles; ++cycle) {
            if (send > 1 || cycle > quiet_cycles) stand_by();
            wait_us(spin_value());
            bool answered = READPORTSPECIAL(c.port, expected, x.answer, x.answer_length) == 1;
            CHECK_MESSAGE();
            adapt_spin(answered);
            if (answered) return true;
        }
        return false;
    }

    std::int32_t spin_value() const { return spin ? *spin : 1; }

    void adapt_spin(bool answered) {
        if (!spin) return;
        *spin = answered ? std::max(*spin - spin_step, 1) : std::min(*spin + spin_step, spin_max);
    }

    void stand_by() {
        if (!cursor_replaced) {
            previous_cursor = win::set_cursor(win::load_cursor(0, win::IDC_WAIT));
            cursor_replaced = true;
        }
        c.set_link_status(14);
        c.show_status("Communications problems: please stand-by...");
    }

    // The wait cursor goes when the call ends, whatever its result: nothing
    // else would take it away.
    void restore_cursor() {
        if (cursor_replaced) win::set_cursor(previous_cursor);
        cursor_replaced = false;
    }

    const connection& c;
    const exchange& x;
    std::int16_t expected;
    std::int32_t* spin;
    bool cursor_replaced = false;
    win::HCURSOR previous_cursor = 0;
};

}  // namespace

ZVR_EXPORT std::int16_t CMD_PROCESS_ERROR_DATA(std::int16_t port, const port_settings_record* settings,
                                               std::uint16_t status_window, std::uint16_t status_id,
                                               std::int16_t* link_status, std::int16_t* link_lost,
                                               const char* frame, std::int16_t frame_size, std::int16_t expected,
                                               char* answer, std::int16_t* answer_length) {
    connection c{port, settings, status_window, status_id, link_status, link_lost};
    exchange x{frame, frame_size, answer, answer_length};
    // One window per send, pumping nothing.
    return send_expecting(c, x, [&](int) {
        win::DWORD start = win::get_tick_count();
        for (;;) {
            if (READPORTSPECIAL(port, expected, answer, answer_length) == 1) return true;
            if (passed(start, error_data_window_ms)) return false;
        }
    });
}

ZVR_EXPORT std::int16_t CMD_PROCESS_EXPECTED_BYTES(std::int16_t port, const port_settings_record* settings,
                                                   std::uint16_t status_window, std::uint16_t status_id,
                                                   std::int16_t* link_status, std::int16_t* link_lost,
                                                   std::int32_t* spin, const char* frame, std::int16_t frame_size,
                                                   std::int16_t expected, char* answer,
                                                   std::int16_t* answer_length) {
    connection c{port, settings, status_window, status_id, link_status, link_lost};
    exchange x{frame, frame_size, answer, answer_length};
    expected_bytes_wait waiter(c, x, expected, spin);
    return send_expecting(c, x, waiter);
}
