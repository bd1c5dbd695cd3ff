// The main dialog's refresh and colours: every value read back from the
// controls after the live records hold known processor values (ZVR-K7100 with
// old and new firmware, ZVR-K5400), indexes outside their tables, the colour
// of each kind of control, and the user's colours on the screen.
#include <QImage>

#include <filesystem>
#include <string>
#include <vector>

#include "app/shell/link/main_link.h"
#include "app/shell/main_window/main_display.h"
#include "app/shell/main_window/main_timers.h"
#include "app/shell/records/tables.h"
#include "app/shell/strip/channel_select.h"
#include "platform/gdi/draw_helpers.h"
#include "platform/gdi/gdi.h"
#include "platform/user/controls/controls.h"
#include "platform/user/input.h"
#include "platform/user/paint.h"
#include "platform/user/timer.h"
#include "platform/user/window_impl.h"
#include "test/app/app_fixture.h"

namespace {

using app_test::main_dialog_fixture;

// Writes known values straight into the global records the dialog draws from, runs one refresh,
// and reads the result back from the controls by their ids. A test therefore has a fixed order:
// set the globals, call refresh(), then check, because a value written later shows nothing until
// the next refresh. The colour tests further down derive from this class. They ask the dialog's
// colour handler directly for text colour, background and brush, and the last of them reads pixels
// from a grabbed image.
class main_display : public main_dialog_fixture {
protected:
    // The posted refresh is run to its end here. Left in the queue, it could run at a test's first
    // pump and be mistaken for the effect under test.
    void SetUp() override {
        main_dialog_fixture::SetUp();
        win::testing::pump_until_idle();  // the refresh the dialog posts when it opens
    }

    static win::HWND item(int id) { return win::get_dlg_item(g_main_dialog, id); }
    // SB_CTL makes the call read the control itself, not a standard bar of some window, so the id
    // has to name a scroll bar.
    static int position(int id) { return win::get_scroll_pos(item(id), win::SB_CTL); }
    static bool visible(int id) { return win::is_window_visible(item(id)) != 0; }
    static bool checked(int id) { return win::is_dlg_button_checked(g_main_dialog, id) == win::BST_CHECKED; }
    // Whether a bar's arrows work: disabling them again reports no change
    // when they were off already; a bar found working is left working.
    static bool arrows_enabled(int id) {
        if (!win::enable_scroll_bar(item(id), win::SB_CTL, win::ESB_DISABLE_BOTH)) return false;
        win::enable_scroll_bar(item(id), win::SB_CTL, win::ESB_ENABLE_BOTH);
        return true;
    }
    // Runs in the caller without the message queue, so the controls can be read on the next line.
    // The way through a posted command has its own test.
    static void refresh() { update_main_display(g_main_dialog); }

