// Validation of loaded project data: each out-of-range value is put back
// into its range and reported, the ZVR-K4200 and WCN-6200 conversions, and
// the numbered report.
#include "app/project/format/project_validation.h"

#include <gmock/gmock.h>

#include <functional>
#include <utility>

#include "app/project/format/project_reader.h"
#include "app/shell/records/defaults.h"
#include "test/app/app_fixture.h"

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Drives validate_project_data through the staging records and presets that a file load would have
// filled, and checks both the corrected values and the text of the message box. The fixture first
// puts the shared global records into a valid state; a test then changes a few fields, runs the
// validation and reads the box text back from the journal. Single-field corrections are rows of a
// parameter table, while numbering, graphic gains and the two file conversions have tests of their
// own. Two global flags choose the conversions, so they must be set before the validation runs.
channel_record& staged(int c) { return g_channels_staging[c]; }

class project_validation_test : public app_test::main_dialog_fixture {
protected:
    void SetUp() override {
        main_dialog_fixture::SetUp();
        // A loaded project with every value in range.
        set_default_system_parameters(2);
        reset_channel_records(2);
        // Inputs alternate so that both kinds of preset are present: even indexes get input 0,
        // which the tests below treat as VRAX, and odd ones get input 1, the AUX kind.
        for (int p = 0; p < preset_count; ++p) g_presets[p].input = p % 2 == 0 ? 0 : 1;
    }

    void TearDown() override {
        // The flags are globals that outlive the fixture. Left at 1, they would make a later test
        // in the same process validate its records as a converted file, with other ranges and
        // extra messages.
        g_k4200_file_read = 0;
        g_wcn_file_read = 0;
        main_dialog_fixture::TearDown();
    }

    // The one report box's text, or "" when none was shown.
    static std::string report_text() {
        std::vector<std::string> texts = box_texts();
        // A non-fatal check, because the fatal ASSERT forms need a void function. With two boxes
        // the test fails here but still gets the first text to compare.
        EXPECT_LE(texts.size(), 1u);
        return texts.empty() ? "" : texts[0];
    }
};

TEST_F(project_validation_test, values_in_range_show_no_box) {
    // The result is 1 here and also in the clamp tests, so it does not tell a caller whether
    // something was corrected; the box does.
    EXPECT_EQ(validate_project_data(), 1);
    EXPECT_TRUE(box_texts().empty());
}

struct clamp_case {
    // Becomes the suffix of the test's name, so it must be unique among the rows and hold only
    // letters, digits and underscores.
    const char* what;
    // A function rather than a reference, because the rows are built when the tests are
    // registered, before a fixture has run SetUp. The staging pointers are therefore followed only
    // when the test body calls it.
    std::function<word&()> value;
    word loaded;
    word expected;
    const char* text;  // the whole report, or "" when the change is silent
};

class clamp_test : public project_validation_test, public ::testing::WithParamInterface<clamp_case> {};

TEST_P(clamp_test, an_out_of_range_value_is_clamped_and_reported) {
    const clamp_case& c = GetParam();
    // Written after SetUp has made the rest valid, so this field alone can account for the report.
    c.value() = c.loaded;
    EXPECT_EQ(validate_project_data(), 1);
    EXPECT_EQ(c.value(), c.expected);
    // Compares the whole text, so an unexpected second message fails the row, and a row with ""
    // also fails if a box with text appears.
    EXPECT_EQ(report_text(), c.text);
    // A silent row has no box entry to index, so the caption is looked at only where a report is
    // expected.
    if (*c.text) {
        EXPECT_EQ(win::testing::message_boxes_shown()[0].fields.at(0),
                  "Data Conversion due to Firmware Incompatibility");
    }
}

