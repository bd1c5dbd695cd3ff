// The channel strip's value bars: per bar its range, steps and snapping, what
// reaches the processor when a gesture ends, and what a refusal does.
#include "app/shell/records/surround_delay.h"
#include "app/shell/records/tables.h"
#include "test/app/shell/strip/strip_fixture.h"

namespace {

using strip_test::strip_fixture;
using namespace win;

// The two accessors give the two sides of each check: channel() is the application's own record,
// processor_channel() what the simulated processor holds. A change that shows in the first but not
// in the second has been stored and not yet sent.
class channel_values_test : public strip_fixture {
protected:
    channel_record& channel(int ch) { return g_channels[ch]; }
    sim::channel_settings& processor_channel(int ch) { return processor.state().irregular.channels[ch]; }
};

// ---- Level trim ---------------------------------------------------------------------

struct trim_case {
    word model;
    // Trim is counted in tenths of a decibel, so 26 reads "2.6 dB" and the ends -100 and 100 read
    // "-10.0 dB" and " 10.0 dB".
    word start;
    WPARAM code;
    // Matters only for SB_THUMBPOSITION and SB_THUMBTRACK; the rows with other codes leave it 0.
    int thumb;
    word stored;      // the channel's trim afterwards
    const char* shown;  // read-out 109
};

TEST_F(channel_values_test, TrimStepsSnapAndClampByModel) {
    // On the K7100 and K5400 an arrow moves by 2, on the K4200 by 1. A page is 10. A dropped thumb
    // snaps towards zero to an even value on the K7100, so 27 gives 26 and -27 gives -26, while
    // the K4200 keeps 27. Steps past an end are cut off: 95 + 10 = 105 becomes 100, and -99 - 2 =
    // -101 becomes -100.
    const trim_case cases[] = {
        {model_k7100, 0, SB_LINEDOWN, 0, 2, "  0.2 dB"},
        {model_k7100, 0, SB_LINEUP, 0, -2, " -0.2 dB"},
        {model_k7100, 10, SB_PAGEDOWN, 0, 20, "  2.0 dB"},
        {model_k7100, 10, SB_PAGEUP, 0, 0, "  0.0 dB"},
        {model_k7100, 0, SB_THUMBPOSITION, 27, 26, "  2.6 dB"},
        {model_k7100, 0, SB_THUMBPOSITION, -27, -26, " -2.6 dB"},
        {model_k7100, 5, SB_THUMBTRACK, 40, 5, "  4.0 dB"},  // shown, not stored
        {model_k7100, 0, SB_TOP, 0, -100, "-10.0 dB"},
        {model_k7100, 0, SB_BOTTOM, 0, 100, " 10.0 dB"},
        {model_k7100, 95, SB_PAGEDOWN, 0, 100, " 10.0 dB"},
        {model_k7100, -99, SB_LINEUP, 0, -100, "-10.0 dB"},
        {model_k5400, 0, SB_LINEDOWN, 0, 2, "  0.2 dB"},
        {model_k4200, 0, SB_LINEDOWN, 0, 1, "  0.1 dB"},
        {model_k4200, 0, SB_THUMBPOSITION, 27, 27, "  2.7 dB"},
    };
    for (const trim_case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "model " << c.model << " start " << c.start << " code " << c.code);
        play(c.model, 297);
        // The start goes straight into the record, past the bar's snapping, which is how odd
        // starts such as 5, 95 and -99 get there on the K7100.
        channel(0).trim = c.start;
        g_modified = 0;
        EXPECT_EQ(hscroll(eq_id::trim_bar, c.code, c.thumb), 0);
        EXPECT_EQ(channel(0).trim, c.stored);
        EXPECT_EQ(text_of(eq_id::trim_readout), c.shown);
        EXPECT_EQ(text_of(eq_id::status_text), std::string("Channel Level Trim: ") + c.shown);
        // A drag in progress only changes the texts: the thumb at 40 reads "4.0 dB" while the
        // record stays at 5. Neither the scroll state nor the modified mark may be set by it,
        // although the rows before it leave the scroll state at 1.
        bool stored = c.code != SB_THUMBTRACK;
        EXPECT_EQ(g_scroll_state, stored ? 1 : 0);
        EXPECT_EQ(g_modified, stored ? 1 : 0);
        EXPECT_EQ(g_kbd_trim, 1);
        EXPECT_EQ(g_highlight_trim, 1);
    }
}

