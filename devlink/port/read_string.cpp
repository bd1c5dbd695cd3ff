// READSTRING, READSTRINGFAST and READPORTSPECIAL: one answer of the processor
// from the port into the caller's buffer of 256 bytes.
//
// Every read takes at most answer_capacity bytes, however many are queued (a
// babbling line must not run past the buffer); every read path that ends
// with an answer empties the receive queue, so the next answer starts from an
// empty queue.
#include <cstdio>

#include "devlink/devlink.h"
#include "devlink/frame/frame_bytes.h"
#include "devlink/port/notice.h"
#include "devlink/port/port_status.h"
#include "devlink/port/ticks.h"
#include "msgpump/qvtamsg.h"
#include "platform/comm/comm.h"
#include "platform/kernel/clock.h"

namespace {

using devlink::answer_capacity;

constexpr int smallest_answer = 4;  // the short and the model acknowledgements
constexpr std::int16_t fast_byte_time = 10;

// Reads what is queued, up to the room left in the buffer, and keeps the
// bytes zero-terminated. The count read, or the driver's result (0 or less).
int read_queued(std::int16_t port, char* buffer, int held) {
    int n = win::read_comm(port, buffer + held, answer_capacity - held);
    if (n > 0) buffer[held + n] = '\0';
    return n;
}

// The answer is complete: bytes that came after it are dropped with the
// queue, and its count goes to the caller.
std::int16_t answer_taken(std::int16_t port, std::int16_t* length, int count) {
    win::flush_comm(port, 1);
    *length = static_cast<std::int16_t>(count);
    return 1;
}

std::int16_t read_failed(std::int16_t port, const char* text, const char* caption, std::int16_t result) {
    win::flush_comm(port, 1);
    devlink::port_status(port);
    devlink::clear_port_events(port);
    devlink::warn(text, caption);
    return result;
}

std::int16_t read_string_failed(std::int16_t port) {
    return read_failed(port, "ReadString(): Not able to read data from port", "PORT COMMUNICATIONS", -2);
}

// The library's model code for the model byte of a model acknowledgement
// (ZVR-K4200 and older 1, ZVR-K7100 2, ZVR-K5400 3); 0 for any other byte.
std::int16_t model_code(unsigned char b) {
    switch (b) {
    case 0x1B: return 1;
    case 0x1C: return 2;
    case 0x1D: return 3;
    default: return 0;
    }
}

// The frame length an answer announces: its start byte (after any blanks)
// must be ACK or NAK, followed by up to two hex digits giving 1..255.
// 0 when the bytes are no answer.
int announced_length(const char* buffer) {
    char start[2];
    unsigned int length = 0;
    if (std::sscanf(buffer, "%1s%2X", start, &length) != 2) return 0;
    bool ack_or_nak = start[0] == devlink::ack || start[0] == devlink::nak;
    return ack_or_nak && length >= 1 && length <= 255 ? static_cast<int>(length) : 0;
}

// Waits for the missing bytes of a started frame, pumping messages, and
// appends them. The new count, -10 when they did not come in time, or -2.
int read_rest(std::int16_t port, char* buffer, int held, int length, std::int16_t byte_time) {
    int missing = length - held;
    win::DWORD start = win::get_tick_count();
    std::int32_t allowed = static_cast<std::int32_t>(byte_time) * missing;
    for (;;) {
        devlink::clear_port_events(port);
        if (devlink::port_status(port).cbInQue >= static_cast<unsigned>(missing)) break;
        CHECK_MESSAGE();
        if (devlink::passed(start, allowed)) {
            devlink::clear_port_events(port);
            win::flush_comm(port, 1);
            return -10;
        }
    }
    int n = read_queued(port, buffer, held);
    if (n <= 0) return -2;
    return held + n;
}

std::int16_t read_answer(std::int16_t port, char* buffer, std::int16_t* length, std::int16_t byte_time) {
    if (!buffer || !length) return -1;
    *length = 0;
    if (devlink::port_status(port).cbInQue < smallest_answer) {
        devlink::clear_port_events(port);
        return -1;
    }
    int count = read_queued(port, buffer, 0);
    if (count <= 0) return read_string_failed(port);

    auto first = static_cast<unsigned char>(buffer[0]);
    auto second = static_cast<unsigned char>(buffer[1]);
    std::int16_t model = model_code(second);
    if (first == devlink::ack && (model != 0 || second == devlink::short_ack_mark)) {
        // No length field: exactly the four bytes, or it is no answer.
        if (count != smallest_answer) return -1;
        if (model != 0) g_link_model = model;
        return answer_taken(port, length, count);
    }
    int announced = announced_length(buffer);
    if (announced == 0) return -1;
    if (count < announced) {
        count = read_rest(port, buffer, count, announced, byte_time);
        if (count == -10) return -10;
        if (count < 0) return read_string_failed(port);
    }
    return answer_taken(port, length, count);
}

}  // namespace

ZVR_EXPORT std::int16_t READSTRING(std::int16_t port, char* buffer, std::int16_t* length) {
    return read_answer(port, buffer, length, g_link_byte_time);
}

ZVR_EXPORT std::int16_t READSTRINGFAST(std::int16_t port, char* buffer, std::int16_t* length) {
    return read_answer(port, buffer, length, fast_byte_time);
}

ZVR_EXPORT std::int16_t READPORTSPECIAL(std::int16_t port, std::int16_t expected, char* buffer,
                                        std::int16_t* length) {
    if (!buffer || !length) return -1;
    *length = 0;
    if (static_cast<int>(devlink::port_status(port).cbInQue) < expected) {
        devlink::clear_port_events(port);
        return -1;
    }
    int count = read_queued(port, buffer, 0);
    if (count <= 0)
        return read_failed(port, "Not able to read data from port", "PORT COMMUNICATIONS - ReadCommPort", -1);
    return answer_taken(port, length, count);
}
