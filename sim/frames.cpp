// Check digits and the processor's answer frames.
#include "sim/frames.h"

#include <cstdio>
#include <numeric>
#include <stdexcept>

namespace sim {
namespace {

// Turns bytes into a check value, writes that as two hex digits and reads such digits back. The
// answer builders put a frame together from the front and end in close_frame, which has to come
// last because the check digits cover everything before them. Nothing is remembered between calls.
std::optional<int> hex_digit(BYTE c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return std::nullopt;
}

std::string hex2(unsigned value) {
    char text[3];
    std::snprintf(text, sizeof text, "%02X", value & 0xFFu);
    return text;
}

void append(bytes& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

// Appends the check digits of everything before them.
bytes& close_frame(bytes& frame) {
    // The digits are worked out before append grows the frame, so they don't count themselves.
    append(frame, check_digits(frame));
    return frame;
}

}  // namespace

BYTE check_value(std::span<const BYTE> data) {
    unsigned sum = std::accumulate(data.begin(), data.end(), 0u);
    // The outer mask turns 0x100 into 0 when the low byte of the sum is 0. For the bytes 06 04 the
    // sum is 0x0A, so the value is 0xF6.
    return static_cast<BYTE>((0x100u - (sum & 0xFFu)) & 0xFFu);
}

std::string check_digits(std::span<const BYTE> data) { return hex2(check_value(data)); }

std::optional<BYTE> parse_hex2(BYTE high, BYTE low) {
    auto h = hex_digit(high);
    auto l = hex_digit(low);
    if (!h || !l) return std::nullopt;
    return static_cast<BYTE>(*h * 16 + *l);
}

bool check_digits_ok(std::span<const BYTE> frame) {
    if (frame.size() < 3) return false;
    auto given = parse_hex2(frame[frame.size() - 2], frame[frame.size() - 1]);
    return given && *given == check_value(frame.first(frame.size() - 2));
}

bytes to_bytes(std::string_view text) { return bytes(text.begin(), text.end()); }

bytes ack_frame(std::string_view echo, std::string_view data) {
    echo = echo.substr(0, 3);
    // Counts the whole frame: control byte, two length digits, echo, data and two check digits.
    // Three echo bytes without data give 8, sent as "08".
    std::size_t length = 1 + 2 + echo.size() + data.size() + 2;
    if (length > max_frame) throw std::length_error("answer longer than a frame can be");
    bytes frame{ACK};
    append(frame, hex2(static_cast<unsigned>(length)));
    append(frame, echo);
    append(frame, data);
    return close_frame(frame);
}

bytes nak_frame(char code) {
    bytes frame{NAK};
    // The length never varies: control byte, two length digits, code and two check digits.
    append(frame, "06");
    frame.push_back(static_cast<BYTE>(code));
    return close_frame(frame);
}

bytes model_ack(BYTE model_byte) {
    bytes frame{ACK, model_byte};
    return close_frame(frame);
}

bytes short_ack() {
    bytes frame{ACK, EOT};
    return close_frame(frame);
}

void spoil_check_digits(bytes& frame) {
    if (frame.size() < 3) return;
    std::span<const BYTE> body(frame.data(), frame.size() - 2);
    // hex2 keeps the low 8 bits, so FF becomes "00" and still differs.
    std::string wrong = hex2(check_value(body) + 1u);
    frame[frame.size() - 2] = static_cast<BYTE>(wrong[0]);
    frame[frame.size() - 1] = static_cast<BYTE>(wrong[1]);
}

std::string printable(std::span<const BYTE> data) {
    std::string out;
    for (BYTE b : data) {
        // '<' is escaped as well, as <3C>, so a literal one can't be taken for the start of an
        // escaped byte.
        if (b >= 0x20 && b < 0x7F && b != '<')
            out += static_cast<char>(b);
        else
            out += "<" + hex2(b) + ">";
    }
    return out;
}

}  // namespace sim