TEST_F(channel_values_test, TrimArrowPressedThreeTimesSendsOnceAtTheRelease) {
    connect();
    // Each arrow message adds 2 to the record and the bar, giving 6 after three, but no frame goes
    // out. Only SB_ENDSCROLL sends, so a held arrow costs one frame however often it repeats.
    for (int i = 0; i < 3; ++i) hscroll(eq_id::trim_bar, SB_LINEDOWN);
    EXPECT_TRUE(frames_received().empty());
    EXPECT_EQ(position(eq_id::trim_bar), 6);
    EXPECT_EQ(hscroll(eq_id::trim_bar, SB_ENDSCROLL), 1);
    EXPECT_EQ(frames_received().size(), 1u);
    // The processor counts gain in steps of 0.2 dB from the bottom of the range: -100..100 becomes
    // 0..100, and a trim of 6 arrives as 53.
    EXPECT_EQ(processor_channel(0).gain_step, (6 + 100) / 2);
}

TEST_F(channel_values_test, TrimSendClearsTheLegacyOffsetsAndWaitsForARunningSend) {
    connect();
    g_system_setup->legacy_offset_1 = 5;
    g_system_setup->legacy_offset_2 = 7;
    // A call made while the flag is 1 sends nothing. The same call is repeated once the flag is
    // back at 0, and it must leave the flag at 0 again, or every later trim send would be held
    // back.
    g_trim_send_busy = 1;
    send_channel_trim(20, g_trim_send_busy);
    EXPECT_TRUE(frames_received().empty());
    g_trim_send_busy = 0;
    send_channel_trim(20, g_trim_send_busy);
    EXPECT_EQ(processor_channel(0).gain_step, (20 + 100) / 2);
    EXPECT_EQ(g_system_setup->legacy_offset_1, 0);
    EXPECT_EQ(g_system_setup->legacy_offset_2, 0);
    EXPECT_EQ(g_trim_send_busy, 0);
}

TEST_F(channel_values_test, TrimCaptionNamesTheSubwoofersAnalogTrimOnTheK7100) {
    // The caption depends on model and channel together: channel 5 has its own wording, and the
    // K7100 words it differently from the K5400.
    struct {
        word model;
        word channel;
        const char* caption;
    } cases[] = {
        {model_k7100, 0, "Channel Level Trim:   0.2 dB"},
        {model_k7100, 5, "Analog Subwoofer Level Trim:   0.2 dB"},
        {model_k5400, 5, "Subwoofer Level Trim:   0.2 dB"},
    };
    for (const auto& c : cases) {
        play(c.model, 297);
        g_selected_channel = c.channel;
        // Starting from 0 makes one arrow step read 0.2 dB in all rows, so that only the caption's
        // wording differs.
        channel(c.channel).trim = 0;
        hscroll(eq_id::trim_bar, SB_LINEDOWN);
        EXPECT_EQ(text_of(eq_id::status_text), c.caption);
    }
}

// ---- High-pass filter ------------------------------------------------------------------

struct hpf_case {
    WPARAM code;
    int thumb;
    // Positions run from 1, which is "OFF", to 7, which is "220 Hz"; there is no position 0.
    word start;
    word stored;
    const char* shown;
};

TEST_F(channel_values_test, HighPassStepsAndSendsEachStoredChange) {
    // A page moves by one position, like an arrow, as 3 to 2 shows. The ends are the other way
    // round from the trim bar: SB_TOP gives the highest position, 7, and SB_BOTTOM the lowest, 1.
    const hpf_case cases[] = {
        {SB_LINEDOWN, 0, 1, 2, " 47 Hz"},   {SB_LINEUP, 0, 1, 1, "OFF"},
        {SB_PAGEDOWN, 0, 6, 7, "220 Hz"},   {SB_PAGEUP, 0, 3, 2, " 47 Hz"},
        {SB_TOP, 0, 3, 7, "220 Hz"},        {SB_BOTTOM, 0, 3, 1, "OFF"},
        {SB_THUMBPOSITION, 4, 1, 4, "100 Hz"}, {SB_THUMBTRACK, 4, 1, 1, "100 Hz"},
    };
    connect_as(model_k5400, 297);
    // The bar's arrows are ignored while the left button is up, so the button is held down for the
    // whole table.
    win::detail::set_async_key(VK_LBUTTON, true);
    for (const hpf_case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "code " << c.code << " start " << c.start);
        channel(1).hpf_index = c.start;
        g_selected_channel = 1;
        // Empties the log so that the frame count below belongs to this row alone.
        processor.forget_log();
        EXPECT_EQ(hscroll(eq_id::high_pass_bar, c.code, c.thumb), 1);
        EXPECT_EQ(channel(1).hpf_index, c.stored);
        EXPECT_EQ(text_of(eq_id::high_pass_readout), c.shown);
        EXPECT_EQ(text_of(eq_id::status_text), std::string("High Pass Filter: ") + c.shown);
        bool stored = c.code != SB_THUMBTRACK;
        // Unlike the trim, this bar sends at once and does not wait for SB_ENDSCROLL. The row with
        // SB_LINEUP at position 1 sends a frame too, although the position stays 1.
        EXPECT_EQ(frames_received().size(), stored ? 1u : 0u);
        if (stored) {
            // The setting travels as a digit character counted from '0', one below the position:
            // position 2 arrives as '1' and position 7 as '6'.
            EXPECT_EQ(processor_channel(1).hpf, '0' + c.stored - 1);
        }
        EXPECT_EQ(g_kbd_hpf, 1);
        EXPECT_EQ(g_selected_band, 29);
    }
}

