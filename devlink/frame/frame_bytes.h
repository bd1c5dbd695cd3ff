// The fixed bytes of the processor link's frames and the size of an answer.
#pragma once

namespace devlink {

constexpr unsigned char stx = 0x02;
constexpr unsigned char ack = 0x06;
constexpr unsigned char nak = 0x15;
// Byte 1 of the short acknowledgement (ACK, 0x04, two check digits).
constexpr unsigned char short_ack_mark = 0x04;

// The caller's answer buffer holds 256 bytes: at most 255 answer bytes and
// the terminating zero.
constexpr int answer_capacity = 255;

// Start byte, two length digits and two check digits.
constexpr int smallest_frame = 5;

}  // namespace devlink
