// The processor's answers to oscilloscope, analyser and nominal-level
// commands, all reads in the A-chain group 0x8A: waveform blocks of the PEC
// test signal, analyser frames that show its band, the end of both modes,
// and the nominal input levels.
//
// The ZVR-K4200 has none of these; firmware before 2.97 has no end-of-mode
// commands, and the ZVR-K7100 sent its analyser sets right first then.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>

#include "sim/commands/command_families.h"

namespace sim {
namespace {

constexpr char achain_group = '\x8A';
constexpr int pairs_per_channel = 61;
constexpr double sample_rate = 44100.0;
constexpr int full_scale = 127;
constexpr int bands = 30;
constexpr int band_1khz = 16;            // 25 Hz is band 0, three bands to the octave
constexpr double band_falloff_db = 6.0;  // per band away from the tone's own
constexpr int ends_of_mode_from = 297;   // firmware version times 100

bool has_instruments(const processor_state& state) { return state.model != model::k4200; }

bool has_ends_of_mode(const processor_state& state) {
    return has_instruments(state) && firmware_number(state) >= ends_of_mode_from;
}

bool is_digit_below(char c, int limit) { return c >= '0' && c < '0' + limit; }

// The projector digit and a raw setting byte, as the oscilloscope requests carry them.
bool projector_and_setting(const command_frame& frame) {
    std::string_view p = frame.parameters();
    return p.size() == 2 && is_digit_below(p[0], 2);
}

// --- Waveform blocks ---------------------------------------------------------

// The peak a channel shows through its input calibration gain (the PEC
// calibration kinds are 2 and 3, one per projector; the gain travels with an
// offset of 150 tenths of a dB from firmware 2.30, 50 before).
double shaped_peak(const processor_state& state, const pec_signal& signal, int projector, int channel) {
    const auto& kept = state.program_frames.calibrations;
    auto it = kept.find({2 + projector, channel});
    if (it == kept.end()) return signal.peak;
    int offset = firmware_number(state) >= 230 ? 150 : 50;
    return signal.peak * std::pow(10.0, (it->second.gain - offset) / 200.0);
}

char sample_byte(const pec_signal& signal, double peak, double capture_phase, int n) {
    double angle = 2.0 * std::numbers::pi * signal.frequency_hz * n / sample_rate + capture_phase + signal.phase;
    long value = std::lround(peak * std::sin(angle));
    return static_cast<char>(std::clamp<long>(value, -full_scale, full_scale));
}

// The block's data after the echo: the two parameters, the packet count,
// then each channel's 61 pairs of a time step of one sample and an amplitude.
std::string waveform_block(const processor_state& state, std::string_view parameters, int packet) {
    const instrument_state& s = state.instrument;
    std::string data(parameters);
    data += static_cast<char>(s.packets_per_capture);
    int projector = parameters[0] - '0';
    for (int channel = 0; channel < 2; ++channel) {
        const pec_signal& signal = s.signal[channel];
        double peak = shaped_peak(state, signal, projector, channel);
        for (int k = 0; k < pairs_per_channel; ++k) {
            data += '\x01';
            data += sample_byte(signal, peak, s.capture_phase, packet * pairs_per_channel + k);
        }
    }
    return data;
}

reply signal_data(const command_frame& frame, processor_state& state) {
    if (!has_instruments(state)) return reply::nak('1');
    if (!projector_and_setting(frame)) return reply::nak('6');
    instrument_state& s = state.instrument;
    int packet = static_cast<unsigned char>(frame.parameters()[1]);
    if (packet >= s.packets_per_capture) return reply::nak('6');
    // Each capture starts somewhere else on the tone, as a live signal would.
    if (packet == 0) s.capture_phase = std::uniform_real_distribution<double>(0.0, 2.0 * std::numbers::pi)(s.random);
    s.oscope_mode = true;
    return reply::ack(waveform_block(state, frame.parameters(), packet));
}

reply end_oscope_mode(const command_frame& frame, processor_state& state) {
    if (!has_ends_of_mode(state)) return reply::nak('1');
    if (!projector_and_setting(frame)) return reply::nak('6');
    state.instrument.oscope_mode = false;
    return reply::ack();
}

// --- Analyser frames -------------------------------------------------------------

int tone_band(double frequency_hz) {
    if (!(frequency_hz > 0.0)) return 0;
    long band = std::lround(band_1khz + 3.0 * std::log2(frequency_hz / 1000.0));
    return static_cast<int>(std::clamp<long>(band, 0, bands - 1));
}

// Firmware 2.97 and later report each band as its attenuation in dB below
// full scale; earlier firmware as a level, 255 at full scale.
char band_byte(double attenuation_db, bool attenuations) {
    double value = attenuations ? attenuation_db : 255.0 * std::pow(10.0, -attenuation_db / 20.0);
    return static_cast<char>(std::clamp<long>(std::lround(value), 0, 255));
}

// One channel's 30 bands: the tone's band at the tone's level, the others
// falling off on either side, with a little flicker.
std::string band_set(const pec_signal& signal, double peak, std::mt19937& random, bool attenuations) {
    std::string set;
    std::uniform_int_distribution<int> flicker(0, 2);
    int own = tone_band(signal.frequency_hz);
    double tone_db = peak > 0 ? 20.0 * std::log10(double(full_scale) / peak) : 255.0;
    for (int band = 0; band < bands; ++band)
        set += band_byte(tone_db + band_falloff_db * std::abs(band - own) + flicker(random), attenuations);
    return set;
}

reply analyser_frame(const command_frame&, processor_state& state) {
    if (!has_instruments(state)) return reply::nak('1');
    instrument_state& s = state.instrument;
    int firmware = firmware_number(state);
    bool attenuations = firmware >= 297;
    // The analyser listens to the PEC input selected last.
    int projector = state.regular.pec_input == 1 ? 1 : 0;
    std::string left = band_set(s.signal[0], shaped_peak(state, s.signal[0], projector, 0), s.random, attenuations);
    std::string right = band_set(s.signal[1], shaped_peak(state, s.signal[1], projector, 1), s.random, attenuations);
    s.rta_mode = true;
    if (state.model == model::k7100 && firmware < 297) return reply::ack(right + left);
    return reply::ack(left + right);
}

reply end_rta_mode(const command_frame&, processor_state& state) {
    if (!has_ends_of_mode(state)) return reply::nak('1');
    state.instrument.rta_mode = false;
    return reply::ack();
}

// --- Nominal input levels --------------------------------------------------------

reply nominal_input_level(const command_frame& frame, processor_state& state) {
    if (!has_instruments(state)) return reply::nak('1');
    std::string_view p = frame.parameters();
    if (p.size() != 2 || !is_digit_below(p[0], 10) || !is_digit_below(p[1], 2)) return reply::nak('6');
    std::int16_t level = state.instrument.nominal_level[p[0] - '0'][p[1] - '0'];
    char hex[5];
    std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(static_cast<std::uint16_t>(level)));
    return reply::ack(std::string(p) + hex);
}

}  // namespace

void add_instrument_commands(command_table& table) {
    table.add({.group = achain_group, .read_write = '0', .sub = '4'}, signal_data);
    table.add({.group = achain_group, .read_write = '0', .sub = 'Q'}, end_oscope_mode);
    table.add({.group = achain_group, .read_write = '0', .sub = '0'}, analyser_frame);
    table.add({.group = achain_group, .read_write = '0', .sub = 'P'}, end_rta_mode);
    table.add({.group = achain_group, .read_write = '0', .sub = '3'}, nominal_input_level);
}

}  // namespace sim