    // A feature preset and a channel with a value in every field the strip shows.
    static void set_known_values(word preset, word channel) {
        g_active_preset = preset;
        preset_record& p = g_presets[preset];
        set_text(p.name, "Feature");
        p.input = 3;
        p.matrix = 4;
        // The preset's delay and filter (35 and 2) differ from the channel's (42 and 3), so the
        // position a bar ends at tells which of the two records it was read from.
        p.delay = 35;
        p.sub_lpf_index = 2;
        g_input_calibration->selected_projector = 1;
        g_master->mute = 1;
        g_master->gain = 201;
        g_selected_channel = channel;
        channel_record& c = g_channels[channel];
        // Tenths of a decibel: -35 reads as -3.50 dB.
        c.trim = -35;
        c.delay = 42;
        // Tenths of a decibel again, rising by 5 a band: band 0 gets (0 - 14) * 5 = -70, band 14
        // gets 0 and band 27 gets 65. No two bands are equal, so a value taken from the wrong band
        // shows.
        for (int n = 0; n < geq_band_count; ++n) c.geq_gain[n] = static_cast<word>((n - 14) * 5);
        c.hpf_index = 4;
        c.lpf_index = 3;
        c.geq_switch = 0;
    }
};

// Neither model nor firmware is set here, so the test rests on what the fixture starts with.
TEST_F(main_display, K7100ShowsTheActivePresetAndTheSelectedChannel) {
    set_known_values(2, 2);
    // Chosen before the refresh, because the refresh is what moves the highlight and the focus to
    // this band.
    g_selected_band = 4;
    refresh();

    // The records count from 0 and the texts from 1: matrix 4 reads as Mode 5, preset 2 as 3, and
    // selected projector 1 as Projector 2.
    EXPECT_EQ(text_of(eq_id::matrix_line), " Matrix: Mode  5: VRAX 4 channel");
    EXPECT_EQ(text_of(eq_id::preset_line), " Preset: 3 - Feature");
    for (int i = 0; i < 8; ++i) EXPECT_EQ(checked(eq_id::preset_button_first + i), i == 2) << i;
    EXPECT_EQ(text_of(eq_id::active_projector), "Projector 2");
    EXPECT_EQ(text_of(eq_id::master_mute), "MUTING");
    EXPECT_EQ(text_of(eq_id::channel_title), "Center");
    EXPECT_EQ(text_of(eq_id::status_text), " ");

    EXPECT_EQ(position(eq_id::trim_bar), -35);
    EXPECT_EQ(text_of(eq_id::trim_readout), "-3.50 dB");
    // From firmware 2.40 the surround delay is the preset's; Center cannot change it.
    EXPECT_EQ(position(eq_id::surround_delay_bar), 35);
    EXPECT_EQ(text_of(eq_id::surround_delay_readout), "  35 ms");
    EXPECT_FALSE(arrows_enabled(eq_id::surround_delay_bar));

    for (int n = 0; n < geq_band_count; ++n) {
        // A band's bar stands at its gain with the sign turned: band 0 holds -70 and stands at 70,
        // band 27 holds 65 and stands at -65. The trim bar above keeps its sign.
        EXPECT_EQ(position(eq_id::band_bar_first + n), -(n - 14) * 5) << n;
        EXPECT_TRUE(visible(eq_id::band_bar_first + n) && visible(eq_id::band_label_first + n) &&
                    visible(eq_id::band_number_first + n) && visible(eq_id::band_readout_first + n))
            << n;
        EXPECT_TRUE(arrows_enabled(eq_id::band_bar_first + n)) << n;
    }
    EXPECT_EQ(text_of(eq_id::band_readout_first + 0), "-7.0");
    EXPECT_EQ(text_of(eq_id::band_readout_first + 14), "0.0");
    EXPECT_EQ(text_of(eq_id::band_readout_first + 27), "6.5");
    // The parametric controls have consecutive ids with peq_last included, so one loop covers the
    // view that must stay hidden on a channel with the graphic bands.
    for (int id = eq_id::peq_first; id <= eq_id::peq_last; ++id) EXPECT_FALSE(visible(id)) << id;

    // The keyboard-selected band is highlighted and has the focus.
    EXPECT_EQ(g_band_highlight[4], 1);
    EXPECT_EQ(win::get_focus(), item(eq_id::band_bar_first + 4));
    EXPECT_EQ(g_previous_band, 4);

    EXPECT_FALSE(checked(eq_id::channel_eq_switch));
    // The bar's position is the index itself; only the read-out goes on to a frequency, here 100
    // Hz for index 4.
    EXPECT_EQ(position(eq_id::high_pass_bar), 4);
    EXPECT_EQ(text_of(eq_id::high_pass_readout), "100 Hz");
    EXPECT_TRUE(arrows_enabled(eq_id::high_pass_bar) && arrows_enabled(eq_id::low_pass_bar));
    // The low-pass is the preset's subwoofer filter from firmware 2.40 on.
    EXPECT_EQ(position(eq_id::low_pass_bar), 2);
    // Gain step 201 is the 0.0 dB point of the scale.
    EXPECT_EQ(text_of(eq_id::master_gain), "  0.0 dB");
}

TEST_F(main_display, K7100BelowFirmware240KeepsDelayAndLowPassPerChannel) {
    // One below 240, the number from which delay and low-pass belong to the preset.
    g_firmware_number = 239;
    // The low-pass table depends on model and firmware, so it is set again once the number has
    // changed and before a refresh reads it. Without this the read-outs below could come from the
    // table of another firmware.
    reset_lpf_frequency_table(model_k7100, 239);
    set_known_values(0, 6);
    refresh();
    EXPECT_EQ(text_of(eq_id::channel_title), "Left Surround");
    // 42 is the channel's own delay; 35 here would mean the preset's was read.
    EXPECT_EQ(position(eq_id::surround_delay_bar), 42);
    EXPECT_EQ(text_of(eq_id::surround_delay_readout), "  42 ms");
    // Likewise 3 is the channel's index and 2 would be the preset's.
    EXPECT_EQ(position(eq_id::low_pass_bar), 3);
    EXPECT_EQ(text_of(eq_id::low_pass_readout), " 10.0 kHz");

    // The read-out follows the table, as the bar does: index 7 is the filter
    // switched off (0 Hz); 0 and 9 name no filter.
    struct lpf_case {
        word index;
        const char* shown;
    };
    // Indexes 1 and 2 share one frequency in this table, so equal texts do not mean equal indexes.
    // A bad index reads OFF just as the real entry 7 does.
    for (lpf_case c : {lpf_case{0, "OFF"}, {1, "  8.2 kHz"}, {2, "  8.2 kHz"}, {6, " 17.0 kHz"}, {7, "OFF"}, {9, "OFF"}}) {
        // Channel 6 is the one selected above, so the refresh reads this record.
        g_channels[6].lpf_index = c.index;
        refresh();
        EXPECT_EQ(text_of(eq_id::low_pass_readout), c.shown) << c.index;
    }
}

TEST_F(main_display, OnlyTheSurroundChannelsCanMoveTheDelayBar) {
    // The Subwoofer, channel 5, is left out; its delay arrows are checked in the test of its own
    // view. The rounds run on the same dialog, so the step from 4 to 6 also checks that arrows
    // switched off by an earlier refresh come back on.
    for (word channel : {0, 1, 2, 3, 4, 6, 7}) {
        g_selected_channel = channel;
        refresh();
        EXPECT_EQ(arrows_enabled(eq_id::surround_delay_bar), channel >= 6) << channel;
    }
}

TEST_F(main_display, K5400SubwooferShowsTheParametricView) {
    g_model = model_k5400;
    set_known_values(1, subwoofer_channel);
    // Replaces the 2 from set_known_values; index 3 of the preset's filter reads 160 Hz further
    // down.
    g_presets[1].sub_lpf_index = 3;
    channel_record& sub = g_channels[subwoofer_channel];
    // The parametric values go into slot 1 because this selection decides which slot the view
    // shows.
    g_selected_peq_band = 1;
    sub.peq_frequency[1] = 8;
    sub.peq_gain[1] = -45;
    sub.peq_q[1] = 2;
    // Switched off beforehand so that the check after the refresh means something: had the refresh
    // turned these arrows on, they would be found working.
    win::enable_scroll_bar(item(eq_id::low_pass_bar), win::SB_CTL, win::ESB_DISABLE_BOTH);
    // A timer still pending from the dialog's start would satisfy the check below, so it is
    // removed first. One found afterwards was set by this refresh.
    win::kill_timer(g_main_dialog, peq_invalidate_timer);
    refresh();

    // This model has its own run of preset buttons, again counted from 0, so preset 1 is the
    // second of them.
    EXPECT_FALSE(checked(eq_id::preset_button_54k_first));
    EXPECT_TRUE(checked(eq_id::preset_button_54k_first + 1));
    EXPECT_EQ(text_of(eq_id::channel_title), "Subwoofer");
    // The graphic bands are hidden and their arrows switched off as well; the two states are
    // separate, so both are checked.
    for (int n = 0; n < geq_band_count; ++n) {
        EXPECT_FALSE(visible(eq_id::band_bar_first + n) || visible(eq_id::band_label_first + n) ||
                     visible(eq_id::band_number_first + n) || visible(eq_id::band_readout_first + n))
            << n;
        EXPECT_FALSE(arrows_enabled(eq_id::band_bar_first + n)) << n;
    }
    for (int id = eq_id::peq_first; id <= eq_id::peq_last; ++id) EXPECT_TRUE(visible(id)) << id;
    EXPECT_FALSE(arrows_enabled(eq_id::surround_delay_bar));
    EXPECT_FALSE(arrows_enabled(eq_id::high_pass_bar));
    EXPECT_FALSE(arrows_enabled(eq_id::low_pass_bar));  // left as it was

    // Band and Q each work as a group of three buttons with one chosen: band 1 marks the second
    // button, Q value 2 the third.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(checked(eq_id::peq_band_button_first + k), k == 1) << k;
        EXPECT_EQ(checked(eq_id::peq_q_button_first + k), k == 2) << k;
    }
    // Both parametric bars turn the sign, as the band bars do: frequency index 8 stands at -8, and
    // a gain of -45, read as -4.5, stands at 45.
    EXPECT_EQ(position(eq_id::peq_frequency_bar), -8);
    EXPECT_EQ(position(eq_id::peq_gain_bar), 45);
    EXPECT_EQ(text_of(eq_id::peq_frequency_readout), "100");
    EXPECT_EQ(text_of(eq_id::peq_gain_readout), "-4.5");
    EXPECT_TRUE(win::detail::has_timer(g_main_dialog, peq_invalidate_timer));  // the graph repaints shortly