TEST_F(channel_values_test, HighPassActsOnlyWhileTheButtonIsDown) {
    connect_as(model_k5400, 297);
    click_arrow(eq_id::high_pass_bar, SB_LINEDOWN);
    EXPECT_EQ(channel(0).hpf_index, 2);
    EXPECT_EQ(frames_received().size(), 1u);  // the end-of-scroll after the release sends nothing
    hscroll(eq_id::high_pass_bar, SB_LINEDOWN);  // button up: ignored
    EXPECT_EQ(channel(0).hpf_index, 2);
    EXPECT_EQ(frames_received().size(), 1u);
}

TEST_F(channel_values_test, RefusedHighPassPutsTheBarBack) {
    connect_as(model_k5400, 297);
    // Only the record is set to 3 here, without touching the bar or the read-out. Finding both at
    // 3 after the refusal therefore means that they were redrawn from the record.
    channel(0).hpf_index = 3;
    refuse_next_frame();
    EXPECT_EQ(hscroll(eq_id::high_pass_bar, SB_THUMBPOSITION, 6), 1);
    EXPECT_EQ(channel(0).hpf_index, 3);
    EXPECT_EQ(position(eq_id::high_pass_bar), 3);
    EXPECT_EQ(text_of(eq_id::high_pass_readout), " 68 Hz");
    EXPECT_EQ(g_scroll_state, 0);
}

TEST_F(channel_values_test, HighPassDoesNothingOnTheSubwoofer) {
    connect_as(model_k5400, 297);
    g_selected_channel = subwoofer_channel;
    word before = channel(5).hpf_index;
    // The message still counts as handled and returns 1, but neither the record changes nor does a
    // frame go out.
    EXPECT_EQ(hscroll(eq_id::high_pass_bar, SB_THUMBPOSITION, 5), 1);
    EXPECT_EQ(channel(5).hpf_index, before);
    EXPECT_TRUE(frames_received().empty());
}

// ---- Low-pass filter ---------------------------------------------------------------------

struct lpf_case {
    word model;
    int firmware;
    word channel;
    WPARAM code;
    int thumb;
    // An index into a frequency table, counted from 0. What it reads as depends on the channel:
    // index 2 is "125 Hz" on the subwoofer and " 17.0 kHz" on a main channel.
    word start;
    word stored;
    const char* shown;
};

TEST_F(channel_values_test, LowPassRangeAndWhereItLives) {
    // SB_TOP is the highest position and SB_BOTTOM is 0. The top is 6 for the subwoofer, but 2 on
    // firmware 2.29, where an arrow up from 2 also stays at 2 because position 1 is left out. On
    // 2.39 the same arrow reaches 1. On the K4200 a drag to 1 already reads as position 2 does, "
    // 17.0 kHz", with the stored 3 left alone.
    const lpf_case cases[] = {
        // The active preset's subwoofer index, a position of sub_lpf_frequency_table.
        {model_k7100, 297, 5, SB_LINEDOWN, 0, 3, 4, "200 Hz"},
        {model_k7100, 297, 5, SB_LINEUP, 0, 3, 2, "125 Hz"},
        {model_k7100, 297, 5, SB_TOP, 0, 3, 6, "330 Hz"},
        {model_k7100, 297, 5, SB_BOTTOM, 0, 3, 0, " 80 Hz"},
        {model_k7100, 297, 5, SB_THUMBPOSITION, 2, 3, 2, "125 Hz"},
        {model_k7100, 297, 5, SB_THUMBTRACK, 1, 3, 3, "100 Hz"},
        {model_k7100, 297, 5, SB_PAGEDOWN, 0, 6, 6, "330 Hz"},
        {model_k5400, 297, 5, SB_PAGEUP, 0, 0, 0, " 80 Hz"},
        // The channel's own index below firmware 2.40; below 2.30 no position 1, top 2.
        {model_k7100, 229, 5, SB_TOP, 0, 5, 2, "125 Hz"},
        {model_k7100, 229, 5, SB_LINEUP, 0, 2, 2, "125 Hz"},
        {model_k7100, 239, 5, SB_LINEUP, 0, 2, 1, "100 Hz"},
        {model_k7100, 239, 0, SB_LINEDOWN, 0, 3, 4, " 12.0 kHz"},
        {model_k7100, 239, 0, SB_BOTTOM, 0, 3, 0, "OFF"},
        // The older models keep position 1 off the main channels once stored.
        {model_k4200, 297, 0, SB_LINEUP, 0, 2, 2, " 17.0 kHz"},
        {model_k4200, 297, 0, SB_THUMBTRACK, 1, 3, 3, " 17.0 kHz"},
    };
    for (const lpf_case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "model " << c.model << " fw " << c.firmware << " channel " << c.channel
                                        << " code " << c.code);
        play(c.model, c.firmware);
        g_selected_channel = c.channel;
        bool per_channel = c.model == model_k7100 && c.firmware < 240;
        // Bound as a reference to the place the bar works on, so that the start is written to, and
        // the result read from, the same store. Only the K7100 below 2.40 uses the channel's
        // record; the K4200 rows use the active preset's index even with channel 0 selected.
        word& value = per_channel ? channel(c.channel).lpf_index : g_presets[g_active_preset].sub_lpf_index;
        value = c.start;
        EXPECT_EQ(hscroll(eq_id::low_pass_bar, c.code, c.thumb), 0);
        EXPECT_EQ(value, c.stored);
        EXPECT_EQ(text_of(eq_id::low_pass_readout), c.shown);
        EXPECT_EQ(text_of(eq_id::status_text), std::string("Low Pass Filter: ") + c.shown);
    }
}

