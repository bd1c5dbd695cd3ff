// The channel reset dialog driven by hand: each group back to its default
// (the Subwoofer's low-pass in its own table, its offset and parametric
// bands), what the processor holds afterwards, the options on later
// firmware, and the question's two answers.
#include "app/settings/channels/reset_channel_dialog.h"
#include "test/app/settings/channels/channel_fixture.h"

namespace {

using namespace reset_channel_id;
using channel_test::channel_fixture;

// Offsets from option_first are also the indexes into the options array of g_reset_options, so
// eq_bands is its element 4.
constexpr int all = option_first, trim = option_first + 1, eq_switch = option_first + 3, eq_bands = option_first + 4,
              filters = option_first + 5;

class reset_channel : public channel_fixture {
protected:
    // The channels need values other than the defaults, or a reset that did nothing would pass.
    void SetUp() override {
        channel_fixture::SetUp();
        give_channels_values();
    }
    void run_reset(std::vector<step> steps) {
        run_dialog(reset_channel_dialog_name, cmd::reset_channel, std::move(steps));
    }
};

// Below 2.40 the ZVR-K7100 filters by channel, so the filters go out too.
TEST_F(reset_channel, all_settings_go_back_to_their_defaults_on_the_processor) {
    connect_to("235");
    struct reset_case {
        int channel;
        word lpf;
    };
    // The expected low-pass index differs because the Subwoofer's default is counted in its own
    // table: 6 there, 7 for an ordinary channel.
    for (reset_case c : {reset_case{3, 7}, reset_case{subwoofer_channel, 6}}) {
        SCOPED_TRACE(c.channel);
        g_selected_channel = static_cast<word>(c.channel);
        // A copy, not a reference, so that it still holds the old trim after the run and shows a
        // reset that hit the wrong channel.
        const channel_record neighbour = g_channels[c.channel - 1];
        // No option is pressed first: the dialog opens with the box for all settings already
        // checked.
        run_reset({press_answering(reset, win::IDOK)});
        const channel_record& ch = g_channels[c.channel];
        EXPECT_EQ(ch.trim, 0);
        EXPECT_EQ(ch.hpf_index, 1);
        EXPECT_EQ(ch.lpf_index, c.lpf);
        EXPECT_EQ(ch.geq_switch, 1);
        EXPECT_EQ(g_channels[c.channel - 1].trim, neighbour.trim);
        expect_processor_holds_live_channels();
    }
    const channel_record& sub = g_channels[subwoofer_channel];
    // This offset is kept in the input calibration, outside the channel record, so resetting the
    // record alone would miss it.
    EXPECT_EQ(g_input_calibration->vrax_sub_offset, 0);
    EXPECT_EQ(sub.peq_gain, (std::array<word, 3>{0, 0, 0}));
    EXPECT_EQ(sub.peq_frequency, (std::array<word, 3>{0, 0, 0}));
    EXPECT_EQ(g_channels[3].geq_gain, (std::array<word, geq_band_count>{}));
    EXPECT_EQ(g_modified, 1);
}

TEST_F(reset_channel, only_the_chosen_groups_are_reset) {
    g_firmware_number = 250;  // every option offered for the Subwoofer
    g_selected_channel = subwoofer_channel;
    const channel_record before = g_channels[subwoofer_channel];
    // Pressing all first clears its check mark, which leaves the equaliser bands as the single
    // choice.
    run_reset({press(all), press(eq_bands), press_answering(reset, win::IDOK)});
    const channel_record& sub = g_channels[subwoofer_channel];
    EXPECT_EQ(sub.trim, before.trim);
    // The 4 is the value from set-up: the Subwoofer's offset does not belong to the equaliser
    // bands.
    EXPECT_EQ(g_input_calibration->vrax_sub_offset, 4);
    EXPECT_EQ(sub.peq_q, (std::array<word, 3>{0, 0, 0}));
    EXPECT_EQ(sub.lpf_index, before.lpf_index);
    // A confirmed reset stores the chosen options, here just element 4.
    EXPECT_EQ(g_reset_options->options, (std::array<word, 6>{0, 0, 0, 0, 1, 0}));
}

TEST_F(reset_channel, cancel_of_the_question_and_no_option_change_nothing) {
    g_selected_channel = 1;
    const channel_record before = g_channels[1];
    // The first press of reset finds no box checked and gets a message in place of the question.
    // The second, with trim checked, reaches the question and is cancelled there.
    run_reset({press(all), press(reset), press(trim), press_answering(reset, win::IDCANCEL)});
    EXPECT_EQ(box_texts(),
              (std::vector<std::string>{"Select a reset option", "Specified channel settings will be reset"}));
    EXPECT_EQ(g_channels[1].trim, before.trim);
    EXPECT_EQ(g_modified, 0);
    // The boxes were changed twice, yet the stored options still say all settings: a cancelled
    // question does not save the choice.
    EXPECT_EQ(g_reset_options->options, (std::array<word, 6>{1, 0, 0, 0, 0, 0}));
}

// From 2.60 the filters live in the presets; the Subwoofer is reset by trim only.
TEST_F(reset_channel, later_firmware_offers_the_subwoofer_its_trim_alone) {
    g_firmware_number = 260;
    g_selected_channel = subwoofer_channel;
    bool trim_only = false;
    std::string channel_shown;
    // The state of the boxes is gathered into one flag while the dialog is open, since its
    // controls are gone after cancel. The box for all settings must be both unchecked and
    // disabled, and the one for the filters hidden.
    run_reset({[&](win::HWND d) {
                   trim_only = checked(d, trim) && !checked(d, all) && !enabled(d, all) &&
                               !win::is_window_visible(win::get_dlg_item(d, filters)) && enabled(d, eq_switch);
                   char text[60] = "";
                   win::get_dlg_item_text(d, channel_text, text, sizeof text);
                   channel_shown = text;
               },
               press(cancel)});
    EXPECT_TRUE(trim_only);
    EXPECT_EQ(channel_shown, "Current Channel:  Subwoofer");
}

}  // namespace