    EXPECT_EQ(position(eq_id::low_pass_bar), 3);
    EXPECT_EQ(text_of(eq_id::low_pass_readout), "160 Hz");
    g_presets[1].sub_lpf_index = 7;  // the model switch's template value
    refresh();
    EXPECT_EQ(text_of(eq_id::low_pass_readout), "OFF");
}

TEST_F(main_display, MicrophoneInputShowsTheRouteInTheMatrixLine) {
    g_active_preset = 0;
    // With input 7 the line names the microphone's route instead of the preset's matrix. Route 2
    // is counted from 1 in the text and followed by the channel it leads to.
    g_presets[0].input = 7;
    g_system_options->microphone_routing = 2;
    refresh();
    EXPECT_EQ(text_of(eq_id::matrix_line), " Matrix: Router  3: Center");
}

TEST_F(main_display, MasterGainShowsTheLevelStepInDecibels) {
    struct gain_case {
        word step;
        const char* shown;
    };
    // Steps 1 to 255 have a level; 0 and below read OFF, and 256 has no entry. The scale is not
    // even: 54 steps from 201 to 255 add 10.0 dB, while the 200 steps from 1 to 201 cover 78.3 dB.
    // One factor therefore cannot give the texts, and they are written out.
    for (gain_case c : {gain_case{0, "OFF dB"}, {-5, "OFF dB"}, {1, "-78.3 dB"}, {201, "  0.0 dB"}, {255, " 10.0 dB"},
                        {256, "--- dB"}}) {
        g_master->gain = c.step;
        refresh();
        EXPECT_EQ(text_of(eq_id::master_gain), c.shown) << c.step;
    }
}

