// The Subwoofer's controls: the VRAX subwoofer offset (its maxima by model and
// firmware, the clipping warning, the sends that make the processor apply it,
// its note and warning window) and the parametric equaliser's bars and
// buttons, against the substitute processor in-process.
#include "app/shell/strip/subwoofer.h"

#include <string>
#include <vector>

#include "app/shell/main_window/main_timers.h"
#include "app/shell/strip/channel_select.h"
#include "platform/user/controls/controls.h"
#include "platform/user/timer.h"
#include "sim/faults.h"
#include "test/app/app_fixture.h"

namespace {

using win::detail::has_timer;

// The command part of the frames, as the processor receives them.
namespace frame {
const std::string master_mute_on = "@121", master_mute_off = "@120";
const std::string sub_offset = "\x8A" "1C";
const std::string geq_gain = "C10", geq_switch = "C11", channel_gain = "A10";
}  // namespace frame

class subwoofer : public app_test::main_dialog_fixture {
protected:
    void SetUp() override {
        main_dialog_fixture::SetUp();
        win::testing::pump_until_idle();
        g_selected_channel = subwoofer_channel;
        g_input_calibration->vrax_sub_offset = 10;
        remove_keyboard_selection(g_main_dialog);
        g_peq_keyboard_bar = 0;
        g_peq_send_busy = 0;
    }

    word offset_scroll(win::WPARAM code, int thumb = 0) {
        return scroll_sub_offset(g_main_dialog, code, thumb, win::get_dlg_item(g_main_dialog, eq_id::sub_offset_bar),
                                 state);
    }
    word peq_scroll(int bar, win::WPARAM code, int thumb = 0) {
        return scroll_subwoofer_peq(g_main_dialog, code, thumb, win::get_dlg_item(g_main_dialog, bar), state);
    }
    // The offset's whole gesture: the thumb let go at a value, then the end of the scroll.
    void drag_offset_to(int value) {
        offset_scroll(win::SB_THUMBPOSITION, value);
        offset_scroll(win::SB_ENDSCROLL);
    }
    int count(const std::string& prefix) {
        int n = 0;
        for (const std::string& c : commands_received()) n += c.rfind(prefix, 0) == 0;
        return n;
    }
    static bool visible(int id) { return win::is_window_visible(win::get_dlg_item(g_main_dialog, id)) != 0; }
    static void with_active_preset_input(word input) { g_presets[g_active_preset].input = input; }

