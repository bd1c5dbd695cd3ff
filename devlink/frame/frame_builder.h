// Building the processor's frames: a start byte, the frame's total length in
// two hex digits, the body and two check digits. Inline, so that ZVR7100
// lays out its own frames with the library's code without anything crossing
// the library's boundary.
#pragma once

#include <string>
#include <string_view>

#include "devlink/frame/check_digits.h"
#include "devlink/frame/frame_bytes.h"

namespace devlink {

// Two upper-case hex digits of the value's low byte, as the length and check
// fields carry it.
inline void append_two_digits(std::string& out, int value) {
    constexpr char digits[] = "0123456789ABCDEF";
    out += digits[(value >> 4) & 0xF];
    out += digits[value & 0xF];
}

inline void append_check_digits(std::string& bytes) {
    append_two_digits(bytes, check_value(bytes.data(), static_cast<int>(bytes.size())));
}

// The bytes followed by their check digits.
inline std::string with_check_digits(std::string bytes) {
    append_check_digits(bytes);
    return bytes;
}

// The whole frame of a body (group byte on): STX for a command, or another
// start byte for the frames that have their own.
inline std::string framed(std::string_view body, char start = static_cast<char>(stx)) {
    std::string frame(1, start);
    append_two_digits(frame, static_cast<int>(body.size()) + smallest_frame);
    frame += body;
    append_check_digits(frame);
    return frame;
}

}  // namespace devlink