// Values from a file or the processor that name no entry read "---" or
// "OFF", pick no control, and read no record outside its table.
TEST_F(main_display, IndexesOutsideTheirTablesShowNoEntry) {
    // Preset 12 is held to record 9, which is why the bad matrix goes there and the line below
    // reads 10. Channel 11 is held to channel 7 in the same way for its values, though the title
    // reads "---" and does not borrow that channel's name.
    g_active_preset = 12;
    g_presets[9].matrix = 16;
    g_selected_channel = 11;
    // No bar belongs to band 40, so the refresh leaves no control with the focus.
    g_selected_band = 40;
    g_channels[7].hpf_index = 9;
    refresh();
    EXPECT_EQ(text_of(eq_id::matrix_line), " Matrix: ---");
    // Thirteen characters take in the number and the dash and stop before the name, which this
    // test does not set.
    EXPECT_EQ(text_of(eq_id::preset_line).substr(0, 13), " Preset: 10 -");
    // Even the held value 9 lies beyond the eight buttons, so none is marked.
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(checked(eq_id::preset_button_first + i)) << i;
    EXPECT_EQ(text_of(eq_id::channel_title), "---");
    EXPECT_EQ(text_of(eq_id::high_pass_readout), "OFF");
    EXPECT_EQ(win::get_focus(), 0);

    g_active_preset = 0;
    g_presets[0].input = 7;
    // Second round: the microphone line with a route that names no channel, and the parametric
    // view with bad values.
    g_system_options->microphone_routing = 9;
    g_selected_channel = subwoofer_channel;
    // Band 5 falls back to band 0, so the bad frequency and Q are put into slot 0 to be the ones
    // shown.
    g_selected_peq_band = 5;
    g_channels[subwoofer_channel].peq_frequency[0] = 15;
    g_channels[subwoofer_channel].peq_q[0] = 5;
    refresh();
    EXPECT_EQ(text_of(eq_id::matrix_line), " Matrix: ---");
    EXPECT_EQ(text_of(eq_id::peq_frequency_readout), "---");
    EXPECT_TRUE(checked(eq_id::peq_band_button_first));  // the band shown
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(checked(eq_id::peq_q_button_first + k)) << k;
}

TEST_F(main_display, AKeyboardSelectedTrimOrDelayBarKeepsTheBandUnhighlighted) {
    // One flag at a time is raised through its pointer and lowered at the end of the round, so the
    // second round tests the delay flag alone.
    for (word* selected : {&g_kbd_trim, &g_kbd_delay}) {
        // The refresh at the start may have highlighted a band already; clearing the array means
        // that any mark found later comes from this refresh.
        g_band_highlight.fill(0);
        *selected = 1;
        g_selected_band = 9;
        refresh();
        EXPECT_EQ(g_band_highlight[9], 0);
        *selected = 0;
    }
}

