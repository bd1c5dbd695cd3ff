// Judging an answer: the check digits of an ACK, the refusal code of a NAK.
//
// An ACK's length field comes from the far end; it is trusted only when it
// points inside the bytes that arrived, so that a noisy line can never make
// the check read outside the answer.
#include "devlink/frame/answer.h"

#include "devlink/frame/check_digits.h"
#include "devlink/frame/frame_bytes.h"

namespace devlink {
namespace {

constexpr int short_ack_size = 4;

answer_kind check_digits_at(const char* answer, int checked) {
    int digits = hex_pair(answer[checked], answer[checked + 1]);
    return digits == check_value(answer, checked) ? answer_kind::good_ack : answer_kind::bad_check_ack;
}

answer_kind check_ack(const char* answer, int count, ack_forms forms) {
    if (count < 3) return answer_kind::malformed_ack;
    if (forms == ack_forms::long_and_short && static_cast<unsigned char>(answer[1]) == short_ack_mark)
        return count < short_ack_size ? answer_kind::malformed_ack : check_digits_at(answer, 2);
    int length = hex_pair(answer[1], answer[2]);
    if (length < smallest_frame || length > count) return answer_kind::malformed_ack;
    return check_digits_at(answer, length - 2);
}

}  // namespace

answer_kind classify_answer(const char* answer, int count, ack_forms forms) {
    if (count < 1) return answer_kind::other;
    auto start = static_cast<unsigned char>(answer[0]);
    if (start == ack) return check_ack(answer, count, forms);
    if (start == nak && count > 3 && (answer[3] == '5' || answer[3] == '6')) return answer_kind::refusal;
    return answer_kind::other;
}

}  // namespace devlink
