// Requests, frames and answers of the irregular commands.
#include "devlink/commands/irregular_exchange.h"

#include <algorithm>
#include <cstdio>

#include "devlink/devlink.h"
#include "devlink/frame/answer.h"

namespace devlink::irregular {
namespace {

// The width given to snprintf is a minimum, not a limit: 0x1F at width 1 still prints two digits.
// The caller must therefore bring the value within its width first, as request::hex does.
std::string hex_text(unsigned value, int width, bool lower) {
    char text[8];
    std::snprintf(text, sizeof text, lower ? "%0*x" : "%0*X", width, value);
    return text;
}

}  // namespace

std::optional<char> digit_character(int value, int low, int high) {
    if (value < low || value > high) return std::nullopt;
    return static_cast<char>('0' + value);
}

request& request::digit(int value, int low, int high) { return character(digit_character(value, low, high)); }

request& request::character(std::optional<char> c) {
    // A missing character leaves the body one byte short and clears fits_ for good; no later field
    // sets it again, so a chain of calls needs just one check at its end.
    if (c)
        body_ += *c;
    else
        fits_ = false;
    return *this;
}

request& request::hex(int value, int width, bool lower) {
    unsigned field;
    // Without the mask, -1 would print as eight digits instead of FFFF.
    if (width >= 4) {
        field = static_cast<unsigned>(value) & 0xFFFF;
    } else {
        // Two digits give a top of 255: 300 goes out as FF and -3 as 00. This clamping is silent
        // and leaves fits_ alone, unlike digit().
        int most = (1 << (4 * width)) - 1;
        field = static_cast<unsigned>(std::clamp(value, 0, most));
    }
    body_ += hex_text(field, width, lower);
    return *this;
}

request& request::raw(std::string_view bytes) {
    body_ += bytes;
    return *this;
}

bool answer::is_ack() const {
    // The short acknowledgement that STOP_COMM accepts fails here, and so do the echo and field
    // readers built on this test.
    return classify_answer(bytes, count, ack_forms::long_only) == answer_kind::good_ack;
}

int answer::frame_length() const { return is_ack() ? view().frame_length() : 0; }

bool answer::echoes(std::string_view echo) const { return is_ack() && view().echoes(echo); }

std::optional<char> answer::refusal() const { return view().refusal(); }

std::optional<int> answer::digit(int at, int low, int high) const {
    std::optional<std::string_view> field = text(at, 1);
    if (!field) return std::nullopt;
    // The reverse of digit_character: 'K' (75) less '0' (48) gives 27.
    int value = (*field)[0] - '0';
    if (value < low || value > high) return std::nullopt;
    return value;
}

std::optional<int> answer::hex(int at, int width) const {
    std::optional<std::string_view> field = text(at, width);
    return field ? hex_value(*field) : std::nullopt;
}

std::optional<std::string_view> answer::text(int at, int width) const {
    return is_ack() ? view().field(at, width) : std::nullopt;
}

std::int16_t refused(const answer& a, const refusal_results& results) {
    std::optional<std::int16_t> named;
    switch (a.refusal().value_or('\0')) {
    case '1': named = results.not_available; break;
    case '5': named = results.not_in_service; break;
    case '6': named = results.out_of_range; break;
    default: break;
    }
    // An unlisted code, an answer without a code and a code whose result the command left empty
    // all end here.
    return named.value_or(results.otherwise);
}

answer send(const connection& c, const std::string& frame) {
    answer a;
    // The size passed counts the terminating zero, hence the + 1.
    a.sent = CMD_PROCESS(c.port, c.settings, c.status_window, c.status_id, c.link_status, c.link_lost, frame.c_str(),
                         static_cast<std::int16_t>(frame.size() + 1), a.bytes, &a.count);
    return a;
}

answer send_long_wait(const connection& c, const std::string& frame, std::int32_t wait_ms) {
    answer a;
    a.sent = CMD_PROCESS_LONG_WAIT(c.port, c.settings, c.status_window, c.status_id, c.link_status, c.link_lost,
                                   wait_ms, frame.c_str(), static_cast<std::int16_t>(frame.size() + 1), a.bytes,
                                   &a.count);
    return a;
}

answer send(const connection& c, const request& r) {
    if (r.fits()) return send(c, framed(r.body()));
    // The empty answer carries not_sent, so callers that test for sent == 2 return before they
    // read any field.
    answer a;
    a.sent = not_sent;
    return a;
}

}  // namespace devlink::irregular