// The processor's own values, read as the status poll reads them, reach the
// dialog through command 500.
TEST_F(main_display, ValuesReadFromTheProcessorShowAfterCommand500) {
    // The values are placed in the processor, not in the dialog's records, so they can reach the
    // screen only by being read over the link.
    processor.state().regular.master_gain = 150;
    processor.state().regular.current_preset = 3;
    processor.state().regular.master_mute = 1;
    connect();
    main_link(SENSE_MASTER_GAIN, &g_master->gain);
    main_link(SENSE_CURRENT_PRESET, &g_active_preset);
    main_link(SENSE_MASTER_MUTE, &g_master->mute);
    // These stop the test if the link did not deliver, so that a failure further down points to
    // the display and not to the reading.
    ASSERT_EQ(g_master->gain, 150);
    ASSERT_EQ(g_active_preset, 3);

    // Posted, not sent: nothing has changed on the dialog until the pump below takes the command
    // from the queue.
    win::post_message(g_main_dialog, win::WM_COMMAND, cmd::refresh_display, 0);
    win::testing::pump_until_idle();
    EXPECT_EQ(text_of(eq_id::master_gain), " -7.2 dB");
    EXPECT_TRUE(checked(eq_id::preset_button_first + 3));
    // The name is whatever the record holds at this moment; only the number, 3 shown as 4, is
    // fixed.
    EXPECT_EQ(text_of(eq_id::preset_line), " Preset: 4 - " + std::string(text_view(g_presets[3].name)));
    EXPECT_EQ(text_of(eq_id::master_mute), "MUTING");
}

// ---- Colours ------------------------------------------------------------------------

class main_colours : public main_display {
protected:
    void SetUp() override {
        main_display::SetUp();
        // Colours of the user's own, each distinct, so that a wrong entry shows.
        g_colours[colour_window] = win::RGB(201, 202, 203);
        g_colours[colour_buttons] = win::RGB(101, 102, 103);
        g_colours[colour_alert_in_use] = win::RGB(150, 10, 20);
        g_colours[colour_warning_in_use] = win::RGB(240, 230, 10);
        // The shared brushes keep the colour they were made with, so a change in the table reaches
        // them only when they are made again. The old ones go first, before their handles are
        // overwritten.
        delete_brushes();
        create_brushes();
        hdc = win::get_dc(g_main_dialog);
    }
    // The device context belongs to the dialog, so it is given back before the base class tears
    // down. The last brush pair is left to the test to delete, because the handler frees a pair
    // only when it makes the next one.
    void TearDown() override {
        win::release_dc(g_main_dialog, hdc);
        win::delete_object(pair.scroll_bar);
        win::delete_object(pair.highlight);
        main_display::TearDown();
    }

    // Calls the handler as the 16-bit WM_CTLCOLOR message would, with the control's handle in the
    // low word and the kind of control in the high word. The brush is the return value; text and
    // background colours are left in hdc.
    win::HBRUSH ask(win::HWND control, win::WORD type) {
        return main_ctlcolor(g_main_dialog, hdc, win::MAKELONG(control, type), pair);
    }

    // The state every row starts from: not connected, no test signal, no link.
    static void reset_state() {
        g_connection_status = 1;
        // Off is a level of its own. Level 0 counts as a signal being on, as the test-signal rows
        // show.
        g_oscillator->level = oscillator_level_off;
        g_link_mute = 0;
        g_cycling = 0;
        // Phase 1 is the black half of a blink and phase 0 the red one, so rows that expect red
        // set the phase to 0.
        g_label_blink_phase = 1;
        g_clip_blink_phase = 1;
        g_input_calibration->selected_projector = 0;
        g_highlight_trim = g_highlight_delay = g_highlight_hpf = g_highlight_lpf = 0;
        g_band_highlight.fill(0);
        g_selected_peq_band = 0;
    }

    win::HDC hdc = 0;
    main_dialog_brush_pair pair;
};

using setup_fn = void (*)();
// For rows that need only the reset state. The setup is a plain function pointer, so a row's
// lambda can capture nothing and can work only on globals.
void nothing() {}

