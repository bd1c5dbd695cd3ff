// A project file and a recovery snapshot written and read back, for each
// model the program runs as: every value the file carries comes back where
// the reader puts it, the apply step's share of them into the live records,
// the check total verifies and nothing but the overwrite question is asked.
#include <gtest/gtest.h>

#include <memory>

#include "test/app/project/project_file_fixture.h"

namespace {

using project_test::project_file;
using project_test::word_of;

// The model goes into g_model before the write and stays for the read, so no case here crosses
// models. The mode goes to both write_project_file and load.
struct round_trip_case {
    word model;
    word mode;
};

// What the records held when the file was written.
struct records_copy {
    // Plain members copy by assignment. The calibration and the fader table sit on the heap
    // because they are large: word 8098 of the calibration is compared below, so that record alone
    // passes 16,000 bytes.
    master_record master;
    system_setup_record setup;
    word info_word;
    oscillator_record oscillator;
    std::array<channel_record, channel_count> channels;
    std::unique_ptr<input_calibration_record> calibration = std::make_unique<input_calibration_record>();
    system_options_record options;
    headphone_monitor_record headphone;
    std::array<preset_record, preset_count> presets;
    std::unique_ptr<fader_automation_table> faders = std::make_unique<fader_automation_table>();
    project_header_record header;
    std::array<word, 9> singles;