// Most rows load a value just past a limit and expect that limit back: trim counts tenths of a dB,
// so -101 (-10.1 dB) becomes -100. Others expect a fixed replacement instead of the nearest limit:
// signal type 4 becomes 2, level 4 becomes 0, and offset 41 becomes -200. Rows where loaded equals
// expected pin down values that must pass untouched, such as a front channel's delay of 500,
// although the surround channels stop at 99.
INSTANTIATE_TEST_SUITE_P(
    values, clamp_test,
    ::testing::Values(
        clamp_case{"gain_low", []() -> word& { return g_master_staging->gain; }, -1, 0,
                   "Master Fader Gain below CUT - setting to OFF\n\n"},
        clamp_case{"gain_high", []() -> word& { return g_master_staging->gain; }, 256, 255,
                   "Master Fader Gain above +10.0 dB - setting to +10.0 dB\n\n"},
        clamp_case{"lip_sync_1_low", []() -> word& { return g_master_staging->fine_lip_sync_1; }, -100, -99,
                   "1. Projector 1 lip-sync below -99 msecs - setting to -99 msecs\n\n"},
        clamp_case{"lip_sync_2_high", []() -> word& { return g_master_staging->fine_lip_sync_2; }, 100, 99,
                   "1. Projector 2 lip-sync above +99 msecs - setting to +99 msecs\n\n"},
        clamp_case{"coarse_1_low", []() -> word& { return g_system_setup_staging->coarse_lip_sync[0]; }, 27, 28,
                   "1. Project 1 course delay below 28 frames - setting to 28 frames\n\n"},
        clamp_case{"coarse_2_high", []() -> word& { return g_system_setup_staging->coarse_lip_sync[1]; }, 116, 115,
                   "1. Project 2 course delay above 115 frames - setting to 115 frames\n\n"},
        clamp_case{"trim_low", []() -> word& { return staged(0).trim; }, -101, -100,
                   "1. Left channel trim level is below -10.0 dB - setting to -10.0 dB\n\n"},
        clamp_case{"trim_high", []() -> word& { return staged(5).trim; }, 101, 100,
                   "1. Sub-woofer channel trim level is above +10.0 dB - setting to +10.0 dB\n\n"},
        clamp_case{"surround_delay_low", []() -> word& { return staged(6).delay; }, -1, 0,
                   "1. Left Surround channel delay is below 0 msecs - setting to 0 msecs\n\n"},
        clamp_case{"surround_delay_high", []() -> word& { return staged(7).delay; }, 100, 99,
                   "1. Right Surround channel delay is above 99 msecs - setting to 99 msecs\n\n"},
        clamp_case{"front_delay_unchecked", []() -> word& { return staged(2).delay; }, 500, 500, ""},
        clamp_case{"hpf_low", []() -> word& { return staged(1).hpf_index; }, 0, 1,
                   "1. Left Center channel HPF is invalid - setting to OFF\n\n"},
        clamp_case{"hpf_high", []() -> word& { return staged(3).hpf_index; }, 8, 7,
                   "1. Right Center channel HPF is invalid - setting to 220Hz\n\n"},
        // The Subwoofer's own low-pass index is a position 0..6 of its table, as the bar's.
        clamp_case{"sub_lpf_80_hz_kept", []() -> word& { return staged(5).lpf_index; }, 0, 0, ""},
        clamp_case{"sub_lpf_330_hz_kept", []() -> word& { return staged(5).lpf_index; }, 6, 6, ""},
        clamp_case{"sub_lpf_low", []() -> word& { return staged(5).lpf_index; }, -1, 0,
                   "1. Sub-woofer channel LPF is out of range - setting to 80Hz\n\n"},
        clamp_case{"sub_lpf_high", []() -> word& { return staged(5).lpf_index; }, 7, 6,
                   "1. Sub-woofer channel LPF is out of range - setting to 330Hz\n\n"},
        clamp_case{"lpf_low", []() -> word& { return staged(4).lpf_index; }, 1, 2, ""},
        clamp_case{"lpf_high", []() -> word& { return staged(4).lpf_index; }, 9, 7, ""},
        clamp_case{"mute", []() -> word& { return staged(4).mute; }, 2, 0, ""},
        clamp_case{"geq_switch", []() -> word& { return staged(4).geq_switch; }, -1, 1, ""},
        clamp_case{"master_mute", []() -> word& { return g_master_staging->mute; }, 5, 0, ""},
        clamp_case{"master_word_6", []() -> word& { return g_master_staging->legacy_word_7; }, 3, 2, ""},
        clamp_case{"setup_offset_1", []() -> word& { return g_system_setup_staging->legacy_offset_1; }, 41, -200, ""},
        clamp_case{"setup_offset_2", []() -> word& { return g_system_setup_staging->legacy_offset_2; }, 1, -200, ""},
        clamp_case{"setup_time", []() -> word& { return g_system_setup_staging->dcm_crossfade; }, 99, 35, ""},
        clamp_case{"info_word_9", []() -> word& { return g_system_info_staging->legacy_word; }, 5, 0, ""},
        clamp_case{"signal_10_khz_kept", []() -> word& { return g_oscillator_staging->signal_type; }, 3, 3, ""},
        clamp_case{"signal_type", []() -> word& { return g_oscillator_staging->signal_type; }, 4, 2, ""},
        clamp_case{"signal_level", []() -> word& { return g_oscillator_staging->level; }, 4, 0, ""},
        clamp_case{"routing_flag", []() -> word& { return g_oscillator_staging->routing[7]; }, 2, 0, ""},
        clamp_case{"monitor_word_12", []() -> word& { return g_oscillator_staging->monitor[1]; }, 36, 0, ""}),
    [](const ::testing::TestParamInfo<clamp_case>& info) { return std::string(info.param.what); });