TEST_F(main_colours, EachControlGetsItsTextBackgroundAndBrush) {
    constexpr win::COLORREF black = win::RGB(0, 0, 0), white = win::RGB(255, 255, 255);
    const win::COLORREF window = g_colours[colour_window], buttons = g_colours[colour_buttons];
    const win::COLORREF alert = g_colours[colour_alert_in_use], warning = g_colours[colour_warning_in_use];
    const win::COLORREF green = win::RGB(0, 255, 0), cyan = win::RGB(0, 255, 255), red = win::RGB(255, 0, 0);
    const win::COLORREF yellow = win::RGB(255, 255, 0), grey = win::RGB(192, 192, 192);
    using namespace eq_id;
    struct row {
        int id;
        win::WORD type;
        setup_fn setup;
        win::COLORREF text, background;
        // Index into g_brushes. It is checked apart from the background because the two can
        // differ: a cycling link has pure red behind its text but brush 1, the one the alert rows
        // use.
        int brush;
    };
    const win::WORD btn = win::CTLCOLOR_BTN, stat = win::CTLCOLOR_STATIC;
    // The same status code can colour two controls differently: 13 puts the status line in the
    // alert colour but leaves the connection field in the window colour, while 0 turns only the
    // connection field green. For runs of ids, such as the preset buttons, the first and last are
    // tried.
    const std::vector<row> rows = {
        {channel_eq_switch, btn, nothing, black, window, 6},
        {channel_eq_group, btn, nothing, black, window, 6},
        {master_group, btn, nothing, black, window, 6},
        {preset_group, btn, nothing, black, window, 6},
        {preset_button_first, btn, nothing, black, window, 6},
        {preset_button_first + 7, btn, nothing, black, window, 6},
        {preset_button_54k_first + 1, btn, nothing, black, window, 6},
        {system_privilege_spot, btn, nothing, black, window, 6},
        {oscope_privilege_spot, btn, nothing, black, window, 6},
        {rs422_spot, btn, nothing, black, window, 6},
        {channel_mute_first, btn, nothing, black, buttons, 7},
        {previous_channel, btn, nothing, black, buttons, 7},
        {peq_q_button_first, btn, nothing, black, buttons, 7},
        {status_line, stat, [] { g_connection_status = 13; }, white, alert, 1},
        {status_line, stat, [] { g_connection_status = 4; }, white, alert, 1},
        {status_line, stat, [] { g_connection_status = 14; }, black, warning, 2},
        {status_line, stat, [] { g_connection_status = 0; }, black, white, 0},
        {status_line, stat, nothing, black, white, 0},
        {connection_field, stat, [] { g_connection_status = 0; }, black, green, 3},
        {connection_field, stat, nothing, white, alert, 1},
        {connection_field, stat, [] { g_connection_status = 4; }, white, alert, 1},
        {connection_field, stat, [] { g_connection_status = 13; }, black, window, 6},
        {test_signal_field, stat, [] { g_oscillator->level = 0; }, white, alert, 1},
        {test_signal_field, stat, nothing, black, white, 0},
        {link_field, stat, [] { g_link_mute = 1; }, black, cyan, 5},
        {link_field, stat, [] { g_link_mute = g_cycling = 1; }, black, red, 1},
        {link_field, stat, nothing, black, white, 0},
        {noise_tone_label_first, stat, [] { g_label_blink_phase = 0; }, red, window, 6},
        {noise_tone_label_first + 7, stat, nothing, black, window, 6},
        {sub_offset_note, stat, nothing, white, red, 10},
        {peq_graph, stat, nothing, black, black, 8},
        {peq_title, stat, nothing, black, grey, 9},
        {peq_frequency_readout, stat, nothing, black, grey, 9},
        {peq_gain_readout, stat, nothing, black, grey, 9},
        {peq_frequency_caption, stat, nothing, black, grey, 9},
        {peq_gain_unit, stat, nothing, black, grey, 9},
        {peq_frequency_top, stat, nothing, black, grey, 9},
        {peq_gain_bottom, stat, nothing, black, grey, 9},
        {peq_band_frame, stat, nothing, black, window, 6},
        {active_projector, stat, nothing, black, yellow, 12},
        {active_projector_frame, stat, [] { g_input_calibration->selected_projector = 1; }, black, cyan, 5},
        {active_pec_label, stat, nothing, black, window, 6},
        {clipping_warning, stat, [] { g_clip_blink_phase = 0; }, red, window, 6},
        {clipping_warning, stat, nothing, black, window, 6},
        {master_gain, stat, nothing, black, white, 0},
        {channel_title, stat, nothing, black, window, 6},
    };
    for (const row& r : rows) {
        reset_state();
        r.setup();
        // No row expects this near-black, so a colour the handler fails to set is caught instead
        // of passing on what the row before left in the context.
        win::set_text_color(hdc, win::RGB(1, 1, 1));
        win::set_bk_color(hdc, win::RGB(1, 1, 1));
        EXPECT_EQ(ask(item(r.id), r.type), g_brushes[r.brush]) << r.id;
        EXPECT_EQ(win::get_text_color(hdc), r.text) << r.id;
        EXPECT_EQ(win::get_bk_color(hdc), r.background) << r.id;
    }

    reset_state();
    EXPECT_EQ(ask(g_main_dialog, win::CTLCOLOR_DLG), g_brushes[6]);
    EXPECT_EQ(win::get_bk_color(hdc), window);
    // The status line gets a brush as a static control, so 0 here comes from the type alone.
    for (win::WORD other : {win::CTLCOLOR_EDIT, win::CTLCOLOR_LISTBOX, win::CTLCOLOR_MSGBOX})
        EXPECT_EQ(ask(item(status_line), other), 0) << other;
}

