// The shared records at start-up: the defaults of each model, the two default
// routines other parts call again, the colours and brushes, and start-up when
// memory runs out.
#include <gtest/gtest.h>

#include <string>

#include "app/shell/files/settings_file.h"
#include "app/shell/files/timing_file.h"
#include "app/shell/records/defaults.h"
#include "devlink/devlink.h"
#include "test/app/shell/records/records_fixture.h"

namespace {

using records_test::shell_files;
using shell_records = shell_files;

// Checks what init_globals leaves in the shared records, and what the reset and default routines
// change when they are called again later. Each test starts from the fixture's fresh prefix,
// writes a file first if start-up is to read it, and calls init_globals before it uses a record
// pointer, because the records are allocated there. Most record kinds have a live copy and a
// staging copy, and several tests look at both to show which one a routine wrote. The fixture
// releases the records afterwards, so the next test can start the program again.
struct expected_preset {
    const char* name;
    int input, fallback_1, fallback_2, matrix, eq_on, delay_on;
};

// The number counts from 1 and only labels failures. The third fallback, trim, delay and
// sub_lpf_index are compared with fixed values because they are the same for every preset checked
// here, named or generic.
void expect_preset(const preset_record& p, const expected_preset& e, int number) {
    SCOPED_TRACE("preset " + std::to_string(number));
    EXPECT_EQ(text_view(p.name), e.name);
    EXPECT_EQ(p.input, e.input);
    EXPECT_EQ(p.fallback[0], e.fallback_1);
    EXPECT_EQ(p.fallback[1], e.fallback_2);
    EXPECT_EQ(p.fallback[2], no_fallback);
    EXPECT_EQ(p.matrix, e.matrix);
    EXPECT_EQ(p.eq_on, e.eq_on);
    EXPECT_EQ(p.delay_on, e.delay_on);
    EXPECT_EQ(p.trim, 0);
    EXPECT_EQ(p.delay, 0);
    EXPECT_EQ(p.sub_lpf_index, 6);
}

void expect_generic_presets_from(int first) {
    // The index counts from 0 and the name from 1, so first = 8 begins with "Preset 9". The
    // temporary string behind c_str() lives until the whole call ends, which is long enough for
    // expect_preset but not for storing the pointer.
    for (int k = first; k < preset_count; ++k)
        expect_preset(g_presets[k], {("Preset " + std::to_string(k + 1)).c_str(), 0, 8, 8, 0, 1, 1}, k + 1);
}

TEST_F(shell_records, a_start_without_settings_file_is_a_zvr_k7100_with_its_eight_presets) {
    // ASSERT rather than EXPECT, because the lines below go through pointers that are null after a
    // failed start.
    ASSERT_EQ(init_globals(), 1);

    EXPECT_EQ(g_model, model_k7100);
    EXPECT_EQ(g_link_model, model_k7100);  // handed to DEVLINK
    EXPECT_EQ(g_firmware_number, 297);
    // The values follow the member order of expected_preset. "  NR 1", for example, has input 4,
    // both fallbacks 8, matrix 5, and equaliser and delay on.
    const expected_preset k7100[] = {
        {"  MIC 1", 7, 8, 8, 8, 1, 0}, {"  NONS", 6, 8, 8, 10, 1, 0}, {"  MONO", 3, 8, 8, 9, 1, 0},
        {"  NR 1", 4, 8, 8, 5, 1, 1},  {"  NR 2", 5, 8, 8, 5, 1, 1},  {"  AUX 1", 1, 4, 8, 0, 1, 0},
        {"  AUX 2", 2, 4, 8, 0, 1, 0}, {"  VRAX", 0, 5, 6, 0, 1, 1},
    };
    for (int k = 0; k < 8; ++k) expect_preset(g_presets[k], k7100[k], k + 1);
    expect_generic_presets_from(8);
    EXPECT_EQ(text_view(g_presets_staging[0].name), "Preset 1");  // staging keeps the generic names
    // These are indexes into the table above, counted from 0: 7 is "  VRAX" and 4 is "  NR 2".
    EXPECT_EQ(g_last_vrax_preset, 7);
    EXPECT_EQ(g_last_analog_preset, 4);
    EXPECT_EQ(g_active_preset, 0);

    EXPECT_EQ(g_master->gain, 201);
    EXPECT_EQ(g_system_setup->coarse_lip_sync[0], 32);
    EXPECT_EQ(g_system_setup->coarse_lip_sync[1], 32);
    EXPECT_EQ(g_oscillator->level, oscillator_level_off);
    // A missing settings file is an ordinary start, so it must bring up no message box.
    EXPECT_TRUE(boxes().empty());
}

TEST_F(shell_records, the_identity_token_starts_a_zvr_k5400_with_two_named_presets) {
    // The file has to exist before init_globals, since the model is chosen while it reads the
    // settings.
    write_file("drive_c/ZVR/zvr.ini", "ZVR ZVR_54K\n[COMM PORT]\nCOM1\n");  // the rest does not matter here
    ASSERT_EQ(init_globals(), 1);

    EXPECT_EQ(g_model, model_k5400);
    EXPECT_EQ(g_link_model, model_k5400);
    expect_preset(g_presets[0], {"  VRAX", 0, 1, 8, 0, 1, 0}, 1);
    expect_preset(g_presets[1], {"  AUX 1", 1, 8, 8, 0, 1, 1}, 2);
    expect_generic_presets_from(2);
    // On this model "  VRAX" is the first preset, so the index is 0 where the K7100 has 7.
    EXPECT_EQ(g_last_vrax_preset, 0);
    EXPECT_EQ(g_master->gain, 201);
    EXPECT_EQ(g_system_setup->coarse_lip_sync[0], 32);
}

TEST_F(shell_records, the_link_the_project_and_the_processor_start_unknown) {
    ASSERT_EQ(init_globals(), 1);

    EXPECT_EQ(g_port->port_id, -1);
    const port_settings_record& s = g_port->settings;
    EXPECT_EQ(s.baud_index, 3);
    EXPECT_EQ(s.byte_size_index, 1);
    EXPECT_EQ(s.stop_bits_index, 0);
    EXPECT_EQ(s.port_index, 1);
    EXPECT_EQ(s.parity_index, 0);
    EXPECT_EQ(s.receive_queue_size, 256);
    EXPECT_EQ(s.transmit_queue_size, 256);
    EXPECT_EQ(g_port->spare, 220);
    EXPECT_EQ(g_connection_status, 1);
    EXPECT_EQ(g_connect_state, 0);
    EXPECT_EQ(g_idle, 1);

    EXPECT_EQ(g_project_header->file_handle, -1);
    EXPECT_EQ(text_view(g_project_header->serial_number), "00000");
    EXPECT_EQ(text_view(g_project_header->name), "");

    EXPECT_EQ(text_view(g_system_info->time), "N/A");
    EXPECT_EQ(text_view(g_system_info->serial_number), "N/A");
    EXPECT_EQ(text_view(g_system_info->firmware), "291");
    EXPECT_EQ(text_view(g_system_info->film_comments), "N/A");

    // The unlock frame's check digits are the link's own for its first ten bytes.
    std::string unlock(g_unlock_frame.data());
    // Ten bytes covered by the checksum plus two hexadecimal digits make twelve.
    ASSERT_EQ(unlock.size(), 12u);
    char digits[3];
    // The mask keeps the value to two digits, which with the terminator just fill the three chars
    // of the buffer.
    std::snprintf(digits, sizeof digits, "%02X", CALCULATECHECKSUM(unlock.data(), 10) & 0xFF);
    EXPECT_EQ(unlock.substr(10), digits);
    EXPECT_EQ(std::string(g_start_message.data()), "\x1bVRAXB7");
    EXPECT_EQ(text_view(g_projectionist_password), "KWOD");
    EXPECT_EQ(text_view(g_settings_identity_line), "ZVR");
}

TEST_F(shell_records, calibrations_options_and_headphones_have_their_defaults_in_the_live_copy_only) {
    ASSERT_EQ(init_globals(), 1);

    const input_calibration_record& c = *g_input_calibration;
    EXPECT_EQ(c.sub_index, 3);
    for (const pec_calibration_block& pec : c.pec) {
        EXPECT_EQ(pec.slit_loss[1], 40);
        EXPECT_EQ(pec.tolerance[5], 6);
        EXPECT_EQ(pec.result[5], 99);
        EXPECT_EQ(pec.result[6], 1);
    }
    EXPECT_EQ(c.non_sync, 1);
    EXPECT_EQ(c.microphone[1].gain, -50);
    EXPECT_EQ(c.oscope_zoom[0], 128);
    EXPECT_EQ(c.vrax_sub_offset, 10);
    EXPECT_EQ(g_input_calibration_staging->sub_index, 0);

    const system_options_record& o = *g_system_options;
    EXPECT_EQ(o.change_over_delay[1], 70);
    EXPECT_EQ(text_view(o.headphone_labels[4]), "Center Analog/Center Digital");
    EXPECT_EQ(o.test_mode, 1);
    EXPECT_EQ(o.bchain_tolerance, 3);
    EXPECT_EQ(o.bchain_clear_reference, 1);
    EXPECT_EQ(o.bchain_reference[15], -20);
    EXPECT_EQ(o.output_level, 1);
    EXPECT_EQ(g_system_options_staging->test_mode, 0);

    // Rows and columns counted from 1: which columns each kind of row has set.
    auto set_columns = [](int row) {
        // Each column number is followed by a blank, so the expected texts end in one too. The
        // table itself is indexed from 0, hence the - 1 on both row and column.
        std::string s;
        for (int col = 1; col <= headphone_column_count; ++col)
            if (g_headphone_monitor->table[row - 1][col - 1]) s += std::to_string(col) + " ";
        return s;
    };
    EXPECT_EQ(set_columns(1), "1 2 4 5 ");
    EXPECT_EQ(set_columns(5), "1 2 3 4 5 6 ");
    // Rows 10 and 11, and rows 24 and 25, are neighbours where the pattern changes, so a block
    // that is one row too long or too short shows.
    EXPECT_EQ(set_columns(10), "1 2 3 4 5 6 ");
    EXPECT_EQ(set_columns(11), "7 ");
    EXPECT_EQ(set_columns(24), "8 ");
    EXPECT_EQ(set_columns(25), "9 ");
    EXPECT_EQ(set_columns(36), "10 ");
    EXPECT_EQ(g_headphone_monitor_staging->table[0][0], 0);

    EXPECT_EQ(g_copy_options->options[0], 1);
    EXPECT_EQ(g_reset_options->options[1], 0);
}

TEST_F(shell_records, reset_channel_records_touches_only_the_chosen_set) {
    ASSERT_EQ(init_globals(), 1);
    // Both copies get the same non-default values, so a reset of the wrong one would show in
    // g_channels, which must still hold 55 and 2 afterwards.
    for (channel_record* table : {g_channels, g_channels_staging})
        for (int c = 0; c < channel_count; ++c) {
            table[c].trim = 55;
            table[c].lpf_index = 2;
            table[c].geq_gain[27] = -30;
            table[c].peq_q[2] = 2;
        }
    g_master->mute = 1;
    g_master_staging->mute = 1;

    // Here 0 selects the staging set. The master record of that set is reset along with the
    // channels, so its mute goes back to 0 while the live mute stays 1.
    reset_channel_records(0);

    for (int c = 0; c < channel_count; ++c) {
        SCOPED_TRACE("channel " + std::to_string(c));
        const channel_record& s = g_channels_staging[c];
        EXPECT_EQ(s.trim, 0);
        EXPECT_EQ(s.geq_switch, 1);
        EXPECT_EQ(s.hpf_index, 1);
        EXPECT_EQ(s.lpf_index, c == subwoofer_channel ? 6 : 7);
        EXPECT_EQ(s.geq_gain[27], 0);
        EXPECT_EQ(s.peq_frequency[2], 2);
        EXPECT_EQ(s.peq_q[2], 0);
        EXPECT_EQ(g_channels[c].trim, 55);
        EXPECT_EQ(g_channels[c].lpf_index, 2);
    }
    EXPECT_EQ(g_master_staging->mute, 0);
    EXPECT_EQ(g_master->mute, 1);
}

TEST_F(shell_records, default_system_parameters_keep_the_mute_the_setup_times_and_on_staging_the_live_options) {
    // The line is four bytes, a newline and the check byte in decimal. The bytes add up to 11 + 20
    // + 30 + 4 = 65, so the check byte is 256 - 65 = 191. The first byte, 11, is the main_hold
    // expected at the end.
    write_file("drive_c/ZVR/ver200.bin", std::string("\x0b\x14\x1e\x04\n") +
                                             std::to_string(records_test::check_byte("\x0b\x14\x1e\x04")));
    ASSERT_EQ(init_globals(), 1);
    g_system_options->change_over_delay = {12, 13};
    g_master->mute = 1;
    // Both gains are moved away from the default 201, so that each call below shows which copy it
    // wrote.
    g_master->gain = 17;
    g_master_staging->gain = 17;
    g_system_setup_staging->coarse_lip_sync = {5, 5};

    // Any change to the live delay of 12 or the live gain of 17 here would mean that the staging
    // call had leaked into the live set.
    set_default_system_parameters(2);
    EXPECT_EQ(g_system_options->change_over_delay[0], 12);  // live options untouched
    EXPECT_EQ(g_master->gain, 17);
    EXPECT_EQ(g_master_staging->gain, 201);
    EXPECT_EQ(g_master_staging->legacy_change_over, 70);
    EXPECT_EQ(g_system_setup_staging->coarse_lip_sync[1], 32);
    EXPECT_EQ(g_system_setup_staging->legacy_offset_2, -200);

    // The live call does restore the delay to 70 and the gain to 201, yet it must leave the mute
    // and the times read from the timing file as they were.
    set_default_system_parameters(live_set);
    EXPECT_EQ(g_system_options->change_over_delay[0], 70);
    EXPECT_EQ(g_master->gain, 201);
    EXPECT_EQ(g_master->mute, 1);
    EXPECT_EQ(g_system_setup->main_hold, 11);  // from the timing file, kept
    EXPECT_EQ(g_system_setup->last_word, 1);
}

TEST_F(shell_records, colours_start_with_their_defaults_and_the_brushes_exist) {
    ASSERT_EQ(init_globals(), 1);
    EXPECT_EQ(g_colours[colour_scroll_bar], green_colour);
    EXPECT_EQ(g_colours[colour_buttons], win::RGB(192, 192, 192));
    EXPECT_EQ(g_colours[colour_warning_in_use], win::RGB(255, 255, 0));
    EXPECT_EQ(g_colours[colour_custom_first + 15], win::RGB(255, 255, 255));
    EXPECT_EQ(g_colours[colour_highlight_in_use], red_colour);
    for (win::HBRUSH b : g_brushes) EXPECT_NE(b, 0);
}

TEST_F(shell_records, the_highlight_in_use_never_equals_the_scroll_bar_colour) {
    ASSERT_EQ(init_globals(), 1);
    struct clash {
        win::COLORREF bar, highlight, expected;
    };
    // An equal pair turns the highlight red. If the shared colour is itself red, green is used
    // instead, since red would still clash. A pair that already differs stays as it is.
    const clash cases[] = {
        {win::RGB(0, 0, 255), win::RGB(0, 0, 255), red_colour},
        {red_colour, red_colour, green_colour},
        {win::RGB(0, 0, 255), win::RGB(1, 2, 3), win::RGB(1, 2, 3)},
    };
    for (const clash& c : cases) {
        g_colours[colour_scroll_bar_in_use] = c.bar;
        g_colours[colour_highlight_in_use] = c.highlight;
        separate_highlight_colour();
        EXPECT_EQ(g_colours[colour_highlight_in_use], c.expected);
    }
}

TEST_F(shell_records, a_start_without_memory_for_the_records_fails_cleanly) {
    win::detail::fail_next_global_allocs(1);
    EXPECT_EQ(init_globals(), -1);
    // The pointers must be null after the failure, so that the later start and the release in
    // TearDown do not meet stale ones.
    EXPECT_EQ(g_master, nullptr);
    EXPECT_EQ(g_channels, nullptr);

    win::detail::fail_next_global_allocs(0);
    EXPECT_EQ(init_globals(), 1);  // and a later start works
}

// The work buffer of each file's reading is the only failure the person is told of.
TEST_F(shell_records, a_file_buffer_that_cannot_be_allocated_is_reported_and_fails_the_start) {
    struct buffer_case {
        const char* file;
        word (*read)();
        const char* caption;
    };
    const buffer_case cases[] = {
        {"zvr.ini", read_settings_file, "Reading the Initialization File"},
        {"ver200.bin", read_timing_file, "Reading the Binary Settings file"},
    };
    for (const buffer_case& c : cases) {
        SCOPED_TRACE(c.file);
        // The start completes before the failure is armed, so only the read under test runs into
        // it. The prefix is not renewed between cases, so the second start still finds the zvr.ini
        // written by the first.
        ASSERT_EQ(init_globals(), 1);
        write_file(std::string("drive_c/ZVR/") + c.file, "ZVR\n");
        // Drops whatever the start journalled, so that the one box counted below belongs to the
        // read.
        win::journal::clear();
        win::detail::fail_next_global_allocs(1);
        EXPECT_EQ(c.read(), -1);
        win::detail::fail_next_global_allocs(0);
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].fields[0], c.caption);
        EXPECT_EQ(boxes()[0].fields[1], "Not able to allocate internal memory - reboot PC");
        // The next case calls init_globals again and needs the records gone. After the last case
        // TearDown releases once more, so release_records has to bear a repeated call.
        release_records();
    }
}

}  // namespace
