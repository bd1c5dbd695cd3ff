// Frames as the PC sends them, for the processor's tests.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "sim/frames.h"

namespace sim::test {

inline bytes with_check_digits(bytes frame) {
    std::string cc = check_digits(frame);
    frame.insert(frame.end(), cc.begin(), cc.end());
    return frame;
}

// STX, the length, the body (group, read/write, sub-command, parameters), check digits.
inline bytes command(std::string_view body) {
    char length[3];
    std::snprintf(length, sizeof length, "%02X", static_cast<unsigned>(body.size() + 5));
    bytes frame{STX};
    frame.insert(frame.end(), length, length + 2);
    frame.insert(frame.end(), body.begin(), body.end());
    return with_check_digits(frame);
}

inline bytes start_message() { return to_bytes("\x1B" "VRAXB7"); }
inline bytes unlock(std::string_view serial) { return command(" 1" + std::string(serial)); }
inline bytes stop_frame() { return with_check_digits(to_bytes("\x04" "VRAX")); }

inline bytes operator+(bytes a, const bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace sim::test