// The colour a brush paints.
win::COLORREF colour_of(win::HBRUSH brush) {
    win::HDC dc = win::create_compatible_dc(0);
    // A new memory context starts with a one-pixel monochrome bitmap, which could not hold the
    // brush's colour; hence a 32-bit one.
    win::HBITMAP bitmap = win::create_bitmap(1, 1, 1, 32, nullptr);
    win::HGDIOBJ old = win::select_object(dc, bitmap);
    win::RECT r{0, 0, 1, 1};
    win::fill_rect(dc, &r, brush);
    win::COLORREF c = win::get_pixel(dc, 0, 0);
    // The bitmap is taken out of the context first, since GDI does not delete a bitmap that is
    // still selected.
    win::select_object(dc, old);
    win::delete_object(bitmap);
    win::delete_dc(dc);
    return c;
}

TEST_F(main_colours, ScrollBarsTakeTheBarColourOrItsHighlight) {
    // Names the brush wanted instead of holding its handle, because the bar and highlight brushes
    // are new at each request and do not exist yet when the table is built.
    enum class expect { bar, highlight, none, peq_green, peq_red, peq_yellow };
    using namespace eq_id;
    struct row {
        int id;
        setup_fn setup;
        expect brush;
    };
    // The pairs of rows show how far a flag reaches: the delay flag lights both the surround delay
    // and the subwoofer offset bar, while the low-pass flag leaves the high-pass bar alone and
    // band 13's mark leaves band 27 plain.
    const std::vector<row> rows = {
        {trim_bar, nothing, expect::bar},
        {trim_bar, [] { g_highlight_trim = 1; }, expect::highlight},
        {surround_delay_bar, [] { g_highlight_delay = 1; }, expect::highlight},
        {sub_offset_bar, [] { g_highlight_delay = 1; }, expect::highlight},
        {sub_offset_bar, nothing, expect::bar},
        {high_pass_bar, [] { g_highlight_hpf = 1; }, expect::highlight},
        {high_pass_bar, [] { g_highlight_lpf = 1; }, expect::bar},
        {low_pass_bar, [] { g_highlight_lpf = 1; }, expect::highlight},
        {band_bar_first, [] { g_band_highlight[0] = 1; }, expect::highlight},
        {band_bar_first + 13, [] { g_band_highlight[13] = 1; }, expect::highlight},
        {band_bar_first + 27, [] { g_band_highlight[13] = 1; }, expect::bar},
        {peq_frequency_bar, nothing, expect::peq_green},
        {peq_gain_bar, [] { g_selected_peq_band = 1; }, expect::peq_red},
        {peq_frequency_bar, [] { g_selected_peq_band = 2; }, expect::peq_yellow},
        {master_gain, nothing, expect::none},  // not one of the strip's bars
    };
    // Unlike in SetUp, nothing has to be rebuilt after this: the handler makes the pair from the
    // table at each request.
    g_colours[colour_scroll_bar_in_use] = win::RGB(10, 20, 30);
    g_colours[colour_highlight_in_use] = win::RGB(40, 50, 60);
    for (const row& r : rows) {
        reset_state();
        r.setup();
        main_dialog_brush_pair before = pair;
        win::HBRUSH got = ask(item(r.id), win::CTLCOLOR_SCROLLBAR);
        // The pair is made again every time, the old one deleted.
        EXPECT_NE(pair.scroll_bar, before.scroll_bar) << r.id;
        // On the first round there may be no earlier pair. After that, deleting the old handle
        // must fail, which shows that the handler had already deleted it.
        if (before.scroll_bar) {
            EXPECT_FALSE(win::delete_object(before.scroll_bar)) << r.id;
        }
        win::HBRUSH want = 0;
        // Worked out after the request, since the pair now holds the new handles.
        switch (r.brush) {
        case expect::bar: want = pair.scroll_bar; break;
        case expect::highlight: want = pair.highlight; break;
        case expect::none: want = 0; break;
        case expect::peq_green: want = g_brushes[11]; break;
        case expect::peq_red: want = g_brushes[10]; break;
        case expect::peq_yellow: want = g_brushes[12]; break;
        }
        EXPECT_EQ(got, want) << r.id;
    }
    // A handle says nothing of its colour, so the last pair is painted and read back.
    EXPECT_EQ(colour_of(pair.scroll_bar), win::RGB(10, 20, 30));
    EXPECT_EQ(colour_of(pair.highlight), win::RGB(40, 50, 60));
}

