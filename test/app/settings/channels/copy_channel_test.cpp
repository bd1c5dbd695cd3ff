// The channel copy dialog driven by hand: a copy of chosen groups that the
// processor then holds, the From and To lists, the Subwoofer lock and its
// low-pass box, Done copying before it closes, Cancel keeping the options,
// and the test signal held off around the send.
#include "app/settings/channels/copy_channel_dialog.h"
#include "test/app/settings/channels/channel_fixture.h"

namespace {

using namespace copy_channel_id;
using channel_test::channel_fixture;

// The offset from option_first is also the index in g_copy_options->options: ticking trim and
// eq_bands alone is stored as {0, 1, 0, 0, 1, 0}. Offset 2, which has no name here, is the delay.
constexpr int all = option_first, trim = option_first + 1, eq_switch = option_first + 3, eq_bands = option_first + 4,
              filters = option_first + 5;
// These serve both as rows of the From and To lists and as indexes into g_channels, so the tests
// rely on the lists being in channel order.
constexpr int left = 0, center = 2, right = 4, sub = 5;

class copy_channel : public channel_fixture {
protected:
    // The values go in after the base set-up, so that they are what each test starts from. They
    // make a copy visible: the trim is -50 on left and -10 on right, and band 0 of the equaliser
    // is -20 and 0.
    void SetUp() override {
        channel_fixture::SetUp();
        give_channels_values();
    }
    // Each list of steps in these tests ends by closing the dialog, with Done or with WM_CLOSE.
    void run_copy(std::vector<step> steps) {
        run_dialog(copy_channel_dialog_name, cmd::copy_channel, std::move(steps));
    }
    static std::string prompt_text(win::HWND dialog) {
        char text[80] = "";
        win::get_dlg_item_text(dialog, prompt, text, sizeof text);
        return text;
    }
};

TEST_F(copy_channel, a_copy_of_chosen_groups_reaches_the_processor) {
    connect();
    const channel_record left_before = g_channels[left];
    const channel_record right_before = g_channels[right];
    word to_after = 0;
    std::string prompt_after;
    // "All Options" is ticked at the start, so it is pressed first to clear it before the two
    // groups are ticked. The list and the prompt are read in a step of their own, after the copy
    // but before Done, while the dialog still exists.
    run_copy({press(all), press(trim), press(eq_bands), choose(from_list, left), choose(to_list, right),
              press_answering(copy, win::IDOK),
              [&](win::HWND dialog) {
                  to_after = static_cast<word>(win::send_dlg_item_message(dialog, to_list, win::LB_GETCURSEL, 0, 0));
                  prompt_after = prompt_text(dialog);
              },
              press(done)});
    EXPECT_EQ(g_channels[right].trim, left_before.trim);
    EXPECT_EQ(g_channels[right].geq_gain, left_before.geq_gain);
    EXPECT_EQ(g_channels[right].geq_switch, right_before.geq_switch);
    // The high-pass index is 1 on left and 2 on right, so a right channel still at 2 shows that
    // the filters were not copied along.
    EXPECT_EQ(g_channels[right].hpf_index, right_before.hpf_index);
    EXPECT_EQ(g_channels[right].mute, right_before.mute);
    EXPECT_EQ(g_modified, 1);
    // All the channels are compared with the processor, not just the one copied to.
    expect_processor_holds_live_channels();
    // The To side is chosen afresh after a copy; Done keeps the options.
    EXPECT_EQ(to_after, -1);
    EXPECT_EQ(prompt_after, "Select Channel to Copy To");
    EXPECT_EQ(g_copy_options->options, (std::array<word, 6>{0, 1, 0, 0, 1, 0}));
    EXPECT_EQ(g_idle, 1);
}

TEST_F(copy_channel, the_same_channel_on_both_sides_leaves_the_second_list_empty) {
    // Starting from 0, a valid row, means that -1 can come only from the step having run and found
    // no selection.
    word to_selection = 0;
    // Choosing center on the To side as well leaves that side without a selection, so Copy
    // refuses. Done then closes without a question, as only one side is chosen; hence exactly one
    // box.
    run_copy({choose(from_list, center), choose(to_list, center),
              [&](win::HWND dialog) {
                  to_selection =
                      static_cast<word>(win::send_dlg_item_message(dialog, to_list, win::LB_GETCURSEL, 0, 0));
              },
              press(copy), press(done)});
    EXPECT_EQ(to_selection, -1);
    EXPECT_EQ(box_texts(), std::vector<std::string>{"A from and to channel is required"});
}

TEST_F(copy_channel, without_an_option_nothing_is_copied) {
    // The options are cleared in the stored record before the dialog opens, so both channels are
    // chosen but no group is.
    g_copy_options->options = {0, 0, 0, 0, 0, 0};
    const channel_record right_before = g_channels[right];
    run_copy({choose(from_list, left), choose(to_list, right), press(copy), press(done)});
    EXPECT_EQ(box_texts().at(0), " Select a copy option");
    EXPECT_EQ(g_channels[right].trim, right_before.trim);
}

// From 2.40 the ZVR-K7100 keeps its low-pass filter in the presets, as the
// ZVR-K5400 does: nothing to copy. The delay goes only with "All Options".
TEST_F(copy_channel, the_filters_option_follows_model_and_firmware) {
    struct gate_case {
        word model, firmware;
        bool shown;
    };
    // 239 and 240 stand on either side of the limit. The ZVR-K5400 at 200 shows that the model
    // alone hides the option, and the ZVR-K4200 at 297 that the limit does not apply to it.
    for (const gate_case& c : {gate_case{model_k7100, 239, true}, gate_case{model_k7100, 240, false},
                               gate_case{model_k5400, 200, false}, gate_case{model_k4200, 297, true}}) {
        g_model = c.model;
        g_firmware_number = c.firmware;
        // Both flags start at the opposite of what is expected, so the checks fail if the step
        // that reads the dialog never runs.
        bool filters_shown = !c.shown, delay_shown = true;
        run_copy({[&](win::HWND d) {
                      filters_shown = win::is_window_visible(win::get_dlg_item(d, filters)) && enabled(d, filters);
                      delay_shown = win::is_window_visible(win::get_dlg_item(d, option_first + 2));
                  },
                  press(done)});
        EXPECT_EQ(filters_shown, c.shown) << c.model << " " << c.firmware;
        EXPECT_FALSE(delay_shown);
    }
}

// Off line on a ZVR-K7100 before 2.40: the lock disables all but the trim.
TEST_F(copy_channel, the_subwoofer_locks_the_options_to_the_trim) {
    // Below 240 the filters option is otherwise available on this model, so finding it disabled
    // shows the effect of the lock.
    g_firmware_number = 235;
    bool only_trim = false, kept_after_copy = false, released = false;
    g_copy_options->options = {1, 0, 0, 0, 0, 0};
    // The lock is looked at three times: once the Subwoofer is the From side, after a copy that
    // leaves it there, and when center replaces it. The last look expects "All Options" ticked
    // again and the trim cleared, as before the lock.
    run_copy({choose(from_list, sub),
              [&](win::HWND d) {
                  only_trim = checked(d, trim) && !checked(d, all) && !enabled(d, all) && !enabled(d, eq_switch) &&
                              !enabled(d, eq_bands) && !enabled(d, filters) && enabled(d, trim);
              },
              choose(to_list, left), press_answering(copy, win::IDOK),
              [&](win::HWND d) { kept_after_copy = !enabled(d, all) && checked(d, trim); }, choose(from_list, center),
              [&](win::HWND d) { released = enabled(d, all) && checked(d, all) && !checked(d, trim); }, press(done)});
    EXPECT_TRUE(only_trim);
    EXPECT_TRUE(kept_after_copy);
    EXPECT_TRUE(released);
    // The trim goes from -50 to the Subwoofer's 0, while band 0 stays at -20 against the
    // Subwoofer's 5.
    EXPECT_EQ(g_channels[left].trim, g_channels[sub].trim);
    EXPECT_NE(g_channels[left].geq_gain, g_channels[sub].geq_gain);
}

// The ZVR-K4200 keeps the filters option under the lock: the Subwoofer's
// low-pass counts in a table of its own and stays where it is.
TEST_F(copy_channel, the_subwoofer_low_pass_is_never_copied) {
    g_model = model_k4200;
    const channel_record sub_before = g_channels[sub];
    run_copy({choose(from_list, left), choose(to_list, sub), press(trim), press(filters),
              press_answering(copy, win::IDOK), press(done)});
    EXPECT_EQ(g_channels[sub].hpf_index, g_channels[left].hpf_index);
    // Left has low-pass index 3 and the Subwoofer 2, so a plain copy of the filters would show
    // here as 3.
    EXPECT_EQ(g_channels[sub].lpf_index, sub_before.lpf_index);
    EXPECT_EQ(box_texts().at(1), "Not able to copy Subwoofer low pass settings to other channels (or vise  versa).");
}

TEST_F(copy_channel, done_with_both_sides_chosen_asks_and_copies_first) {
    connect();
    // The question comes up inside the press of Done, which carries no answer of its own, so the
    // answer has to be queued before the dialog runs.
    win::testing::answer_next_message_box(win::IDOK);
    run_copy({choose(from_list, right), choose(to_list, left), press(done)});  // "All Options" from the start
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Contents of specified channel will be overwritten"});
    EXPECT_EQ(g_channels[left].trim, g_channels[right].trim);
    EXPECT_EQ(g_channels[left].geq_gain, g_channels[right].geq_gain);
    expect_processor_holds(left);
}

TEST_F(copy_channel, cancel_keeps_the_stored_options_and_the_status_line) {
    // A known text is put in the status line first, so that the test can tell the dialog's own
    // text from the restored one.
    win::set_dlg_item_text(g_main_dialog, eq_id::status_line, "before");
    std::string shown_while_open;
    run_copy({press(eq_switch), [&](win::HWND) { shown_while_open = text_of(eq_id::status_line); },
              [](win::HWND d) { win::send_message(d, win::WM_CLOSE, 0, 0); }});
    EXPECT_EQ(shown_while_open, "Select from/to channels and then click the COPY key");
    EXPECT_EQ(text_of(eq_id::status_line), "before");
    // The press on eq_switch is dropped: closing this way leaves the stored options as they were,
    // whereas Done writes the ticked boxes back.
    EXPECT_EQ(g_copy_options->options, (std::array<word, 6>{1, 0, 0, 0, 0, 0}));
}

TEST_F(copy_channel, a_running_test_signal_is_off_while_the_channels_are_sent) {
    connect();
    g_oscillator->signal_type = 2;
    g_oscillator->level = 1;
    std::string marquee_shown;
    // This is scheduled beforehand because run_copy returns only after the dialog has closed. The
    // dialog is found by its template name, as no handle to it is at hand here.
    win::testing::schedule(150, [&] {
        char text[80] = "";
        win::get_dlg_item_text(win::testing::find_dialog(copy_channel_dialog_name), marquee, text, sizeof text);
        marquee_shown = text;
    });
    run_copy({choose(from_list, left), choose(to_list, right), press_answering(copy, win::IDOK), press(done)});
    std::vector<std::string> c = commands_received();
    // At least three commands mean that something was sent between the first and the last, which
    // both start with F1 and enclose the channels. The assertion also keeps front and back from
    // being used on an empty list.
    ASSERT_GE(c.size(), 3u);
    EXPECT_EQ(c.front().substr(0, 2), "F1");
    EXPECT_EQ(c.back().substr(0, 2), "F1");
    // The processor ends with level 1, so the last command turned the signal on again, and the
    // live record was not left at an off value.
    EXPECT_EQ(processor.state().regular.oscillator_level, 1);
    EXPECT_EQ(g_oscillator->level, 1);
    EXPECT_NE(marquee_shown.find("temporarily disabled"), std::string::npos) << marquee_shown;
    EXPECT_GE(win::testing::beeps_heard(), 2);
}

}  // namespace