    static channel_record& sub() { return g_channels[subwoofer_channel]; }
    word state = 0;
};

// ---- The offset -------------------------------------------------------------------

TEST_F(subwoofer, OffsetMaximumFollowsModelAndFirmware) {
    struct row {
        word model, firmware;
        word at_12, at_bottom;
    };
    for (const row& r : {row{model_k7100, 252, 10, 10}, row{model_k7100, 261, 10, 10}, row{model_k7100, 262, 12, 20},
                         row{model_k5400, 252, 12, 20}}) {
        SCOPED_TRACE(testing::Message() << r.model << " " << r.firmware);
        g_model = r.model;
        g_firmware_number = r.firmware;
        g_input_calibration->vrax_sub_offset = 0;
        offset_scroll(win::SB_THUMBPOSITION, 12);
        EXPECT_EQ(g_input_calibration->vrax_sub_offset, r.at_12);
        offset_scroll(win::SB_BOTTOM);
        EXPECT_EQ(g_input_calibration->vrax_sub_offset, r.at_bottom);
        EXPECT_EQ(win::get_scroll_pos(win::get_dlg_item(g_main_dialog, eq_id::sub_offset_bar), win::SB_CTL),
                  r.at_bottom);
    }
}

TEST_F(subwoofer, OffsetStepsReadOutAndStoreOnlyWhenLetGo) {
    g_input_calibration->vrax_sub_offset = 4;
    EXPECT_EQ(offset_scroll(win::SB_LINEDOWN), 0);
    EXPECT_EQ(g_input_calibration->vrax_sub_offset, 5);
    EXPECT_EQ(text_of(eq_id::sub_offset_readout), "05 dB");
    EXPECT_EQ(text_of(eq_id::status_text), "VRAX Subwoofer Offset: 05 dB");
    EXPECT_EQ(g_modified, 1);
    offset_scroll(win::SB_THUMBTRACK, 9);  // shown while dragged, not stored
    EXPECT_EQ(text_of(eq_id::sub_offset_readout), "09 dB");
    EXPECT_EQ(g_input_calibration->vrax_sub_offset, 5);
    offset_scroll(win::SB_TOP);
    EXPECT_EQ(g_input_calibration->vrax_sub_offset, 0);
    EXPECT_EQ(offset_scroll(win::SB_ENDSCROLL), 1);
    EXPECT_EQ(g_kbd_offset, 1);  // the bar scrolled is the keyboard's
    EXPECT_EQ(g_highlight_delay, 1);
}

// A ZVR-K7100 below 2.52 adds the offset to the Subwoofer's trim: at +5.0 dB
// of trim an offset of 6 dB may clip.
TEST_F(subwoofer, ClippingWarningBeepsFourTimesWhenTrimAndOffsetReachTenDb) {
    struct row {
        word firmware, offset;
        int beeps;
        const char* status;  // null: left as it was
    };
    for (const row& r : {row{251, 6, 4, " Potential clipping of SW output may occur..."}, row{251, 5, 0, " "},
                         row{252, 6, 0, nullptr}}) {
        SCOPED_TRACE(testing::Message() << r.firmware << " " << r.offset);
        g_firmware_number = r.firmware;
        sub().trim = 50;
        g_input_calibration->vrax_sub_offset = 0;
        win::set_dlg_item_text(g_main_dialog, eq_id::status_line, "before");
        int before = win::testing::beeps_heard();
        offset_scroll(win::SB_THUMBPOSITION, r.offset);
        EXPECT_EQ(win::testing::beeps_heard() - before, r.beeps);
        EXPECT_EQ(text_of(eq_id::status_line), r.status ? r.status : "before");
    }
}

// Unless a newer processor runs a VRAX preset, the master mute goes on and
// off after the offset so that the processor applies it.
TEST_F(subwoofer, OffsetSendIsFollowedByTwoMasterMutesWhereTheProcessorNeedsThem) {
    struct row {
        const char* name;
        int firmware;
        word input;
        std::vector<std::string> commands;
    };
    const std::string offset_8 = frame::sub_offset + "8";
    for (const row& r : {row{"analog preset", 297, 3, {offset_8, frame::master_mute_on, frame::master_mute_off}},
                         row{"VRAX preset", 297, 0, {offset_8}},
                         row{"VRAX preset, old firmware", 251, 0, {offset_8, frame::master_mute_on, frame::master_mute_off}}}) {
        SCOPED_TRACE(r.name);
        processor.state().firmware = std::to_string(r.firmware);
        connect();
        with_active_preset_input(r.input);
        drag_offset_to(8);
        EXPECT_EQ(commands_received(), r.commands);
        EXPECT_EQ(processor.state().regular.sub_woofer_offset, 8);
        EXPECT_EQ(processor.state().regular.master_mute, 0);
        EXPECT_EQ(g_master->mute, 0);
        EXPECT_EQ(text_of(eq_id::master_mute), "ON");
        EXPECT_TRUE(box_texts().empty());
        disconnect();
    }
}

TEST_F(subwoofer, RefusedOffsetIsReported) {
    connect();
    with_active_preset_input(0);
    processor.add_fault(sim::fault{.what = sim::fault::kind::nak, .frames = 1, .code = '6'});
    drag_offset_to(3);
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Not able to set VRAX subwoofer level offset"});
    EXPECT_EQ(win::testing::message_boxes_shown().at(0).fields.at(0), "Error VRAX Subwoofer Level Offset");
}

// When the first of the two master mutes is refused, the second would leave
// the processor muted: it is not sent.
TEST_F(subwoofer, RefusedFirstMasterMuteIsNotUndoneBySecond) {
    connect();
    with_active_preset_input(3);
    processor.add_fault(sim::fault{.what = sim::fault::kind::nak, .frames = 1, .after = 1, .code = '6'});
    drag_offset_to(8);
    EXPECT_EQ(count("@12"), 1);
    EXPECT_EQ(g_master->mute, 0);
    EXPECT_EQ(processor.state().regular.master_mute, 0);
}

// Under a test signal an old ZVR-K7100 hears the offset in the trim sent,
// which the record keeps as it was.
TEST_F(subwoofer, OffsetUnderTestSignalOnOldFirmwareRaisesTheTrimSent) {
    processor.state().firmware = "251";
    connect();
    g_oscillator->level = 0;
    sub().trim = 30;
    sub().geq_switch = 1;
    drag_offset_to(9);  // 3.0 dB + 9 dB, at most 10.0 dB
    std::vector<std::string> c = commands_received();
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0].rfind(frame::channel_gain + "5", 0), 0u);
    EXPECT_EQ(c[1], frame::sub_offset + "9");
    EXPECT_EQ(c[2], frame::master_mute_on);
    EXPECT_EQ(c[3], frame::master_mute_off);
    EXPECT_EQ(c[0], frame::channel_gain + "50064");  // +10.0 dB
    EXPECT_EQ(sub().trim, 30);
    EXPECT_TRUE(has_timer(g_main_dialog, sub_eq_resend_timer));  // the equaliser switch follows a second later
}

