// Files of earlier builds: the lines each build held, the values whose
// meaning changed since, and the report of every change.
#include <gtest/gtest.h>

#include <cstdio>

#include "test/app/project/project_file_fixture.h"

namespace {

using project_test::project_file;
using project_test::project_lines;

// The value scramble_records puts into the records before a load. A field that still holds it
// afterwards was not read from the file.
constexpr word unread = 5;
constexpr const char* report_caption = "Parameter Changes Due to Firmware Incompatibility";

// Each test fills the live records, turns the file written from them into one of an older build,
// and loads it over scrambled records. What the load restored, converted or left alone then shows
// how that build's file is read.
class project_file_build_gates : public project_file {
protected:
    // This program's file rewritten as the given build would have written
    // it: its version line, its preset layout, and without the lines it did
    // not have yet.
    project_lines file_of_build(int build) {
        project_lines f = written();
        char version[64];
        // The build number is split at the thousands: 2038 is written as 2.038, and the padding to
        // three digits keeps a remainder such as 24 from being read as another build.
        std::snprintf(version, sizeof version, "ZVR-K7100 software version : Build Number %d.%03d", build / 1000,
                      build % 1000);
        f.lines[12] = version;
        for (int p = 0; p < preset_count; ++p) f.lines[f.first_preset() + static_cast<std::size_t>(p)] = old_preset_line(p, build);
        std::size_t active = f.active_preset();
        // All positions are worked out on the complete file, before anything is removed. The fader
        // automation takes up a variable number of lines, so its count is part of the sum.
        std::size_t tail = active + 3 + static_cast<std::size_t>(g_fader_automation->count);  // headphone line
        // These lines are removed from the bottom up, because each removal moves the later lines
        // up by one and would make their positions wrong. Build 2038, for example, loses the two
        // lines after the headphone line but keeps that line and the active preset.
        if (build < 2063) erase(f, tail + 2);
        if (build < 2043) erase(f, tail + 1);
        if (build < 2036) erase(f, tail);
        if (build < 2027) erase(f, active);
        if (build < 2024) erase(f, f.t2 + 7);  // the subwoofer offset line
        // The edits above change what the totals cover, so they must be put right last; otherwise
        // the load would see a damaged file and not merely an old one.
        f.put_totals_right();
        return f;
    }

    static void erase(project_lines& f, std::size_t line) { f.lines.erase(f.lines.begin() + static_cast<long>(line)); }

    // A preset line in a build's layout, made apart from the writer.
    static std::string old_preset_line(int p, int build) {
        const preset_record& r = g_presets[p];
        std::string name(text_view(r.name));
        // Pads a short name with spaces and cuts a long one, so the numbers start at the same
        // column in each preset line.
        name.resize(12, ' ');
        char numbers[80];
        // The layouts hold 7, 10 and 11 numbers. The second adds a second fallback, the filter
        // index and the delay; the third adds a third fallback. The additions in the middle move
        // the trim from sixth to seventh to eighth place.
        if (build < 2041)
            std::snprintf(numbers, sizeof numbers, " %02d %02d %02d %02d %02d %05d %05d", r.input, r.fallback[0],
                          r.matrix, r.eq_on, r.delay_on, r.trim, r.spare);
        else if (build < 2058)
            std::snprintf(numbers, sizeof numbers, " %02d %02d %02d %02d %02d %02d %05d %05d %02d %05d", r.input,
                          r.fallback[0], r.fallback[1], r.matrix, r.eq_on, r.delay_on, r.trim, r.spare,
                          r.sub_lpf_index, r.delay);
        else
            std::snprintf(numbers, sizeof numbers, " %02d %02d %02d %02d %02d %02d %02d %05d %05d %02d %05d", r.input,
                          r.fallback[0], r.fallback[1], r.fallback[2], r.matrix, r.eq_on, r.delay_on, r.trim,
                          r.spare, r.sub_lpf_index, r.delay);
        return name + numbers;
    }

