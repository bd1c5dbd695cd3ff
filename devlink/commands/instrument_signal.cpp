// The oscilloscope commands: one waveform block into the caller's capture
// (with or without the frequency estimate), and the end of the processor's
// oscilloscope mode.
#include <string>

#include "devlink/commands/instrument_capture.h"
#include "devlink/commands/instrument_exchange.h"
#include "devlink/devlink.h"

namespace {

using namespace devlink;
using namespace devlink::instrument;

// The waveform block: the echo of the request's two parameters at 6-7, the
// status byte, then each channel's pairs.
constexpr char block_sub = '4';
// 6 opening bytes, 2 echoed parameters, the status byte, 2 x 122 pair bytes and 2 check digits: 6
// + 2 + 1 + 244 + 2 = 255.
constexpr int block_size = 255;
constexpr int status_at = 8;
// A channel's 61 pairs take 122 bytes, so the second run starts at 9 + 122 = 131 and ends at 252.
constexpr int pairs_at[2] = {9, 131};

constexpr char end_sub = 'Q';

// The channel digit and the setting's low 8 bits as a raw byte.
std::string channel_and_setting(std::int16_t channel, std::int16_t setting) {
    // A setting of 256 goes out as byte 0. The string keeps such a zero because it is built from a
    // character list, and ask passes the frame's size explicitly, so the zero does not cut the
    // request short.
    return {digit(channel), static_cast<char>(setting & 0xFF)};
}

// Both waveform exports end here; a null frequencies means that no estimate is made.
std::int16_t sense_block(const connection& c, std::int16_t channel, std::int16_t setting, std::int16_t* status,
                         const capture_arrays& capture, float* frequencies) {
    answer_buffer a;
    std::int16_t sent = ask(c, CMD_PROCESS_SIGNAL_DATA, block_sub, channel_and_setting(channel, setting), a);
    // Status, capture and frequencies are written only inside the lambda, so a failed exchange or
    // a short block leaves the capture and its index words as they were.
    return answered(sent, a, block_sub, block_size, [&](const answer_buffer& block) {
        *status = block.signed_byte(status_at);
        // The pairs must go in before the estimate, which reads the end of the capture. From index
        // 1950, 50 pairs fit, 11 are dropped, the index stops at 2000 and the estimate covers
        // samples 1940 to 1999. A full channel takes nothing more, yet the result is still 3.
        for (int ch = 0; ch < 2; ++ch) append_pairs(capture, ch, block.bytes + pairs_at[ch]);
        // Half-periods averaging 25 time steps give 44100 / 50, about 882 Hz; a channel without a
        // measurable half-period gets 0.
        if (frequencies)
            for (int ch = 0; ch < 2; ++ch) frequencies[ch] = estimate_frequency(capture, ch);
        return true;
    });
}

}  // namespace

ZVR_EXPORT std::int16_t SENSE_SIGNAL_DATA(std::int16_t channel, std::int16_t setting, std::int16_t* status,
                                          std::int16_t* index, std::int16_t* times, std::int16_t* amplitudes,
                                          float* frequencies, std::int16_t port,
                                          const port_settings_record* settings, std::uint16_t status_window,
                                          std::uint16_t status_id, std::int16_t* link_status,
                                          std::int16_t* link_lost) {
    connection c{port, settings, status_window, status_id, link_status, link_lost};
    return sense_block(c, channel, setting, status, {index, times, amplitudes}, frequencies);
}

ZVR_EXPORT std::int16_t SENSE_RAW_SIGNAL_DATA(std::int16_t channel, std::int16_t setting, std::int16_t* status,
                                              std::int16_t* index, std::int16_t* times, std::int16_t* amplitudes,
                                              float* /*frequencies*/, std::int16_t port,
                                              const port_settings_record* settings, std::uint16_t status_window,
                                              std::uint16_t status_id, std::int16_t* link_status,
                                              std::int16_t* link_lost) {
    connection c{port, settings, status_window, status_id, link_status, link_lost};
    // The null pointer skips the estimate, so the caller's frequencies array is left untouched.
    return sense_block(c, channel, setting, status, {index, times, amplitudes}, nullptr);
}

ZVR_EXPORT std::int16_t END_OSCOPE_MODE(std::int16_t channel, std::int16_t setting, std::int16_t port,
                                        const port_settings_record* settings, std::uint16_t status_window,
                                        std::uint16_t status_id, std::int16_t* link_status,
                                        std::int16_t* link_lost) {
    connection c{port, settings, status_window, status_id, link_status, link_lost};
    answer_buffer a;
    std::int16_t sent = ask(c, CMD_PROCESS, end_sub, channel_and_setting(channel, setting), a);
    // The echo alone decides the result; no field is decoded and no capture is involved.
    return echoed(sent, a, end_sub);
}
