// Request frames, the exchange and the judging of answers for the
// oscilloscope, analyser and nominal-level commands.
#include "devlink/commands/instrument_exchange.h"

#include <string>

#include "devlink/frame/answer_view.h"
#include "devlink/frame/frame_builder.h"

namespace devlink::instrument {
namespace {

constexpr char achain_group = '\x8A';
constexpr char read_request = '0';

// The read request's first bytes, which its answer repeats.
std::string request_opening(char sub) { return {achain_group, read_request, sub}; }

// The whole frame, in a string that keeps the terminating zero the send
// routines count in the frame's size.
std::string request_frame(char sub, std::string_view parameters) {
    return framed(request_opening(sub) + std::string(parameters));
}

}  // namespace

char digit(int value) { return static_cast<char>('0' + value); }

bool answer_buffer::acknowledges(char sub, int size) const {
    // The send routine has checked the digits over the frame's own length.
    answer_view a(bytes, length);
    return a.starts_with(ack) && a.frame_length() >= size && a.echoes(request_opening(sub));
}

std::int16_t answer_buffer::refusal() const {
    switch (answer_view(bytes, length).refusal().value_or('\0')) {
    case '6': return 21;
    case '5': return 17;
    case '1': return 7;
    default: return -1;
    }
}

std::int16_t ask(const connection& c, send_routine send, char sub, std::string_view parameters, answer_buffer& a) {
    std::string frame = request_frame(sub, parameters);
    return send(c.port, c.settings, c.status_window, c.status_id, c.link_status, c.link_lost, frame.c_str(),
                static_cast<std::int16_t>(frame.size() + 1), a.bytes, &a.length);
}

}  // namespace devlink::instrument
