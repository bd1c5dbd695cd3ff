// Validation of a project just loaded: every value of the staging master,
// setup, oscillator and channel records back into its range, the conversions
// ZVR-K4200 and WCN-6200 files need, and a numbered report of the changes.
#include "app/project/format/project_validation.h"

#include <array>

#include "app/project/format/load_conversions.h"
#include "app/project/format/project_reader.h"
#include "app/shell/records/globals.h"
#include "app/shell/records/tables.h"

namespace {

constexpr int surround_left_channel = 6;
constexpr int vrax_preset_count = 8;  // the presets a VRAX conversion reaches
constexpr word input_vrax = 0;

// ZVR-K4200 subwoofer low-pass, by its channel 5 low-pass index 1..7:
// the frequency it meant (0 = OFF) and the preset low-pass index it becomes.
constexpr std::array<int, 8> k4200_sub_lpf_frequency{0, 60, 80, 100, 150, 220, 330, 0};
constexpr std::array<word, 8> k4200_sub_lpf_to_preset{0, 0, 0, 1, 3, 5, 6, 6};
constexpr word k4200_sub_lpf_off = 7;

// The report: numbered messages, counted from 1.
class validation_report {
public:
    conversion_report text{"Data Conversion due to Firmware Incompatibility"};
    int next() { return ++count_; }

private:
    int count_ = 0;
};

// Puts value into low..high; the numbered text of the side it left by, with
// arg after the number.
template <class Arg>
void clamp_reported(word& value, word low, word high, const char* below, const char* above, Arg arg,
                    validation_report& report) {
    if (value < low) {
        value = low;
        report.text.append(below, report.next(), arg);
    } else if (value > high) {
        value = high;
        report.text.append(above, report.next(), arg);
    }
}

// A value outside low..high becomes replacement, without a word.
void clamp_silent(word& value, word low, word high, word replacement) {
    if (value < low || value > high) value = replacement;
}

// A value outside low..high becomes the nearer end; true when it changed.
bool clamp_to_range(word& value, word low, word high) {
    word was = value;
    value = value < low ? low : value > high ? high : value;
    return value != was;
}

bool vrax_file() { return g_k4200_file_read != 0 || g_wcn_file_read != 0; }

void validate_master(validation_report& report) {
    master_record& m = *g_master_staging;
    if (m.gain < 0) {
        m.gain = 0;
        report.text.append("Master Fader Gain below CUT - setting to OFF\n\n");
    } else if (m.gain > 255) {
        m.gain = 255;
        report.text.append("Master Fader Gain above +10.0 dB - setting to +10.0 dB\n\n");
    }
    // A WCN-6200 file's lip sync came from the live records, as they are.
    if (g_wcn_file_read == 0) {
        int n = 1;
        for (word* lip_sync : {&m.fine_lip_sync_1, &m.fine_lip_sync_2})
            clamp_reported(*lip_sync, -99, 99, "%d. Projector %d lip-sync below -99 msecs - setting to -99 msecs\n\n",
                           "%d. Projector %d lip-sync above +99 msecs - setting to +99 msecs\n\n", n++, report);
    }
    clamp_silent(m.legacy_flag, 0, 1, 0);
    clamp_silent(m.legacy_word_7, 0, 2, 2);
}

void validate_setup(validation_report& report) {
    system_setup_record& s = *g_system_setup_staging;
    clamp_silent(s.legacy_word, 0, 1, 0);
    clamp_silent(s.legacy_offset_1, -200, 40, -200);
    clamp_silent(s.legacy_offset_2, -200, 0, -200);
    if (g_wcn_file_read == 0) {
        for (int n = 1; n <= 2; ++n)
            clamp_reported(s.coarse_lip_sync[n - 1], 28, 115,
                           "%d. Project %d course delay below 28 frames - setting to 28 frames\n\n",
                           "%d. Project %d course delay above 115 frames - setting to 115 frames\n\n", n, report);
    }
    s.main_hold = 8;
    s.da_hold = 8;
    s.dcm_crossfade = 35;
    s.tbc_window = 3;
}

// The signal type keeps every signal the generator has (0..3, 10 kHz
// included).
void validate_oscillator() {
    oscillator_record& o = *g_oscillator_staging;
    clamp_silent(o.signal_type, 0, 3, 2);
    clamp_silent(o.level, 0, 3, 0);
    for (word& flag : o.routing) clamp_silent(flag, 0, 1, 0);
    clamp_silent(o.all_channels, 0, 1, 0);
    clamp_silent(o.monitor[0], 0, 9, 0);
    clamp_silent(o.monitor[1], 0, 35, 0);
}

// The left surround delay of a VRAX file becomes every VRAX preset's
// surround delay.
void take_surround_delay_into_presets(word delay, validation_report& report) {
    for (int p = 0; p < vrax_preset_count; ++p) {
        preset_record& preset = g_presets[p];
        if (preset.input != input_vrax) continue;
        preset.delay = delay;
        preset.delay_on = delay != 0 ? 1 : 0;
        report.text.append("%d. Surround delay for VRAX preset %d is set to %d ms\n\n", report.next(), p + 1, delay);
    }
}

// The ZVR-K4200's subwoofer low-pass (channel 5, 1..7) becomes every VRAX
// preset's subwoofer low-pass index.
void take_sub_lpf_into_presets(word lpf_index, validation_report& report) {
    word converted = k4200_sub_lpf_to_preset[static_cast<std::size_t>(lpf_index)];
    int new_frequency = sub_lpf_frequency(converted);
    for (int p = 0; p < vrax_preset_count; ++p) {
        preset_record& preset = g_presets[p];
        if (preset.input != input_vrax) continue;
        preset.sub_lpf_index = converted;
        if (lpf_index == k4200_sub_lpf_off)
            report.text.append("%d. The ZVR-4200 SW LPF is OFF which is converted to a ZVR-7100 SW LPF of %3d Hz\n",
                               report.next(), new_frequency);
        else
            report.text.append("%d. The ZVR-4200 SW LPF is %3d Hz which is converted to a ZVR-7100 SW LPF of %3d Hz\n",
                               report.next(), k4200_sub_lpf_frequency[static_cast<std::size_t>(lpf_index)],
                               new_frequency);
        report.text.append("      - The subwoofer LPF for VRAX preset %d is set to %3d Hz\n\n", p + 1, new_frequency);
    }
}

// The Subwoofer's own low-pass index: a position of sub_lpf_frequency_table
// (0..6), except in a ZVR-K4200 file, which keeps that model's index 1..7 and
// hands it on to the VRAX presets.
void validate_sub_lpf(channel_record& ch, const char* name, validation_report& report) {
    bool k4200 = g_k4200_file_read != 0;
    word lowest = k4200 ? 1 : sub_lpf_80_hz;
    word highest = k4200 ? k4200_sub_lpf_off : sub_lpf_330_hz;
    clamp_reported(ch.lpf_index, lowest, highest, "%d. %s channel LPF is out of range - setting to 80Hz\n\n",
                   "%d. %s channel LPF is out of range - setting to 330Hz\n\n", name, report);
    if (k4200) take_sub_lpf_into_presets(ch.lpf_index, report);
}

// Bands 100 Hz to 10 kHz (5..25) reach +-6.0 dB in the hardware, the
// others +-10.0 dB.
void validate_geq(int c, validation_report& report) {
    bool changed = false;
    for (int k = 0; k < geq_band_count; ++k) {
        word limit = k >= 5 && k <= 25 ? 60 : 100;
        changed |= clamp_to_range(g_channels_staging[c].geq_gain[static_cast<std::size_t>(k)], -limit, limit);
    }
    if (!changed) return;
    report.text.append("%d. Differences in GEQ settings for %s channel have been detected\n", report.next(),
                       project_channel_name(c));
    report.text.append("     - GEQ in hardware ranges from -6.0 dB to +6.0 dB for bands from 100Hz to 10KHz\n");
    report.text.append("     - GEQ in hardware ranges from -10.0 dB to +10.0 dB in remaining frequencies\n");
    report.text.append("    - Appropriate adjustments will be made\n\n");
}

void validate_channel(int c, validation_report& report) {
    channel_record& ch = g_channels_staging[c];
    const char* name = project_channel_name(c);
    clamp_reported(ch.trim, -100, 100, "%d. %s channel trim level is below -10.0 dB - setting to -10.0 dB\n\n",
                   "%d. %s channel trim level is above +10.0 dB - setting to +10.0 dB\n\n", name, report);
    // VRAX files keep trims in steps of 0.2 dB.
    if (vrax_file()) ch.trim = static_cast<word>(ch.trim / 2 * 2);
    if (c >= surround_left_channel)
        clamp_reported(ch.delay, 0, 99, "%d. %s channel delay is below 0 msecs - setting to 0 msecs\n\n",
                       "%d. %s channel delay is above 99 msecs - setting to 99 msecs\n\n", name, report);
    if (c == surround_left_channel && vrax_file()) take_surround_delay_into_presets(ch.delay, report);
    clamp_silent(ch.mute, 0, 1, 0);
    clamp_silent(ch.geq_switch, 0, 1, 1);
    clamp_reported(ch.hpf_index, 1, 7, "%d. %s channel HPF is invalid - setting to OFF\n\n",
                   "%d. %s channel HPF is invalid - setting to 220Hz\n\n", name, report);
    if (c == subwoofer_channel) {
        validate_sub_lpf(ch, name, report);
    } else {
        clamp_to_range(ch.lpf_index, 2, 7);
    }
    validate_geq(c, report);
}

}  // namespace

word validate_project_data() {
    validation_report report;
    clamp_silent(g_system_info_staging->legacy_word, 0, 4, 0);
    validate_master(report);
    validate_setup(report);
    validate_oscillator();
    clamp_silent(g_master_staging->mute, 0, 1, 0);
    for (int c = 0; c < channel_count; ++c) validate_channel(c, report);
    report.text.show();
    return 1;
}
