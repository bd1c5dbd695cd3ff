// One capture step of the PEC level calibration against the substitute
// processor, and one of the training simulator: the read-outs it shows, the
// first step's zoom and the buffer restart.
#include "app/tests/scope/oscope_poll.h"

#include "app/shell/main_window/busy_guard.h"
#include "test/app/app_fixture.h"

namespace {

using namespace win;

BOOL quiet_proc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

class oscope_poll : public app_test::main_dialog_fixture {
protected:
    void SetUp() override {
        main_dialog_fixture::SetUp();
        dialog = create_dialog(g_instance, "PEC_LEVEL_CALIBRATION", g_main_dialog, quiet_proc);
        ASSERT_NE(dialog, 0);
        record.zoom_pending = 1;
        stop_poll_and_cycling(g_main_dialog);  // as a modal dialog of the main dialog runs
    }
    void TearDown() override {
        destroy_window(dialog);
        main_dialog_fixture::TearDown();
    }
    void tones(double left_hz, double right_hz) {
        processor.state().instrument.signal[0] = {.frequency_hz = left_hz, .peak = 40};
        processor.state().instrument.signal[1] = {.frequency_hz = right_hz, .peak = 40};
    }
    std::string text(int id) {
        char buf[64] = "";
        get_dlg_item_text(dialog, id, buf, sizeof buf);
        return buf;
    }
    int count(int channel) { return g_input_calibration->oscope_state[2 + channel]; }

    HWND dialog = 0;
    pec_calibration_record record{};
};

TEST_F(oscope_poll, a_step_fits_the_tone_and_shows_levels_loop_and_first_zoom) {
    tones(1000, 1000);
    connect();
    poll_oscope_data(dialog, record);
    EXPECT_EQ(count(0), 61);
    EXPECT_EQ(count(1), 61);
    EXPECT_NEAR(record.frequency[0], 1000, 60);
    EXPECT_NEAR(record.frequency[1], 1000, 60);
    EXPECT_TRUE(is_dlg_button_checked(dialog, pec_level::test_tone_loop));
    EXPECT_FALSE(is_dlg_button_checked(dialog, pec_level::cross_talk_loop));
    // The first peak is a jump from 0: it shows at the next step; the zoom takes it at once.
    EXPECT_EQ(record.shown_peak[0], 0);
    EXPECT_EQ(record.new_peak[0], 40);
    EXPECT_EQ(g_input_calibration->oscope_zoom[0], 42);
    EXPECT_EQ(g_input_calibration->oscope_zoom[1], 20);
    EXPECT_EQ(record.zoom_pending, 0);
    EXPECT_EQ(record.packet_start, 61);
    EXPECT_EQ(text(pec_level::status_line), " Polling for data...packet number:  0");
    // The analyser frame, then the capture.
    auto commands = commands_received();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0], "\x8A" "00");
    EXPECT_EQ(commands[1].substr(0, 3), "\x8A" "04");
    poll_oscope_data(dialog, record);
    EXPECT_EQ(record.shown_peak[0], 40);
    EXPECT_EQ(text(pec_level::left_level), "-10.03");
    EXPECT_EQ(g_input_calibration->oscope_zoom[0], 42);  // only the first step sets it
}

TEST_F(oscope_poll, different_tones_are_cross_talk) {
    tones(1000, 40);
    connect();
    poll_oscope_data(dialog, record);
    EXPECT_TRUE(is_dlg_button_checked(dialog, pec_level::cross_talk_loop));
    EXPECT_FALSE(is_dlg_button_checked(dialog, pec_level::test_tone_loop));
}

TEST_F(oscope_poll, buffers_restart_past_ten_screen_widths) {
    tones(1000, 1000);
    connect();
    g_input_calibration->oscope_zoom[1] = 10;  // 100 samples on the screen
    record.zoom_pending = 0;
    poll_oscope_data(dialog, record);
    poll_oscope_data(dialog, record);
    EXPECT_EQ(count(0), 122);
    record.full_redraw = 0;
    g_input_calibration->oscope_zoom[1] = 5;
    poll_oscope_data(dialog, record);
    EXPECT_EQ(count(0), 61);
    EXPECT_EQ(record.full_redraw, 1);
    EXPECT_EQ(record.packet_start, 61);
}

TEST_F(oscope_poll, a_refused_capture_leaves_buffers_and_read_outs) {
    tones(1000, 1000);
    connect();
    processor.state().model = sim::model::k4200;  // has no oscilloscope
    poll_oscope_data(dialog, record);
    EXPECT_EQ(count(0), 0);
    EXPECT_EQ(text(pec_level::left_level), "0.0");
    EXPECT_EQ(record.send_busy, 0);
}

TEST_F(oscope_poll, the_simulator_gives_its_own_frequencies) {
    poll_oscope_simulated(dialog, record);
    poll_oscope_simulated(dialog, record);
    EXPECT_EQ(count(0), 122);
    EXPECT_EQ(text(pec_level::right_frequency), "   880");
    EXPECT_EQ(record.zoom_pending, 1);  // the simulator never sets the zoom
    EXPECT_GT(record.shown_peak[0], 0);
}

}  // namespace