TEST_F(channel_values_test, LowPassSendsThePresetWhenTheGestureEndsAndBeepsAtARefusal) {
    connect();
    g_selected_channel = subwoofer_channel;
    int before = beeps();
    hscroll(eq_id::low_pass_bar, SB_THUMBTRACK, 2);
    hscroll(eq_id::low_pass_bar, SB_THUMBPOSITION, 2);
    EXPECT_TRUE(frames_received().empty());
    EXPECT_EQ(hscroll(eq_id::low_pass_bar, SB_ENDSCROLL), 1);
    EXPECT_EQ(processor.state().irregular.presets[g_active_preset].sub_lpf, 2);
    EXPECT_EQ(beeps(), before);

    // The arrow message sends nothing, so the refusal is still pending when SB_ENDSCROLL sends.
    // The index has gone from 2 to 3 by then and stays there: the user hears a beep, but unlike
    // the high-pass filter nothing is put back.
    refuse_next_frame();
    hscroll(eq_id::low_pass_bar, SB_LINEDOWN);
    EXPECT_EQ(hscroll(eq_id::low_pass_bar, SB_ENDSCROLL), 1);
    EXPECT_EQ(beeps(), before + 1);
    EXPECT_EQ(g_presets[g_active_preset].sub_lpf_index, 3);  // no roll-back
}

TEST_F(channel_values_test, LowPassPerChannelSendsTheChannelsFilters) {
    connect_as(model_k7100, 239);
    g_selected_channel = subwoofer_channel;
    channel(5).lpf_index = 2;
    hscroll(eq_id::low_pass_bar, SB_LINEDOWN);
    hscroll(eq_id::low_pass_bar, SB_ENDSCROLL);
    ASSERT_EQ(frames_received().size(), 1u);
    // The index goes out as its own digit, 3 as '3', without the offset of one that the high-pass
    // filter has.
    EXPECT_EQ(processor_channel(5).lpf, '3');
}

TEST_F(channel_values_test, LowPassSendWaitsForARunningFilterSend) {
    connect();
    g_selected_channel = subwoofer_channel;
    // With a filter send marked as running, the end of the gesture still returns 1 but sends no
    // frame. The flag is global, so the test clears it again at the end.
    g_filter_send_busy = 1;
    EXPECT_EQ(hscroll(eq_id::low_pass_bar, SB_ENDSCROLL), 1);
    EXPECT_TRUE(frames_received().empty());
    g_filter_send_busy = 0;
}

TEST_F(channel_values_test, LowPassOnOldFirmwareRestartsARunningTestSignalOnTheSubwoofer) {
    connect_as(model_k7100, 220);
    g_selected_channel = subwoofer_channel;
    g_oscillator->level = 0;
    // One channel is muted beforehand to show that each channel returns to its own recorded state:
    // afterwards 3 must still be muted and 2 must not.
    g_channels[3].mute = 1;
    hscroll(eq_id::low_pass_bar, SB_ENDSCROLL);
    // The filters, the oscillator, and each channel muted and set back.
    EXPECT_EQ(frames_received().size(), 2u + 2u * channel_count);
    EXPECT_EQ(processor.state().regular.oscillator_level, 0);
    EXPECT_EQ(processor.state().regular.channel_mute[3], 1);
    EXPECT_EQ(processor.state().regular.channel_mute[2], 0);
}

