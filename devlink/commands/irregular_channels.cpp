// Channel gain, channel filters and equaliser gains, whose encodings change
// with the library's model and firmware: one encoding helper each, chosen in
// one place.
#include <algorithm>
#include <cmath>

#include "devlink/commands/irregular_exchange.h"
#include "devlink/devlink.h"

namespace {

using namespace devlink;
using namespace devlink::irregular;

constexpr int subwoofer = 5;
constexpr int highest_channel = 7;

// The channel digit that starts every request here.
request channel_request(const char* opening, int channel) {
    request r(opening);
    r.digit(channel, 0, highest_channel);
    return r;
}

// --- Channel gain ------------------------------------------------------------------

// How a gain in tenths of a dB travels as the processor's step value.
struct gain_encoding {
    int (*to_step)(int gain);
    int (*from_step)(int step);
};

// The ZVR-K5400, and every model from firmware 2.30 on: 0.2 dB steps.
constexpr gain_encoding fine_steps = {
    [](int gain) { return (gain + 100) / 2; },
    [](int step) { return 2 * step - 100; },
};

// Older firmware: 0.5 dB steps, rounded to the nearer step; the odd steps
// read back one tenth higher.
constexpr gain_encoding coarse_steps = {
    [](int gain) {
        int b = gain + 100;
        return std::fmod(b, 5.0) >= 2.5 ? b / 5 + 1 : b / 5;
    },
    [](int step) {
        int gain = 5 * step - 100;
        return std::fmod(gain, 10.0) != 0 ? gain + 1 : gain;
    },
};

const gain_encoding& current_gain_encoding() {
    return g_link_model == 3 || g_link_firmware >= 230 ? fine_steps : coarse_steps;
}

// --- Channel filters ---------------------------------------------------------------

// The ZVR-K7100 before firmware 2.30 counts low-pass positions from 0.
bool older_filter_encoding() { return g_link_model == 2 && g_link_firmware < 230; }

// From 2.30 on the ZVR-K7100 keeps filters for the subwoofer alone.
bool filters_for_subwoofer_only() { return g_link_model == 2 && g_link_firmware >= 230; }

constexpr int highest_hpf = 7;
constexpr int highest_lpf = 7;

// The older encoding turns every index into a position of its own; the
// newer one sends the index, which must be one of the table's.
std::optional<char> low_pass_character(int channel, int lpf) {
    if (!older_filter_encoding()) return digit_character(lpf, 0, highest_lpf);
    if (lpf >= 7) return channel == subwoofer ? '5' : '0';
    if (lpf >= 1) return static_cast<char>('0' + lpf - 1);
    return '0';
}

// --- Equaliser gains ---------------------------------------------------------------

// Gains travel in 0.5 dB steps from -10 dB.
int gain_step(int gain) { return (gain + 100) / 5; }
int step_gain(int step) { return 5 * step - 100; }

// The processor reports the inner bands beyond what their bars can show.
bool band_is_limited(int band) { return band >= 5 && band <= 25; }

constexpr int highest_band = 27;
constexpr int highest_peq_band = 2;
constexpr int highest_peq_frequency = 11;
constexpr int highest_peq_q = 2;

}  // namespace

ZVR_EXPORT std::int16_t SENSE_CHANNEL_GAIN(std::int16_t channel, std::int16_t* gain, std::int16_t port,
                                           const port_settings_record* settings, std::uint16_t status_window,
                                           std::uint16_t status_id, std::int16_t* link_status,
                                           std::int16_t* link_lost) {
    connection c{port, settings, status_window, status_id, link_status, link_lost};
    answer a = send(c, channel_request("A00", channel));
    if (a.sent != 2) return a.sent;
    auto step = a.hex(7, 4);
    if (!a.echoes("A00") || !step) {
        *gain = 0;
        return -1;
    }
    *gain = static_cast<std::int16_t>(current_gain_encoding().from_step(*step));
    return 2;
}

ZVR_EXPORT std::int16_t SET_CHANNEL_GAIN(std::int16_t channel, std::int16_t gain, std::int16_t port,
                                         const port_settings_record* settings, std::uint16_t status_window,
                                         std::uint16_t status_id, std::int16_t* link_status, std::int16_t* link_lost) {
    connection c{port, settings, status_window, status_id, link_status, link_lost};
    answer a = send(c, channel_request("A10", channel).hex(current_gain_encoding().to_step(gain), 4));
    if (a.sent != 2) return a.sent;
    return a.echoes("A10") ? 3 : -1;
}

