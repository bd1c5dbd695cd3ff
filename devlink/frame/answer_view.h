// Reading an answer of the processor: its start byte, its length field, its
// check digits, a refusal's code and the fields of its data. The length
// field comes from the far end; it is trusted only when it points inside the
// bytes that arrived, and no read goes beyond them. Inline, so that ZVR7100
// reads answers with the library's code without crossing its boundary.
#pragma once

#include <optional>
#include <string_view>

#include "devlink/frame/check_digits.h"
#include "devlink/frame/frame_bytes.h"

namespace devlink {

class answer_view {
public:
    // count is the number of bytes received.
    answer_view(const char* bytes, int count) : bytes_(bytes), count_(count > 0 ? count : 0) {}

    int count() const { return count_; }
    bool starts_with(unsigned char start) const {
        return count_ > 0 && static_cast<unsigned char>(bytes_[0]) == start;
    }
    // The length field's value; -1 when it has not arrived or is not hex.
    int length_field() const { return count_ >= 3 ? hex_pair(bytes_[1], bytes_[2]) : -1; }
    // The frame's length when its field can be trusted: at least `smallest`
    // and within the bytes received; 0 otherwise.
    int frame_length(int smallest = smallest_frame) const {
        int length = length_field();
        return length >= smallest && length <= count_ ? length : 0;
    }
    // Are the two bytes at `at` the check digits of the bytes before them?
    bool check_digits_at(int at) const {
        return at >= 0 && at + 2 <= count_ && hex_pair(bytes_[at], bytes_[at + 1]) == check_value(bytes_, at);
    }
    // A NAK's refusal code, byte 3.
    std::optional<char> refusal() const {
        if (count_ > 3 && starts_with(nak)) return bytes_[3];
        return std::nullopt;
    }
    // The frame's bytes before its check digits; none when its length
    // cannot be trusted.
    std::string_view data() const {
        int length = frame_length();
        return {bytes_, static_cast<std::size_t>(length > 2 ? length - 2 : 0)};
    }
    // `width` bytes of the data from `at`; none when they reach past it.
    std::optional<std::string_view> field(int at, int width) const {
        std::string_view d = data();
        if (at < 0 || width < 0 || static_cast<std::size_t>(at + width) > d.size()) return std::nullopt;
        return d.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(width));
    }
    // Does the data from byte 3 (after the start byte and the length) begin
    // with `echo`?
    bool echoes(std::string_view echo) const { return field(3, static_cast<int>(echo.size())) == echo; }

private:
    const char* bytes_;
    int count_;
};

}  // namespace devlink
