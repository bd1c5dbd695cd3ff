// The signal generation dialog driven by hand: one channel, all channels with
// the warning, the pink-noise and Subwoofer low-pass rules, the cycle
// interval, Exit and Cancel with the routing, and cycling started from the
// dialog and stepped on the virtual clock.
#include <functional>
#include <string>
#include <vector>

#include "app/shell/main_window/main_commands.h"
#include "app/shell/main_window/main_dialog.h"
#include "app/tests/signals/signal_generation.h"
#include "devlink/ui/warning.h"
#include "platform/user/controls/controls.h"
#include "platform/user/input.h"
#include "platform/user/timer.h"
#include "test/app/app_fixture.h"

namespace {

using namespace signal_id;
using win::detail::has_timer;
using win::testing::click;
using win::testing::find_dialog;
using win::testing::schedule;

// Runs the real dialog from its menu command with a list of scripted steps, then compares what the
// simulated processor holds with the application's own records and the main dialog's controls. A
// test first sets globals and simulator state, connects if it needs the link, and calls
// run_dialog, whose last step closes the dialog so that the checks see the final state. Levels are
// indexes: 0 is 0 dB, 1 is -20 dB and 2 is off. SetUp starts with the signal off, so a signal that
// runs was started by the test's own steps.
class signal_generation : public app_test::main_dialog_fixture {
protected:
    void SetUp() override {
        main_dialog_fixture::SetUp();
        g_oscillator->signal_type = 2;  // 1 kHz
        g_oscillator->level = oscillator_level_off;
        // The record holds the filter as an index and the simulated processor as its digit. Both
        // start at 3, so the step that replaces a missing low-pass, index 7, does not disturb
        // tests about other things.
        g_channels[subwoofer_channel].lpf_index = 3;
        processor.state().irregular.channels[subwoofer_channel].lpf = '3';
        g_warning_never_show = 0;
    }
    // Opens the dialog with command 101 and runs `steps` in it.
    void run_dialog(std::vector<std::function<void(win::HWND)>> steps) {
        // The script must be armed before the command, because the dialog runs its own modal loop
        // inside main_command and the steps have to fire there.
        script_.start(signal_generation_dialog_name, std::move(steps));
        main_command(g_main_dialog, cmd::signal_generation);
    }
    app_test::dialog_script script_;
    // Closes by WM_CLOSE instead of the Exit button, for tests that must leave without what Exit
    // does, such as starting the cycle.
    const std::function<void(win::HWND)> close_dialog = [](win::HWND dialog) {
        win::send_message(dialog, win::WM_CLOSE, 0, 0);
    };
    static std::function<void(win::HWND)> press(int id) { return app_test::dialog_script::press(id); }
    // The warning's answer, given from inside its own modal loop.
    static std::function<void(win::HWND)> press_answering_warning(int id, int answer) {
        // The answer is scheduled before the click, because the click does not return while the
        // warning is open; an answer scheduled after it would come too late to close the box.
        return [id, answer](win::HWND dialog) {
            schedule(20, [answer] { click(find_dialog("WARNING_BOX"), answer); });
            click(dialog, id);
        };
    }
    static std::string text_in(win::HWND dialog, int id) {
        char text[40] = "";
        win::get_dlg_item_text(dialog, id, text, sizeof text);
        return text;
    }
    // A reference to the live state, so each call reads the latest values. The function shares its
    // name with the sim namespace, but a name before :: is looked up among namespaces and types
    // only, so sim::fault still works inside the tests.
    const sim::regular_state& sim() { return processor.state().regular; }
};

TEST_F(signal_generation, OneChannelSendsForThatChannelAloneAndNeverWarns) {
    connect();
    run_dialog({press(level_first + 1), press(channel_first + 2), press(exit_button)});
    // The processor keeps one routing number, the channel's index, while the record keeps a flag
    // for each channel. Number 8, seen in the tests below, means all channels.
    EXPECT_EQ(sim().oscillator_routing, 2);
    EXPECT_EQ(sim().oscillator_level, 1);
    EXPECT_EQ(sim().oscillator_signal, 2);
    EXPECT_EQ(g_oscillator->level, 1);
    EXPECT_EQ(g_oscillator->routing[2], 1);
    EXPECT_EQ(g_oscillator->routing[3], 0);
    EXPECT_EQ(g_modified, 1);
    EXPECT_EQ(text_of(eq_id::test_signal_field), "1 KHz");
    EXPECT_TRUE(has_timer(g_main_dialog, test_signal_blink_timer));
    EXPECT_TRUE(win::is_window_visible(win::get_dlg_item(g_main_dialog, eq_id::noise_tone_label_first + 2)));
    EXPECT_FALSE(win::is_window_visible(win::get_dlg_item(g_main_dialog, eq_id::noise_tone_label_first + 3)));
    EXPECT_EQ(g_idle, 1);
}

TEST_F(signal_generation, TheFirstAllOnWarnsOnceAndMutesEveryChannel) {
    connect();
    // Starts as true, so the test also fails if the step that looks for a second box is never
    // reached.
    bool warned_again = true;
    run_dialog({press(level_first + 1), press_answering_warning(all_on, win::IDOK), press(all_on),
                [&](win::HWND) {
                    // A second warning would be open now, with this step running in its loop.
                    win::HWND box = find_dialog("WARNING_BOX");
                    // Cancelling an unexpected box lets the script go on to Exit, so the fault
                    // shows as a failed check and not as a dialog that stays open.
                    warned_again = box != 0;
                    if (box) click(box, win::IDCANCEL);
                },
                press(exit_button)});
    EXPECT_FALSE(warned_again);
    EXPECT_EQ(sim().oscillator_routing, 8);
    EXPECT_EQ(sim().oscillator_level, 1);
    for (int c = 0; c < channel_count; ++c) EXPECT_EQ(g_channels[c].mute, 1);
    EXPECT_EQ(g_oscillator->all_channels, 1);
}

TEST_F(signal_generation, NoToTheWarningSendsNothing) {
    connect();
    run_dialog({press(level_first + 1), [](win::HWND) {}, [this](win::HWND dialog) {
                    // Clearing the log just before the click leaves only commands caused by the
                    // refused warning or by closing the dialog, and the test expects none from
                    // either.
                    processor.forget_log();
                    schedule(20, [] { click(find_dialog("WARNING_BOX"), win::IDCANCEL); });
                    click(dialog, all_on);
                },
                close_dialog});
    std::vector<std::string> c = commands_received();
    EXPECT_TRUE(c.empty());
    EXPECT_EQ(g_channels[0].mute, 0);
    // The processor still stands at off, although level 1 was chosen in the dialog.
    EXPECT_EQ(sim().oscillator_level, 2);
}

TEST_F(signal_generation, AllOffStopsEveryChannelAtOnce) {
    connect();
    run_dialog({press(level_first + 1), press(channel_first + 4), press(all_off), press(exit_button)});
    EXPECT_EQ(sim().oscillator_level, 2);
    // The stop goes out with routing 8, not 4, though channel 4 was the one playing.
    EXPECT_EQ(sim().oscillator_routing, 8);
    EXPECT_EQ(g_oscillator->level, 2);
    EXPECT_EQ(text_of(eq_id::test_signal_field), "Test OFF");
    EXPECT_FALSE(has_timer(g_main_dialog, test_signal_blink_timer));
}

// The two radios exclude each other: at level 0 the pink-noise radio is disabled, and with pink
// noise chosen the 0 dB radio is. The script presses level 0, then 2, then pink noise, and ends at
// level 1 without pressing it, so choosing pink noise itself moved the level from off to -20 dB.
TEST_F(signal_generation, PinkNoiseStartsAtMinusTwentyAndNeverAtZeroDb) {
    bool zero_db_disabled = false, pink_refused_at_zero = false;
    g_oscillator->signal_type = 1;
    run_dialog({press(level_first + 0),
                [&](win::HWND dialog) {
                    // At 0 dB pink noise cannot be chosen: its radio is disabled.
                    pink_refused_at_zero = !win::is_window_enabled(win::get_dlg_item(dialog, signal_first));
                },
                press(level_first + 2), press(signal_first),
                [&](win::HWND dialog) {
                    zero_db_disabled = !win::is_window_enabled(win::get_dlg_item(dialog, level_first));
                },
                press(exit_button)});
    EXPECT_TRUE(pink_refused_at_zero);
    EXPECT_TRUE(zero_db_disabled);
    EXPECT_EQ(g_oscillator->signal_type, 0);
    EXPECT_EQ(g_oscillator->level, 1);
}

TEST_F(signal_generation, PinkNoiseAtZeroDbIsRefusedWithAMessage) {
    g_oscillator->signal_type = 0;
    g_oscillator->level = 1;
    // Sends the command straight to the dialog, as a disabled radio would not pass a click on.
    // This reaches the handler's own check, which must refuse and keep level 1.
    run_dialog({[](win::HWND dialog) { win::send_message(dialog, win::WM_COMMAND, level_first, 0); },
                press(exit_button)});
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Pink Noise requires a 20 dB test signal (or OFF)"});
    EXPECT_EQ(g_oscillator->level, 1);
}

TEST_F(signal_generation, TheIntervalStaysBetweenFiveAndThirtySeconds) {
    std::vector<std::string> shown;
    auto scroll = [&](int code, int pos) {
        // Code and position are copied because the step runs after scroll has returned; the list
        // of readouts is held by reference and lives until the test ends.
        return [&, code, pos](win::HWND dialog) {
            win::HWND bar = win::get_dlg_item(dialog, interval_bar);
            // Position in the low word and bar handle in the high word is the 16-bit Windows
            // layout of this message.
            win::send_message(dialog, win::WM_HSCROLL, static_cast<win::WPARAM>(code), win::MAKELONG(pos, bar));
            shown.push_back(text_in(dialog, interval_readout));
        };
    };
    run_dialog({scroll(win::SB_THUMBTRACK, 0), scroll(win::SB_TOP, 0), scroll(win::SB_LINERIGHT, 0),
                scroll(win::SB_BOTTOM, 0), scroll(win::SB_THUMBPOSITION, 1234), press(exit_button)});
    // Positions are hundredths of a second, so 1234 reads 12.34. Position 0 is raised to 5.00,
    // SB_TOP gives the longest interval and SB_BOTTOM the shortest, and a step right at 30.00
    // stays there.
    EXPECT_EQ(shown, (std::vector<std::string>{" 5.00", "30.00", "30.00", " 5.00", "12.34"}));
    EXPECT_EQ(g_cycle_period, 1234);
}

TEST_F(signal_generation, ExitWithCyclingStartsItAndTheClockStepsTheChannels) {
    connect();
    win::set_active_window(g_main_dialog);
    g_selected_channel = 1;
    run_dialog({press(cycle), press(level_first + 1), press(exit_button)});
    // While cycling, the signal is routed to all channels, and the selected channel is what moves
    // on.
    EXPECT_EQ(sim().oscillator_routing, 8);
    EXPECT_EQ(g_link_mute, 1);
    EXPECT_EQ(text_of(eq_id::link_field), "Cycled");
    EXPECT_TRUE(has_timer(g_main_dialog, cycling_timer));
    win::kill_timer(g_main_dialog, status_poll_timer);
    // The period is in hundredths of a second, so times 10 gives milliseconds. A period of 500
    // gives 5000 + 1500 = 6500 ms: past the first step and short of the second at 10000, hence
    // exactly one move, from 1 to 2.
    win::testing::advance(g_cycle_period * 10 + 1500);
    EXPECT_EQ(g_selected_channel, 2);
}

TEST_F(signal_generation, ExitWithCyclingAndTheSignalOffDoesNotCycle) {
    run_dialog({press(cycle), press(exit_button)});
    EXPECT_EQ(g_cycling, 0);
    EXPECT_FALSE(has_timer(g_main_dialog, cycling_timer));
}

// The cycle is ended by opening alone: the script only looks at the radio and closes with
// WM_CLOSE, yet both globals end at 0.
TEST_F(signal_generation, OpeningStopsARunningCycleAndShowsManualSelection) {
    g_cycling = 1;
    g_link_mute = 1;
    bool manual_checked = false;
    run_dialog({[&](win::HWND dialog) { manual_checked = win::is_dlg_button_checked(dialog, manual) != 0; },
                close_dialog});
    EXPECT_TRUE(manual_checked);
    EXPECT_EQ(g_cycling, 0);
    EXPECT_EQ(g_link_mute, 0);
}

TEST_F(signal_generation, ASubwooferWithoutLowPassGets330HzBeforeAnySignal) {
    // Changed before connecting, so that the connection brings the 7 into the record in place of
    // the 3 from SetUp.
    processor.state().irregular.channels[subwoofer_channel].lpf = '7';
    connect();
    run_dialog({close_dialog});
    EXPECT_EQ(g_channels[subwoofer_channel].lpf_index, 6);
    EXPECT_EQ(processor.state().irregular.channels[subwoofer_channel].lpf, '6');
    EXPECT_TRUE(box_texts().empty());
}

TEST_F(signal_generation, ARefusedLowPassStaysOffAndWarns) {
    processor.state().irregular.channels[subwoofer_channel].lpf = '7';
    connect();
    // Added after connecting, so only the dialog's filter command meets the refusal. The first
    // step clears it, when opening has already made its attempt.
    processor.add_fault(sim::fault{.what = sim::fault::kind::nak, .after = 1, .code = '7'});
    run_dialog({[this](win::HWND) { processor.clear_faults(); }, close_dialog});
    EXPECT_EQ(g_channels[subwoofer_channel].lpf_index, 7);
    ASSERT_FALSE(box_texts().empty());  // the link's own report of the refusal comes first
    // Searching backwards from position 0 can match only at the start, so this checks how the last
    // message begins.
    EXPECT_EQ(box_texts().back().rfind("WARNING...Not able to set the sub woofer low pass filter to 330Hz.", 0), 0u);
}

TEST_F(signal_generation, TheRoutingIsMadeAtOpeningAndUndoneWhenTheSignalEndsOff) {
    processor.state().model = sim::model::k5400;
    g_model = model_k5400;
    g_presets[0].trim = 4;
    connect();
    std::vector<int> trims;
    // The first reading is taken before any button is pressed, so its 0 comes from opening the
    // dialog; the second, after Exit with the signal off, shows the saved 4 written back.
    run_dialog({[&](win::HWND) { trims.push_back(processor.state().irregular.presets[0].trim); },
                press(exit_button)});
    trims.push_back(processor.state().irregular.presets[0].trim);
    EXPECT_EQ(trims, (std::vector<int>{0, 4}));
    EXPECT_EQ(g_presets[0].trim, 4);
}

TEST_F(signal_generation, ARunningSignalKeepsTheRoutingUntilTheDisconnect) {
    processor.state().model = sim::model::k5400;
    g_model = model_k5400;
    g_presets[0].trim = 4;
    connect();
    run_dialog({press(level_first + 1), press(channel_first), press(exit_button)});
    // Exit with level 1 leaves the trim at 0 in both places, unlike the test above, where the
    // signal was off.
    EXPECT_EQ(g_presets[0].trim, 0);
    EXPECT_EQ(processor.state().irregular.presets[0].trim, 0);
}

}  // namespace
