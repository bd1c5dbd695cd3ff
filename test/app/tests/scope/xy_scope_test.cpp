// The XY scope driven by hand, on the virtual clock: off line Start returns
// at once; with a processor the first read comes a second after Start, each
// read ends with four beeps, Exit waits for Stop, a second Start runs no
// second loop, and opening sends the left slit-loss value again.
#include "app/tests/scope/xy_scope.h"

#include <algorithm>

#include "app/shell/main_window/busy_guard.h"
#include "test/app/app_fixture.h"

namespace {

using namespace win;
using win::testing::click;
using win::testing::find_dialog;
using win::testing::schedule;

class xy_scope_dialog : public app_test::main_dialog_fixture {
protected:
    void SetUp() override {
        main_dialog_fixture::SetUp();
        stop_poll_and_cycling(g_main_dialog);
    }
    int open() { return dialog_box(g_instance, xy_chart_dialog_name, g_main_dialog, XY_CHART_PROC); }
    // Acts on the open dialog after ms.
    static void at(DWORD ms, std::function<void(HWND)> act) {
        schedule(ms, [act] { act(find_dialog(xy_chart_dialog_name)); });
    }
    static std::string text_in(HWND dialog, int id) {
        char text[64] = "";
        get_dlg_item_text(dialog, id, text, sizeof text);
        return text;
    }
    int reads() {
        auto c = commands_received();
        return static_cast<int>(std::count_if(c.begin(), c.end(), [](const std::string& s) { return s.starts_with("\x8A" "04"); }));
    }
};

TEST_F(xy_scope_dialog, off_line_start_returns_at_once) {
    at(20, [](HWND d) { click(d, xy_id::start); });
    bool stopped = false;
    at(60, [&](HWND d) {
        stopped = xy_scope()->loop_ended == 1 && xy_scope()->polling == 0 &&
                  text_in(d, xy_id::start) == "Enable (Start) O-scope";
        click(d, xy_id::exit);
    });
    EXPECT_EQ(open(), 1);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(win::testing::beeps_heard(), 0);
}

TEST_F(xy_scope_dialog, reads_once_a_second_with_four_beeps_and_exit_waits_for_stop) {
    connect();
    g_input_calibration->pec[0].slit_loss[0] = 7;
    int before_first = -1, after_first = -1, beeps_after_first = -1;
    bool exit_refused = false;
    at(20, [&](HWND d) {
        before_first = static_cast<int>(commands_received().size());
        click(d, xy_id::start);
    });
    at(900, [&](HWND) { before_first = reads(); });
    at(1300, [&](HWND d) {
        after_first = reads();
        beeps_after_first = win::testing::beeps_heard();
        click(d, xy_id::exit);  // refused while polling
        exit_refused = find_dialog(xy_chart_dialog_name) != 0;
        click(d, xy_id::start);  // stop
    });
    at(2600, [](HWND d) { click(d, xy_id::exit); });
    EXPECT_EQ(open(), 1);
    EXPECT_EQ(commands_received().front(), "\x8A" "12" "00" "07");  // the left slit-loss of PEC #1 again
    EXPECT_EQ(before_first, 0);
    EXPECT_EQ(after_first, 1);
    EXPECT_EQ(beeps_after_first, 4);
    EXPECT_TRUE(exit_refused);
}

TEST_F(xy_scope_dialog, stop_and_start_at_once_keeps_one_read_a_second) {
    connect();
    int depth_reads = -1;
    at(20, [](HWND d) { click(d, xy_id::start); });
    at(40, [](HWND d) {
        click(d, xy_id::start);  // stop, and at once
        click(d, xy_id::start);  // start again while the first loop still runs
    });
    at(2500, [&](HWND d) {
        depth_reads = reads();
        click(d, xy_id::start);
    });
    at(3000, [](HWND d) { click(d, xy_id::exit); });
    EXPECT_EQ(open(), 1);
    EXPECT_EQ(depth_reads, 2);
}

}  // namespace
