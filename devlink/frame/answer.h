// What kind of answer a send routine got back, judged from its bytes alone.
#pragma once

namespace devlink {

enum class answer_kind {
    good_ack,       // an ACK whose check digits match
    bad_check_ack,  // an ACK whose check digits do not match
    malformed_ack,  // an ACK whose length field cannot be trusted: not hex, below
                    // the smallest frame or beyond the bytes received
    refusal,        // NAK '5' (not in service) or '6' (out of range)
    other,          // any other NAK or start byte
};

enum class ack_forms {
    long_and_short,  // the short acknowledgement (ACK 0x04) is also taken
    long_only,       // only frames with a length field
};

// count is the number of bytes received; nothing beyond them is read.
answer_kind classify_answer(const char* answer, int count, ack_forms forms);

}  // namespace devlink
