// What the irregular commands share: building a request field by field,
// framing it, sending it, and reading the fields of its answer with every
// position checked against the bytes that came back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "devlink/frame/answer_view.h"
#include "devlink/frame/frame_builder.h"
#include "devlink/frame/send_steps.h"

namespace devlink::irregular {

// The bytes of a request from the group byte on.
class request {
public:
    explicit request(std::string_view opening) : body_(opening) {}

    // d: one character '0' + value.
    request& digit(int value);
    // Hex digits, upper case unless lower is asked for. Four digits carry a
    // 16-bit word (a negative one in two's complement, as the processor keeps
    // it); one or two digits carry a small count and are held to their range,
    // so that no value can widen the field and shift the rest of the frame.
    request& hex(int value, int width, bool lower = false);
    request& raw(std::string_view bytes);

    const std::string& body() const { return body_; }

private:
    std::string body_;
};

// What the processor answered to one send.
class answer {
public:
    std::int16_t sent = -1;  // the send routine's result
    char bytes[257] = {};    // 256 bytes and the terminating zero
    std::int16_t count = 0;

    // An ACK whose length field and check digits hold.
    bool is_ack() const;
    // Such an ACK whose bytes from 3 on repeat echo.
    bool echoes(std::string_view echo) const;
    // The code of a NAK.
    std::optional<char> refusal() const;
    // The ACK's length field (0 for anything else).
    int frame_length() const;

    // Fields of the ACK's data, by byte index; none when they reach past the
    // data or are not of their kind. A digit is the byte less '0', taken only
    // within low..high.
    std::optional<int> digit(int at, int low, int high) const;
    std::optional<int> hex(int at, int width) const;
    std::optional<std::string_view> text(int at, int width) const;

private:
    // The bytes received; fields are taken from them only once is_ack holds.
    answer_view view() const { return {bytes, count}; }
};

// The result words for the refusals a command reports; -1 for the others.
struct refusal_results {
    std::int16_t not_available = -1;   // NAK '1'
    std::int16_t not_in_service = -1;  // NAK '5'
    std::int16_t out_of_range = -1;    // NAK '6'
};

inline constexpr refusal_results setup_refusals = {7, 17, 21};

// The result of an answer that is not the expected acknowledgement.
std::int16_t refused(const answer& a, const refusal_results& results);

// Sends a frame with CMD_PROCESS, or with CMD_PROCESS_LONG_WAIT and the given
// wait per cycle.
answer send(const connection& c, const std::string& frame);
answer send_long_wait(const connection& c, const std::string& frame, std::int32_t wait_ms);
// A command frame (STX) with the request's body.
inline answer send(const connection& c, const request& r) { return send(c, framed(r.body())); }

}  // namespace devlink::irregular
