// The input calibration dialogs on the substitute processor: the microphones
// (sensed at opening, line level, the gain bars and their clamps, a drag
// during a send), the non-sync gains with a refused send, the AUX inputs of
// both models with the equaliser switch sent twice, and what each sends as it
// closes.
#include <string>
#include <vector>

#include "app/tests/calibration/input_calibration.h"
#include "test/app/tests/timed_dialog_fixture.h"

namespace {

// Tests built on this fixture hand the dialog a list of timed actions before it opens. The dialog
// runs until one of those actions presses Exit, so results are copied into locals while it is open
// and checked after it has closed.
class input_calibration : public app_test::timed_dialog_fixture {
protected:
    microphone_calibration_block& mic(int m) { return g_input_calibration->microphone[m]; }
    void run_microphones(std::vector<at> actions) {
        run_dialog(cmd::microphone_inputs, microphone_calibration_name, std::move(actions));
    }
    // The bar's handle travels beside the position, as it does in a real scroll message from a
    // control. The cast to WORD keeps a negative position as its 16-bit pattern, so -40 goes out
    // as 0xFFD8 and does not spill into the handle's half.
    static void scroll(win::HWND d, int bar, win::WPARAM code, int position = 0) {
        win::send_message(d, win::WM_VSCROLL, code,
                          win::MAKELONG(static_cast<win::WORD>(position), win::get_dlg_item(d, bar)));
    }
    // What the processor keeps for a calibration; -1s when nothing was sent.
    sim::input_calibration sim_calibration(int kind, int sub) {
        const auto& kept = processor.state().program_frames.calibrations;
        // A lookup with find, not the index operator, leaves the processor's map as it was, and
        // the -1 result cannot be confused with a stored setting of 0.
        auto it = kept.find({kind, sub});
        return it == kept.end() ? sim::input_calibration{-1, -1} : it->second;
    }
};

TEST_F(input_calibration, MicrophonesAreSensedAtOpeningAndOneNotInServiceIsNamed) {
    connect();
    processor.state().regular.microphone_mode = {1, 0};
    mic(0).line_index = 2;
    // One frame gets through before the refusals begin, so the first microphone's mode is read and
    // it is the second that the status line names.
    processor.add_fault({.what = sim::fault::kind::nak, .frames = 3, .after = 1, .code = '5'});
    std::string status;
    // Each flag starts at the opposite of what is expected, so the test fails if the timed action
    // never runs.
    bool line_checked = false, bar_one = true, line_two = true;
    run_microphones({{100,
                      [&](win::HWND d) {
                          status = text_in(d, microphone_id::status);
                          // The line buttons come in threes: offset 2 is the first microphone's
                          // third button, matching its line_index of 2, and offset 3 is the second
                          // microphone's first.
                          line_checked = checked(d, microphone_id::line_first + 2);
                          bar_one = enabled(d, microphone_id::bar_first);
                          line_two = enabled(d, microphone_id::line_first + 3);
                      }},
                     {200, press(calibration_exit)}});
    EXPECT_EQ(status, "Mic #2 is not in service");
    EXPECT_EQ(mic(0).mode, 1);
    EXPECT_TRUE(line_checked);
    EXPECT_FALSE(bar_one);
    EXPECT_FALSE(line_two);
}

TEST_F(input_calibration, LineLevelClearsPhantomPowerAndSwapsTheBarForTheLineButtons) {
    connect();
    // Both the stored settings and the processor start with phantom power on, so whichever one the
    // dialog shows at opening, the 0 found at the end comes from choosing line level.
    mic(0).phantom_power = 1;
    processor.state().regular.microphone_phantom[0] = 1;
    bool phantom_enabled = true, phantom_checked = true, bar = true, line = false;
    run_microphones({{100, press(microphone_id::operation_first + 1)},
                     {200,
                      [&](win::HWND d) {
                          phantom_enabled = enabled(d, microphone_id::phantom_first);
                          phantom_checked = checked(d, microphone_id::phantom_first);
                          bar = enabled(d, microphone_id::bar_first);
                          line = enabled(d, microphone_id::line_first);
                      }},
                     {300, press(calibration_exit)}});
    EXPECT_FALSE(phantom_enabled);
    EXPECT_FALSE(phantom_checked);
    EXPECT_FALSE(bar);
    EXPECT_TRUE(line);
    EXPECT_EQ(mic(0).phantom_power, 0);
    // The literal is split because a hex escape takes in every hex digit that follows it: written
    // in one piece, the digits 19 would become part of the escape.
    EXPECT_EQ(commands_starting("\x8A" "19").back(), "\x8A" "19" "010");
    EXPECT_EQ(processor.state().regular.microphone_mode[0], 1);
    // Closing sends the active preset's configuration again.
    EXPECT_EQ(commands_received().back().substr(0, 3), "\x8D" "10");
}

// Microphone two's gain bar: each message, its clamp to -60..-20 dB and the value sent.
TEST_F(input_calibration, GainBarsClampAndSendEachValue) {
    struct row {
        win::WPARAM code;
        int position;
        int gain;
    };
    // The rows run in order on one bar, each starting from the gain the row before left. A thumb
    // position p means a gain of -80 - p: -30 gives -50, -10 gives -70 and is clamped to -60, and
    // -70 gives -10 and is clamped to -20. Line up then adds one, -50 to -49, and has no effect at
    // the top.
    const row rows[] = {
        {win::SB_THUMBTRACK, -30, -50}, {win::SB_LINEUP, 0, -49},     {win::SB_TOP, 0, -20},
        {win::SB_LINEUP, 0, -20},       {win::SB_THUMBPOSITION, -10, -60}, {win::SB_PAGEDOWN, 0, -60},
        {win::SB_BOTTOM, 0, -60},       {win::SB_THUMBTRACK, -70, -20},
    };
    connect();
    g_keyboard_scroll = 1;  // line and page messages count from the keyboard
    std::vector<int> gains, sent;
    std::string readout;
    run_microphones({{500,
                      [&](win::HWND d) {
                          for (const row& r : rows) {
                              scroll(d, microphone_id::bar_first + 1, r.code, r.position);
                              gains.push_back(mic(1).gain);
                              // The processor keeps the gain raised by 60, so -20 dB is held as
                              // 40. Had nothing been sent, the helper's -1 would come out as -61,
                              // below the clamp and equal to no row. Reading straight after the
                              // scroll works because the send finishes before the message returns.
                              sent.push_back(sim_calibration(6, 0).gain - 60);
                          }
                          readout = text_in(d, microphone_id::readout_first + 1);
                      }},
                     {1500, press(calibration_exit)}});
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(gains[i], rows[i].gain) << i;
        EXPECT_EQ(sent[i], rows[i].gain) << i;
    }
    EXPECT_EQ(readout, "-20");
    // The flag is global, and the test of line messages without the keyboard needs it clear.
    g_keyboard_scroll = 0;
}

