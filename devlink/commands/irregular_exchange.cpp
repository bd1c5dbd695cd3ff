// Requests, frames and answers of the irregular commands.
#include "devlink/commands/irregular_exchange.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "devlink/devlink.h"
#include "devlink/frame/answer.h"
#include "devlink/frame/check_digits.h"
#include "devlink/frame/frame_bytes.h"

namespace devlink::irregular {
namespace {

std::string hex_text(unsigned value, int width, bool lower) {
    char text[8];
    std::snprintf(text, sizeof text, lower ? "%0*x" : "%0*X", width, value);
    return text;
}

// Each check and length field is two upper-case hex digits.
std::string two_digits(int value) { return hex_text(static_cast<unsigned>(value) & 0xFF, 2, false); }

int hex_value(char c) { return hex_pair('0', c); }

}  // namespace

request& request::digit(int value) {
    body_ += static_cast<char>('0' + value);
    return *this;
}

request& request::hex(int value, int width, bool lower) {
    unsigned field;
    if (width >= 4) {
        field = static_cast<unsigned>(value) & 0xFFFF;
    } else {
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

std::string with_check_digits(std::string bytes) {
    int check = check_value(bytes.data(), static_cast<int>(bytes.size()));
    return bytes + two_digits(check);
}

std::string framed(char start, std::string_view body) {
    int length = static_cast<int>(body.size()) + smallest_frame;
    std::string frame(1, start);
    frame += two_digits(length);
    frame += body;
    return with_check_digits(frame);
}

bool answer::is_ack() const {
    return classify_answer(bytes, count, ack_forms::long_only) == answer_kind::good_ack;
}

int answer::frame_length() const { return is_ack() ? hex_pair(bytes[1], bytes[2]) : 0; }

bool answer::echoes(std::string_view echo) const {
    int n = static_cast<int>(echo.size());
    return inside(3, n) && std::memcmp(bytes + 3, echo.data(), echo.size()) == 0;
}

std::optional<char> answer::refusal() const {
    if (count > 3 && static_cast<unsigned char>(bytes[0]) == nak) return bytes[3];
    return std::nullopt;
}

bool answer::inside(int at, int width) const {
    // The data ends where the check digits begin.
    return at >= 0 && width >= 0 && at + width <= frame_length() - 2;
}

std::optional<int> answer::digit(int at, int low, int high) const {
    if (!inside(at, 1)) return std::nullopt;
    int value = bytes[at] - '0';
    if (value < low || value > high) return std::nullopt;
    return value;
}

std::optional<int> answer::hex(int at, int width) const {
    if (!inside(at, width)) return std::nullopt;
    int value = 0;
    for (int i = 0; i < width; ++i) {
        int d = hex_value(bytes[at + i]);
        if (d < 0) return std::nullopt;
        value = value * 16 + d;
    }
    return value;
}

std::optional<std::string_view> answer::text(int at, int width) const {
    if (!inside(at, width)) return std::nullopt;
    return std::string_view(bytes + at, static_cast<std::size_t>(width));
}

std::int16_t refused(const answer& a, const refusal_results& results) {
    switch (a.refusal().value_or('\0')) {
    case '1': return results.not_available;
    case '5': return results.not_in_service;
    case '6': return results.out_of_range;
    default: return -1;
    }
}

answer send(const connection& c, const std::string& frame) {
    answer a;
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

}  // namespace devlink::irregular