// ---- Surround delay ------------------------------------------------------------------------

struct delay_case {
    WPARAM code;
    int thumb;
    // In whole milliseconds, from 0 to 99.
    word start;
    word stored;
    const char* shown;
};

TEST_F(channel_values_test, SurroundDelayRange) {
    // An arrow moves by 1 and a page by 10, cut off at the ends: 95 + 10 = 105 becomes 99, and 5 -
    // 10 becomes 0. Here SB_TOP is the low end and SB_BOTTOM the high one, the reverse of the two
    // filter bars.
    const delay_case cases[] = {
        {SB_LINEDOWN, 0, 20, 21, "  21 ms"},        {SB_LINEUP, 0, 20, 19, "  19 ms"},
        {SB_PAGEDOWN, 0, 20, 30, "  30 ms"},        {SB_PAGEUP, 0, 20, 10, "  10 ms"},
        {SB_PAGEDOWN, 0, 95, 99, "  99 ms"},        {SB_PAGEUP, 0, 5, 0, "   0 ms"},
        {SB_TOP, 0, 20, 0, "   0 ms"},             {SB_BOTTOM, 0, 20, 99, "  99 ms"},
        {SB_THUMBPOSITION, 35, 20, 35, "  35 ms"}, {SB_THUMBTRACK, 35, 20, 20, "  35 ms"},
    };
    g_selected_channel = 6;
    for (const delay_case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "code " << c.code << " start " << c.start);
        store_surround_delay(6, c.start);
        EXPECT_EQ(hscroll(eq_id::surround_delay_bar, c.code, c.thumb), 0);
        EXPECT_EQ(surround_delay_of(6), c.stored);
        EXPECT_EQ(text_of(eq_id::surround_delay_readout), c.shown);
        EXPECT_EQ(text_of(eq_id::status_text), std::string("Surround Delay Trim: ") + c.shown);
        EXPECT_EQ(g_kbd_delay, 1);
        // Ends the gesture, so that the next row begins a new one and does not inherit this row's
        // starting delay.
        hscroll(eq_id::surround_delay_bar, SB_ENDSCROLL);
    }
}

TEST_F(channel_values_test, SurroundDelayDragIsSentWithThePreset) {
    connect();
    g_selected_channel = 7;
    store_surround_delay(7, 20);
    hscroll(eq_id::surround_delay_bar, SB_THUMBTRACK, 28);
    hscroll(eq_id::surround_delay_bar, SB_THUMBPOSITION, 35);
    EXPECT_EQ(hscroll(eq_id::surround_delay_bar, SB_ENDSCROLL), 1);
    EXPECT_EQ(processor.state().irregular.presets[g_active_preset].delay, 35);
    // -1 means that no drag is under way. It cannot be mistaken for a delay, since those start at
    // 0.
    EXPECT_EQ(g_delay_drag_start, -1);
}

TEST_F(channel_values_test, RefusedSurroundDelayShowsTheDelayTheDragStartedFrom) {
    connect();
    g_selected_channel = 6;
    store_surround_delay(6, 20);
    // The gesture passes through 28 and 35, and 35 is already stored when the send is refused. The
    // roll-back must go to 20, the value before the first message, and not to the last position
    // passed.
    hscroll(eq_id::surround_delay_bar, SB_THUMBTRACK, 28);
    hscroll(eq_id::surround_delay_bar, SB_THUMBPOSITION, 35);
    refuse_next_frame();
    hscroll(eq_id::surround_delay_bar, SB_ENDSCROLL);
    EXPECT_EQ(surround_delay_of(6), 20);
    EXPECT_EQ(position(eq_id::surround_delay_bar), 20);
    EXPECT_EQ(text_of(eq_id::surround_delay_readout), "  20 ms");
    EXPECT_EQ(text_of(eq_id::status_text), "Surround Delay Trim:   20 ms");
}

TEST_F(channel_values_test, SurroundDelayKeptPerChannelIsSentPerChannel) {
    connect_as(model_k7100, 239);
    g_selected_channel = 7;
    store_surround_delay(7, 20);
    hscroll(eq_id::surround_delay_bar, SB_PAGEDOWN);
    hscroll(eq_id::surround_delay_bar, SB_ENDSCROLL);
    // Firmware 2.39 keeps the delay in the channel's record, so 20 + 10 = 30 is looked for there
    // and in the processor's per-channel delays, not in a preset.
    EXPECT_EQ(channel(7).delay, 30);
    EXPECT_EQ(processor.state().regular.channel_delay[7], 30);
}