TEST_F(input_calibration, LineMessagesWithoutTheButtonOrTheKeyboardDoNothing) {
    connect();
    // A gain in the middle of the range leaves room to move: a line up that was wrongly accepted
    // would show as -39 instead of being hidden by a clamp.
    mic(0).gain = -40;
    run_microphones({{500, [](win::HWND d) { scroll(d, microphone_id::bar_first, win::SB_LINEUP); }},
                     {600, press(calibration_exit)}});
    EXPECT_EQ(mic(0).gain, -40);
    EXPECT_TRUE(commands_starting("\x8A" "11").empty());
}

// A drag that goes on while a send is under way: the latest position is served
// after it, and Exit pressed meanwhile is refused.
TEST_F(input_calibration, ADragDuringASendEndsWhereTheBarWasLetGo) {
    connect();
    // With this latency the exchange begun by the first scroll is still waiting for its answer
    // when the nested action fires 50 ms later. The late start at 2000 and exit at 5000 leave time
    // for the slower exchanges around it.
    processor.options().latency_ms = 300;
    bool open_after_exit = false;
    run_microphones({{2000,
                      [&](win::HWND d) {
                          // This has to be scheduled before the scroll below, which does not
                          // return until its send is over; the nested action runs inside that
                          // call.
                          win::testing::schedule(50, [&, d] {
                              scroll(d, microphone_id::bar_first, win::SB_THUMBTRACK, -35);
                              scroll(d, microphone_id::bar_first, win::SB_THUMBPOSITION, -50);
                              win::testing::click(d, calibration_exit);
                              open_after_exit = win::is_window(d);
                          });
                          scroll(d, microphone_id::bar_first, win::SB_THUMBTRACK, -40);
                      }},
                     {5000, press(calibration_exit)}});
    EXPECT_TRUE(open_after_exit);
    EXPECT_EQ(mic(0).gain, -30);
    EXPECT_EQ(sim_calibration(5, 0).gain - 60, -30);
    // Three positions were given but two gains sent: -40 dB from the first and -30 dB from the
    // last. The -45 dB in between was replaced before the line was free.
    EXPECT_EQ(commands_starting("\x8A" "11").size(), 2u);
}

