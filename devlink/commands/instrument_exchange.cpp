// Request frames, the exchange and the judging of answers for the
// oscilloscope, analyser and nominal-level commands.
#include "devlink/commands/instrument_exchange.h"

#include <cstdio>
#include <string>

#include "devlink/frame/check_digits.h"

namespace devlink::instrument {
namespace {

constexpr char achain_group = '\x8A';
constexpr char read_request = '0';

// STX, the length, the body and the check digits, in a string that keeps
// the terminating zero the send routines count in the frame's size.
std::string request_frame(char sub, std::string_view parameters) {
    std::string frame(3, '\0');
    frame[0] = static_cast<char>(stx);
    frame += achain_group;
    frame += read_request;
    frame += sub;
    frame += parameters;
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned>(frame.size() + 2) & 0xFFu);
    frame[1] = digits[0];
    frame[2] = digits[1];
    std::snprintf(digits, sizeof digits, "%02X",
                  static_cast<unsigned>(check_value(frame.data(), static_cast<int>(frame.size()))));
    frame += digits;
    return frame;
}

}  // namespace

char digit(int value) { return static_cast<char>('0' + value); }

bool answer_buffer::acknowledges(char sub, int size) const {
    if (length < size || byte(0) != ack) return false;
    // The send routine has checked the digits over the frame's own length.
    if (hex_pair(bytes[1], bytes[2]) < size) return false;
    return bytes[3] == achain_group && bytes[4] == read_request && bytes[5] == sub;
}

std::int16_t answer_buffer::refusal() const {
    if (length < 4 || byte(0) != nak) return -1;
    switch (bytes[3]) {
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
