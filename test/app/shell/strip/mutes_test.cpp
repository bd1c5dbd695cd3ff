// The channel and master mutes, F10, link-mute mode and the cycling step,
// driven through the main dialog's commands against the substitute processor
// in-process, on the virtual clock.
#include "app/shell/strip/mutes.h"

#include <array>
#include <string>

#include "app/shell/records/tables.h"
#include "platform/user/input.h"
#include "platform/user/menus/menu.h"
#include "platform/user/timer.h"
#include "sim/faults.h"
#include "test/app/app_fixture.h"

namespace {

using win::detail::has_timer;

class mutes : public app_test::main_dialog_fixture {
protected:
    void SetUp() override {
        main_dialog_fixture::SetUp();
        win::testing::pump_until_idle();
    }

    static void command(win::WPARAM id) {
        win::send_message(g_main_dialog, win::WM_COMMAND, id, 0);
        win::testing::pump_until_idle();
    }
    static std::string button(int channel) { return text_of(eq_id::channel_mute_first + channel); }
    std::array<int, 8> processor_mutes() { return processor.state().regular.channel_mute; }
    static std::array<word, 8> program_mutes() {
        std::array<word, 8> m{};
        for (int i = 0; i < 8; ++i) m[i] = g_channels[i].mute;
        return m;
    }
    static void set_mutes(std::array<word, 8> m) {
        for (int i = 0; i < 8; ++i) g_channels[i].mute = m[i];
    }
    // The processor refuses (out of range) the frame after `pass` frames have gone through.
    void refuse_frame_after(unsigned pass) {
        processor.add_fault(sim::fault{.what = sim::fault::kind::nak, .frames = 1, .after = pass, .code = '6'});
    }
    static std::string menu_text() {
        char text[80] = "";
        win::get_menu_string(win::get_menu(g_main_dialog), cmd::link_mute, text, sizeof text, win::MF_BYCOMMAND);
        return text;
    }
};

TEST_F(mutes, ChannelMuteTogglesItsButtonAndTheProcessor) {
    connect();
    command(cmd::channel_mute_first + 2);  // F3
    EXPECT_EQ(button(2), "MUTING");
    EXPECT_EQ(processor_mutes()[2], 1);
    EXPECT_EQ(processor.frames_received().size(), 1u);
    command(cmd::channel_mute_first + 2);
    EXPECT_EQ(button(2), "ON");
    EXPECT_EQ(processor_mutes()[2], 0);
    EXPECT_EQ(g_selected_channel, 0);  // outside link-mute mode the selection stays
}

TEST_F(mutes, WithoutAPortTheMuteChangesAndNothingIsSent) {
    toggle_channel_mute(g_main_dialog, 6);
    EXPECT_EQ(g_channels[6].mute, 1);
    EXPECT_EQ(button(6), "MUTING");
}

// A refused SET_CHANNEL_MUTE leaves the button and the record as they were:
// plainly, alone in link-mute mode (Alt+F5), and for the pressed channel in
// link-mute mode, whose own send comes after the seven others.
TEST_F(mutes, RefusedMuteKeepsTheOldState) {
    struct row {
        const char* name;
        word link;
        win::WPARAM id;
        unsigned others_sent;
    };
    for (const row& r : {row{"plain", 0, cmd::channel_mute_first + 4, 0}, row{"alone", 1, cmd::solo_mute_first + 4, 0},
                         row{"linked", 1, cmd::channel_mute_first + 4, 7}}) {
        SCOPED_TRACE(r.name);
        connect();
        set_mutes({});
        g_link_mute = r.link;
        refuse_frame_after(r.others_sent);
        command(r.id);
        EXPECT_EQ(g_channels[4].mute, 0);
        EXPECT_EQ(button(4), "ON");
        EXPECT_EQ(processor_mutes()[4], 0);
        processor.clear_faults();
        disconnect();
    }
}

TEST_F(mutes, LinkModeMutedChannelBecomesTheOneThatSounds) {
    connect();
    g_link_mute = 1;
    set_mutes({0, 0, 0, 0, 1, 0, 0, 0});
    command(cmd::channel_mute_first + 4);  // F5 on a muted channel
    EXPECT_EQ(g_selected_channel, 4);
    EXPECT_EQ(program_mutes(), (std::array<word, 8>{1, 1, 1, 1, 0, 1, 1, 1}));
    EXPECT_EQ(processor_mutes(), (std::array<int, 8>{1, 1, 1, 1, 0, 1, 1, 1}));
    EXPECT_EQ(processor.frames_received().size(), 8u);  // seven others and the channel itself
    for (int i = 0; i < 8; ++i) EXPECT_EQ(button(i), i == 4 ? "ON" : "MUTING") << i;

    // Its own button again mutes it too: every channel is silent.
    command(cmd::channel_mute_first + 4);
    EXPECT_EQ(program_mutes(), (std::array<word, 8>{1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(processor_mutes()[4], 1);
    EXPECT_EQ(g_selected_channel, 4);
}

// Switching link-mute on at channel 0 passes through channel 7 and wraps back:
// the wrap leaves channel 0 with the controls channel 0 has, as a step does.
TEST_F(mutes, LinkModeSwitchedOnAtTheFirstChannelHidesTheSubwoofersLowPass) {
    auto visible = [](int id) { return win::is_window_visible(win::get_dlg_item(g_main_dialog, id)) != 0; };
    constexpr int low_pass_controls[] = {eq_id::low_pass_bar, eq_id::low_pass_readout, eq_id::low_pass_label,
                                         eq_id::low_pass_frame, eq_id::preset_lpf_label};
    g_selected_channel = 0;
    for (int id : low_pass_controls) win::show_window(win::get_dlg_item(g_main_dialog, id), win::SW_SHOW);
    command(cmd::link_mute);
    EXPECT_EQ(g_selected_channel, 0);
    for (int id : low_pass_controls) EXPECT_FALSE(visible(id)) << id;
}

TEST_F(mutes, LinkModeSelectingTheSubwooferOrASurroundShowsItsControls) {
    g_link_mute = 1;
    set_mutes({1, 1, 1, 1, 1, 1, 1, 1});
    auto visible = [](int id) { return win::is_window_visible(win::get_dlg_item(g_main_dialog, id)) != 0; };
    command(cmd::channel_mute_first + 6);
    EXPECT_EQ(g_selected_channel, 6);
    EXPECT_TRUE(visible(eq_id::surround_delay_bar));
    command(cmd::channel_mute_first + 5);
    EXPECT_EQ(g_selected_channel, 5);
    EXPECT_FALSE(visible(eq_id::surround_delay_bar));
    EXPECT_TRUE(visible(eq_id::sub_offset_bar));
    EXPECT_TRUE(visible(eq_id::low_pass_bar));
    command(cmd::channel_mute_first + 1);
    EXPECT_FALSE(visible(eq_id::sub_offset_bar));
    EXPECT_FALSE(visible(eq_id::low_pass_bar));  // a ZVR-K7100 at 2.97 has the low-pass on the Subwoofer only
}

// Alt+F1..F8 (as a right-button press) toggle one channel and leave the selection.
TEST_F(mutes, LinkModeAltFunctionKeyTogglesThatChannelAlone) {
    connect();
    g_link_mute = 1;
    g_selected_channel = 1;
    set_mutes({1, 0, 1, 1, 1, 1, 1, 1});
    command(cmd::solo_mute_first + 3);  // Alt+F4
    EXPECT_EQ(program_mutes(), (std::array<word, 8>{1, 0, 1, 0, 1, 1, 1, 1}));
    EXPECT_EQ(processor_mutes()[3], 0);
    EXPECT_EQ(processor.frames_received().size(), 1u);
    EXPECT_EQ(g_selected_channel, 1);
    EXPECT_EQ(g_mute_right_click, 0);
}

TEST_F(mutes, F10MutesEveryChannelWithOneCommandForEachThatSounded) {
    connect();
    set_mutes({0, 1, 0, 1, 0, 0, 0, 0});
    g_selected_channel = 2;
    command(cmd::mute_all);
    EXPECT_EQ(program_mutes(), (std::array<word, 8>{1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(processor.frames_received().size(), 6u);
    EXPECT_EQ(processor_mutes(), (std::array<int, 8>{1, 0, 1, 0, 1, 1, 1, 1}));  // 1 and 3 were muted before
    EXPECT_EQ(g_selected_channel, 2);
}

TEST_F(mutes, F10RefusedForOneChannelShowsThatItStillSounds) {
    connect();
    set_mutes({});
    refuse_frame_after(2);
    command(cmd::mute_all);
    EXPECT_EQ(g_channels[2].mute, 0);
    EXPECT_EQ(button(2), "ON");
    EXPECT_EQ(g_channels[3].mute, 1);
}

TEST_F(mutes, MasterMuteTogglesAndARefusalKeepsIt) {
    connect();
    command(cmd::master_mute);
    EXPECT_EQ(g_master->mute, 1);
    EXPECT_EQ(text_of(eq_id::master_mute), "MUTING");
    EXPECT_EQ(processor.state().regular.master_mute, 1);

    refuse_frame_after(0);
    command(cmd::master_mute);
    EXPECT_EQ(g_master->mute, 1);
    EXPECT_EQ(text_of(eq_id::master_mute), "MUTING");
    EXPECT_EQ(processor.state().regular.master_mute, 1);
}

TEST_F(mutes, TestSignalLabelShowsOnlyOnAChannelItDrivesWhileItSounds) {
    g_oscillator->level = 0;
    g_oscillator->all_channels = 0;
    g_oscillator->routing = {0, 0, 1, 0, 0, 0, 0, 0};
    auto label_visible = [](int channel) {
        return win::is_window_visible(win::get_dlg_item(g_main_dialog, eq_id::noise_tone_label_first + channel)) != 0;
    };
    g_channels[2].mute = 0;
    g_channels[3].mute = 0;
    show_channel_mute(g_main_dialog, 2);
    show_channel_mute(g_main_dialog, 3);
    EXPECT_TRUE(label_visible(2));
    EXPECT_FALSE(label_visible(3));
    toggle_channel_mute(g_main_dialog, 2);
    EXPECT_FALSE(label_visible(2));
}

TEST_F(mutes, LinkModeOnAndOffChangeMenuStatusAndLinkField) {
    command(cmd::link_mute);
    EXPECT_EQ(g_link_mute, 1);
    EXPECT_EQ(menu_text(), "&Unlink Mute Channels to Channel Select");
    EXPECT_EQ(text_of(eq_id::link_field), "Linked");
    EXPECT_EQ(text_of(eq_id::status_line), " Use right mouse button or ALT F1...F8 to mute channels ON/OFF");

    command(cmd::link_mute);
    EXPECT_EQ(g_link_mute, 0);
    EXPECT_EQ(menu_text(), "&Link Mute Channels to Channel Select");
    EXPECT_EQ(text_of(eq_id::link_field), "Unlinked");
    EXPECT_EQ(text_of(eq_id::status_line), status_text_table[g_status_index]);
}

// The cycling runs while link-mute mode is on, as the signal generation
// dialog leaves it: timer 55, one channel per period.
class cycling : public mutes {
protected:
    void start_cycling() {
        win::set_active_window(g_main_dialog);
        g_oscillator->level = 0;
        g_oscillator->all_channels = 1;
        g_link_mute = 1;
        g_cycling = 1;
        win::set_timer(g_main_dialog, cycling_timer, g_cycle_period * 10, nullptr);
        win::kill_timer(g_main_dialog, status_poll_timer);  // so that no poll delays a step
    }
    static constexpr win::DWORD period_ms = 5000;  // g_cycle_period 500
};

TEST_F(cycling, EachPeriodSelectsTheNextChannelAloneSounding) {
    connect();
    g_selected_channel = 6;
    set_mutes({1, 1, 1, 1, 1, 1, 0, 1});
    start_cycling();
    win::testing::advance(period_ms + 1500);  // one step with its second of silence
    EXPECT_EQ(g_selected_channel, 7);
    EXPECT_EQ(program_mutes(), (std::array<word, 8>{1, 1, 1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(processor_mutes(), (std::array<int, 8>{0, 0, 0, 0, 0, 0, 1, 0}));
    win::testing::advance(period_ms);
    EXPECT_EQ(g_selected_channel, 0);  // after the last channel comes the first
    EXPECT_EQ(program_mutes(), (std::array<word, 8>{0, 1, 1, 1, 1, 1, 1, 1}));
}

TEST_F(cycling, StepArrivingAtTheSubwooferShowsItsControlsAndLeavingHidesThem) {
    g_selected_channel = 4;
    g_link_mute = 1;
    auto visible = [](int id) { return win::is_window_visible(win::get_dlg_item(g_main_dialog, id)) != 0; };
    cycle_channel_step(g_main_dialog);
    EXPECT_EQ(g_selected_channel, 5);
    EXPECT_TRUE(visible(eq_id::sub_offset_bar));
    EXPECT_TRUE(visible(eq_id::low_pass_bar));
    EXPECT_TRUE(visible(eq_id::sub_offset_note));
    cycle_channel_step(g_main_dialog);
    EXPECT_EQ(g_selected_channel, 6);
    EXPECT_FALSE(visible(eq_id::sub_offset_bar));
    EXPECT_FALSE(visible(eq_id::low_pass_bar));
    EXPECT_FALSE(visible(eq_id::sub_offset_note));  // the note stops with the Subwoofer
    EXPECT_TRUE(visible(eq_id::surround_delay_bar));
}

TEST_F(cycling, TurningLinkModeOffStopsTheCyclingAndShowsUnlinked) {
    g_selected_channel = 2;
    start_cycling();
    win::testing::advance(period_ms + 1500);
    ASSERT_EQ(g_selected_channel, 3);

    command(cmd::link_mute);
    EXPECT_EQ(g_cycling, 0);
    EXPECT_FALSE(has_timer(g_main_dialog, cycling_timer));
    EXPECT_EQ(text_of(eq_id::link_field), "Unlinked");
    win::testing::advance(3 * period_ms);
    EXPECT_EQ(g_selected_channel, 3);
}

TEST_F(cycling, LinkModeTurnedOnWhileCyclingShowsCycled) {
    g_cycling = 1;
    command(cmd::link_mute);
    EXPECT_EQ(text_of(eq_id::link_field), "Cycled");
    g_cycling = 0;
}

}  // namespace