    // Reads the file (the previous-version question and the overwrite
    // question answered Yes) into records that show what was not read.
    std::string load_build(const project_lines& f) {
        put_file(f);
        // The file's lines are already complete when this runs, so scrambling changes the records
        // and not what will be read.
        scramble_records(unread);
        g_input_calibration->vrax_sub_offset = unread;
        win::journal::clear();
        EXPECT_TRUE(load(project_file_mode, 2));
        std::string report;
        // The report may come in more than one box, so the texts of all boxes with its caption are
        // joined; the questions asked during the load are passed over.
        for (const auto& box : win::testing::message_boxes_shown())
            if (box.fields.at(0) == report_caption) report += box.fields.at(1);
        return report;
    }
};

TEST_F(project_file_build_gates, build_2038_raises_odd_trims_remaps_filters_and_lowers_coarse_lip_sync) {
    fill_live_records();
    // Odd trims go up by one tenth of a decibel to an even value: -55 becomes -54 and 13 becomes
    // 14. The even -60 of channel 0 stays.
    g_channels[1].trim = -55;
    g_channels[4].trim = 13;
    // The old filter numbers are translated by table: 1 becomes 7 and 6 becomes 2.
    g_channels[2].lpf_index = 1;
    g_channels[3].lpf_index = 6;
    g_channels[6].lpf_index = 7;  // not in the old table: kept
    std::string report = load_build(file_of_build(2038));

    EXPECT_EQ(project_file::captions().at(0), "Reading project data");
    EXPECT_EQ(g_channels_staging[1].trim, -54);
    EXPECT_EQ(g_channels_staging[4].trim, 14);
    EXPECT_EQ(g_channels_staging[0].trim, -60);
    EXPECT_NE(report.find("Left Center channel level trim is changed from  -5.5 dB to  -5.4 dB\n\n"), std::string::npos);
    EXPECT_NE(report.find("Right channel level trim is changed from   1.3 dB to   1.4 dB\n\n"), std::string::npos);
    EXPECT_EQ(g_channels_staging[2].lpf_index, 7);
    EXPECT_EQ(g_channels_staging[3].lpf_index, 2);
    EXPECT_EQ(g_channels_staging[6].lpf_index, 7);
    // Four frames are taken off, so the 40 named in the report becomes 36.
    EXPECT_EQ(g_system_setup_staging->coarse_lip_sync[0], 36);
    EXPECT_EQ(g_system_setup_staging->coarse_lip_sync[1], 37);
    EXPECT_NE(report.find("Course lip sync adjustment for projector 1 was changed from 40 from 36 frames\n\n"),
              std::string::npos);
    EXPECT_NE(report.find("will be added back to the course lip sync adjustment."), std::string::npos);
    EXPECT_NE(report.find("Only two SW parametric EQ bands are available."), std::string::npos);
    // Seven numbers a preset; the active preset and headphone lines, no fade line.
    EXPECT_EQ(g_presets[3].trim, -1);
    EXPECT_EQ(g_presets[3].matrix, 4);
    EXPECT_EQ(g_presets[3].delay, unread);
    EXPECT_EQ(g_active_preset, 3);
    EXPECT_EQ(g_headphone_monitor_staging->routes[0], 1);
    EXPECT_EQ(g_non_sync_fade_time, unread);
    EXPECT_EQ(g_fader_automation->count, 3);
    EXPECT_EQ(g_input_calibration->vrax_sub_offset, 8);
}

TEST_F(project_file_build_gates, each_line_is_read_from_the_build_that_wrote_it) {
    struct gate {
        int build;
        bool sub_offset, active_preset, headphone, fade, bypass;
    };
    // The rows run from a build without any of the five lines to builds with all of them, and each
    // flag tells whether the build wrote that line.
    const gate gates[] = {
        {2023, false, false, false, false, false}, {2024, true, false, false, false, false},
        {2027, true, true, false, false, false},   {2036, true, true, true, false, false},
        {2043, true, true, true, true, false},     {2062, true, true, true, true, false},
        {2063, true, true, true, true, true},      {2100, true, true, true, true, true},
    };
    for (const gate& g : gates) {
        SCOPED_TRACE(g.build);
        // The previous pass left scrambled and converted records behind, and the next file is
        // written from the live ones, so they are filled again.
        fill_live_records();
        load_build(file_of_build(g.build));
        // Unlike the other values, a missing offset is not left as it was: the load sets it to 6.
        EXPECT_EQ(g_input_calibration->vrax_sub_offset, g.sub_offset ? 8 : 6);
        EXPECT_EQ(g_active_preset, g.active_preset ? 3 : unread);
        EXPECT_EQ(g_headphone_monitor_staging->routes[0], g.headphone ? 1 : unread);
        EXPECT_EQ(g_non_sync_fade_time, g.fade ? 12 : unread);
        EXPECT_EQ(g_hard_bypass, g.bypass ? 1 : unread);
        // The automation lies between lines that may be absent, so a count of 3 shows that the
        // reader did not lose its place.
        EXPECT_EQ(g_fader_automation->count, 3);
        EXPECT_EQ(g_master->gain, 180);  // the total verifies: nothing validated
        win::detail::clear_message_box_script();
    }
}

// The presets' layout changed twice; each is read with its own numbers.
TEST_F(project_file_build_gates, presets_are_read_in_the_layout_of_their_build) {
    // The builds stand on both sides of the two layout changes, at 2041 and 2058.
    for (int build : {2040, 2041, 2057, 2058}) {
        SCOPED_TRACE(build);
        fill_live_records();
        g_presets[5].fallback = {3, 4, 2};
        g_presets[5].input = 1;  // an AUX preset may fall back to optical ones
        // Presets 2, 3 and 4, which preset 5 falls back to, get optical inputs so that the
        // fallback rules leave all three entries alone and the checks see the reading only.
        g_presets[2].input = 3;
        g_presets[3].input = 4;
        g_presets[4].input = 5;
        load_build(file_of_build(build));
        const preset_record& p = g_presets[5];
        EXPECT_EQ(p.fallback[0], 3);
        EXPECT_EQ(p.fallback[1], build >= 2041 ? 4 : unread);
        EXPECT_EQ(p.fallback[2], build >= 2058 ? 2 : unread);
        EXPECT_EQ(p.delay, build >= 2041 ? 15 : unread);
        EXPECT_EQ(p.sub_lpf_index, build >= 2041 ? 5 : unread);
        EXPECT_EQ(p.trim, 1);
        EXPECT_EQ(p.spare, 105);
        win::detail::clear_message_box_script();
    }
}

TEST_F(project_file_build_gates, change_over_delays_and_the_k5400_output_reference_are_brought_into_range) {
    fill_live_records();
    // The delays are in tenths of a second and are brought to the nearest end of the range: 101
    // becomes 100, reported as 10.0 seconds, and 39 becomes 40.
    g_system_options->change_over_delay = {101, 39};
    g_system_options->output_level = 3;
    // Build 3000 is above all the gates in file_of_build, so no line is missing and these
    // corrections do not depend on an old layout.
    std::string report = load_build(file_of_build(3000));
    EXPECT_EQ(g_system_options->change_over_delay[0], 100);
    EXPECT_EQ(g_system_options->change_over_delay[1], 40);
    EXPECT_EQ(g_system_options->output_level, 1);
    EXPECT_NE(report.find("Change-over trigger for projector 1 changed from  10.1 to 10.0 seconds\n\n"), std::string::npos);
    EXPECT_NE(report.find("Change-over trigger for projector 2 changed from   3.9 to 4.0 seconds\n\n"), std::string::npos);
    EXPECT_NE(report.find("Output reference is being set to -10 dBu\n\n"), std::string::npos);
}

}  // namespace