TEST_F(input_calibration, NonSyncGainIsSentAndARefusalIsBoxed) {
    connect();
    run_dialog(cmd::non_sync_inputs, non_sync_calibration_name,
               {{100, press(non_sync_id::gain_first + 2)},
                {200,
                 [&](win::HWND d) {
                     processor.add_fault({.what = sim::fault::kind::nak, .code = '6'});
                     // The answer is queued before the click because the message box opens inside
                     // it and would hold up the action. The fault is cleared right after, so that
                     // closing the dialog meets a processor that answers normally.
                     win::testing::answer_next_message_box(win::IDOK);
                     win::testing::click(d, non_sync_id::gain_first);
                     processor.clear_faults();
                 }},
                {300, press(calibration_exit)}});
    // The processor still has the 2 it accepted first, while the program's own copy has moved on
    // to the refused choice.
    EXPECT_EQ(sim_calibration(4, 0).setting, 2);
    EXPECT_EQ(g_input_calibration->non_sync, 0);  // kept, though refused
    ASSERT_EQ(box_texts().size(), 1u);
    EXPECT_EQ(box_texts()[0], "Not able to set non-sync input calibration gain");
    EXPECT_EQ(win::testing::message_boxes_shown()[0].fields.at(0), "Error Non-Sync Input Calibration Gain");
    EXPECT_EQ(commands_received().back().substr(0, 3), "\x8D" "10");
}

TEST_F(input_calibration, AuxGainIsSentWithTheEqualiserSwitchTwiceAndNothingAtClosing) {
    connect();
    g_selected_channel = 2;
    bool other_unchecked = false;
    run_dialog(cmd::aux_inputs, aux_calibration_name,
               {{100, press(aux_id::gain_first + 6)},
                {200, [&](win::HWND d) { other_unchecked = !checked(d, aux_id::gain_first + 4); }},
                {300, press(calibration_exit)}});
    // The second input's buttons begin at offset 4, so offset 6 is its third choice and is stored
    // as 2.
    EXPECT_EQ(g_input_calibration->aux[1][3], 2);
    EXPECT_EQ(sim_calibration(1, 3).setting, 2);
    EXPECT_TRUE(other_unchecked);
    std::vector<std::string> switches = commands_starting("C11");
    ASSERT_EQ(switches.size(), 2u);
    EXPECT_EQ(switches[0], "C1120");
    EXPECT_EQ(switches[1], "C1121");
    // The equaliser switch is still the last command after Exit, which shows that this dialog
    // sends nothing as it closes, unlike the microphone and non-sync ones.
    EXPECT_EQ(commands_received().back().substr(0, 3), "C11");
}

TEST_F(input_calibration, TheZvrK5400HasOneAuxInput) {
    g_model = model_k5400;
    g_input_calibration->aux[1][3] = 1;
    bool second_input = true, first_checked = false;
    run_dialog(cmd::aux_inputs, aux_5_4k_calibration_name,
               {{100,
                 [&](win::HWND d) {
                     // A zero handle means that the control is absent from this model's dialog,
                     // which is a stronger check than finding it disabled.
                     second_input = win::get_dlg_item(d, aux_id::gain_first + 4) != 0;
                     first_checked = checked(d, aux_id::gain_first);
                 }},
                {200, press(calibration_exit)}});
    EXPECT_FALSE(second_input);
    EXPECT_TRUE(first_checked);
}

}  // namespace
