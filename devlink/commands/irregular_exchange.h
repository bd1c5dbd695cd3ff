// What the irregular commands share: building a request field by field,
// with every single-character field held to its range, framing it, sending
// it, and reading the fields of its answer with every position checked
// against the bytes that came back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "devlink/frame/answer_view.h"
#include "devlink/frame/frame_builder.h"
#include "devlink/frame/send_steps.h"

namespace devlink::irregular {

// The character of a d field: '0' + value for a value within low..high (a
// few fields run past '9': graphic band 27 goes out as 'K'); none for a
// value that the field cannot carry.
std::optional<char> digit_character(int value, int low, int high);

// The bytes of a request from the group byte on.
class request {
public:
    explicit request(std::string_view opening) : body_(opening) {}

    // d: digit_character of the value. A value outside low..high is not
    // written and leaves the request unfit to send, so that the processor
    // never gets it wrapped round into another valid character.
    request& digit(int value, int low, int high);
    // One character of a field's own encoding; none leaves the request unfit.
    request& character(std::optional<char> c);
    // Hex digits, upper case unless lower is asked for. Four digits carry a
    // 16-bit word (a negative one in two's complement, as the processor keeps
    // it); one or two digits carry a small count and are held to their range,
    // so that no value can widen the field and shift the rest of the frame.
    request& hex(int value, int width, bool lower = false);
    request& raw(std::string_view bytes);

    const std::string& body() const { return body_; }
    // Does every field hold its value? A request that does not is never sent.
    bool fits() const { return fits_; }

private:
    std::string body_;
    bool fits_ = true;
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

// The result words for the refusals a command reports; the ones it does not
// name, and every other answer, give `otherwise`.
struct refusal_results {
    std::optional<std::int16_t> not_available{};   // NAK '1'
    std::optional<std::int16_t> not_in_service{};  // NAK '5'
    std::optional<std::int16_t> out_of_range{};    // NAK '6'
    std::int16_t otherwise = -1;
};

// The result of an answer that is not the expected acknowledgement.
std::int16_t refused(const answer& a, const refusal_results& results);

// Sends a whole frame with CMD_PROCESS, or with CMD_PROCESS_LONG_WAIT and
// the given wait per cycle.
answer send(const connection& c, const std::string& frame);
answer send_long_wait(const connection& c, const std::string& frame, std::int32_t wait_ms);

// The send result of a request that does not fit: it is not sent, and the
// export returns this with nothing written, as for a send that failed.
inline constexpr std::int16_t not_sent = -1;

// A command frame (STX) with the request's body; not sent unless it fits.
answer send(const connection& c, const request& r);

}  // namespace devlink::irregular
