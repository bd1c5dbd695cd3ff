// CMD_PROCESS and CMD_PROCESS_SIGNAL_DATA: send a frame up to three times and
// poll for its answer in timed windows. CMD_PROCESS tells the person about
// silence (status texts, beeps, the time-out link words); the signal-data
// variant waits longer, in short windows, and stays quiet.
#include "devlink/devlink.h"
#include "devlink/frame/send_steps.h"
#include "devlink/port/ticks.h"
#include "msgpump/qvtamsg.h"
#include "platform/kernel/clock.h"

namespace {

using namespace devlink;

struct window_plan {
    answer_reader read;
    int windows_per_send;
    std::int32_t window_ms;
    bool tells_person;
};

constexpr window_plan cmd_process_plan = {READSTRING, 1, 1000, true};
constexpr window_plan signal_data_plan = {READSTRINGFAST, 100, 100, false};

// Polls for the answer window after window, pumping a message before each
// window and after each empty poll. 1 when an answer came, else the result of
// the last poll (a window ending in -2 or -10 ends the wait at once).
int wait_in_windows(const connection& c, const exchange& x, const window_plan& plan) {
    int last = -1;
    for (int w = 0; w < plan.windows_per_send; ++w) {
        CHECK_MESSAGE();
        win::DWORD start = win::get_tick_count();
        for (;;) {
            last = plan.read(c.port, x.answer, x.answer_length);
            if (last == 1) return 1;
            if (passed(start, plan.window_ms)) break;
            CHECK_MESSAGE();
        }
        if (last == -2 || last == -10) return last;
    }
    return last;
}

// What the last send's unusable answer leaves: a refusal of another kind is
// handed on for the command export to interpret, but an ACK whose length could
// not be trusted was never verified and is reported like a check-digit error.
std::int16_t unusable_result(const connection& c, answer_kind kind) {
    if (kind != answer_kind::malformed_ack) return 2;
    c.set_link_status(14);
    return 6;
}

std::int16_t send_in_windows(const connection& c, const exchange& x, const window_plan& plan) {
    for (int send = 1; send <= sends_allowed; ++send) {
        if (!send_frame(c, x, WRITESTRING, cmd_process_failure)) return -1;
        int polled = wait_in_windows(c, x, plan);
        if (polled != 1) {
            if (polled == -2 || polled == -10) {
                if (plan.tells_person) beep(1);
                return polled == -2 ? -1 : 5;
            }
            if (plan.tells_person) {
                c.show_status("Possible communications problem - check RS-232c cable");
                beep(3);
            }
            continue;
        }
        c.set_link_lost(0);
        answer_kind kind = x.judge(ack_forms::long_and_short);
        switch (kind) {
        case answer_kind::good_ack:
            c.set_link_status(0);
            if (plan.tells_person) c.show_status("Connected to the hardware...");
            return 2;
        case answer_kind::bad_check_ack:
            c.set_link_status(14);
            return 6;
        case answer_kind::refusal:
            return 2;
        case answer_kind::malformed_ack:
        case answer_kind::other:
            if (send == sends_allowed) return unusable_result(c, kind);
            break;
        }
    }
    if (plan.tells_person) {
        c.set_link_status(13);
        c.set_link_lost(1);
        c.show_status("Communications time out - check RS-232c cable");
        beep(3);
    }
    return 5;
}

}  // namespace

ZVR_EXPORT std::int16_t CMD_PROCESS(std::int16_t port, const port_settings_record* settings,
                                    std::uint16_t status_window, std::uint16_t status_id,
                                    std::int16_t* link_status, std::int16_t* link_lost, const char* frame,
                                    std::int16_t frame_size, char* answer, std::int16_t* answer_length) {
    connection c{port, settings, status_window, status_id, link_status, link_lost};
    return send_in_windows(c, {frame, frame_size, answer, answer_length}, cmd_process_plan);
}

ZVR_EXPORT std::int16_t CMD_PROCESS_SIGNAL_DATA(std::int16_t port, const port_settings_record* settings,
                                                std::uint16_t status_window, std::uint16_t status_id,
                                                std::int16_t* link_status, std::int16_t* link_lost,
                                                const char* frame, std::int16_t frame_size, char* answer,
                                                std::int16_t* answer_length) {
    connection c{port, settings, status_window, status_id, link_status, link_lost};
    return send_in_windows(c, {frame, frame_size, answer, answer_length}, signal_data_plan);
}
