// The A-chain test family on the substitute processor: each test passing and
// failing from the processor's verdict, the phase test keeping its earlier
// result, the tolerance buttons, the refusals of a start, a processor that
// stops answering, and the dialog off line.
#include <string>
#include <vector>

#include "app/tests/chains/achain_tests.h"
#include "sim/commands/self_test_state.h"
#include "test/app/tests/timed_dialog_fixture.h"

namespace {

using namespace achain_id;

struct family_row {
    const char* name;
    int code;
    int result_id;      // one result the test shows
    int result_index;   // its result word
    int verdict_box;
    const char* out_of_spec;
    const char* in_spec;
};

// The order matters, because a row's place gives its menu command. The code is a separate number,
// the one sent to the processor: slit loss is the fourth row, at offset 3, but has code 4.
const family_row family[] = {
    {achain_level_test_name, 0, level_right_result, 1, level_verdict, " PEC inputs are out of calibration...",
     " PEC inputs are calibrated..."},
    {achain_phase_test_name, 1, phase_result, 2, phase_verdict, " Lt and Rt signals are out of phase...",
     " Lt and Rt signals are in phase..."},
    {achain_cross_test_name, 2, cross_talk_result, 3, cross_talk_verdict,
     " Cross-talk is not within specifications...", " Cross-talk is within specifications..."},
    {achain_slit_loss_test_name, 4, slit_loss_left_result, 7, slit_loss_verdict,
     " Slit-loss EQ is not in specifications...", " Slit-loss EQ is in specifications..."},
};

win::WPARAM command_of(const family_row& row) {
    // The offset is a pointer difference, so the argument must be an element of the table itself.
    // A copied row would give a meaningless command, which is why the loops take their rows by
    // reference.
    return cmd::achain_test_first + static_cast<win::WPARAM>(&row - family);
}

class achain_tests : public app_test::timed_dialog_fixture {
protected:
    // Returned by reference, so that a test can write the verdict and measurements straight into
    // the substitute processor before it presses Start.
    sim::achain_self_test_state& sim_test() { return processor.state().self_tests.achain; }
};

TEST_F(achain_tests, EachTestPassesOrFailsFromTheProcessorsVerdict) {
    for (const family_row& row : family) {
        for (bool fails : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (fails ? " failing" : " passing"));
            connect();
            sim_test().out_of_spec[row.code] = fails;
            sim_test().measured[0][row.result_index] = -33;
            // The stored result differs from the measured one, so the number shown reveals its
            // source. It is set again for each run because a run of any test but phase replaces it
            // with -33.
            g_input_calibration->pec[0].result[row.result_index] = -5;
            std::string shown, status;
            // The box starts at the wrong value for this run, so a missed action cannot pass for a
            // result.
            bool box = !fails, start_back = false;
            run_dialog(command_of(row), row.name,
                       {{1500, press(start)},
                        {3000,
                         [&](win::HWND d) {
                             shown = text_in(d, row.result_id);
                             status = text_in(d, achain_id::status);
                             box = checked(d, row.verdict_box);
                             start_back = enabled(d, start) && text_in(d, start) == "Start Test";
                         }},
                        {3100, press(exit_button)}});
            // The verdict box is checked when the test fails, not when it passes.
            EXPECT_EQ(box, fails);
            EXPECT_EQ(status, fails ? row.out_of_spec : row.in_spec);
            EXPECT_EQ(shown, " -33");
            EXPECT_TRUE(start_back);
            // The last command of this kind is compared, and its final digit is the row's code, so
            // slit loss must ask for 4 and not for its place in the table.
            EXPECT_EQ(commands_starting("\x8A" "16").back(), std::string("\x8A" "160") + char('0' + row.code));
            EXPECT_EQ(g_input_calibration->pec[0].test_code, row.code);
            // The phase test shows what it read and keeps the earlier result.
            EXPECT_EQ(g_input_calibration->pec[0].result[row.result_index], row.code == 1 ? -5 : -33);
            EXPECT_EQ(g_idle, 1);
            disconnect();
        }
    }
}

TEST_F(achain_tests, OffLineStartComesBackASecondLaterAndKeepsTheStoredResults) {
    g_input_calibration->pec[0].result[0] = -18;
    std::string during, after, shown;
    bool enabled_during = true;
    // There is no connection here. Start is pressed at 500, so the look at 900 falls within the
    // second of pretended testing and the one at 1700 after it.
    run_dialog(cmd::achain_test_first, achain_level_test_name,
               {{500, press(start)},
                {900,
                 [&](win::HWND d) {
                     during = text_in(d, start);
                     enabled_during = enabled(d, start);
                 }},
                {1700,
                 [&](win::HWND d) {
                     after = text_in(d, start);
                     shown = text_in(d, level_left_result);
                 }},
                {1800, press(exit_button)}});
    EXPECT_EQ(during, "Testing");
    EXPECT_FALSE(enabled_during);
    EXPECT_EQ(after, "Start Test");
    EXPECT_EQ(shown, " -18");
    EXPECT_EQ(g_input_calibration->pec[0].result[0], -18);
}