TEST_F(project_validation_test, messages_are_numbered_from_1_and_the_master_gain_ones_carry_no_number) {
    g_master_staging->gain = -1;
    g_master_staging->fine_lip_sync_1 = -100;
    staged(0).trim = 200;
    // Nothing is reported before validation, so the text read afterwards comes from that call and
    // not from filling the records.
    EXPECT_EQ(report_text().size(), 0u);
    validate_project_data();
    std::string text = report_text();
    // The gain message neither shows a number nor uses one up: the lip-sync message after it is
    // still 1, and the trim message is 2.
    EXPECT_THAT(text, StartsWith("Master Fader Gain below CUT - setting to OFF\n\n1. Projector 1 lip-sync below"));
    EXPECT_THAT(text, HasSubstr("\n\n2. Left channel trim level is above"));
}

// Gains count tenths of a dB, and the limit depends on the band: 60 for the middle bands and 100
// for the outer ones. So 80 drops to 60 at index 15, while 95 stays at index 0. Three gains
// change, yet the exact report text allows just one entry for the channel.
TEST_F(project_validation_test, graphic_gains_beyond_the_hardware_are_clamped_and_the_channel_named_once) {
    staged(2).geq_gain[15] = 80;    // 1 kHz at +8.0 dB
    staged(2).geq_gain[20] = -75;
    staged(2).geq_gain[0] = 95;     // outer band: within +-10.0 dB
    staged(2).geq_gain[27] = -120;  // outer band: beyond
    validate_project_data();
    EXPECT_EQ(staged(2).geq_gain[15], 60);
    EXPECT_EQ(staged(2).geq_gain[20], -60);
    EXPECT_EQ(staged(2).geq_gain[0], 95);
    EXPECT_EQ(staged(2).geq_gain[27], -100);
    EXPECT_EQ(report_text(),
              "1. Differences in GEQ settings for Center channel have been detected\n"
              "     - GEQ in hardware ranges from -6.0 dB to +6.0 dB for bands from 100Hz to 10KHz\n"
              "     - GEQ in hardware ranges from -10.0 dB to +10.0 dB in remaining frequencies\n"
              "    - Appropriate adjustments will be made\n\n");
}

TEST_F(project_validation_test, a_wcn_file_keeps_its_lip_sync_and_evens_its_trims) {
    g_wcn_file_read = 1;
    // Beyond the 99 that other files are held to, as 10 and 200 below are outside 28 to 115. With
    // the WCN flag set they must come through unchanged.
    g_master_staging->fine_lip_sync_1 = 150;
    g_system_setup_staging->coarse_lip_sync = {10, 200};
    staged(0).trim = 15;
    staged(1).trim = -15;
    validate_project_data();
    EXPECT_EQ(g_master_staging->fine_lip_sync_1, 150);
    EXPECT_EQ(g_system_setup_staging->coarse_lip_sync, (std::array<word, 2>{10, 200}));
    // Odd trims move one step towards zero, 15 to 14 and -15 to -14. Rounding downwards would give
    // -16 for the negative one.
    EXPECT_EQ(staged(0).trim, 14);
    EXPECT_EQ(staged(1).trim, -14);
    EXPECT_EQ(g_presets[0].sub_lpf_index, 6);  // the low-pass mapping is the ZVR-K4200's alone
}

