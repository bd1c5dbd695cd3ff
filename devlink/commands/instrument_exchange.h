// What the oscilloscope, analyser and nominal-level commands share: their
// request frames in the A-chain group, one exchange through a send routine,
// and the judging of the answer.
#pragma once

#include <cstdint>
#include <string_view>

#include "devlink/frame/frame_bytes.h"
#include "devlink/frame/send_steps.h"

namespace devlink::instrument {

// The send routines the commands use: CMD_PROCESS, or CMD_PROCESS_SIGNAL_DATA
// for the long waveform blocks.
using send_routine = std::int16_t (*)(std::int16_t, const port_settings_record*, std::uint16_t, std::uint16_t,
                                      std::int16_t*, std::int16_t*, const char*, std::int16_t, char*,
                                      std::int16_t*);

// A digit field: one character, '0' + value.
char digit(int value);

// The answer of one exchange, in a buffer of the size the send routines ask for.
struct answer_buffer {
    char bytes[answer_capacity + 1] = {};
    std::int16_t length = 0;

    // An ACK of the read 0x8A '0' sub whose frame holds at least `size`
    // bytes, so that every field the command decodes has arrived.
    bool acknowledges(char sub, int size) const;
    // A refusal: NAK '6' 21, NAK '5' 17, NAK '1' 7; anything else -1.
    std::int16_t refusal() const;
    int byte(int at) const { return static_cast<unsigned char>(bytes[at]); }
    std::int8_t signed_byte(int at) const { return static_cast<std::int8_t>(bytes[at]); }
};

// Sends the read request 0x8A '0' sub followed by the parameters and leaves
// the answer in `a`; the send routine's result.
std::int16_t ask(const connection& c, send_routine send, char sub, std::string_view parameters, answer_buffer& a);

// The command's result once the request went out: the send result when no
// answer came; when the answer acknowledges the request and holds `size`
// bytes, 3 if decode(a) takes its fields and -1 if they are of the wrong
// shape; else the refusal's result.
template <class Decode>
std::int16_t answered(std::int16_t sent, const answer_buffer& a, char sub, int size, Decode decode) {
    if (sent != 2) return sent;
    if (!a.acknowledges(sub, size)) return a.refusal();
    return decode(a) ? 3 : -1;
}

// For the commands whose answer is the echo alone.
inline std::int16_t echoed(std::int16_t sent, const answer_buffer& a, char sub) {
    constexpr int echo_size = 8;  // ACK, length, group, read, sub-command, check digits
    return answered(sent, a, sub, echo_size, [](const answer_buffer&) { return true; });
}

}  // namespace devlink::instrument
