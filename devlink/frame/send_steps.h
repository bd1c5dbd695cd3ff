// The steps the five send-and-wait routines share: the connection context
// they are called with, writing the frame, the link words, status texts and
// beeps.
#pragma once

#include <cstdint>

#include "devlink/frame/answer.h"
#include "devlink/port/port_settings.h"

namespace devlink {

constexpr int sends_allowed = 3;

// The connection context, as the caller passes it.
struct connection {
    std::int16_t port;
    const port_settings_record* settings;
    std::uint16_t status_window;
    std::uint16_t status_id;
    std::int16_t* link_status;
    std::int16_t* link_lost;

    void set_link_status(std::int16_t value) const;
    bool link_status_is(std::int16_t value) const;
    void set_link_lost(std::int16_t value) const;
    // Shows a text in the caller's status line (nowhere for window 0); every
    // status text is journaled.
    void show_status(const char* text) const;
};

// The frame of one call and the caller's answer buffer.
struct exchange {
    const char* frame;
    std::int16_t frame_size;  // counts the frame's terminating zero
    char* answer;
    std::int16_t* answer_length;

    int received() const { return answer_length ? *answer_length : 0; }
    answer_kind judge(ack_forms forms) const { return classify_answer(answer, received(), forms); }
};

using port_writer = std::int16_t (*)(std::int16_t, const port_settings_record*, const char*, std::int32_t);
using answer_reader = std::int16_t (*)(std::int16_t, char*, std::int16_t*);

// A routine's message box for a write that failed: its own first piece of
// text and its caption.
struct write_failure {
    const char* first_piece;
    const char* caption;
};

inline constexpr write_failure cmd_process_failure = {"CMD_PROCESS(): Not Able to send messages to the ZVR.",
                                                      "Sending Messages to the ZVR"};
inline constexpr write_failure long_wait_failure = {"CMD_PROCESS_LONG_WAIT: Not Able to send messages to the ZVR.",
                                                    "Processing Command Messages"};
inline constexpr write_failure expected_bytes_failure = {"Not Able to send messages to the ZVR.",
                                                         "Sending Messages to the ZVR"};

// Writes the frame (its size less the zero); on failure shows the routine's
// box and returns false.
bool send_frame(const connection& c, const exchange& x, port_writer write, const write_failure& failure);

void beep(int times);

}  // namespace devlink
