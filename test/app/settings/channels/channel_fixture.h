// What the channel tools' tests share: channels that all differ from one
// another, and the processor's channels read back through the library's own
// reads, to compare with the live records.
#pragma once

#include "test/app/settings/settings_dialog_fixture.h"

namespace channel_test {

class channel_fixture : public settings_test::settings_dialog_fixture {
protected:
    // Trims, delays, switches, filters and bands that differ from channel to
    // channel and from the processor's start values.
    void give_channels_values() {
        for (int c = 0; c < channel_count; ++c) {
            channel_record& ch = g_channels[c];
            ch.trim = static_cast<word>(-50 + 10 * c);  // whole steps of every gain encoding
            ch.delay = c >= 6 ? static_cast<word>(10 + c) : word{0};
            ch.geq_switch = c % 2 ? 0 : 1;
            ch.hpf_index = c == subwoofer_channel ? word{1} : static_cast<word>(1 + c % 3);  // the Subwoofer's is off
            ch.lpf_index = c == subwoofer_channel ? word{2} : static_cast<word>(3 + c % 4);
            for (int b = 0; b < geq_band_count; ++b) ch.geq_gain[b] = static_cast<word>(5 * ((b + c) % 9) - 20);
        }
        channel_record& sub = g_channels[subwoofer_channel];
        sub.peq_frequency = {3, 7, 9};
        sub.peq_gain = {-30, 15, 40};
        sub.peq_q = {1, 2, 0};
        g_input_calibration->vrax_sub_offset = 4;
    }

    // The processor's channel c, read back, equals the live record: trim,
    // equaliser switch, the bands (the Subwoofer's parametric ones and its
    // offset), and below 2.40 on a ZVR-K7100 the delay and the filters the
    // library sends (from 2.30 only the Subwoofer's).
    void expect_processor_holds(int c) {
        const channel_record& ch = g_channels[c];
        auto channel = static_cast<word>(c);
        word value = 0, f = 0, g = 0, q = 0, hpf = 0, lpf = 0;
        ASSERT_EQ(main_link(SENSE_CHANNEL_GAIN, channel, &value), 2);
        EXPECT_EQ(value, ch.trim) << "channel " << c;
        ASSERT_EQ(main_link(SENSE_GEQ_SWITCH, channel, &value), 2);
        EXPECT_EQ(value, ch.geq_switch) << "channel " << c;
        if (c == subwoofer_channel) {
            value = -1;
            main_link(SENSE_VRAX_SUB_WOOFER_OFFSET, &value);
            EXPECT_EQ(value, g_input_calibration->vrax_sub_offset);
            for (word p = 0; p < sub_bands(); ++p) {
                ASSERT_EQ(main_link(SENSE_GEQ_GAIN, channel, word{0}, p, &value, &f, &g, &q), 2);
                EXPECT_EQ(f, ch.peq_frequency[p]) << "band " << p;
                EXPECT_EQ(g, ch.peq_gain[p]) << "band " << p;
                EXPECT_EQ(q, ch.peq_q[p]) << "band " << p;
            }
        } else {
            for (word b = 0; b < geq_band_count; ++b) {
                ASSERT_EQ(main_link(SENSE_GEQ_GAIN, channel, b, word{0}, &value, &f, &g, &q), 2);
                EXPECT_EQ(value, ch.geq_gain[b]) << "channel " << c << " band " << b;
            }
        }
        if (g_model != model_k7100 || g_firmware_number >= 240) return;
        ASSERT_EQ(main_link(SENSE_CHANNEL_DELAY, channel, g_active_preset, &value), 2);
        EXPECT_EQ(value, ch.delay) << "channel " << c;
        if (g_firmware_number >= 230 && c != subwoofer_channel) return;
        ASSERT_EQ(main_link(SENSE_CHANNEL_FILTERS, channel, &hpf, &lpf), 2);
        EXPECT_EQ(hpf, ch.hpf_index) << "channel " << c;
        EXPECT_EQ(lpf, ch.lpf_index) << "channel " << c;
    }
    void expect_processor_holds_live_channels() {
        for (int c = 0; c < channel_count; ++c) expect_processor_holds(c);
    }
    static word sub_bands() { return g_model == model_k7100 && g_firmware_number < 230 ? 3 : 2; }

    // Connects to a ZVR-K7100 of the given firmware.
    void connect_to(const char* firmware) {
        processor.state().firmware = firmware;
        connect();
    }
};

}  // namespace channel_test