// The older models hold one surround delay: a change on either surround
// channel is written to both, and the processor takes it for the active
// preset; the ZVR-K7100 below 2.40 keeps each channel's own.
TEST_F(channel_values_test, SurroundDelayOfTheOlderModelsIsWrittenToBothSurroundChannels) {
    struct row {
        word model;
        word selected;
        word left, right;   // the records' delays afterwards
        int* in_processor;  // where the processor keeps the delay sent
    };
    // The rows point into this state before connect_as runs, so they rely on the processor keeping
    // its state in the same place across connections.
    auto& regular = processor.state().regular;
    for (const row& r : {row{model_k4200, 7, 30, 30, &regular.preset_delay[2]},
                         row{model_wcn6200, 6, 30, 30, &regular.preset_delay[2]},
                         row{model_k7100, 7, 5, 30, &regular.channel_delay[7]},
                         row{model_k7100, 6, 30, 5, &regular.channel_delay[6]}}) {
        SCOPED_TRACE(::testing::Message() << "model " << r.model << " channel " << r.selected);
        connect_as(r.model, 239);
        // Must match the index 2 in the rows' preset_delay pointers.
        g_active_preset = 2;
        // The surround channels are 6 and 7, so 13 minus one gives the other. Its 5 differs from
        // both the start 20 and the result 30, which shows whether it was overwritten.
        channel(13 - r.selected).delay = 5;  // the other surround channel
        channel(r.selected).delay = 20;
        g_selected_channel = r.selected;
        hscroll(eq_id::surround_delay_bar, SB_PAGEDOWN);
        hscroll(eq_id::surround_delay_bar, SB_ENDSCROLL);
        EXPECT_EQ(channel(6).delay, r.left);
        EXPECT_EQ(channel(7).delay, r.right);
        EXPECT_EQ(*r.in_processor, 30);
        // Each row connects as another model or channel, so the connection is closed before the
        // next one.
        disconnect();
    }
}

TEST_F(channel_values_test, SurroundDelayIsNotAvailableOnOtherChannels) {
    g_selected_channel = 3;
    word before = surround_delay_of(6);
    // Returns 0 here, while the band bars return 1 when they are not available.
    EXPECT_EQ(hscroll(eq_id::surround_delay_bar, SB_LINEDOWN), 0);
    EXPECT_EQ(text_of(eq_id::status_text), "Control not available for this channel ");
    EXPECT_EQ(surround_delay_of(6), before);
    EXPECT_EQ(g_kbd_delay, 0);
}

// ---- Graphic-equaliser bands -----------------------------------------------------------------

struct band_case {
    word model;
    int band;
    WPARAM code;
    int thumb;
    word start;
    // In tenths of a decibel, with boost positive. The bar is vertical and its positions grow
    // downwards, so thumb and gain have opposite signs: a thumb at -70 is a gain of 70.
    word gain;          // the band's gain afterwards
    // The K7100 and K5400 show decibels, the two older models the gain divided by 5 without a
    // fraction: 27 reads "5", 100 reads "20" and 1 reads "0".
    const char* shown;  // its read-out 337 + band
};

TEST_F(channel_values_test, BandStepsSnapAndLimits) {
    // On the K7100 arrows and pages both move by 5, and a thumb snaps towards zero to a multiple
    // of 5, 27 to 25. The limit depends on the band: band 10 stops at 60 where band 2 takes 70 and
    // reaches 100. On the K5400 band 25 stops at -60 and band 26 accepts -70. The K4200 moves by 1
    // and does not snap.
    const band_case cases[] = {
        {model_k7100, 2, SB_LINEUP, 0, 0, 5, "0.5"},
        {model_k7100, 2, SB_LINEDOWN, 0, 0, -5, "-0.5"},
        {model_k7100, 2, SB_PAGEUP, 0, 10, 15, "1.5"},
        {model_k7100, 2, SB_PAGEDOWN, 0, 10, 5, "0.5"},
        {model_k7100, 2, SB_THUMBTRACK, -27, 0, 0, "2.5"},  // shown during the drag, not stored
        {model_k7100, 2, SB_THUMBPOSITION, -27, 0, 25, "2.5"},
        {model_k7100, 2, SB_THUMBPOSITION, 27, 0, -25, "-2.5"},
        {model_k7100, 2, SB_THUMBPOSITION, -25, 0, 25, "2.5"},
        {model_k7100, 2, SB_THUMBPOSITION, -70, 0, 70, "7.0"},
        {model_k7100, 10, SB_THUMBPOSITION, -70, 0, 60, "6.0"},
        {model_k7100, 10, SB_TOP, 0, 0, 60, "6.0"},
        {model_k7100, 2, SB_TOP, 0, 0, 100, "10.0"},
        {model_k7100, 2, SB_BOTTOM, 0, 0, -100, "-10.0"},
        {model_k5400, 25, SB_THUMBPOSITION, 70, 0, -60, "-6.0"},
        {model_k5400, 26, SB_THUMBPOSITION, 70, 0, -70, "-7.0"},
        {model_k4200, 10, SB_LINEUP, 0, 0, 1, "0"},
        {model_k4200, 10, SB_THUMBPOSITION, -27, 0, 27, "5"},
        {model_k4200, 10, SB_TOP, 0, 0, 100, "20"},
        {model_wcn6200, 10, SB_LINEUP, 0, 15, 15, "3"},
        {model_wcn6200, 10, SB_TOP, 0, 15, 15, "3"},
    };
    for (const band_case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "model " << c.model << " band " << c.band << " code " << c.code
                                        << " thumb " << c.thumb);
        play(c.model, 297);
        channel(0).geq_gain[c.band] = c.start;
        EXPECT_EQ(vscroll(eq_id::band_bar_first + c.band, c.code, c.thumb), 0);
        EXPECT_EQ(channel(0).geq_gain[c.band], c.gain);
        EXPECT_EQ(text_of(eq_id::band_readout_first + c.band), c.shown);
        EXPECT_EQ(g_selected_band, c.band);
        EXPECT_EQ(g_band_highlight[c.band], 1);
    }
}

