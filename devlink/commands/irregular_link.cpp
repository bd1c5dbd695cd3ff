// The frames about the link and the processor itself: the reset frame, the
// caller-built message of the firmware upload, the stop frame and the
// RS-232C query.
#include <cstring>

#include "devlink/commands/irregular_exchange.h"
#include "devlink/devlink.h"
#include "devlink/frame/answer.h"
#include "devlink/frame/frame_bytes.h"

namespace {

using namespace devlink;
using namespace devlink::irregular;

constexpr char dc3 = 0x13;
// First byte of the STOP_COMM frame.
constexpr char eot = 0x04;

}  // namespace

ZVR_EXPORT std::int16_t SET_RESET_CODE(std::int32_t wait, std::int16_t file, const char* serial, std::int16_t port,
                                       const port_settings_record* settings, std::uint16_t status_window,
                                       std::uint16_t status_id, std::int16_t* link_status, std::int16_t* link_lost) {
    connection c{port, settings, status_window, status_id, link_status, link_lost};
    request r("a");
    // A serial of fewer than five characters goes out at its own length, without padding; a longer
    // one is cut to five, and strnlen looks no further than that.
    r.digit(file, 0, 1).raw(std::string_view(serial, strnlen(serial, 5)));
    // send_long_wait takes a finished frame and can't tell whether the request fits. Without this
    // test, a file other than 0 or 1 would go out as a frame lacking that digit.
    if (!r.fits()) return not_sent;
    // The processor takes long over a reset: one paced send, a long wait.
    answer a = send_long_wait(c, framed(r.body(), dc3), wait);
    if (a.sent != 2) return a.sent;
    return a.echoes("a") ? 3 : -1;
}

// The frame goes out as the caller built it, with no framing or check digits added. No size is
// passed for the answer buffer, so it must have room for whatever the send routine writes.
ZVR_EXPORT std::int16_t SEND_ZVR_MESSAGE(std::int16_t long_wait, std::int32_t wait, const char* frame,
                                         std::int16_t length, char* answer, std::int16_t port,
                                         const port_settings_record* settings, std::uint16_t status_window,
                                         std::uint16_t status_id, std::int16_t* link_status, std::int16_t* link_lost) {
    // The caller reads the answer itself; its length stays here.
    std::int16_t answer_length = 0;
    // Counts the terminating zero, as send does: a length of 20 is passed on as 21.
    auto size = static_cast<std::int16_t>(length + 1);
    std::int16_t sent =
        long_wait ? CMD_PROCESS_LONG_WAIT(port, settings, status_window, status_id, link_status, link_lost, wait,
                                          frame, size, answer, &answer_length)
                  : CMD_PROCESS(port, settings, status_window, status_id, link_status, link_lost, frame, size, answer,
                                &answer_length);
    if (sent != 2) return sent;
    // A result of 3 means just that the answer starts with ACK; its length field and check digits
    // are not examined here.
    return answer_length > 0 && static_cast<unsigned char>(answer[0]) == ack ? 3 : -1;
}

ZVR_EXPORT std::int16_t STOP_COMM(std::int16_t port, const port_settings_record* settings,
                                  std::uint16_t status_window, std::uint16_t status_id, std::int16_t* link_status,
                                  std::int16_t* link_lost) {
    connection c{port, settings, status_window, status_id, link_status, link_lost};
    // No length field: the processor knows the stop frame by its letters.
    answer a = send(c, with_check_digits(std::string(1, eot) + "VRAX"));
    if (a.sent != 2) return a.sent;
    // is_ack takes the long form alone, so the answer is classified directly. As this call admits
    // both forms, the test of the second byte is what rules out a long ACK.
    bool short_ack = classify_answer(a.bytes, a.count, ack_forms::long_and_short) == answer_kind::good_ack &&
                     static_cast<unsigned char>(a.bytes[1]) == short_ack_mark;
    return short_ack ? 3 : -1;
}

ZVR_EXPORT std::int16_t SENSE_RS_232C_ACTIVE(std::int16_t* state, std::int16_t port,
                                             const port_settings_record* settings, std::uint16_t status_window,
                                             std::uint16_t status_id, std::int16_t* link_status,
                                             std::int16_t* link_lost) {
    connection c{port, settings, status_window, status_id, link_status, link_lost};
    // The literal is split because \xA1 would otherwise take the 05 after it as further hex
    // digits.
    answer a = send(c, request("000000" "\xA1" "05"));
    // A failed send leaves *state untouched, while an unusable answer sets it to 0; the result
    // word tells that 0 from a reported one.
    if (a.sent != 2) return a.sent;
    // The three echoed bytes fill positions 3 to 5, which puts the state at 6.
    auto active = a.digit(6, 0, 9);
    if (!a.echoes("\xA1" "05") || !active) {
        *state = 0;
        return -1;
    }
    *state = static_cast<std::int16_t>(*active);
    return 2;
}