// Which tolerance words a button sets, and that they reach the processor.
TEST_F(achain_tests, ToleranceButtonsSetTheirWordsAndSendThem) {
    struct row {
        int test;
        int button;
        std::vector<int> words;
        int index;
    };
    // The first number is a place in the family table, not a test code, so 3 means slit loss. The
    // index is the button's offset within its group, and one cross-talk button sets two words, 3
    // and 4, to the same index.
    const row rows[] = {
        {0, level_left_first + 2, {0}, 2},
        {0, level_right_first + 1, {1}, 1},
        {1, phase_first + 3, {2}, 3},
        {2, cross_talk_first + 2, {3, 4}, 2},
        {3, reference_frequency_first + 1, {6}, 1},
        {3, slit_loss_left_first + 3, {7}, 3},
        {3, slit_loss_right_first, {8}, 0},
    };
    // One connection serves all the rows, so the tolerances build up from row to row; each row
    // checks just the words that its own button sets.
    connect();
    for (const row& r : rows) {
        SCOPED_TRACE(r.button);
        std::string status;
        bool marked = false;
        run_dialog(command_of(family[r.test]), family[r.test].name,
                   {{1500, press(r.button)},
                    {1600,
                     [&](win::HWND d) {
                         status = text_in(d, achain_id::status);
                         marked = checked(d, r.button);
                     }},
                    {1700, press(exit_button)}});
        for (int w : r.words) {
            EXPECT_EQ(g_input_calibration->pec[0].tolerance[w], r.index);
            // The program's copy and the processor's are checked separately, since a choice could
            // be stored without ever being sent.
            EXPECT_EQ(processor.state().program_frames.tolerances[0][w], r.index);
        }
        EXPECT_TRUE(marked);
        EXPECT_EQ(status, " Parameters downloaded to the ZVR-7100 successfully");
        EXPECT_EQ(g_modified, 1);
    }
}

TEST_F(achain_tests, ARefusedStartBeepsAndSaysWhy) {
    struct row {
        char nak;
        const char* text;
    };
    const row rows[] = {{'1', " Test is currently not available - use front panel menu of ZVR-7100"},
                        {'6', " A-chain self testing is not available"}};
    for (const row& r : rows) {
        connect();
        // Clearing after the connection is made lets each row count its own four beeps.
        win::journal::clear();
        std::string status;
        run_dialog(cmd::achain_test_first + 2, achain_cross_test_name,
                   {{1500,
                     [&](win::HWND d) {
                         // The refusal is set up just before the click, so that the exchanges made
                         // while the dialog opens are answered and Start is what gets refused. The
                         // status can be read at once because the refusal is handled within the
                         // click.
                         processor.add_fault({.what = sim::fault::kind::nak, .code = r.nak});
                         win::testing::click(d, start);
                         status = text_in(d, achain_id::status);
                     }},
                    {1600, press(exit_button)}});
        EXPECT_EQ(status, r.text);
        EXPECT_EQ(win::testing::beeps_heard(), 4);
        processor.clear_faults();
        disconnect();
    }
}

TEST_F(achain_tests, AProcessorThatStopsAnsweringLeavesTheFailureInTheStatusLine) {
    connect();
    std::string status, button;
    run_dialog(cmd::achain_test_first, achain_level_test_name,
               {{1500,
                 [&](win::HWND d) {
                     win::testing::click(d, start);
                     // The fault comes after the click, so the start is accepted and the silence
                     // falls on the reading of results. The long wait until 15000 gives the
                     // program time to give up.
                     processor.add_fault(sim::fault::drop_after(0));
                 }},
                {15000,
                 [&](win::HWND d) {
                     status = text_in(d, achain_id::status);
                     button = text_in(d, start);
                 }},
                {15100, press(exit_button)}});
    EXPECT_EQ(status, " Not able to retrieve test results...try again");
    EXPECT_EQ(button, "Start Test");
    // The idle flag must be back at 1 after a failure just as after a completed test.
    EXPECT_EQ(g_idle, 1);
}

TEST_F(achain_tests, SwitchingProjectorsShowsTheirStoredValuesWithoutReading) {
    // The values are put in the second projector's record alone, and no connection is made, so
    // what the dialog shows after the switch can come only from memory.
    g_input_calibration->pec[1].result[0] = -27;
    g_input_calibration->pec[1].tolerance[0] = 3;
    std::string shown;
    bool marked = false, pec_2 = false;
    run_dialog(cmd::achain_test_first, achain_level_test_name,
               {{500, press(pec_first + 1)},
                {600,
                 [&](win::HWND d) {
                     shown = text_in(d, level_left_result);
                     marked = checked(d, level_left_first + 3);
                     // Both buttons are examined, so that a second projector marked without the
                     // first being cleared does not count.
                     pec_2 = checked(d, pec_first + 1) && !checked(d, pec_first);
                 }},
                {700, press(exit_button)}});
    EXPECT_EQ(shown, " -27");
    EXPECT_TRUE(marked);
    EXPECT_TRUE(pec_2);
    EXPECT_EQ(g_input_calibration->kind, 3);
    // The choice made in the dialog does not outlast it: after closing, the selected projector is
    // 0 even though the second was on show.
    EXPECT_EQ(g_input_calibration->selected_projector, 0);
}

}  // namespace