TEST_F(channel_values_test, BandReadOutNamesTheBandAndBoostOrCut) {
    vscroll(eq_id::band_bar_first + 15, SB_THUMBTRACK, -25);
    EXPECT_EQ(text_of(eq_id::status_text), "EQ Band:     1K Hertz =  2.50 dB Boost");
    vscroll(eq_id::band_bar_first + 0, SB_THUMBTRACK, 35);
    // The blanks after "Cut" are part of the text and make it as wide as "Boost".
    EXPECT_EQ(text_of(eq_id::status_text), "EQ Band:   31.5 Hertz =  -3.50 dB Cut  ");
}

TEST_F(channel_values_test, MovingABandTakesTheKeyboardSelection) {
    // Gives the trim control the keyboard selection first, so that the band has something to take
    // it from.
    select_trim_control(g_main_dialog);
    vscroll(eq_id::band_bar_first + 4, SB_LINEUP);
    EXPECT_EQ(g_kbd_trim, 0);
    EXPECT_EQ(g_highlight_trim, 0);
    EXPECT_EQ(g_band_highlight[0], 0);
    EXPECT_EQ(g_band_highlight[4], 1);
    EXPECT_EQ(g_previous_band, 0);
}

TEST_F(channel_values_test, BandIsSentWhenTheGestureEnds) {
    connect();
    int before = beeps();
    g_selected_peq_band = 1;
    vscroll(eq_id::band_bar_first + 2, SB_THUMBTRACK, -27);
    vscroll(eq_id::band_bar_first + 2, SB_THUMBPOSITION, -27);
    EXPECT_TRUE(frames_received().empty());
    EXPECT_EQ(vscroll(eq_id::band_bar_first + 2, SB_ENDSCROLL), 1);
    ASSERT_EQ(frames_received().size(), 1u);
    // Steps of 0.5 dB counted from -10 dB: the thumb at -27 is stored as 25 and arrives as 125 / 5
    // = 25. The whole range -100..100 becomes 0..40.
    EXPECT_EQ(processor_channel(0).geq_steps[2], (25 + 100) / 5);
    EXPECT_EQ(beeps(), before);
}

TEST_F(channel_values_test, RefusedOrOverlappingBandSendBeeps) {
    connect();
    int before = beeps();
    vscroll(eq_id::band_bar_first + 2, SB_LINEUP);
    refuse_next_frame();
    vscroll(eq_id::band_bar_first + 2, SB_ENDSCROLL);
    EXPECT_EQ(beeps(), before + 1);
    EXPECT_EQ(channel(0).geq_gain[2], 5);  // kept

    // Clears the log, so that the check for no frames covers only the send attempted while another
    // is marked as running. That attempt beeps as a refusal does.
    processor.forget_log();
    g_geq_send_busy = 1;
    EXPECT_EQ(vscroll(eq_id::band_bar_first + 2, SB_ENDSCROLL), 1);
    EXPECT_EQ(beeps(), before + 2);
    EXPECT_TRUE(frames_received().empty());
    g_geq_send_busy = 0;
}

