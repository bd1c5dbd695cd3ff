// The master dialog: the volume bar's gestures and what the processor gets,
// the headroom warning, the remote fader's block, the output levels and the
// +4 dBu unlock, and the poll: its rotation, a garbled answer that must not
// change the live gain, and a release during a poll exchange.
#include <string>
#include <vector>

#include "app/settings/master/master_settings.h"
#include "app/shell/records/tables.h"
#include "app/shell/service/passwords.h"
#include "app/shell/service/service_rights.h"
#include "platform/user/input.h"
#include "test/app/settings/master/master_fixture.h"

namespace {

using namespace master_id;
using master_test::step;
using win::testing::schedule;

// Both strings are compared whole with the entries of commands_received(), so they must equal the
// logged command byte for byte.
const std::string sense_gain = "@00";
// The literal is split because a hex escape takes every hex digit that follows: written in one
// piece, the 0 would be read as part of the escape and not as a character of its own.
const std::string sense_remote_fader = "\x99" "0";

class master_settings : public master_test::master_fixture {
protected:
    // The template follows g_model at the moment of the call, so a test has to settle the model
    // before it calls run.
    void run(std::vector<step> steps, win::DWORD first_ms = 20) {
        const char* name = g_model == model_k7100 ? master_k7100_dialog_name : master_k5400_dialog_name;
        run_dialog(name, cmd::master_model, std::move(steps), first_ms);
    }
    // This is the simulated processor's gain, while g_master->gain is the application's copy.
    // Tests compare the two to tell a value that was merely stored from one that was sent.
    int processor_gain() { return processor.state().regular.master_gain; }
    // Each comparison adds 0 or 1, so only exact matches count and an empty log gives 0.
    int count_of(const std::string& command) {
        int n = 0;
        for (const std::string& c : commands_received()) n += c == command;
        return n;
    }
};

// One gesture on the volume bar. Gains are raw steps: 0 reads OFF, 201 is unity at 0.0 dB and 255
// is the top at 10.0 dB.
struct gain_case {
    const char* name;
    int start;
    int code;
    // Matters only for the thumb code. The bar's position runs against the gain: position 54 gives
    // 255 - 54 = 201.
    int thumb;
    int gain;
    const char* readout;
    // Expected from the first step above unity: 202 warns, 201 itself does not.
    bool headroom_warning;
};

TEST_F(master_settings, VolumeGesturesAreSentAtTheRelease) {
    const gain_case cases[] = {
        {"one step above unity", 201, win::SB_LINEUP, 0, 202, "  0.2 dB", true},
        {"top", 100, win::SB_TOP, 0, 255, " 10.0 dB", true},
        {"bottom is off", 100, win::SB_BOTTOM, 0, 0, "OFF dB", false},
        {"below the bottom", 0, win::SB_PAGEDOWN, 0, 0, "OFF dB", false},
        {"thumb to unity", 100, win::SB_THUMBTRACK, 54, 201, "  0.0 dB", false},
    };
    connect_to(sim::model::k7100, "249");  // no poll below 2.52
    for (const gain_case& c : cases) {
        SCOPED_TRACE(c.name);
        // The start value must be in place before run opens the dialog. Each row opens a dialog of
        // its own, so no scroll state carries over from the row before.
        g_master->gain = static_cast<word>(c.start);
        std::string readout, status_text;
        run({scroll(gain_bar, c.code, c.thumb),
             [&](win::HWND dialog) {
                 // Both texts are taken between the scroll and its SB_ENDSCROLL, so they show what
                 // the dialog displays while the bar is still held.
                 readout = text_in(dialog, gain_readout);
                 status_text = text_in(dialog, status);
             },
             scroll(gain_bar, win::SB_ENDSCROLL), press(done)});
        EXPECT_EQ(g_master->gain, c.gain);
        EXPECT_EQ(readout, c.readout);
        // Read after the dialog has closed: the same text must also have reached the master_gain
        // control outside it.
        EXPECT_EQ(text_of(eq_id::master_gain), c.readout);
        // Comparing two truth values checks both directions: the exact warning where one is
        // expected, and any other text, or none, where it is not.
        EXPECT_EQ(status_text == " WARNING: May lose headroom at this setting", c.headroom_warning);
        EXPECT_EQ(processor_gain(), c.gain);
    }
}

TEST_F(master_settings, ARefusedVolumeBeepsAndThePollShowsTheProcessorsGain) {
    connect_to(sim::model::k7100, "297");
    g_master->gain = 150;
    // Both sides start at 150, so the refused step to 151 is the only thing that could make them
    // differ, and a later poll can bring back only 150.
    processor.state().regular.master_gain = 150;
    int beeps_before = 0, beeps_after = 0;
    run({[&](win::HWND dialog) {
             beeps_before = win::testing::beeps_heard();
             // The refusal covers three frames and is lifted within the same step, so the polls
             // during the long wait that follows get normal answers.
             processor.add_fault(sim::fault{.what = sim::fault::kind::nak, .frames = 3, .code = '6'});
             scroll(gain_bar, win::SB_LINEUP)(dialog);
             scroll(gain_bar, win::SB_ENDSCROLL)(dialog);
             processor.clear_faults();
             beeps_after = win::testing::beeps_heard();
         },
         wait(5500), press(done)});
    // One beep for the whole gesture, even if more than one frame was refused.
    EXPECT_EQ(beeps_after - beeps_before, 1);
    EXPECT_EQ(g_master->gain, 150);
}

TEST_F(master_settings, TheRemoteFaderBlocksTheVolumeBar) {
    g_remote_fader_switch = 1;
    g_master->gain = 180;
    std::string status_text;
    run({scroll(gain_bar, win::SB_TOP), [&](win::HWND dialog) { status_text = text_in(dialog, status); }, press(done)});
    // SB_TOP would otherwise have moved the gain to 255, so an unchanged 180 shows the scroll was
    // turned away.
    EXPECT_EQ(g_master->gain, 180);
    EXPECT_EQ(status_text, " Not able to set master volume if external fader is enabled");
}

TEST_F(master_settings, AStoredMinus8Point2OpensAsMinus10OnTheK7100) {
    g_system_options->output_level = 3;
    // Cleared just before opening. The only button pressed is Done, so the 1 found afterwards
    // comes from replacing level 3 with level 1.
    g_modified = 0;
    bool minus_10 = false;
    run({[&](win::HWND dialog) { minus_10 = checked(dialog, level_first + 1); }, press(done)});
    EXPECT_TRUE(minus_10);
    EXPECT_EQ(g_system_options->output_level, 1);
    EXPECT_EQ(g_modified, 1);
}

TEST_F(master_settings, OutputLevelsAndSwitchesGoToTheProcessor) {
    connect_to(sim::model::k5400, "260");
    // Set before the dialog opens, since no step here goes through the password prompt before
    // choosing level_first + 2.
    g_system_privilege = 1;
    std::vector<bool> shown;
    run({press(level_first + 2), press(remote_enable), press(bypass_enable),
         [&](win::HWND dialog) {
             // Each chosen button is paired with one that must be off, so a dialog that checks the
             // new button without clearing the old one fails.
             shown = {checked(dialog, level_first + 2), checked(dialog, level_first), checked(dialog, remote_enable),
                      checked(dialog, remote_disable), checked(dialog, bypass_enable)};
         },
         press(done)});
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false, true}));
    EXPECT_EQ(processor.state().regular.output_level, 2);
    EXPECT_EQ(processor.state().regular.remote_fader, 1);
    EXPECT_EQ(processor.state().regular.hard_bypass, 1);
}

