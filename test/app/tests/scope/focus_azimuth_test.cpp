// The focus/azimuth and slit-loss dialog on the virtual clock, against the
// substitute processor and off line: the test preset and back, the analyser
// loop with a slit-loss change and a PEC switch served between reads, Exit
// only once stopped, the end of analyser mode, and the training simulator.
#include "app/tests/scope/focus_azimuth.h"

#include <algorithm>

#include "app/shell/main_window/busy_guard.h"
#include "platform/user/controls/controls.h"
#include "test/app/app_fixture.h"

namespace {

using namespace win;
using win::testing::click;
using win::testing::find_dialog;
using win::testing::schedule;

class focus_azimuth_dialog : public app_test::main_dialog_fixture {
protected:
    void SetUp() override {
        main_dialog_fixture::SetUp();
        stop_poll_and_cycling(g_main_dialog);
        for (int p = 0; p < preset_count; ++p) g_presets[p].input = 0;
        g_presets[6].input = 5;
        g_active_preset = 1;
        processor.state().regular.current_preset = 1;
    }
    const char* name() { return focus_azimuth_template(g_firmware_number); }
    int open() { return dialog_box(g_instance, name(), g_main_dialog, FOCUS_AZIMUTH_PROC); }
    void at(DWORD ms, std::function<void(HWND)> act) {
        std::string n = name();
        schedule(ms, [act, n] { act(find_dialog(n)); });
    }
    static void thumb(HWND dialog, int bar, int position) {
        send_message(dialog, WM_VSCROLL, SB_THUMBPOSITION, MAKELPARAM(static_cast<WORD>(position), get_dlg_item(dialog, bar)));
    }
    int count_of(const std::string& prefix) {
        auto c = commands_received();
        return static_cast<int>(std::count_if(c.begin(), c.end(), [&](const std::string& s) { return s.starts_with(prefix); }));
    }
    static std::string text_in(HWND dialog, int id) {
        char text[80] = "";
        get_dlg_item_text(dialog, id, text, sizeof text);
        return text;
    }
};

TEST_F(focus_azimuth_dialog, polls_the_analyser_serves_slit_loss_and_pec_and_restores_the_preset) {
    processor.state().firmware = "297";
    connect();
    int reads_while_polling = 0, reads_after_slit = -1;
    bool exit_refused = false;
    std::string pec_status;
    at(20, [](HWND d) { click(d, focus_id::start); });
    at(500, [&](HWND d) {
        reads_while_polling = count_of("\x8A" "00");
        thumb(d, focus_id::right_slit_bar, 10);  // index 30, sent by the loop
        reads_after_slit = count_of("\x8A" "00");
    });
    at(560, [&](HWND) { reads_after_slit = count_of("\x8A" "00") - reads_after_slit; });  // settling: no read
    at(700, [&](HWND d) {
        click(d, focus_id::pec_1);  // while polling: a switch, to PEC #2
        click(d, focus_id::exit);
        exit_refused = find_dialog(name()) != 0;
    });
    at(900, [](HWND d) { click(d, focus_id::start); });
    at(1200, [](HWND d) { click(d, focus_id::exit); });
    EXPECT_EQ(open(), 1);
    auto c = commands_received();
    ASSERT_GE(c.size(), 3u);
    EXPECT_EQ(c[0], "\x8E" "0");                // the current preset read
    EXPECT_EQ(c[1], "\x8E" "1" "6");            // the test preset: the last with PEC NR II
    EXPECT_EQ(c[2], "\x8A" "12" "00" "28");     // the left slit-loss of PEC #1 (index 40)
    EXPECT_GT(reads_while_polling, 3);
    EXPECT_EQ(count_of("\x8A" "12" "01" "1e"), 1);  // right slit-loss index 30, as the command writes it
    EXPECT_EQ(reads_after_slit, 0);
    EXPECT_EQ(processor.state().regular.pec_input, 1);
    EXPECT_EQ(g_input_calibration->selected_projector, 1);
    EXPECT_TRUE(exit_refused);
    EXPECT_EQ(count_of("\x8A" "0P"), 2);  // after the loop and at Exit
    EXPECT_EQ(c.back(), "\x8E" "1" "1");   // back to the preset of before, after the clean-up wait
    EXPECT_EQ(g_active_preset, 1);
    EXPECT_EQ(g_input_calibration->pec[0].slit_loss[1], 30);
}

TEST_F(focus_azimuth_dialog, a_pec_out_of_service_is_told) {
    processor.state().instrument.pec_in_service[1] = false;
    connect();
    std::string status;
    at(20, [&](HWND d) {
        click(d, focus_id::pec_2);
        status = text_in(d, focus_id::status);
        click(d, focus_id::exit);
    });
    EXPECT_EQ(open(), 1);
    EXPECT_EQ(status, " PEC is not in service");
}

TEST_F(focus_azimuth_dialog, off_line_the_simulator_fills_every_band_and_the_notice_blinks) {
    g_firmware_number = 297;
    bool bell_hidden = false, notice_shown = false;
    std::array<std::uint8_t, 30> first_pass{}, later{};
    int blink_before = -1, blink_after = -1;
    at(20, [&](HWND d) {
        bell_hidden = !is_window_visible(get_dlg_item(d, focus_id::bell));
        notice_shown = is_window_visible(get_dlg_item(d, focus_id::notice));
        click(d, focus_id::start);
    });
    at(100, [&](HWND) {
        first_pass = g_rta_levels->left;
        blink_before = focus_azimuth()->blink;
    });
    at(800, [&](HWND d) {
        later = g_rta_levels->left;
        blink_after = focus_azimuth()->blink;
        EXPECT_TRUE(std::all_of(g_rta_levels->right.begin(), g_rta_levels->right.end(), [](auto v) { return v <= 22; }));
        click(d, focus_id::start);
    });
    at(1000, [](HWND d) { click(d, focus_id::exit); });
    EXPECT_EQ(open(), 1);
    EXPECT_TRUE(bell_hidden);
    EXPECT_TRUE(notice_shown);
    EXPECT_NE(first_pass, later);
    EXPECT_TRUE(std::all_of(later.begin(), later.end(), [](auto v) { return v <= 20; }));
    EXPECT_NE(blink_before, blink_after);
    EXPECT_EQ(g_active_preset, 1);
}

TEST_F(focus_azimuth_dialog, firmware_picks_the_template) {
    EXPECT_STREQ(focus_azimuth_template(297), "FOCUS_AZIMUTH3");
    EXPECT_STREQ(focus_azimuth_template(296), "FOCUS_AZIMUTH2");
}

}  // namespace
