// The PEC level calibration on the virtual clock: Auto Calibrate converging
// on the calibration peak against the substitute processor and in the
// training simulator, Exit refused while a capture runs, a Stop and a
// Start in a row leaving one polling loop, and the simulator's loop resting
// between its steps.
#include "app/tests/calibration/pec_level_calibration.h"

#include <algorithm>

#include "app/shell/main_window/busy_guard.h"
#include "platform/core/journal.h"
#include "test/app/app_fixture.h"

namespace {

using namespace win;
using win::testing::click;
using win::testing::find_dialog;
using win::testing::schedule;

class pec_level_dialog : public app_test::main_dialog_fixture {
protected:
    void SetUp() override {
        main_dialog_fixture::SetUp();
        stop_poll_and_cycling(g_main_dialog);
        for (auto& s : processor.state().instrument.signal) s = {.frequency_hz = 1000.0, .peak = 40};
    }
    int open() { return dialog_box(g_instance, pec_level_calibration_name, g_main_dialog, PEC_LEVEL_CALIBRATION_PROC); }
    static void at(DWORD ms, std::function<void(HWND)> act) {
        schedule(ms, [act] { act(find_dialog(pec_level_calibration_name)); });
    }
    // Starts the oscilloscope and Auto Calibrate, then waits for Auto to end.
    void calibrate_then_exit() {
        at(20, [](HWND d) { click(d, pec_level::start); });
        at(400, [](HWND d) { click(d, pec_level::auto_calibrate); });
        watch_auto(1000);
    }
    void watch_auto(DWORD after) {
        at(after, [this, after](HWND d) {
            if (pec_calibration()->auto_running && after < 120000) {
                watch_auto(500);
                return;
            }
            auto_ended = !pec_calibration()->auto_running;
            shown = pec_calibration()->shown_peak;
            click(d, pec_level::start);
            at(1500, [](HWND d2) { click(d2, pec_level::exit); });
        });
    }
    int captures() {
        auto c = commands_received();
        return static_cast<int>(std::count_if(c.begin(), c.end(), [](const std::string& s) { return s.starts_with("\x8A" "04"); }));
    }

    bool auto_ended = false;
    std::array<std::int16_t, 2> shown{};
};

TEST_F(pec_level_dialog, auto_calibrate_converges_on_the_processor) {
    connect();
    calibrate_then_exit();
    EXPECT_EQ(open(), 1);
    EXPECT_TRUE(auto_ended);
    EXPECT_EQ(shown[0], calibration_peak);
    EXPECT_EQ(shown[1], calibration_peak);
    for (int channel = 0; channel < 2; ++channel) {
        int gain = g_input_calibration->pec[0].gain[channel];  // 40 to 13: about -9.8 dB
        EXPECT_GE(gain, -101) << channel;
        EXPECT_LE(gain, -95) << channel;
        EXPECT_EQ((processor.state().program_frames.calibrations[{2, channel}].gain), gain + 150);
    }
    EXPECT_EQ(g_oscope_end_status, 3);
    EXPECT_EQ(processor.state().regular.current_preset, 0);  // back to the preset of before
}

TEST_F(pec_level_dialog, auto_calibrate_converges_in_the_simulator) {
    calibrate_then_exit();
    EXPECT_EQ(open(), 1);
    EXPECT_TRUE(auto_ended);
    EXPECT_EQ(shown[0], calibration_peak);
    EXPECT_EQ(shown[1], calibration_peak);
}

TEST_F(pec_level_dialog, exit_is_refused_while_polling_and_a_stop_and_start_keep_one_loop) {
    connect();
    bool refused = false;
    int before = 0, after = 0;
    at(20, [](HWND d) { click(d, pec_level::start); });
    at(300, [&](HWND d) {
        click(d, pec_level::exit);
        refused = find_dialog(pec_level_calibration_name) != 0 && pec_calibration() != nullptr;
        click(d, pec_level::start);  // stop: the button waits a second pumping
        schedule(100, [d] { click(d, pec_level::start); });  // and start again within it
    });
    at(1500, [&](HWND) { before = captures(); });
    at(2500, [&](HWND d) {
        after = captures();
        click(d, pec_level::start);
        at(1500, [](HWND d2) { click(d2, pec_level::exit); });
    });
    EXPECT_EQ(open(), 1);
    EXPECT_TRUE(refused);
    EXPECT_GT(after, before);  // still polling after the stop and start
    EXPECT_EQ(pec_calibration(), nullptr);
}

// Each pass of the polling loop nudges the cursor once: a loop that spun
// between the simulator's 200 ms steps would make hundreds of passes a second.
TEST_F(pec_level_dialog, the_simulators_loop_rests_between_its_steps) {
    std::size_t at_start = 0, a_second_on = 0;
    at(20, [](HWND d) { click(d, pec_level::start); });
    at(500, [&](HWND) { at_start = win::journal::entries_of("cursor_nudge").size(); });
    at(1500, [&](HWND d) {
        a_second_on = win::journal::entries_of("cursor_nudge").size();
        click(d, pec_level::start);
        at(1500, [](HWND d2) { click(d2, pec_level::exit); });
    });
    EXPECT_EQ(open(), 1);
    EXPECT_GE(a_second_on - at_start, 4u);   // it still steps: five captures a second
    EXPECT_LE(a_second_on - at_start, 15u);  // and rests between them
}

}  // namespace