TEST_F(master_settings, ALevelTheProcessorLacksIsReported) {
    connect_to(sim::model::k7100, "297");
    processor.add_fault(sim::fault{.what = sim::fault::kind::nak, .code = '6'});
    std::string status_text;
    run({press(level_first), [&](win::HWND dialog) { status_text = text_in(dialog, status); }, press(done)});
    EXPECT_EQ(status_text, " Out of range error - no such output level");
    // The stored level is 0, the one pressed, although the processor refused it: the refusal shows
    // in the status line.
    EXPECT_EQ(g_system_options->output_level, 0);
}

TEST_F(master_settings, FourDbuNeedsThePasswordGivenOnTheHiddenSpot) {
    // Stored with capitals and typed below without them, so the test also relies on the comparison
    // ignoring case.
    ASSERT_TRUE(set_service_password(output_level_password, "Booth_Four"));
    std::vector<bool> enabled_states;
    auto note_enabled = [&](win::HWND dialog) { enabled_states.push_back(enabled(dialog, level_plus_4)); };
    g_system_options->output_level = 0;
    // -1 is no output level, so the check below fails if the step that fills it never runs.
    int level_while_locked = -1;
    run({note_enabled,
         [&](win::HWND dialog) {
             // The command is sent straight to the dialog because a disabled button gives none
             // when clicked. This tests that the handler itself refuses the level, not just that
             // the button is grey.
             win::send_message(dialog, win::WM_COMMAND, level_plus_4, 0);
             level_while_locked = g_system_options->output_level;
         },
         [&](win::HWND dialog) {
             // Scheduled before the click because the click opens the prompt, and the typing has
             // to happen while that prompt is up.
             schedule(20, [] {
                 win::HWND prompt = win::testing::find_dialog(password_prompt_template);
                 // Inside a lambda a failed ASSERT leaves only the lambda, which is enough to keep
                 // the lines below from using a null window.
                 ASSERT_NE(prompt, 0);
                 win::HWND edit = win::get_dlg_item(prompt, password_edit_id);
                 win::set_focus(edit);
                 win::testing::type_text(edit, "booth_four");
                 win::testing::press_key(win::VK_RETURN);
             });
             win::testing::click(dialog, unlock_spot);
         },
         note_enabled, press(level_first + 2), press(done)});
    EXPECT_EQ(enabled_states, (std::vector<bool>{false, true}));
    EXPECT_EQ(level_while_locked, 0);
    EXPECT_EQ(g_system_options->output_level, 2);
    // The unlock lasts no longer than the dialog: it is gone after Done, while the level chosen
    // under it stays.
    EXPECT_EQ(g_output_level_unlocked, 0);
}