TEST_F(subwoofer, ArrowKeyChangeIsSentAtOnce) {
    connect();
    with_active_preset_input(0);
    g_keyboard_scroll = 1;
    offset_scroll(win::SB_LINEUP);
    g_keyboard_scroll = 0;
    EXPECT_EQ(commands_received(), std::vector<std::string>{frame::sub_offset + "9"});
}

// ---- The offset group, its note and its warning -------------------------------------------

TEST_F(subwoofer, OffsetGroupWithNoteAndWarningOnTheK7100) {
    show_subwoofer_offset_controls(g_main_dialog, 0, 0);
    EXPECT_TRUE(visible(eq_id::sub_offset_bar));
    EXPECT_EQ(text_of(eq_id::sub_offset_readout), "10 dB");
    EXPECT_TRUE(visible(eq_id::sub_offset_note));
    EXPECT_FALSE(visible(eq_id::status_text));
    std::string note = sub_offset_note_text(10) + "     ";
    EXPECT_NE((note + note).find(text_of(eq_id::sub_offset_note)), std::string::npos);  // a step of its scrolling
    EXPECT_TRUE(has_timer(g_main_dialog, sub_note_timer));
    ASSERT_NE(g_dialog_windows[1], 0);
    EXPECT_EQ(win::journal::entries_of("warning_window").at(0).fields.at(1), "Subwoofer Output Level - Warning");

    show_subwoofer_offset_controls(g_main_dialog, 1, 0);
    EXPECT_FALSE(visible(eq_id::sub_offset_bar));
    EXPECT_FALSE(visible(eq_id::sub_offset_note));
    EXPECT_TRUE(visible(eq_id::status_text));
    EXPECT_FALSE(has_timer(g_main_dialog, sub_note_timer));
    EXPECT_EQ(g_dialog_windows[1], 0);
}

// The warning comes with the Subwoofer's view: a Band or Q click refreshes the
// view and leaves a closed warning closed; coming back to the Subwoofer opens it.
TEST_F(subwoofer, AClosedWarningStaysClosedUntilTheSubwooferIsSelectedAgain) {
    auto select = [](win::WPARAM id) { win::send_message(g_main_dialog, win::WM_COMMAND, id, 0); };
    auto windows_opened = [] { return win::journal::entries_of("warning_window").size(); };
    g_selected_channel = 4;
    select(cmd::next_channel);
    ASSERT_NE(g_dialog_windows[1], 0);
    EXPECT_EQ(windows_opened(), 1u);
    win::testing::click(g_dialog_windows[1], 1);  // Close
    ASSERT_EQ(g_dialog_windows[1], 0);
    for (int id : {eq_id::peq_band_button_first + 1, eq_id::peq_q_button_first + 2}) {
        win::testing::click(g_main_dialog, id);
        EXPECT_EQ(g_dialog_windows[1], 0) << id;
    }
    EXPECT_EQ(windows_opened(), 1u);
    EXPECT_TRUE(visible(eq_id::sub_offset_note));  // the note scrolls on

    select(cmd::next_channel);
    select(cmd::previous_channel);
    EXPECT_NE(g_dialog_windows[1], 0);
    EXPECT_EQ(windows_opened(), 2u);
}

TEST_F(subwoofer, OnTheK5400WithoutTheRightTheNoteShowsOnlyForANonzeroOffset) {
    g_model = model_k5400;
    g_system_privilege = 0;
    for (word offset : {0, 4}) {
        SCOPED_TRACE(offset);
        g_input_calibration->vrax_sub_offset = offset;
        show_subwoofer_offset_controls(g_main_dialog, 1, 0);
        show_subwoofer_offset_controls(g_main_dialog, 0, 0);
        EXPECT_FALSE(visible(eq_id::sub_offset_bar));
        EXPECT_EQ(visible(eq_id::sub_offset_note), offset != 0);
    }
}

