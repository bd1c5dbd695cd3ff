// Check digits of the link's opening frames.
#include "app/shell/link/link_frames.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/shell/records/globals.h"
#include "devlink/devlink.h"

namespace {

constexpr int serial_offset = 5;
constexpr int serial_length = 5;
constexpr int min_unlock_answer = 6;  // ACK, two length digits, ' ', two check digits

int check_value(const char* bytes, int count) { return CALCULATECHECKSUM(bytes, static_cast<std::int16_t>(count)) & 0xFF; }

std::optional<int> hex_pair(const char* at) {
    char digits[3] = {at[0], at[1], 0};
    char* end = nullptr;
    long value = std::strtol(digits, &end, 16);
    if (end != digits + 2) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

std::optional<unsigned char> acknowledged_model(const char* answer, int received) {
    if (received < 4 || answer[0] != ack) return std::nullopt;
    std::optional<int> digits = hex_pair(answer + 2);
    if (!digits || *digits != check_value(answer, 2)) return std::nullopt;
    return static_cast<unsigned char>(answer[1]);
}

void build_unlock_frame(std::string_view serial) {
    for (int i = 0; i < serial_length; ++i)
        g_unlock_frame[serial_offset + i] = i < static_cast<int>(serial.size()) ? serial[i] : '0';
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", check_value(g_unlock_frame.data(), serial_offset + serial_length));
    g_unlock_frame[10] = digits[0];
    g_unlock_frame[11] = digits[1];
    g_unlock_frame[12] = 0;
}

unlock_answer read_unlock_answer(const char* answer, int received) {
    if (received >= 4 && answer[0] == nak) {
        if (answer[3] == '5') return unlock_answer::wrong_serial;
        if (answer[3] == '4') return unlock_answer::check_error;
        return unlock_answer::refused;
    }
    if (received < 4 || answer[0] != ack || answer[3] != ' ') return unlock_answer::refused;
    std::optional<int> length = hex_pair(answer + 1);
    if (!length || *length < min_unlock_answer || *length > received) return unlock_answer::bad_check;
    std::optional<int> digits = hex_pair(answer + *length - 2);
    if (!digits || *digits != check_value(answer, *length - 2)) return unlock_answer::bad_check;
    return unlock_answer::accepted;
}