    // Used twice, at construction and after the read, so both arrays list the globals in one order
    // and a single comparison covers them. A word added here must also raise the array size in the
    // return type and in singles.
    static std::array<word, 9> single_words() {
        return {g_remote_fader_switch, g_status_flag_word, g_spare_word_1, g_spare_word_2, g_automation_delay,
                g_active_preset, g_fader_automation_enabled, g_non_sync_fade_time, g_hard_bypass};
    }
    // Copies the live globals as they stand at this moment, so an instance has to be made after
    // the records are filled and before they are scrambled. The two heap records are copied
    // through their pointers, so later changes to the globals don't reach the copy.
    records_copy() {
        master = *g_master;
        setup = *g_system_setup;
        info_word = g_system_info->legacy_word;
        oscillator = *g_oscillator;
        std::copy_n(g_channels, channel_count, channels.begin());
        *calibration = *g_input_calibration;
        options = *g_system_options;
        headphone = *g_headphone_monitor;
        std::copy_n(g_presets, preset_count, presets.begin());
        *faders = *g_fader_automation;
        header = *g_project_header;
        singles = single_words();
    }
};

class project_file_round_trip : public project_file, public ::testing::WithParamInterface<round_trip_case> {};

// Compares chosen words by their position in the record. Callers list only the positions expected
// to come back, so a word missing from a list is not checked.
template <class record>
void expect_words(const record& got, const record& want, std::initializer_list<int> words, const char* what) {
    // The casts only drop const for the call to word_of; nothing is assigned through them.
    for (int n : words)
        EXPECT_EQ(word_of(const_cast<record&>(got), n), word_of(const_cast<record&>(want), n)) << what << " word " << n;
}

// Serves the staged and the live channels. With live false every channel must have its equaliser
// gains back; with live true the subwoofer's are left out. The parametric bands are compared for
// the subwoofer alone in both cases.
void expect_channels(const channel_record* got, const records_copy& was, bool live) {
    for (int c = 0; c < channel_count; ++c) {
        SCOPED_TRACE("channel " + std::to_string(c));
        const channel_record& want = was.channels[static_cast<std::size_t>(c)];
        expect_words(got[c], want, {0, 1, 2, 4, 42, 43}, "channel");
        // The apply step leaves the subwoofer's equaliser and the others' parametric bands.
        if (!live || c != subwoofer_channel) {
            EXPECT_EQ(got[c].geq_gain, want.geq_gain);
        }
        if (c == subwoofer_channel) {
            EXPECT_EQ(got[c].peq_frequency, want.peq_frequency);
            EXPECT_EQ(got[c].peq_gain, want.peq_gain);
            EXPECT_EQ(got[c].peq_q, want.peq_q);
        }
    }
}

void expect_presets(const records_copy& was) {
    for (int p = 0; p < preset_count; ++p) {
        SCOPED_TRACE("preset " + std::to_string(p));
        const preset_record& got = g_presets[p];
        const preset_record& want = was.presets[static_cast<std::size_t>(p)];
        // The wanted name is padded, not the read one trimmed: "MIC" must come back as "MIC" and
        // nine blanks.
        std::string name(text_view(want.name));
        name.resize(12, ' ');  // names come back in their full width
        EXPECT_EQ(text_view(got.name), name);
        EXPECT_EQ(got.input, want.input);
        EXPECT_EQ(got.fallback, want.fallback);
        EXPECT_EQ(got.matrix, want.matrix);
        EXPECT_EQ(got.eq_on, want.eq_on);
        EXPECT_EQ(got.delay_on, want.delay_on);
        EXPECT_EQ(got.trim, want.trim);
        EXPECT_EQ(got.spare, want.spare);
        EXPECT_EQ(got.delay, want.delay);
        EXPECT_EQ(got.sub_lpf_index, want.sub_lpf_index);
    }
}

void expect_faders(const records_copy& was) {
    // A different count ends this helper, since entries past the shorter list would compare
    // leftovers. ASSERT returns from the helper only, so the test still goes on to the header.
    ASSERT_EQ(g_fader_automation->count, was.faders->count);
    for (std::size_t i = 0; i < static_cast<std::size_t>(was.faders->count); ++i) {
        std::string title(text_view(was.faders->titles[i]));
        // Titles fill 62 columns in the file, so "Feature" is expected with 55 blanks after it.
        title.resize(62, ' ');
        EXPECT_EQ(text_view(g_fader_automation->titles[i]), title);
        EXPECT_EQ(g_fader_automation->reels[i], was.faders->reels[i]);
        EXPECT_EQ(g_fader_automation->offsets[i], was.faders->offsets[i]);
    }
}

// Header texts are compared without padding, unlike preset names and fader titles. The path and
// the file handle are not compared.
void expect_header(const project_header_record& want) {
    const project_header_record& got = *g_project_header;
    EXPECT_EQ(text_view(got.name), text_view(want.name));
    EXPECT_EQ(text_view(got.technician), text_view(want.technician));
    EXPECT_EQ(text_view(got.start_date), text_view(want.start_date));
    EXPECT_EQ(text_view(got.theater), text_view(want.theater));
    EXPECT_EQ(text_view(got.screen_number), text_view(want.screen_number));
    EXPECT_EQ(text_view(got.serial_number), text_view(want.serial_number));
    EXPECT_EQ(text_view(got.site_modem_number), text_view(want.site_modem_number));
}

TEST_P(project_file_round_trip, every_value_the_file_carries_comes_back) {
    const round_trip_case c = GetParam();
    g_model = c.model;
    fill_live_records();
    set_text(g_project_header->site_modem_number, "");  // an empty field comes back empty
    // Taken after the modem number is cleared and before the scramble, so it holds exactly what is
    // written next.
    const records_copy was;
    ASSERT_TRUE(write_project_file(project_test::project_dos, c.mode));

    // With 9 in the record words, a value the reader skips shows up as a mismatch instead of
    // passing on what was left from before the write.
    scramble_records(9);
    // Only a project file carries the header. Changing the name proves that it is read back; in
    // body mode nothing would restore it, and the header must simply stay as it was.
    if (c.mode == project_file_mode) set_text(g_project_header->name, "Another project");
    win::journal::clear();
    ASSERT_TRUE(load(c.mode));

    // The whole list is compared, so a validation box after a failed total, or a report of a
    // conversion, would fail here.
    EXPECT_EQ(captions(), std::vector<std::string>{"Reading Project Configuration"});
    // Both flags must stay 0 even for the K4200, whose version line resembles the older VRAX one
    // but also has a build number.
    EXPECT_EQ(g_k4200_file_read, 0);
    EXPECT_EQ(g_wcn_file_read, 0);

    expect_words(*g_master_staging, was.master, {0, 1, 2, 3, 4, 5, 6, 7}, "staged master");
    // Words 5 and 6 are checked in the staged master only, not in the live one.
    expect_words(*g_master, was.master, {0, 1, 2, 3, 4, 7}, "master");
    expect_words(*g_system_setup_staging, was.setup, {0, 1, 2, 3, 4, 5, 6, 7, 9}, "staged setup");
    EXPECT_EQ(g_system_setup->coarse_lip_sync, was.setup.coarse_lip_sync);
    EXPECT_EQ(g_system_info_staging->legacy_word, was.info_word);
    expect_words(*g_oscillator_staging, was.oscillator, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, "staged oscillator");
    expect_words(*g_oscillator, was.oscillator, {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, "oscillator");
    expect_channels(g_channels_staging, was, false);
    expect_channels(g_channels, was, true);
    // Calibration has no staged copy here; the read is checked straight in the live record.
    expect_words(*g_input_calibration, *was.calibration,
                 {3, 4, 5, 6, 7, 8, 15, 16, 17, 18, 19, 20, 77, 79, 80, 81, 82, 85, 86, 87, 88, 8098}, "calibration");
    for (int p = 0; p < 2; ++p) {
        // The two blocks start at words 27 and 52. Of each, words b, b + 1, b + 4 and b + 5 are
        // compared, then b + 6 to b + 23: 33 to 50 and 58 to 75. Words b + 2 and b + 3 are left
        // out.
        int b = 27 + 25 * p;
        expect_words(*g_input_calibration, *was.calibration, {b, b + 1, b + 4, b + 5}, "PEC");
        for (int n = b + 6; n < b + 24; ++n) expect_words(*g_input_calibration, *was.calibration, {n}, "PEC");
    }
    EXPECT_EQ(g_system_options->change_over_delay, was.options.change_over_delay);
    EXPECT_EQ(g_system_options->output_level, was.options.output_level);
    EXPECT_EQ(g_system_options->microphone_routing, was.options.microphone_routing);
    EXPECT_EQ(g_headphone_monitor_staging->routes, was.headphone.routes);
    EXPECT_EQ(g_headphone_monitor->routes, was.headphone.routes);
    EXPECT_EQ(records_copy::single_words(), was.singles);
    expect_presets(was);
    expect_faders(was);
    expect_header(was.header);
}

INSTANTIATE_TEST_SUITE_P(models_and_modes, project_file_round_trip,
                         ::testing::Values(round_trip_case{model_k7100, project_file_mode},
                                           round_trip_case{model_k7100, project_body_mode},
                                           round_trip_case{model_k5400, project_file_mode},
                                           round_trip_case{model_k5400, project_body_mode},
                                           round_trip_case{model_k4200, project_file_mode},
                                           round_trip_case{model_k4200, project_body_mode}),
                         [](const auto& info) {
                             // Test names must be unique and made of letters, digits and
                             // underscores, giving for example k7100_file. A model added to the
                             // list needs its own branch, or it would be named k4200 and clash.
                             const char* model = info.param.model == model_k7100   ? "k7100"
                                                 : info.param.model == model_k5400 ? "k5400"
                                                                                   : "k4200";
                             return std::string(model) + (info.param.mode == project_file_mode ? "_file" : "_body");
                         });

}  // namespace