ZVR_EXPORT std::int16_t SENSE_CHANNEL_FILTERS(std::int16_t channel, std::int16_t* hpf, std::int16_t* lpf,
                                              std::int16_t port, const port_settings_record* settings,
                                              std::uint16_t status_window, std::uint16_t status_id,
                                              std::int16_t* link_status, std::int16_t* link_lost) {
    connection c{port, settings, status_window, status_id, link_status, link_lost};
    answer a = send(c, channel_request("B00", channel));
    if (a.sent != 2) return a.sent;
    // Both come back as filter indexes that the caller looks frequencies up by.
    int lpf_shift = older_filter_encoding() ? 1 : 0;
    auto high = a.digit(7, 0, highest_hpf - 1);
    auto low = a.digit(8, 0, highest_lpf - lpf_shift);
    if (!a.echoes("B00") || !high || !low) {
        *hpf = 0;
        *lpf = 7;
        DISPLAY_CORRUPT_ERROR();
        return -1;
    }
    *hpf = static_cast<std::int16_t>(*high + 1);
    *lpf = static_cast<std::int16_t>(*low + lpf_shift);
    return 2;
}

ZVR_EXPORT std::int16_t SET_CHANNEL_FILTERS(std::int16_t channel, std::int16_t hpf, std::int16_t lpf,
                                            std::int16_t port, const port_settings_record* settings,
                                            std::uint16_t status_window, std::uint16_t status_id,
                                            std::int16_t* link_status, std::int16_t* link_lost) {
    if (filters_for_subwoofer_only() && channel != subwoofer) return 3;
    connection c{port, settings, status_window, status_id, link_status, link_lost};
    request r = channel_request("B10", channel);
    r.digit(channel == subwoofer ? 0 : hpf - 1, 0, highest_hpf - 1).character(low_pass_character(channel, lpf));
    // An index the filters do not have is out of range, as the processor
    // itself would say.
    if (!r.fits()) return 21;
    answer a = send(c, r);
    if (a.sent != 2) return a.sent;
    if (a.echoes("B10")) return 3;
    if (a.refusal() == '6') return 21;
    DISPLAY_CORRUPT_ERROR();
    return -1;
}

ZVR_EXPORT std::int16_t SENSE_GEQ_GAIN(std::int16_t channel, std::int16_t band, std::int16_t peq_band,
                                       std::int16_t* gain, std::int16_t* peq_frequency, std::int16_t* peq_gain,
                                       std::int16_t* peq_q, std::int16_t port, const port_settings_record* settings,
                                       std::uint16_t status_window, std::uint16_t status_id,
                                       std::int16_t* link_status, std::int16_t* link_lost) {
    connection c{port, settings, status_window, status_id, link_status, link_lost};
    bool parametric = channel == subwoofer;
    request r = channel_request("C00", channel);
    if (parametric)
        r.digit(peq_band, 0, highest_peq_band);
    else
        r.digit(band, 0, highest_band);
    answer a = send(c, r);
    if (a.sent != 2) return a.sent;
    bool acknowledged = a.echoes("C00");
    auto step = a.hex(8, 2);
    if (parametric) {
        auto frequency = a.digit(7, 0, highest_peq_frequency);
        auto q = a.digit(10, 0, highest_peq_q);
        bool whole = acknowledged && frequency && step && q;
        *peq_frequency = static_cast<std::int16_t>(whole ? *frequency : 0);
        *peq_gain = static_cast<std::int16_t>(whole ? step_gain(*step) : 0);
        *peq_q = static_cast<std::int16_t>(whole ? *q : 0);
        return whole ? 2 : -1;
    }
    bool whole = acknowledged && step;
    int value = whole ? step_gain(*step) : 0;
    if (band_is_limited(band)) value = std::clamp(value, -60, 60);
    *gain = static_cast<std::int16_t>(value);
    return whole ? 2 : -1;
}

ZVR_EXPORT std::int16_t SET_GEQ_GAIN(std::int16_t channel, std::int16_t band, std::int16_t peq_band,
                                     std::int16_t gain, std::int16_t peq_frequency, std::int16_t peq_gain,
                                     std::int16_t peq_q, std::int16_t port, const port_settings_record* settings,
                                     std::uint16_t status_window, std::uint16_t status_id, std::int16_t* link_status,
                                     std::int16_t* link_lost) {
    connection c{port, settings, status_window, status_id, link_status, link_lost};
    request r = channel_request("C10", channel);
    if (channel == subwoofer)
        r.digit(peq_frequency, 0, highest_peq_frequency)
            .hex(gain_step(peq_gain), 2)
            .digit(peq_q, 0, highest_peq_q)
            .digit(peq_band, 0, highest_peq_band);
    else
        r.digit(band, 0, highest_band).hex(gain_step(gain), 2).raw("00");
    answer a = send(c, r);
    if (a.sent != 2) return a.sent;
    return a.echoes("C10") ? 3 : -1;
}
