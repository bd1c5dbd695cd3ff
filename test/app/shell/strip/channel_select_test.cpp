// The channel strip's selection: Prev and Next with the controls each channel
// shows, link-mute moves, the keyboard-selected bar across the firmware
// boundary 2.50, the arrow keys' scroll messages, and the routing of
// horizontal scroll messages.
#include "app/shell/records/surround_delay.h"
#include "app/shell/records/tables.h"
#include "app/shell/strip/strip_scroll.h"
#include "test/app/shell/strip/strip_fixture.h"

namespace {

using strip_test::strip_fixture;
using namespace win;

// Sends the commands and scroll messages of the channel strip to the main dialog and compares
// three things afterwards: the program's global records, the controls' texts and visibility, and,
// when connected, what the simulated processor received. The model and firmware are set through
// play or connect_as before the command, because many branches depend on them. Selection is shared
// state: the selected channel, the selected band and the keyboard and highlight flags together
// decide which value the next Up or Down changes. Several tests therefore set these globals
// directly to start from a known position.
class channel_select_test : public strip_fixture {
protected:
    // How many keyboard selections and highlights are set; a move leaves exactly one.
    static int highlights() {
        // Each flag is 0 or 1, so the sum is the number of highlights set. A result of 2 means
        // that a move forgot to clear the old one.
        int n = g_highlight_lpf + g_highlight_hpf + g_highlight_trim + g_highlight_delay;
        for (word flag : g_band_highlight) n += flag;
        return n;
    }
    static int keyboard_selections() { return g_kbd_lpf + g_kbd_hpf + g_kbd_trim + g_kbd_delay + g_kbd_offset; }
    // Gives the channel as the processor holds it, to tell a value that was sent from one that was
    // only stored in g_channels.
    sim::channel_settings& processor_channel(int ch) { return processor.state().irregular.channels[ch]; }
};

// ---- Prev and Next ----------------------------------------------------------------------------

TEST_F(channel_select_test, NextWrapsFromTheLastChannelAndShowsTheDelayOnTheSurroundsOnly) {
    // Nine steps over eight channels go once past the end: step 8 is channel 0 again and step 9 is
    // channel 1.
    for (int step = 1; step <= 9; ++step) {
        command(cmd::next_channel);
        word ch = static_cast<word>(step % channel_count);
        SCOPED_TRACE(::testing::Message() << "channel " << ch);
        ASSERT_EQ(g_selected_channel, ch);
        EXPECT_EQ(visible(eq_id::surround_delay_bar), ch == 6 || ch == 7);
        EXPECT_EQ(visible(eq_id::surround_delay_readout), ch == 6 || ch == 7);
    }
}

TEST_F(channel_select_test, PrevWrapsFromTheFirstChannelAndShowsTheDelayOnTheSurroundsOnly) {
    for (int step = 1; step <= 9; ++step) {
        command(cmd::previous_channel);
        // Counts backwards: step 1 gives 8 - 1 = 7 and step 9 gives 7 again. At step 8 the inner
        // result is 8 - 0 = 8, which the outer remainder brings back to 0.
        word ch = static_cast<word>((channel_count - step % channel_count) % channel_count);
        SCOPED_TRACE(::testing::Message() << "channel " << ch);
        ASSERT_EQ(g_selected_channel, ch);
        EXPECT_EQ(visible(eq_id::surround_delay_bar), ch == 6 || ch == 7);
        EXPECT_EQ(visible(eq_id::surround_delay_label), ch == 6 || ch == 7);
    }
}

TEST_F(channel_select_test, LowPassGroupStaysOnEveryChannelOnlyBelowFirmware240) {
    struct {
        word model;
        int firmware;
        bool kept;
    } cases[] = {{model_k7100, 239, true}, {model_k7100, 240, false}, {model_k5400, 239, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "model " << c.model << " fw " << c.firmware);
        play(c.model, c.firmware);
        g_selected_channel = 0;
        // Both controls are made visible by hand, so that their state after the command shows
        // whether the command hid them.
        strip::show(g_main_dialog, eq_id::low_pass_bar, true);
        strip::show(g_main_dialog, eq_id::preset_lpf_label, true);
        command(cmd::next_channel);
        EXPECT_EQ(visible(eq_id::low_pass_bar), c.kept);
        EXPECT_EQ(visible(eq_id::preset_lpf_label), c.kept);
    }
}

TEST_F(channel_select_test, PrevHidesTheLowPassGroupButNotThePresetLabel) {
    g_selected_channel = 3;
    strip::show(g_main_dialog, eq_id::low_pass_bar, true);
    strip::show(g_main_dialog, eq_id::preset_lpf_label, true);
    command(cmd::previous_channel);
    EXPECT_FALSE(visible(eq_id::low_pass_bar));
    // Prev and Next differ here: Next hides this label together with the bar when the group is not
    // kept, while Prev leaves it as it was.
    EXPECT_TRUE(visible(eq_id::preset_lpf_label));
}

TEST_F(channel_select_test, ReachingTheSubwooferShowsItsLowPassAndLeavingItHidesIt) {
    // The walk is 4, 5, 6, 5, 4, so the subwoofer, channel 5, is entered and left in both
    // directions.
    g_selected_channel = 4;
    command(cmd::next_channel);
    EXPECT_TRUE(visible(eq_id::low_pass_bar));
    command(cmd::next_channel);
    EXPECT_FALSE(visible(eq_id::low_pass_bar));
    command(cmd::previous_channel);
    EXPECT_TRUE(visible(eq_id::low_pass_bar));
    command(cmd::previous_channel);
    EXPECT_FALSE(visible(eq_id::low_pass_bar));
}

TEST_F(channel_select_test, LinkMuteNextSoundsTheNewChannelAndMutesTheOthersThatSounded) {
    connect();
    g_link_mute = 1;
    g_channels[2].mute = 1;  // muted already: left alone
    g_channels[4].mute = 1;
    command(cmd::next_channel);
    ASSERT_EQ(g_selected_channel, 1);
    // Only the new channel 1 sounds. Channels 2 and 4 had been muted before and cause no command;
    // 0, 3, 5, 6 and 7 change from 0 to 1.
    const word expected[channel_count] = {1, 0, 1, 1, 1, 1, 1, 1};
    for (int ch = 0; ch < channel_count; ++ch) EXPECT_EQ(g_channels[ch].mute, expected[ch]) << "channel " << ch;
    // One command per channel changed (0, 3, 5, 6, 7) and one for the selected channel.
    EXPECT_EQ(frames_received().size(), 6u);
    const auto& sent = processor.state().regular.channel_mute;
    EXPECT_EQ(sent[0], 1);
    EXPECT_EQ(sent[1], 0);
    // The mute of channel 2 was set in the program's record only. As the move doesn't change it,
    // the processor is never told and still has 0.
    EXPECT_EQ(sent[2], 0);  // not sent
    EXPECT_EQ(sent[7], 1);
    EXPECT_EQ(g_selected_channel, 1);
}

// Runs without connecting, so the mutes must change in the records even when there is no processor
// to send them to.
TEST_F(channel_select_test, LinkMutePrevFromTheFirstChannelSelectsTheLast) {
    g_link_mute = 1;
    command(cmd::previous_channel);
    ASSERT_EQ(g_selected_channel, 7);
    for (int ch = 0; ch < channel_count; ++ch) EXPECT_EQ(g_channels[ch].mute, ch == 7 ? 0 : 1) << "channel " << ch;
}

TEST_F(channel_select_test, SubwooferTrimIsSentAgainOnArrivalBelowFirmware252) {
    struct {
        int firmware;
        std::size_t frames;
    } cases[] = {{251, 1}, {252, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "fw " << c.firmware);
        connect_as(model_k7100, c.firmware);
        g_selected_channel = 4;
        g_channels[5].trim = 30;
        command(cmd::next_channel);
        EXPECT_EQ(frames_received().size(), c.frames);
        if (c.frames) {
            // The trim goes out shifted by 100 and halved: 30 becomes 130 / 2 = 65.
            EXPECT_EQ(processor_channel(5).gain_step, (30 + 100) / 2);
        }
        EXPECT_EQ(text_of(eq_id::trim_label), "Analog Subwoofer Level Trim");
        EXPECT_EQ(position(eq_id::trim_bar), 30);
        // The next round connects again, so the port is closed, marked as closed with -1 and its
        // loopback taken off COM1.
        close_comm(g_port->port_id);
        g_port->port_id = -1;
        comm::detach_loopback("COM1");
    }
}

TEST_F(channel_select_test, SubwooferArrivalRestartsTheTestSignalOnFirmware211To220) {
    connect_as(model_k7100, 215);
    g_oscillator->level = 1;
    g_oscillator->signal_type = 2;
    // The signal is routed to one channel, number 3, which is the value the processor must receive
    // as its routing; the selected channel has no part in it.
    g_oscillator->all_channels = 0;
    g_oscillator->routing = {0, 0, 0, 1, 0, 0, 0, 0};
    g_selected_channel = 4;
    command(cmd::next_channel);
    // The oscillator's records were filled in without sending, so these three values can only have
    // reached the processor through the arrival at the subwoofer.
    EXPECT_EQ(processor.state().regular.oscillator_routing, 3);
    EXPECT_EQ(processor.state().regular.oscillator_signal, 2);
    EXPECT_EQ(processor.state().regular.oscillator_level, 1);
}

TEST_F(channel_select_test, TrimLabelFollowsTheChannelAndModel) {
    struct {
        word model;
        word channel;
        const char* label;
    } cases[] = {
        {model_k7100, 0, "Channel Level Trim"},
        {model_k7100, 5, "Analog Subwoofer Level Trim"},
        {model_k5400, 5, "Subwoofer Level Trim"},
    };
    for (const auto& c : cases) {
        play(c.model, 297);
        g_selected_channel = c.channel;
        // Trims are in tenths of a dB, so -15 reads " -1.5 dB". The read-out keeps a leading
        // blank, which is why the status text has two blanks after the colon.
        g_channels[c.channel].trim = -15;
        show_channel_level_trim(g_main_dialog);
        EXPECT_EQ(text_of(eq_id::trim_label), c.label);
        EXPECT_EQ(text_of(eq_id::trim_readout), " -1.5 dB");
        EXPECT_EQ(text_of(eq_id::status_text), std::string(c.label) + ":  -1.5 dB");
        EXPECT_EQ(position(eq_id::trim_bar), -15);
    }
}

// ---- The keyboard-selected bar ---------------------------------------------------------------------

struct band_move {
    int firmware;
    win::WPARAM key;
    // Positions 0 to 27 are the equalizer bands, 28 is the low-pass filter and 29 the high-pass
    // filter.
    word from;
    word to;
};

TEST_F(channel_select_test, ArrowsReachTheFiltersOnlyBelowFirmware250) {
    // Firmware 249 gives a ring of 30 positions, so Next goes from 29 to 0 and Prev from 0 to 29.
    // Firmware 250 leaves out the filters: the ring has 28 positions and 27 and 0 are neighbours.
    const band_move moves[] = {
        {249, cmd::next_band, 5, 6},      {249, cmd::next_band, 27, 28},   {249, cmd::next_band, 28, 29},
        {249, cmd::next_band, 29, 0},     {250, cmd::next_band, 27, 0},    {249, cmd::previous_band, 5, 4},
        {249, cmd::previous_band, 0, 29}, {249, cmd::previous_band, 29, 28}, {249, cmd::previous_band, 28, 27},
        {250, cmd::previous_band, 0, 27},
    };
    // These are the indexes at which the filters read "OFF": 1 for the high-pass and 7 for the
    // low-pass.
    g_channels[0].hpf_index = 1;
    g_channels[0].lpf_index = 7;
    for (const band_move& m : moves) {
        SCOPED_TRACE(::testing::Message() << "fw " << m.firmware << " key " << m.key << " from " << m.from);
        play(model_k7100, m.firmware);
        remove_keyboard_selection(g_main_dialog);
        g_selected_band = m.from;
        // The position is set by hand, so its highlight must be too; the move then has an old
        // highlight to take away, and highlights() proves that it did.
        band_highlight_flag(m.from) = 1;
        command(m.key);
        ASSERT_EQ(g_selected_band, m.to);
        // After the move the previous band already equals the new one, not the one just left.
        EXPECT_EQ(g_previous_band, m.to);
        EXPECT_EQ(highlights(), 1);
        EXPECT_EQ(band_highlight_flag(m.to), 1);
        EXPECT_EQ(g_kbd_lpf, m.to == 28 ? 1 : 0);
        EXPECT_EQ(g_kbd_hpf, m.to == 29 ? 1 : 0);
        if (m.to == 28) {
            EXPECT_EQ(text_of(eq_id::status_text), "Low Pass Filter: OFF");
        } else if (m.to == 29) {
            EXPECT_EQ(text_of(eq_id::status_text), "High Pass Filter: OFF");
            EXPECT_EQ(text_of(eq_id::high_pass_readout), "OFF");
        } else {
            EXPECT_EQ(text_of(eq_id::status_text), band_readout_text(m.to, g_channels[0].geq_gain[m.to]));
            // For a band the keyboard focus moves to its own bar as well.
            EXPECT_EQ(get_focus(), item(eq_id::band_bar_first + m.to));
        }
    }
}

TEST_F(channel_select_test, LowPassKeyboardReadOutShowsTheChannelsOwnIndex) {
    play(model_k7100, 239);
    // Index 3 is not the "OFF" entry, so a read-out that ignored the channel's own index would
    // show here.
    g_channels[0].lpf_index = 3;
    g_selected_band = 27;
    command(cmd::next_band);
    EXPECT_EQ(text_of(eq_id::low_pass_readout), lpf_text(3));
    EXPECT_EQ(text_of(eq_id::status_text), "Low Pass Filter: " + lpf_text(3));
}

TEST_F(channel_select_test, FilterIndexesOutsideTheirTablesReadOff) {
    play(model_k7100, 249);
    // Values below and above the tables, negative ones included, must be caught before they are
    // used as an index, and read "OFF".
    for (word index : {word{0}, word{8}, word{-1}, word{200}}) {
        SCOPED_TRACE(::testing::Message() << "index " << index);
        g_channels[0].lpf_index = index;
        g_channels[0].hpf_index = index;
        g_selected_band = 27;
        // From band 27 the first step lands on the low-pass filter and the second on the high-pass
        // one, so both read-outs are checked in one pass.
        command(cmd::next_band);
        EXPECT_EQ(text_of(eq_id::low_pass_readout), "OFF");
        command(cmd::next_band);
        EXPECT_EQ(text_of(eq_id::high_pass_readout), "OFF");
    }
}

TEST_F(channel_select_test, TrimSelectionTakesTheHighlightFromTheBand) {
    // A precondition: the fixture starts with band 0 highlighted, so there is a highlight for the
    // trim to take over.
    ASSERT_EQ(g_band_highlight[0], 1);
    command(cmd::select_trim);
    EXPECT_EQ(g_kbd_trim, 1);
    EXPECT_EQ(g_highlight_trim, 1);
    EXPECT_EQ(highlights(), 1);
    EXPECT_EQ(text_of(eq_id::status_text), "Channel Level Trim:   0.0 dB");
}

TEST_F(channel_select_test, DelaySelectionShowsTheSurroundDelay) {
    g_selected_channel = 7;
    // Channel 7 is one of the two surrounds, the only channels that show this delay. The number is
    // padded to four places, giving "  42 ms".
    store_surround_delay(7, 42);
    select_delay_control(g_main_dialog);
    EXPECT_EQ(keyboard_selections(), 1);
    EXPECT_EQ(g_highlight_delay, 1);
    EXPECT_EQ(highlights(), 1);
    EXPECT_EQ(text_of(eq_id::surround_delay_readout), "  42 ms");
    EXPECT_EQ(text_of(eq_id::status_text), "Surround Delay Trim:   42 ms");
}

// ---- Up and Down --------------------------------------------------------------------------------

TEST_F(channel_select_test, UpAndDownDriveTheTrimWhenItIsSelectedAndSendAtOnce) {
    connect();
    command(cmd::select_trim);
    command(cmd::key_up);
    // A key press is worth 2, so one Up and two Downs go 0, 2, 0, -2. The processor receives (2 +
    // 100) / 2 = 51 and then (-2 + 100) / 2 = 49.
    EXPECT_EQ(g_channels[0].trim, 2);
    EXPECT_EQ(processor_channel(0).gain_step, (2 + 100) / 2);
    command(cmd::key_down);
    command(cmd::key_down);
    EXPECT_EQ(g_channels[0].trim, -2);
    EXPECT_EQ(processor_channel(0).gain_step, (-2 + 100) / 2);
    // The keys are carried out as scroll messages, and this flag marks such a message as coming
    // from the keyboard. It must be 0 again afterwards, or the next one would be taken for a key.
    EXPECT_EQ(g_keyboard_scroll, 0);
}

TEST_F(channel_select_test, UpOnTheOlderModelsRaisesTheTrimByATenth) {
    play(model_k4200, 297);
    command(cmd::select_trim);
    command(cmd::key_up);
    EXPECT_EQ(g_channels[0].trim, 1);
}

TEST_F(channel_select_test, UpAndDownWithoutASelectedBarDriveTheSelectedBand) {
    connect();
    // With no bar selected by keyboard, Up and Down fall back to the band in g_selected_band.
    remove_keyboard_selection(g_main_dialog);
    g_selected_band = 9;
    command(cmd::key_up);
    EXPECT_EQ(g_channels[0].geq_gain[9], 5);
    // One press changes a band by 5, and the gain is sent shifted by 100 and divided by 5: 5
    // becomes 21, and -5 becomes 19.
    EXPECT_EQ(processor_channel(0).geq_steps[9], (5 + 100) / 5);
    command(cmd::key_down);
    command(cmd::key_down);
    EXPECT_EQ(g_channels[0].geq_gain[9], -5);
    EXPECT_EQ(processor_channel(0).geq_steps[9], (-5 + 100) / 5);
    EXPECT_EQ(g_band_highlight[9], 1);
}

TEST_F(channel_select_test, UpAndDownChangeTheSurroundDelayWhenItIsSelected) {
    connect();
    g_selected_channel = 6;
    store_surround_delay(6, 20);
    select_delay_control(g_main_dialog);
    command(cmd::key_up);
    // The delay moves by 1 a press: 20, 21, 20, 19.
    EXPECT_EQ(surround_delay_of(6), 21);
    command(cmd::key_down);
    command(cmd::key_down);
    EXPECT_EQ(surround_delay_of(6), 19);
    // On the processor the delay belongs to the active preset, not to the channel.
    EXPECT_EQ(processor.state().irregular.presets[g_active_preset].delay, 19);
    EXPECT_EQ(text_of(eq_id::surround_delay_readout), "  19 ms");
}

TEST_F(channel_select_test, UpAndDownStepTheFilterSelectedBelowFirmware250) {
    connect_as(model_k7100, 229);
    g_channels[0].hpf_index = 1;
    // Starts on the low-pass position, 28, so that a single step reaches the high-pass filter at
    // 29.
    g_selected_band = 28;
    command(cmd::next_band);  // the high-pass bar
    command(cmd::key_up);
    EXPECT_EQ(g_channels[0].hpf_index, 2);
    // The filter goes out as a character: index 2 arrives as '1', one less than the index.
    EXPECT_EQ(processor_channel(0).hpf, '1');
    EXPECT_EQ(text_of(eq_id::high_pass_readout), " 47 Hz");
    EXPECT_EQ(g_kbd_hpf, 1);
}

TEST_F(channel_select_test, ArrowKeysAreLostWhileACommandRuns) {
    command(cmd::select_trim);
    // While g_idle is 0 a command counts as running, and the key must be dropped, not kept for
    // later.
    g_idle = 0;
    command(cmd::key_up);
    g_idle = 1;
    EXPECT_EQ(g_channels[0].trim, 0);
    EXPECT_EQ(g_keyboard_scroll, 0);  // the next scroll message is a person's own
    // Were the keyboard mark still set, this message from the high-pass bar would be routed to the
    // selected trim. It has to set the filter to 3 and leave the trim at 0.
    send_message(g_main_dialog, WM_HSCROLL, SB_THUMBPOSITION, from_bar(eq_id::high_pass_bar, 3));
    EXPECT_EQ(g_channels[0].trim, 0);
    EXPECT_EQ(g_channels[0].hpf_index, 3);
}

// ---- Routing of horizontal scroll messages ------------------------------------------------------

TEST_F(channel_select_test, HorizontalMessagesReachTheirBarsHandler) {
    // The handlers' results are passed back as they are: 0 from the trim bar and 1 from the
    // high-pass bar.
    EXPECT_EQ(hscroll(eq_id::trim_bar, SB_THUMBPOSITION, 10), 0);
    EXPECT_EQ(g_channels[0].trim, 10);
    EXPECT_EQ(hscroll(eq_id::high_pass_bar, SB_THUMBPOSITION, 4), 1);
    EXPECT_EQ(g_channels[0].hpf_index, 4);
    // The band bars are not served by horizontal messages, so the position 4 is ignored and the
    // gain stays 0.
    EXPECT_EQ(hscroll(eq_id::band_bar_first, SB_THUMBPOSITION, 4), 0);  // no horizontal bar
    EXPECT_EQ(g_channels[0].geq_gain[0], 0);
}

TEST_F(channel_select_test, SubwooferTrimOnAVraxPresetFindsTheLastPecPreset) {
    struct {
        word remembered;
        bool pec_presets;
        // A remembered 4 is kept. A remembered 0 gives way to preset 4 as long as there are PEC
        // presets; when there are none the result is 7.
        word chosen;
    } cases[] = {{4, true, 4}, {0, true, 4}, {0, false, 7}};
    for (const auto& c : cases) {
        play(model_k7100, 297);
        g_selected_channel = subwoofer_channel;
        g_active_preset = 7;  // "VRAX"
        ASSERT_EQ(g_presets[7].input, 0);
        // Input 0 in every preset makes all of them VRAX, which leaves the search nothing to find.
        if (!c.pec_presets)
            for (int p = 0; p < 8; ++p) g_presets[p].input = 0;
        g_last_analog_preset = c.remembered;
        hscroll(eq_id::trim_bar, SB_LINEDOWN);
        EXPECT_EQ(g_last_analog_preset, c.chosen);
    }
}

TEST_F(channel_select_test, LeftButtonStateIsReported) {
    EXPECT_EQ(is_left_button_down(), 0);
    // Changes only the key's state and sends no message, so the second answer has to come from the
    // state at the moment of asking.
    win::detail::set_async_key(VK_LBUTTON, true);
    EXPECT_EQ(is_left_button_down(), 1);
}

}  // namespace
