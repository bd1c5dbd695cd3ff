// The frames of the link's opening: the model acknowledgement, the unlock
// frame and its answer, laid out and read with the library's frame code.
#include "app/shell/link/link_frames.h"

#include <algorithm>
#include <string>

#include "app/shell/records/globals.h"
#include "devlink/frame/answer_view.h"
#include "devlink/frame/frame_builder.h"

namespace {

// The unlock body: a blank, '1' and the five serial characters.
constexpr std::string_view unlock_opening = " 1";
constexpr std::size_t serial_length = 5;
constexpr int min_unlock_answer = 6;  // ACK, two length digits, ' ', two check digits
static_assert(unlock_opening.size() + serial_length + devlink::smallest_frame == unlock_frame_length);

}  // namespace

std::optional<unsigned char> acknowledged_model(const char* answer, int received) {
    devlink::answer_view a(answer, received);
    if (!a.starts_with(devlink::ack) || !a.check_digits_at(2)) return std::nullopt;
    return static_cast<unsigned char>(answer[1]);
}

void build_unlock_frame(std::string_view serial) {
    std::string serial_digits(serial.substr(0, serial_length));
    serial_digits.resize(serial_length, '0');
    std::string frame = devlink::framed(std::string(unlock_opening) + serial_digits);
    std::copy(frame.begin(), frame.end(), g_unlock_frame.begin());
    g_unlock_frame[frame.size()] = 0;
}

unlock_answer read_unlock_answer(const char* answer, int received) {
    devlink::answer_view a(answer, received);
    if (std::optional<char> code = a.refusal()) {
        if (*code == '5') return unlock_answer::wrong_serial;
        if (*code == '4') return unlock_answer::check_error;
        return unlock_answer::refused;
    }
    if (received < 4 || !a.starts_with(devlink::ack) || answer[3] != ' ') return unlock_answer::refused;
    int length = a.frame_length(min_unlock_answer);
    if (length == 0 || !a.check_digits_at(length - 2)) return unlock_answer::bad_check;
    return unlock_answer::accepted;
}