// Where a point of a control lies on the dialog's screen image.
win::COLORREF pixel_of(const QImage& image, int id, int x, int y) {
    auto view = win::detail::client_surface(win::get_dlg_item(g_main_dialog, id));
    // RGB never fills the top byte, so this value equals no real colour and the comparison fails
    // instead of reading outside the control.
    if (!view) return 0xFFFFFFFF;
    return win::detail::to_colorref(image.pixel(view->origin_x + x, view->origin_y + y));
}

// A point of a bar's shaft next to its first arrow, away from the thumb in
// the middle.
win::COLORREF shaft_of(const QImage& image, int id) {
    win::RECT r;
    win::get_client_rect(win::get_dlg_item(g_main_dialog, id), &r);
    // The longer side gives the direction, and the shorter side serves as the length of the arrow
    // box. In a bar 16 wide and 200 high the point is (8, 18), two pixels past the first arrow.
    bool vertical = r.bottom > r.right;
    int across = vertical ? r.right : r.bottom;
    return vertical ? pixel_of(image, id, across / 2, across + 2) : pixel_of(image, id, across + 2, across / 2);
}

// The dialog as a person sees it, saved next to the tests for people to
// look at: the bars in the user's scroll-bar colour, the keyboard-selected
// band in the highlight colour, and a changed colour at the next repaint.
TEST_F(main_colours, TheUsersColoursReachTheScreen) {
    win::show_window(g_main_dialog, win::SW_SHOW);
    g_selected_channel = 2;
    g_band_highlight.fill(0);  // the selection moves from the band 0 of the start to band 4
    g_selected_band = 4;
    // The status that puts the status line in the alert colour, read from the image at the end.
    g_connection_status = 13;
    refresh();
    win::invalidate_rect(g_main_dialog, nullptr, win::TRUE);
    QImage image = win::testing::grab(g_main_dialog);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(shaft_of(image, eq_id::band_bar_first), g_colours[colour_scroll_bar_in_use]);
    EXPECT_EQ(shaft_of(image, eq_id::band_bar_first + 4), g_colours[colour_highlight_in_use]);
    EXPECT_EQ(shaft_of(image, eq_id::trim_bar), g_colours[colour_scroll_bar_in_use]);

    // As the colour commands leave the table: the bars' colour and highlight changed.
    g_colours[colour_scroll_bar] = g_colours[colour_scroll_bar_in_use] = win::RGB(0, 0, 160);
    // Both the table entry and its in-use copy change. The bars' brushes are made anew at each
    // request, so a repaint is enough and create_brushes is not called.
    g_colours[colour_highlight] = g_colours[colour_highlight_in_use] = win::RGB(255, 128, 0);
    win::invalidate_rect(g_main_dialog, nullptr, win::TRUE);
    image = win::testing::grab(g_main_dialog);
    EXPECT_EQ(shaft_of(image, eq_id::band_bar_first), win::RGB(0, 0, 160));
    EXPECT_EQ(shaft_of(image, eq_id::band_bar_first + 27), win::RGB(0, 0, 160));
    EXPECT_EQ(shaft_of(image, eq_id::band_bar_first + 4), win::RGB(255, 128, 0));
    EXPECT_EQ(shaft_of(image, eq_id::trim_bar), win::RGB(0, 0, 160));

    // The window background and the status line after a time-out.
    auto view = win::detail::client_surface(g_main_dialog);
    // The view is dereferenced on the next line, so the test must stop here without one.
    ASSERT_TRUE(view);
    EXPECT_EQ(win::detail::to_colorref(image.pixel(view->origin_x + 1, view->origin_y + 1)), g_colours[colour_window]);
    win::RECT line;
    win::get_client_rect(item(eq_id::status_line), &line);
    // Just inside the right edge at half height, where the line shows its background.
    EXPECT_EQ(pixel_of(image, eq_id::status_line, line.right - 2, line.bottom / 2), g_colours[colour_alert_in_use]);
}

}  // namespace