TEST_F(subwoofer, EndOfOffsetGestureUpdatesTheOpenWarning) {
    show_subwoofer_offset_controls(g_main_dialog, 0, 0);
    ASSERT_NE(g_dialog_windows[1], 0);
    drag_offset_to(7);
    char text[400] = "";
    win::get_dlg_item_text(g_dialog_windows[1], warning_text_id, text, sizeof text);
    EXPECT_EQ(std::string(text), sub_offset_warning_message(7));
    EXPECT_NE(std::string(text).find("approximately 7 dB lower"), std::string::npos);
}

TEST_F(subwoofer, KeyDSelectsTheOffsetBarOnlyWithAVraxPreset) {
    with_active_preset_input(3);
    select_sub_offset_control(g_main_dialog);
    EXPECT_EQ(g_kbd_offset, 0);
    with_active_preset_input(0);
    select_sub_offset_control(g_main_dialog);
    EXPECT_EQ(g_kbd_offset, 1);
    EXPECT_EQ(text_of(eq_id::status_text), "Sub-woofer Digital Level Trim: 10 dB");
}

// ---- The parametric equaliser --------------------------------------------------------

TEST_F(subwoofer, QButtonSendsTheBandAndTheEqualiserSwitchTwice) {
    connect();
    sub().geq_switch = 1;
    g_selected_peq_band = 1;
    select_peq_band_or_q(g_main_dialog, eq_id::peq_q_button_first + 1);  // "3.0"
    EXPECT_EQ(sub().peq_q[1], 1);
    EXPECT_EQ(count(frame::geq_gain), 1);
    EXPECT_EQ(count(frame::geq_switch), 2);
    EXPECT_EQ(commands_received().size(), 3u);
    EXPECT_EQ(sub().geq_switch, 1);
    EXPECT_EQ(processor.state().regular.geq_switch[5], 1);
    EXPECT_EQ(g_modified, 1);
}

TEST_F(subwoofer, BandButtonSelectsTheBandTheBarsEdit) {
    select_peq_band_or_q(g_main_dialog, eq_id::peq_band_button_first + 2);
    EXPECT_EQ(g_selected_peq_band, 2);
    EXPECT_EQ(processor.frames_received().size(), 0u);
}

TEST_F(subwoofer, GainBarStepsByHalfDecibelsAndSnapsTheThumbTowardZero) {
    g_selected_peq_band = 0;
    sub().peq_gain[0] = 0;
    sub().peq_frequency[0] = 8;
    peq_scroll(eq_id::peq_gain_bar, win::SB_THUMBTRACK, -27);  // a 2.7 dB boost while dragged
    EXPECT_EQ(text_of(eq_id::peq_gain_readout), "2.5");
    EXPECT_EQ(sub().peq_gain[0], 0);
    peq_scroll(eq_id::peq_gain_bar, win::SB_THUMBPOSITION, -27);
    EXPECT_EQ(sub().peq_gain[0], 25);
    peq_scroll(eq_id::peq_gain_bar, win::SB_LINEUP);
    EXPECT_EQ(sub().peq_gain[0], 30);
    EXPECT_EQ(text_of(eq_id::status_text), "Parametric EQ Band:    100 Hertz =  3.00 dB Boost");
    peq_scroll(eq_id::peq_gain_bar, win::SB_BOTTOM);
    EXPECT_EQ(sub().peq_gain[0], -100);
    EXPECT_EQ(text_of(eq_id::status_text), "Parametric EQ Band:    100 Hertz =  -10.00 dB Cut  ");
    EXPECT_EQ(g_peq_keyboard_bar, 1);
    EXPECT_TRUE(has_timer(g_main_dialog, peq_paint_timer));  // the graph follows
}

TEST_F(subwoofer, FrequencyBarStaysWithinTheTwelveFrequencies) {
    g_selected_peq_band = 2;
    sub().peq_frequency[2] = 10;
    peq_scroll(eq_id::peq_frequency_bar, win::SB_LINEUP);
    EXPECT_EQ(sub().peq_frequency[2], 11);
    peq_scroll(eq_id::peq_frequency_bar, win::SB_LINEUP);
    EXPECT_EQ(sub().peq_frequency[2], 11);
    EXPECT_EQ(text_of(eq_id::peq_frequency_readout), "200");
    peq_scroll(eq_id::peq_frequency_bar, win::SB_THUMBPOSITION, -3);
    EXPECT_EQ(sub().peq_frequency[2], 3);
    EXPECT_EQ(text_of(eq_id::peq_frequency_readout), "31.5");
    EXPECT_EQ(g_peq_keyboard_bar, 0);
}

