// Judging an answer: the check digits of an ACK, the refusal code of a NAK.
#include "devlink/frame/answer.h"

#include "devlink/frame/answer_view.h"

namespace devlink {
namespace {

// Sorts an answer by its start byte, then finds where an ACK's check digits must stand and
// compares them, leaving the bounds checks on the length field to answer_view.
constexpr int short_ack_size = 4;

answer_kind check_digits_at(const answer_view& a, int checked) {
    return a.check_digits_at(checked) ? answer_kind::good_ack : answer_kind::bad_check_ack;
}

answer_kind check_ack(const answer_view& a, const char* answer, ack_forms forms) {
    if (a.count() < 3) return answer_kind::malformed_ack;
    // Tested before the length field, because the mark stands where a long frame has its first
    // length digit.
    if (forms == ack_forms::long_and_short && static_cast<unsigned char>(answer[1]) == short_ack_mark)
        return a.count() < short_ack_size ? answer_kind::malformed_ack : check_digits_at(a, 2);
    int length = a.frame_length();
    if (length == 0) return answer_kind::malformed_ack;
    // The length counts the check digits too: length 10 puts them at bytes 8 and 9.
    return check_digits_at(a, length - 2);
}

}  // namespace

answer_kind classify_answer(const char* answer, int count, ack_forms forms) {
    answer_view a(answer, count);
    if (a.starts_with(ack)) return check_ack(a, answer, forms);
    std::optional<char> code = a.refusal();
    // An absent code equals neither digit, so a truncated NAK falls through to other.
    if (code == '5' || code == '6') return answer_kind::refusal;
    return answer_kind::other;
}

}  // namespace devlink