TEST_F(channel_values_test, SelectionsOutsideTheirTablesAreNotReadPast) {
    connect();
    g_selected_peq_band = 9;
    // The low-pass index is kept in the active preset, so the subwoofer moves below go through
    // this selection too. For them the test asks only that the end of the gesture returns 1, while
    // the band must still arrive, as 105 / 5 = 21.
    g_active_preset = 12;
    vscroll(eq_id::band_bar_first + 3, SB_LINEUP);
    EXPECT_EQ(vscroll(eq_id::band_bar_first + 3, SB_ENDSCROLL), 1);
    EXPECT_EQ(processor_channel(0).geq_steps[3], (5 + 100) / 5);
    g_selected_channel = subwoofer_channel;
    hscroll(eq_id::low_pass_bar, SB_LINEUP);
    EXPECT_EQ(hscroll(eq_id::low_pass_bar, SB_ENDSCROLL), 1);
}

TEST_F(channel_values_test, OlderModelsShowNoBandsOnTheSubwoofer) {
    play(model_k4200, 297);
    g_selected_channel = subwoofer_channel;
    EXPECT_EQ(vscroll(eq_id::band_bar_first + 2, SB_LINEUP), 1);
    EXPECT_EQ(text_of(eq_id::status_text), "Control not available for this channel ");
    EXPECT_EQ(channel(5).geq_gain[2], 0);
}

// ---- Equaliser switch ----------------------------------------------------------------------------

TEST_F(channel_values_test, EqSwitchFollowsTheProcessorsAnswer) {
    connect();
    g_selected_channel = 2;
    EXPECT_EQ(toggle_channel_eq(g_main_dialog), 1);
    EXPECT_EQ(channel(2).geq_switch, 0);
    EXPECT_EQ(processor.state().regular.geq_switch[2], 0);
    EXPECT_EQ(is_dlg_button_checked(g_main_dialog, eq_id::channel_eq_switch), 0u);

    // The switch is off by now. A refused toggle returns 0 and must leave the record and the check
    // box off; the refusal covers one frame, so the next toggle goes through.
    refuse_next_frame();
    EXPECT_EQ(toggle_channel_eq(g_main_dialog), 0);
    EXPECT_EQ(channel(2).geq_switch, 0);
    EXPECT_EQ(is_dlg_button_checked(g_main_dialog, eq_id::channel_eq_switch), 0u);

    EXPECT_EQ(toggle_channel_eq(g_main_dialog), 1);
    EXPECT_EQ(processor.state().regular.geq_switch[2], 1);
    EXPECT_EQ(is_dlg_button_checked(g_main_dialog, eq_id::channel_eq_switch), 1u);
}

TEST_F(channel_values_test, EqSwitchOfflineIsKeptForTheNextSend) {
    // Without a connection the toggle succeeds at once: the record changes and the data is marked
    // as modified.
    EXPECT_EQ(toggle_channel_eq(g_main_dialog), 1);
    EXPECT_EQ(channel(0).geq_switch, 0);
    EXPECT_EQ(g_modified, 1);
}

// ---- Through the main dialog, with the processor ---------------------------------------------------

TEST_F(channel_values_test, DraggedBandThroughTheDialogReachesTheProcessorAndTheBarFollows) {
    connect();
    win::LPARAM thumb = from_bar(eq_id::band_bar_first + 7, -42);
    send_message(g_main_dialog, WM_VSCROLL, SB_THUMBTRACK, thumb);
    send_message(g_main_dialog, WM_VSCROLL, SB_THUMBPOSITION, thumb);
    // The closing message carries position 0, which must not be taken as a new value. The drag to
    // -42 was stored as 40, so the bar stands at -40 and the processor holds 140 / 5 = 28.
    send_message(g_main_dialog, WM_VSCROLL, SB_ENDSCROLL, from_bar(eq_id::band_bar_first + 7, 0));
    EXPECT_EQ(processor_channel(0).geq_steps[7], (40 + 100) / 5);
    EXPECT_EQ(position(eq_id::band_bar_first + 7), -40);
    EXPECT_EQ(text_of(eq_id::band_readout_first + 7), "4.0");
}

TEST_F(channel_values_test, TrimThroughTheDialogReachesTheProcessor) {
    connect();
    g_selected_channel = 4;
    // -31 snaps towards zero to -30, which arrives as 70 / 2 = 35; the 0 in the closing message
    // again changes nothing.
    send_message(g_main_dialog, WM_HSCROLL, SB_THUMBPOSITION, from_bar(eq_id::trim_bar, -31));
    send_message(g_main_dialog, WM_HSCROLL, SB_ENDSCROLL, from_bar(eq_id::trim_bar, 0));
    EXPECT_EQ(channel(4).trim, -30);
    EXPECT_EQ(processor_channel(4).gain_step, (-30 + 100) / 2);
    EXPECT_EQ(position(eq_id::trim_bar), -30);
}

}  // namespace
