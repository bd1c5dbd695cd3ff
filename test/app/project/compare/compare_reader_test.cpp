// The compare reader and the model classifier on real files: what reaches the
// staging records, what never changes, the build gates and the refusals.
#include <gtest/gtest.h>

#include <cstring>

#include "app/project/compare/compare_reader.h"
#include "platform/kernel/global_memory.h"
#include "test/app/project/compare/compare_fixture.h"

namespace {

using compare_test::compare_fixture;
using project_test::project_dos;
using project_test::project_host;
using project_test::project_lines;

// Checks that reading a project file for comparison fills the staging records and leaves the live
// ones alone, and that a file's version line is mapped to a model. Most read tests take the lines
// of a file written from the live records, alter some, put the file in place, scramble the staging
// records and call read_compare_project. The scramble has to come before the read, since a correct
// value left over in staging would pass for one taken from the file. Warnings and refusals are
// seen through the message boxes shown.
class compare_reader : public compare_fixture {
protected:
    // The bytes of every live record and process-wide word a read could touch.
    static std::string live_bytes() {
        std::string out;
        // Appends raw memory, padding included. That is sound here because two snapshots of the
        // same objects are compared, not two different objects.
        auto add = [&out](const void* p, std::size_t n) { out.append(static_cast<const char*>(p), n); };
        add(g_master, sizeof *g_master);
        add(g_system_setup, sizeof *g_system_setup);
        add(g_system_info, sizeof *g_system_info);
        add(g_oscillator, sizeof *g_oscillator);
        add(g_channels, sizeof(channel_record) * channel_count);
        add(g_presets, sizeof(preset_record) * preset_count);
        add(g_fader_automation, sizeof *g_fader_automation);
        add(g_input_calibration, sizeof *g_input_calibration);
        add(g_system_options, sizeof *g_system_options);
        add(g_headphone_monitor, sizeof *g_headphone_monitor);
        add(g_project_header, sizeof *g_project_header);
        // Single words that belong to no record are added one by one; a new global that a read
        // might touch has to be listed here to be covered.
        for (word* w : {&g_active_preset, &g_fader_automation_enabled, &g_automation_delay, &g_non_sync_fade_time,
                        &g_hard_bypass, &g_modified})
            add(w, sizeof *w);
        return out;
    }
    // Fills staging with a recognisable value, so that a field the read never wrote still shows it
    // afterwards.
    static void scramble_staging(word value) {
        auto fill = [value](auto* record, std::size_t count = 1) { project_test::fill_words(record, value, count); };
        fill(g_master_staging);
        fill(g_system_setup_staging);
        fill(g_oscillator_staging);
        fill(g_channels_staging, channel_count);
        fill(g_input_calibration_staging);
        fill(g_system_options_staging);
        fill(g_headphone_monitor_staging);
        // Presets and the fader table are zeroed, not filled with the value, so an untouched
        // preset field reads 0 where other records read -7.
        for (int p = 0; p < preset_count; ++p) std::memset(&g_presets_staging[p], 0, sizeof(preset_record));
        std::memset(g_fader_automation_staging, 0, sizeof(fader_automation_table));
    }
    // A record's words compared with its live copy's, the staging side first.
    template <class record>
    static bool same_words(const record& staging, const record& live, int first, int last) {
        // Both indexes count words from the start of the record and are inclusive: 5 to 7 compares
        // three words. They depend on the record's layout, so inserting a field shifts what every
        // such call covers.
        return std::memcmp(reinterpret_cast<const word*>(&staging) + first, reinterpret_cast<const word*>(&live) + first,
                           static_cast<std::size_t>(last - first + 1) * sizeof(word)) == 0;
    }
};

// Every value the comparison reads comes back from a file of the live
// records into the staging ones, and nothing live changes.
TEST_F(compare_reader, a_file_of_the_live_records_reads_into_staging_alone) {
    write_live_file();
    scramble_staging(-7);
    // Taken after the file is written and staging is scrambled, so the read is the one step
    // between the two snapshots.
    std::string before = live_bytes();
    // 1 means the file was read, -1 that it was refused. ASSERT ends the test here, as comparing
    // staging after a failed read would only add noise.
    ASSERT_EQ(read_compare_project(project_dos), 1);
    EXPECT_EQ(live_bytes(), before);
    EXPECT_TRUE(pages().empty());  // a file of this build brings no warning
    EXPECT_EQ(std::memcmp(g_master_staging, g_master, sizeof *g_master), 0);
    EXPECT_EQ(g_system_setup_staging->coarse_lip_sync, g_system_setup->coarse_lip_sync);
    EXPECT_TRUE(same_words(*g_system_setup_staging, *g_system_setup, 5, 7));
    EXPECT_EQ(g_system_setup_staging->tbc_window, g_system_setup->tbc_window);
    EXPECT_EQ(g_oscillator_staging->signal_type, g_oscillator->signal_type);
    EXPECT_EQ(g_oscillator_staging->level, g_oscillator->level);
    for (int c = 0; c < channel_count; ++c) {
        EXPECT_TRUE(same_words(g_channels_staging[c], g_channels[c], 0, 2)) << c;
        // Word 3 is passed over, and words 33 to 41 are checked below for the subwoofer channel
        // alone.
        EXPECT_TRUE(same_words(g_channels_staging[c], g_channels[c], 4, 32)) << c;  // switch and gains
        EXPECT_TRUE(same_words(g_channels_staging[c], g_channels[c], 42, 43)) << c;  // filters
    }
    EXPECT_TRUE(same_words(g_channels_staging[subwoofer_channel], g_channels[subwoofer_channel], 33, 41));
    EXPECT_TRUE(same_words(*g_input_calibration_staging, *g_input_calibration, 3, 8));
    EXPECT_TRUE(same_words(*g_input_calibration_staging, *g_input_calibration, 15, 20));
    for (std::size_t p = 0; p < 2; ++p) {
        EXPECT_EQ(g_input_calibration_staging->pec[p].gain, g_input_calibration->pec[p].gain);
        EXPECT_EQ(g_input_calibration_staging->pec[p].slit_loss, g_input_calibration->pec[p].slit_loss);
    }
    EXPECT_EQ(g_input_calibration_staging->non_sync, g_input_calibration->non_sync);
    for (std::size_t m = 0; m < 2; ++m) {
        EXPECT_EQ(g_input_calibration_staging->microphone[m].mode, g_input_calibration->microphone[m].mode);
        EXPECT_EQ(g_input_calibration_staging->microphone[m].gain, g_input_calibration->microphone[m].gain);
    }
    EXPECT_EQ(g_input_calibration_staging->vrax_sub_offset, g_input_calibration->vrax_sub_offset);
    EXPECT_EQ(g_system_options_staging->change_over_delay, g_system_options->change_over_delay);
    EXPECT_EQ(g_system_options_staging->output_level, g_system_options->output_level);
    EXPECT_EQ(g_system_options_staging->microphone_routing, g_system_options->microphone_routing);
    for (int p = 0; p < preset_count; ++p) {
        const preset_record& s = g_presets_staging[p];
        const preset_record& l = g_presets[p];
        // The staging name is cut to the live name's length first, so trailing characters such as
        // padding do not count as a difference.
        EXPECT_EQ(text_view(s.name).substr(0, text_view(l.name).size()), text_view(l.name)) << p;
        // Compares everything from input to the end of the record in one go; the name before it
        // was checked above.
        EXPECT_EQ(std::memcmp(&s.input, &l.input, sizeof(preset_record) - offsetof(preset_record, input)), 0) << p;
    }
    ASSERT_EQ(g_fader_automation_staging->count, 3);
    EXPECT_EQ(g_fader_automation_staging->offsets, g_fader_automation->offsets);
    EXPECT_EQ(g_headphone_monitor_staging->routes, g_headphone_monitor->routes);
    // Header texts go to a copy of the header. The live header is part of live_bytes(), so writing
    // there would have failed the check above.
    EXPECT_EQ(text_view(g_project_header_copy->name), "Grand Hall");
    EXPECT_EQ(text_view(g_project_header_copy->site_modem_number), "555-0100");
    EXPECT_EQ(text_view(g_project_header_copy->path), project_dos);
}

// Older builds: the same gates as the full reader, so a build-2056 file
// holds ten numbers per preset; the lines a build lacks leave the staging
// values as they were, and only a warning is shown.
TEST_F(compare_reader, older_builds_keep_what_their_files_lack) {
    project_lines f = written();
    f.lines[12] = "ZVR-K7100 software version : Build Number 2.056";
    std::size_t first = f.first_preset();
    // Distinct numbers show which position lands in which field: the third, 03, becomes
    // fallback[1] and the fourth, 04, becomes matrix. A reader expecting a third fallback would
    // put 04 there and shift all that follows.
    f.lines[first] = "TEN NUMBERS  01 02 03 04 00 01 00004 00100 05 00033";
    put_file(f);
    scramble_staging(-7);
    ASSERT_EQ(read_compare_project(project_dos), 1);
    const preset_record& p = g_presets_staging[0];
    EXPECT_EQ(p.input, 1);
    EXPECT_EQ(p.fallback[1], 3);
    // The 0 comes from scramble_staging, which zeroes the presets.
    EXPECT_EQ(p.fallback[2], 0);  // not in a build-2056 line
    EXPECT_EQ(p.matrix, 4);
    EXPECT_EQ(p.sub_lpf_index, 5);
    EXPECT_EQ(p.delay, 33);
    ASSERT_EQ(pages().size(), 1u);
    EXPECT_EQ(pages()[0].caption, "Reading project data");
    EXPECT_EQ(pages()[0].text,
              "WARNING: Project File was created with a previous version of the ZVR-K7100 hardware and software.");

    // Version 1.0 has no extension block: fine lip sync 2 keeps its staging value.
    f = written();
    f.lines[12] = "ZVR-K7100 software version : Build Number 1.023";
    // Removes the six lines from t1 + 1 to t1 + 6, as the end of the erased range is exclusive.
    // Both positions must come from the same unmodified f.
    f.lines.erase(f.lines.begin() + static_cast<long>(f.t1) + 1, f.lines.begin() + static_cast<long>(f.t1) + 7);
    put_file(f);
    scramble_staging(-7);
    ASSERT_EQ(read_compare_project(project_dos), 1);
    EXPECT_EQ(g_master_staging->fine_lip_sync_2, -7);
    EXPECT_EQ(g_system_setup_staging->coarse_lip_sync[1], -7);
    // Unlike its neighbours this is not the scrambled -7: the read sets the field even though the
    // file has no line for it.
    EXPECT_EQ(g_input_calibration_staging->vrax_sub_offset, 6);  // no offset line before 2024
    EXPECT_EQ(g_headphone_monitor_staging->routes[0], -7);  // no headphone line before 2036
}

// A truncated file is not an error: the read still returns 1, and records past the end keep their
// staging values.
TEST_F(compare_reader, a_file_that_ends_early_reads_what_it_has) {
    project_lines f = written();
    // The last line kept has index t1 - 5 and belongs to channel 3, so channel 4 is the first to
    // keep its -7 below.
    f.lines.resize(f.t1 - 4);  // the master line and four channels
    put_file(f);
    scramble_staging(-7);
    ASSERT_EQ(read_compare_project(project_dos), 1);
    EXPECT_EQ(g_master_staging->gain, g_master->gain);
    EXPECT_EQ(g_channels_staging[3].trim, g_channels[3].trim);
    EXPECT_EQ(g_channels_staging[4].trim, -7);
    // Untouched as well, but presets are scrambled to 0 and not to -7.
    EXPECT_EQ(g_presets_staging[0].input, 0);
}

// Both failures return -1, so the message box is what tells a file that cannot be opened from a
// lack of memory.
TEST_F(compare_reader, refusals_and_no_memory_are_told) {
    EXPECT_EQ(read_compare_project("C:\\ZVR\\NONE.ZVR"), -1);
    EXPECT_EQ(box_texts().back(), "Error opening specified file - try again");
    write_live_file();
    // The file exists by now, so the forced allocation failure is what makes this read fail.
    win::detail::fail_next_global_allocs(1);
    EXPECT_EQ(read_compare_project(project_dos), -1);
    // Clears any failure not used up, which could otherwise hit a later allocation.
    win::detail::fail_next_global_allocs(0);
    EXPECT_EQ(box_texts().back(), "Not able to allocate memory to load the project data - reboot");
    EXPECT_EQ(captions().back(), "Reading the Project File");
}

struct classified {
    const char* version_line;
    word model;
};

// The version line decides; a ZVR text outranks "(WCN)".
TEST_F(compare_reader, the_version_line_tells_the_model) {
    // The two "(WCN)" rows show the precedence: with VRAX text the marker gives model_wcn6200,
    // with ZVR-K7100 it is overruled. The VRAX rows give model_k4200 with or without a build
    // number.
    const classified cases[] = {
        {"ZVR-K7100 software version : Build Number 3.000", model_k7100},
        {"ZVR-K5400 software version : Build Number 2.070", model_k5400},
        {"VRAX software version: Version 3.00 Build Number 3.000", model_k4200},
        {"VRAX software version: Version 2.10", model_k4200},
        {"(WCN) VRAX software version 1.00", model_wcn6200},
        {"(WCN) ZVR-K7100 software version : Build Number 3.000", model_k7100},
        {"Grand Hall", -1},
    };
    for (const classified& c : cases) {
        project_lines f = written();
        f.lines[12] = c.version_line;
        put_file(f);
        EXPECT_EQ(detect_project_file_model(project_dos), c.model) << c.version_line;
    }
    // Covers the "Grand Hall" case too: an unrecognised version line returns -1 silently, while
    // the empty and the missing file below return -1 with a message.
    EXPECT_TRUE(box_texts().empty());
    prefix.write_file(project_host, "");
    EXPECT_EQ(detect_project_file_model(project_dos), -1);
    EXPECT_EQ(box_texts().back(), "Project file is corrupted - not able to load");
    EXPECT_EQ(detect_project_file_model("C:\\ZVR\\NONE.ZVR"), -1);
    EXPECT_EQ(box_texts().back(), "Error opening specified file - try again");
}

}  // namespace