// Left and Right switch the bar the arrow keys drive.
TEST_F(subwoofer, ArrowKeysDriveTheBarLeftAndRightChose) {
    g_selected_peq_band = 0;
    sub().peq_frequency[0] = 5;
    sub().peq_gain[0] = 0;
    g_peq_keyboard_bar = 0;
    select_next_sub_peq_bar(g_main_dialog);
    ASSERT_EQ(g_peq_keyboard_bar, 1);
    g_keyboard_scroll = 1;
    scroll_subwoofer_peq(g_main_dialog, win::SB_LINEUP, 0, 0, state);
    EXPECT_EQ(g_keyboard_scroll, 0);
    EXPECT_EQ(sub().peq_gain[0], 5);
    select_previous_sub_peq_bar(g_main_dialog);
    g_keyboard_scroll = 1;
    scroll_subwoofer_peq(g_main_dialog, win::SB_LINEDOWN, 0, 0, state);
    EXPECT_EQ(sub().peq_frequency[0], 4);
}

// An arrow key's step has no end of gesture after it: the band goes out at once.
TEST_F(subwoofer, ArrowKeyChangeOfAParametricBarIsSentAtOnce) {
    struct row {
        word keyboard_bar;
        win::WPARAM key;
        int frequency, gain_step;  // what the processor then holds for band 0
    };
    for (const row& r : {row{1, cmd::key_up, 5, (5 + 100) / 5}, row{0, cmd::key_down, 4, (0 + 100) / 5}}) {
        SCOPED_TRACE(testing::Message() << "keyboard bar " << r.keyboard_bar);
        connect();
        g_selected_peq_band = 0;
        sub().peq_frequency[0] = 5;
        sub().peq_gain[0] = 0;
        g_peq_keyboard_bar = r.keyboard_bar;
        win::send_message(g_main_dialog, win::WM_COMMAND, r.key, 0);
        EXPECT_EQ(count(frame::geq_gain), 1);
        const sim::parametric_band& band = processor.state().irregular.channels[5].parametric[0];
        EXPECT_EQ(band.frequency, r.frequency);
        EXPECT_EQ(band.gain_step, r.gain_step);
        disconnect();
    }
}

// At the end of a gesture the band goes out; an old ZVR-K7100 also needs the
// equaliser switch toggled to take up a new gain.
TEST_F(subwoofer, EndOfGestureSendsTheBand) {
    struct row {
        int bar;
        const char* firmware;
        int switches;
    };
    for (const row& r : {row{eq_id::peq_gain_bar, "297", 0}, row{eq_id::peq_gain_bar, "259", 2},
                         row{eq_id::peq_frequency_bar, "297", 2}}) {
        SCOPED_TRACE(testing::Message() << r.bar << " " << r.firmware);
        processor.state().firmware = r.firmware;
        connect();
        EXPECT_EQ(peq_scroll(r.bar, win::SB_ENDSCROLL), 1);
        EXPECT_EQ(count(frame::geq_gain), 1);
        EXPECT_EQ(count(frame::geq_switch), r.switches);
        disconnect();
    }
}

TEST_F(subwoofer, GestureEndingWhileABandIsBeingSentBeepsTwiceAndSendsNothing) {
    connect();
    g_peq_send_busy = 1;
    int before = win::testing::beeps_heard();
    peq_scroll(eq_id::peq_gain_bar, win::SB_ENDSCROLL);
    EXPECT_EQ(win::testing::beeps_heard() - before, 2);
    EXPECT_TRUE(processor.frames_received().empty());
    g_peq_send_busy = 0;
}

// g_selected_band may name a filter bar (28, 29); the send reads no gain past the bands.
TEST_F(subwoofer, BandSendWithAFilterBarSelectedIsStillSent) {
    connect();
    g_selected_band = 29;
    peq_scroll(eq_id::peq_gain_bar, win::SB_ENDSCROLL);
    EXPECT_EQ(count(frame::geq_gain), 1);
    EXPECT_EQ(win::testing::beeps_heard(), 0);
}

}  // namespace