TEST_F(project_validation_test, a_vrax_file_gives_the_left_surround_delay_to_every_vrax_preset) {
    g_k4200_file_read = 1;
    staged(6).delay = 25;
    // With a VRAX input, this preset can be passed over only because of its position, which is
    // what the last check relies on.
    g_presets[8].input = 0;  // beyond the eight presets a VRAX file has
    validate_project_data();
    std::string text = report_text();
    for (int p = 0; p < 8; ++p) {
        bool vrax = p % 2 == 0;
        EXPECT_EQ(g_presets[p].delay, vrax ? 25 : 0) << p;
        if (vrax) {
            EXPECT_EQ(g_presets[p].delay_on, 1) << p;
        }
        // Checks presence and absence in one comparison: the line must appear for a VRAX preset
        // and be missing for the others. The report counts presets from 1, so index 2 is looked
        // for as preset 3.
        EXPECT_EQ(text.find("Surround delay for VRAX preset " + std::to_string(p + 1) + " is set to 25 ms\n\n") !=
                      std::string::npos,
                  vrax)
            << p;
    }
    EXPECT_EQ(g_presets[8].delay, 0);
}

TEST_F(project_validation_test, a_vrax_file_with_no_surround_delay_switches_the_vrax_delay_off) {
    // The delay handover is tested with the K4200 flag above and with the WCN flag here, so it
    // must work for both kinds of file.
    g_wcn_file_read = 1;
    staged(6).delay = 0;
    // Starts switched on, so the 0 expected below can only come from the validation.
    g_presets[0].delay_on = 1;
    validate_project_data();
    EXPECT_EQ(g_presets[0].delay_on, 0);
}

TEST_F(project_validation_test, the_k4200_subwoofer_low_pass_becomes_the_vrax_presets_low_pass) {
    struct lpf_case {
        // The file's index runs from 1 to 7 and the preset's from 0 to 6, but the mapping is by
        // frequency and not a plain subtraction. Index 1 (60 Hz) and index 2 (80 Hz) both give 0,
        // index 4 (150 Hz) gives 3 for 160 Hz, and 7 (OFF) gives 6, the 330 Hz position.
        word k4200_index, preset_index;
        const char* text;
    };
    g_k4200_file_read = 1;
    for (const lpf_case& c :
         {lpf_case{1, 0, "The ZVR-4200 SW LPF is  60 Hz which is converted to a ZVR-7100 SW LPF of  80 Hz\n"},
          lpf_case{2, 0, "SW LPF is  80 Hz which"}, lpf_case{3, 1, "SW LPF is 100 Hz which"},
          lpf_case{4, 3, "SW LPF is 150 Hz which is converted to a ZVR-7100 SW LPF of 160 Hz\n"},
          lpf_case{5, 5, "SW LPF is 220 Hz which"}, lpf_case{6, 6, "SW LPF is 330 Hz which"},
          lpf_case{7, 6, "The ZVR-4200 SW LPF is OFF which is converted to a ZVR-7100 SW LPF of 330 Hz\n"
                         "      - The subwoofer LPF for VRAX preset 1 is set to 330 Hz\n\n"}}) {
        // Each pass shows its own box, and report_text accepts one at most, so the earlier ones
        // are dropped first.
        win::journal::clear();
        // No case expects 2, so a VRAX preset that was not converted and an AUX preset that
        // wrongly was both show up.
        for (int p = 0; p < preset_count; ++p) g_presets[p].sub_lpf_index = 2;
        staged(5).lpf_index = c.k4200_index;
        validate_project_data();
        EXPECT_EQ(g_presets[0].sub_lpf_index, c.preset_index) << c.k4200_index;
        EXPECT_EQ(g_presets[1].sub_lpf_index, 2) << "an AUX preset keeps its own";
        EXPECT_THAT(report_text(), HasSubstr(c.text));
    }
}

// A ZVR-K4200 file counts its Subwoofer low-pass 1..7 (7 = OFF), by that model's table.
TEST_F(project_validation_test, a_k4200_file_keeps_its_own_subwoofer_low_pass_counting) {
    g_k4200_file_read = 1;
    // The flag shifts the accepted range from 0..6 to 1..7. Thus 0, valid in other files, is
    // raised to 1, and 7, which they lower to 6, is kept.
    for (auto [read, kept] : {std::pair<word, word>{0, 1}, {7, 7}, {8, 7}}) {
        win::journal::clear();
        staged(5).lpf_index = read;
        validate_project_data();
        EXPECT_EQ(staged(5).lpf_index, kept) << read;
        // Searches for the one phrase instead of expecting an empty report, because the low-pass
        // conversion writes its own lines into the same box even when the index was in range.
        EXPECT_EQ(report_text().find("channel LPF is out of range") != std::string::npos, read != kept) << read;
    }
}

}  // namespace