TEST_F(master_settings, BelowTwoFiftyTheRemoteFaderIsNotAvailableAndNothingPolls) {
    connect_to(sim::model::k7100, "249");
    // Starts as true so that the check fails if the step reading the control never runs.
    bool remote_enabled = true;
    std::string note;
    run({wait(4000),
         [&](win::HWND dialog) {
             remote_enabled = enabled(dialog, remote_enable);
             note = text_in(dialog, remote_note);
         },
         press(done)});
    EXPECT_FALSE(remote_enabled);
    EXPECT_EQ(note, "*External Fader (i.e., remote fader) control not available");
    // Four seconds is well past the first poll, which on newer firmware comes soon after 2.9
    // seconds, so an empty log means no polling and not just a short wait.
    EXPECT_TRUE(commands_received().empty());
}

TEST_F(master_settings, ThePollReadsOneValuePerTickInTurnAndFollowsTheFrontPanel) {
    connect_to(sim::model::k7100, "297");
    g_master->gain = 201;
    // The processor starts at 120 and the application at 201, so agreement at the end can only
    // come from reading the processor.
    processor.state().regular.master_gain = 120;
    processor.state().regular.remote_fader = 1;
    std::vector<std::string> first_reads;
    std::string readout;
    // The log is copied at about 2.9 seconds, when it must still be empty. The next half second
    // then has to hold at least four reads.
    run({wait(2900), [&](win::HWND) { first_reads = commands_received(); }, wait(500),
         [&](win::HWND dialog) { readout = text_in(dialog, gain_readout); }, press(done)});
    EXPECT_TRUE(first_reads.empty());
    std::vector<std::string> reads = commands_received();
    // An ASSERT, because the line below takes begin() + 4, which is undefined on a shorter list.
    ASSERT_GE(reads.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(reads.begin(), reads.begin() + 4),
              (std::vector<std::string>{sense_gain, sense_remote_fader, sense_gain, sense_remote_fader}));
    EXPECT_EQ(g_master->gain, 120);
    EXPECT_EQ(g_remote_fader_switch, 1);
    EXPECT_EQ(readout, level_db_text(120) + " dB");
}

// A garbled or refused answer to the poll leaves the live gain as it was.
TEST_F(master_settings, ABadPollAnswerKeepsTheLiveGain) {
    for (sim::fault::kind kind : {sim::fault::kind::nak, sim::fault::kind::bad_check}) {
        connect_to(sim::model::k5400, "260");
        g_master->gain = 190;
        g_remote_fader_switch = 1;
        g_hard_bypass = 1;
        // Both sides hold 190, so a good read changes nothing, and any other value must come from
        // the spoilt answer.
        processor.state().regular.master_gain = 190;
        processor.add_fault(sim::fault{.what = kind, .code = '6'});
        run({wait(4000), press(done)});
        processor.clear_faults();
        // Without this the test would pass even if no poll had run.
        EXPECT_GT(count_of(sense_gain), 0);
        EXPECT_EQ(g_master->gain, 190);
        EXPECT_EQ(g_remote_fader_switch, 1);
        EXPECT_EQ(g_hard_bypass, 1);
        disconnect();
    }
}

// The bar released while the poll waits on a slow answer: the new gain goes
// out when the exchange ends, and the poll does not read the old one back.
TEST_F(master_settings, AVolumeReleasedDuringAPollExchangeIsSentWhenItEnds) {
    connect_to(sim::model::k7100, "297");
    g_master->gain = 201;
    // The first answer comes in two pieces 400 ms apart, which keeps the poll's exchange open
    // while the bar is released at 3150 ms and the processor's gain is sampled at 3200 ms.
    processor.add_fault(sim::fault{.what = sim::fault::kind::split, .frames = 1, .split_at = 2, .delay_ms = 400});
    win::HWND master = 0;
    // Scheduled before run because run returns only after the dialog has closed. The window is
    // looked up when the callback fires, as it does not exist yet here.
    schedule(3150, [&] {
        master = win::testing::find_dialog(master_k7100_dialog_name);
        scroll(gain_bar, win::SB_LINEUP)(master);
        scroll(gain_bar, win::SB_ENDSCROLL)(master);
    });
    int gain_at_release = -1;
    schedule(3200, [&] { gain_at_release = processor_gain(); });
    run({wait(4500), press(done)});
    EXPECT_EQ(gain_at_release, 201);  // the poll's exchange was still running
    EXPECT_EQ(processor_gain(), 202);
    // If the poll had stored the gain it was reading, this would be back at 201.
    EXPECT_EQ(g_master->gain, 202);
}

}  // namespace
