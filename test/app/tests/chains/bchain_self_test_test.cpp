// The B-chain self-test on the substitute processor: a run to its end with
// the beeps while it runs and the results two seconds after, Exit pressed
// and the dialog destroyed during that wait, a processor that stops
// answering mid-run, "Clear Reference" with the start, and the reference
// bars that reach the processor only with "Set New Reference".
#include <cstdint>
#include <string>

#include "app/tests/chains/bchain_self_test.h"
#include "sim/commands/self_test_state.h"
#include "test/app/tests/timed_dialog_fixture.h"

namespace {

using namespace bchain_id;

constexpr int left_center = 1;
constexpr int right_center = 3;

class bchain_self_test : public app_test::timed_dialog_fixture {
protected:
    void SetUp() override {
        timed_dialog_fixture::SetUp();
        connect();
        run().status_reads_per_run = 5;
    }
    sim::bchain_self_test_state& run() { return processor.state().self_tests.bchain; }
    void run_self_test(std::vector<at> actions) { run_dialog(cmd::bchain_self_test, bchain_self_test_name, std::move(actions)); }

    // Level and frequency-response boxes of each channel as they stand.
    static std::string boxes(win::HWND d) {
        std::string marks;
        for (int i = 0; i < 16; ++i) marks += checked(d, result_first + i) ? 'X' : '.';
        return marks;
    }
};

TEST_F(bchain_self_test, ARunBeepsWhileItRunsAndShowsItsResultsTwoSecondsAfter) {
    // Left center 6 dB low; right center's high frequency 5 dB up (references are -20 dB FS).
    run().measured[left_center] = {static_cast<std::uint8_t>(-26), static_cast<std::uint8_t>(-26)};
    run().measured[right_center] = {static_cast<std::uint8_t>(-20), static_cast<std::uint8_t>(-15)};
    std::string before, at_once, after, status;
    int beeps_while_running = 0;
    run_self_test({{3500, [&](win::HWND d) { before = boxes(d); win::journal::clear(); win::testing::click(d, start); }},
                   {4500, [&](win::HWND d) { at_once = boxes(d); beeps_while_running = win::testing::beeps_heard(); }},
                   {7500,
                    [&](win::HWND d) {
                        after = boxes(d);
                        status = text_in(d, bchain_id::status);
                    }},
                   {7600, press(exit_button)}});
    EXPECT_EQ(before, "................");
    EXPECT_EQ(at_once, "................");
    EXPECT_EQ(after, ".X.........X....");
    EXPECT_EQ(status, " B-chain Self-test has completed...");
    EXPECT_EQ(beeps_while_running, 5 * 4);
    EXPECT_EQ(commands_starting("\x8B" "12").back(), "\x8B" "1210");
    EXPECT_EQ(g_system_options->bchain_busy, 0);
    EXPECT_EQ(g_system_options->bchain_actual[0], -22);  // the channel shown, read after the run
    EXPECT_EQ(g_idle, 1);
}

// Exit during the wait for the results is refused; the dialog shows them and closes afterwards.
TEST_F(bchain_self_test, ExitDuringTheResultsWaitIsRefused) {
    bool open_after_exit = false;
    std::string status;
    run_self_test({{2000,
                    [&](win::HWND d) {
                        win::testing::click(d, exit_button);
                        win::send_message(d, win::WM_CLOSE, 0, 0);
                        open_after_exit = win::is_window(d);
                    }},
                   {3500, [&](win::HWND d) { status = text_in(d, bchain_id::status); }},
                   {3600, press(exit_button)}});
    EXPECT_TRUE(open_after_exit);
    EXPECT_EQ(status, " B-chain Self-test has completed...");
    EXPECT_FALSE(win::testing::find_dialog(bchain_self_test_name));
}

// A dialog destroyed under its waiting handler: the handler finishes on its work record.
TEST_F(bchain_self_test, ADialogDestroyedDuringTheWaitKeepsItsRecordUntilTheHandlerReturns) {
    run_self_test({{2000, [](win::HWND d) { win::destroy_window(d); }}});
    EXPECT_FALSE(win::testing::find_dialog(bchain_self_test_name));
    EXPECT_EQ(g_idle, 1);
}

TEST_F(bchain_self_test, AProcessorThatStopsAnsweringMidRunEndsThePolling) {
    std::string status;
    std::size_t frames_then = 0;
    run_self_test({{3500,
                    [&](win::HWND d) {
                        win::testing::click(d, start);
                        processor.add_fault(sim::fault::drop_after(1));
                    }},
                   {20000,
                    [&](win::HWND d) {
                        status = text_in(d, bchain_id::status);
                        frames_then = processor.frames_received().size();
                    }},
                   {25000, press(exit_button)}});
    EXPECT_EQ(status, " Not able to read the B-chain self-test status...try again");
    EXPECT_EQ(processor.frames_received().size(), frames_then);
    EXPECT_FALSE(win::testing::find_dialog(bchain_self_test_name));
    EXPECT_EQ(g_idle, 1);
}

TEST_F(bchain_self_test, ClearReferenceGoesWithTheStartAndTheRunBecomesTheReference) {
    run().measured[left_center] = {static_cast<std::uint8_t>(-30), static_cast<std::uint8_t>(-30)};
    std::string after;
    run_self_test({{3500, press(clear_reference)},
                   {3600, press(start)},
                   {7500, [&](win::HWND d) { after = boxes(d); }},
                   {7600, press(exit_button)}});
    EXPECT_EQ(commands_starting("\x8B" "12").back(), "\x8B" "1211");
    EXPECT_EQ(after, "................");
    EXPECT_EQ(static_cast<std::int8_t>(processor.state().regular.reference_footprint[left_center][0]), -30);
}

// The bar positions are minus the level; what they set is sent only by "Set New Reference".
TEST_F(bchain_self_test, ReferenceBarsReachTheProcessorOnlyWithSetNewReference) {
    struct row {
        win::WPARAM code;
        int thumb;
        int expected;  // the low-frequency reference of channel 0 after the message
    };
    const row rows[] = {
        {win::SB_THUMBTRACK, 128, -128}, {win::SB_LINEUP, 0, -127}, {win::SB_TOP, 0, 0},
        {win::SB_LINEUP, 0, 0},          {win::SB_BOTTOM, 0, -128}, {win::SB_LINEDOWN, 0, -128},
        {win::SB_PAGEUP, 0, -127},
    };
    std::vector<int> levels;
    std::size_t footprint_sets = 99;
    std::string shown;
    int position = 0;
    run_self_test({{3500,
                    [&](win::HWND d) {
                        win::HWND bar = win::get_dlg_item(d, low_bar);
                        for (const row& r : rows) {
                            win::send_message(d, win::WM_VSCROLL, r.code,
                                              win::MAKELONG(static_cast<win::WORD>(r.thumb), bar));
                            levels.push_back(g_system_options->bchain_reference[0]);
                        }
                        footprint_sets = commands_starting("\x8B" "14").size();
                        shown = text_in(d, reference_low);
                        position = win::get_scroll_pos(bar, win::SB_CTL);
                    }},
                   {3600, press(set_reference)},
                   {3700, press(exit_button)}});
    for (std::size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(levels[i], rows[i].expected) << i;
    EXPECT_EQ(footprint_sets, 0u);
    EXPECT_EQ(shown, "-127");
    EXPECT_EQ(position, 127);
    EXPECT_EQ(commands_starting("\x8B" "14").back(), "\x8B" "140" "81" "EC");
    EXPECT_EQ(static_cast<std::int8_t>(processor.state().regular.reference_footprint[0][0]), -127);
}

}  // namespace
