// The PEC adjustments as a technician meets them, in real time against the
// zvrsim program on a pseudo-terminal mapped to COM1: connected, A-chain >
// PEC Inputs opens the E-Z adjustment; with the oscilloscope privilege the
// adjustment menu, and from it focus/azimuth (the tones' bands) with its
// X-Y Chart (their samples) and the PEC level calibration (their frequencies,
// Auto converging) show the processor's two test tones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/resources/resources.h"
#include "app/shell/link/connect.h"
#include "app/shell/main_window/colours.h"
#include "app/shell/main_window/main_dialog.h"
#include "app/shell/messages/warning_window.h"
#include "app/shell/records/globals.h"
#include "app/shell/records/init_globals.h"
#include "app/shell/service/service_rights.h"
#include "app/shell/startup.h"
#include "app/tests/calibration/easy_achain.h"
#include "app/tests/calibration/pec_level_calibration.h"
#include "app/tests/calibration/pec_menu.h"
#include "app/tests/scope/focus_azimuth.h"
#include "app/tests/scope/xy_scope.h"
#include "platform/comm/comm.h"
#include "platform/core/journal.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/profile.h"
#include "platform/testing/driver.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"
#include "test/devlink/zvrsim_process.h"

namespace {

using namespace win;
using win::testing::click;
using win::testing::find_dialog;
using win::testing::schedule;

// These have to agree with the --tone arguments in SetUp, which are written as text. The ratio
// matters too: 4000 / 1000 is two doublings, the two octaves behind the six-band difference
// expected below.
constexpr double left_tone_hz = 1000, right_tone_hz = 4000;

// The main dialog in real time, connected through the connect dialog to a
// zvrsim with a 1 kHz tone on the left PEC channel and 4 kHz on the right.
class scope_end_to_end : public ::testing::Test {
protected:
    void SetUp() override {
        // The simulator is a separate process that does not follow the virtual clock, so the
        // delays in this fixture are real milliseconds.
        clock::use_virtual(false);
        std::filesystem::create_directories(prefix.host("drive_c/WINDOWS"));
        std::filesystem::create_directories(prefix.host("drive_c/ZVR"));
        write_profile_string("ZVR", "ZVRPATH", "C:\\ZVR");
        journal::clear();
        // An unset variable leaves old_com1_ empty, which tells TearDown to unset it again rather
        // than restore a value.
        if (const char* old = std::getenv("ZVR_COM1")) old_com1_ = old;
        // The serial number must equal the one typed in connect_through_dialog. Firmware 297 makes
        // the analyser report attenuations, which loudest_band relies on.
        sim_ = std::make_unique<link_test::zvrsim_process>(std::vector<std::string>{
            "--serial", "12345", "--firmware", "297", "--tone", "0:1000:40", "--tone", "1:4000:60"});
        // The variable must name the pseudo-terminal before the connect dialog opens COM1.
        setenv("ZVR_COM1", sim_->device_path().c_str(), 1);
        g_instance = prepare_program();
        ASSERT_EQ(init_globals(), 1);
        g_main_dialog = create_dialog(g_instance, resource_name::main_dialog, 0, MAIN_PROC);
        g_dialog_windows[0] = g_main_dialog;
        ASSERT_NE(g_main_dialog, 0);
        set_text(g_comm_settings->port_name, "COM1");
        connect_through_dialog();
        ASSERT_EQ(g_connect_state, 1);
    }

    // Runs even when an ASSERT in SetUp has failed part way, hence the checks on the port and the
    // main dialog before they are released.
    void TearDown() override {
        // Callbacks still waiting hold references to the test's locals, so they are dropped before
        // anything else is taken down.
        win::testing::cancel_scheduled();
        detail::clear_message_box_script();
        if (g_port && g_port->port_id >= 0) close_comm(g_port->port_id);
        if (g_main_dialog) destroy_window(g_main_dialog);
        g_main_dialog = 0;
        g_dialog_windows[0] = 0;
        MSG m;
        // Empties the queue so that messages left by this test do not reach the next one in the
        // same process.
        while (peek_message(&m, 0, 0, 0, PM_REMOVE)) {}
        delete_brushes();
        // The records go after the port, the window and the queue, so no dialog procedure is still
        // at work on them.
        free_global_records();
        if (old_com1_) setenv("ZVR_COM1", old_com1_->c_str(), 1);
        else unsetenv("ZVR_COM1");
    }

    static void connect_through_dialog() {
        // Scheduled before the command is sent, because the send does not return until the connect
        // dialog has closed; the callback runs from inside that dialog's message loop.
        schedule(10, [] {
            HWND dialog = find_dialog(connect_dialog_name);
            ASSERT_NE(dialog, 0);
            set_dlg_item_text(dialog, connect_id::serial, "12345");
            click(dialog, connect_id::connect);
        });
        send_message(g_main_dialog, WM_COMMAND, cmd::connect, 0);
        // Drops the callback if the dialog never came up, so it cannot fire later in the test.
        win::testing::cancel_scheduled();
    }

    // The hidden spot clicked and the oscilloscope password typed.
    static void take_oscope_privilege() {
        schedule(10, [] {
            HWND edit = get_dlg_item(find_dialog(password_prompt_template), password_edit_id);
            // press_key takes no window, so Return depends on the edit field having the focus.
            set_focus(edit);
            win::testing::type_text(edit, "TEZA_MURKIN");
            win::testing::press_key(VK_RETURN);
        });
        send_message(g_main_dialog, WM_COMMAND, eq_id::oscope_privilege_spot, 0);
    }

    // Runs `act` on the dialog made from `name` once it is up, `after` ms on.
    static void at(DWORD after, const std::string& name, std::function<void(HWND)> act) {
        // Name and action are copied, since the caller's string may be a temporary that is gone
        // when the timer fires. A failed ASSERT leaves just this lambda, and `act` is skipped.
        schedule(after, [name, act] {
            HWND d = find_dialog(name);
            ASSERT_NE(d, 0) << name;
            act(d);
        });
    }
    // Runs `act` once `done` holds, looking every 200 ms for up to `limit_ms`.
    static void when(std::function<bool()> done, std::function<void()> act, int limit_ms = 60000) {
        schedule(200, [=] {
            // Each retry takes 200 off the limit, so 60000 allows 301 looks. At the limit `act`
            // runs all the same: it closes the dialogs, and the test ends in failed expectations
            // instead of hanging in a modal loop. An action that needs to know whether `done` held
            // must check it again.
            if (!done() && limit_ms > 0) return when(done, act, limit_ms - 200);
            act();
        });
    }
    // A click on one of the adjustment menu's lines, the pointer moved onto it first.
    static void choose_line(HWND menu, int id) {
        RECT r;
        HWND item = get_dlg_item(menu, id);
        get_client_rect(item, &r);
        // A client rectangle starts at 0,0, so half its right and bottom is the item's middle. The
        // point goes through screen coordinates because the mouse messages are sent to the menu,
        // not to the item.
        POINT p{r.right / 2, r.bottom / 2};
        client_to_screen(item, &p);
        screen_to_client(menu, &p);
        send_message(menu, WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
        send_message(menu, WM_LBUTTONDOWN, 0, MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
    }
    static std::string text_in(HWND dialog, int id) {
        char text[80] = "";
        get_dlg_item_text(dialog, id, text, sizeof text);
        return text;
    }
    static bool pec_inputs() { return win::testing::choose_menu(g_main_dialog, cmd::pec_inputs); }

    // Members are destroyed in reverse order, so the simulator ends before its prefix goes, and
    // after TearDown has closed the port.
    win::testing::temp_prefix prefix;
    std::unique_ptr<link_test::zvrsim_process> sim_;
    std::optional<std::string> old_com1_;
};

// The band the analyser shows loudest: the least attenuated.
int loudest_band(const std::array<std::uint8_t, rta_band_count>& levels) {
    // A tie gives the lower band, and levels still all zero give band 0, so callers wait for a
    // filled frame first.
    return static_cast<int>(std::min_element(levels.begin(), levels.end()) - levels.begin());
}

// The largest sample of the capture the X-Y Chart reads into.
int sample_peak() {
    const auto& samples = g_input_calibration->samples;
    // Compares magnitudes over both channels' halves of the buffer: 3, -90, 7 gives 90.
    return std::abs(*std::max_element(samples.begin(), samples.end(), [](auto a, auto b) { return std::abs(a) < std::abs(b); }));
}

TEST_F(scope_end_to_end, without_the_privilege_pec_inputs_opens_the_easy_adjustment_with_its_read_outs) {
    std::array<std::string, 4> read_outs;
    // Set up ahead of pec_inputs, which returns once Exit has closed the dialog; the locals
    // captured by reference therefore outlive the callback.
    at(300, easy_achain_dialog_name, [&](HWND d) {
        int i = 0;
        for (int id : {easy_id::left_gain_read_out, easy_id::right_gain_read_out, easy_id::left_slit_read_out,
                       easy_id::right_slit_read_out})
            read_outs[i++] = text_in(d, id);
        click(d, easy_id::exit);
    });
    EXPECT_TRUE(pec_inputs());
    // A decimal point shows that a number was filled in, without tying the test to its value.
    for (const std::string& text : read_outs) EXPECT_NE(text.find('.'), std::string::npos) << text;
    EXPECT_EQ(find_dialog(easy_achain_dialog_name), 0);
}

TEST_F(scope_end_to_end, focus_azimuth_and_its_xy_chart_show_the_processors_tones) {
    take_oscope_privilege();
    ASSERT_EQ(g_oscope_privilege, 1);
    const std::string focus = focus_azimuth_template(g_firmware_number);
    bool menu_opened = false;
    // Equal starting values differ by 0, so the band check fails if the callbacks do not run.
    std::array<int, 2> bands{-1, -1};
    int xy_peak = 0;
    at(300, pec_adjustment_dialog_name, [&](HWND menu) {
        menu_opened = true;
        at(300, focus, [&](HWND d) {
            // Waits for a first analyser frame, then gives the levels another second before they
            // are read.
            when([] { return g_rta_levels->left != decltype(g_rta_levels->left){}; }, [&] {
                at(1000, focus, [&](HWND f) {
                    bands = {loudest_band(g_rta_levels->left), loudest_band(g_rta_levels->right)};
                    // A second click on Start stops the loop, which must have ended before the
                    // dialog is left.
                    click(f, focus_id::start);
                    // Both delays count from the same moment: the chart is opened at 1500 ms and
                    // looked up at 2000 ms. The second is scheduled now because the click that
                    // opens the chart does not return while it is up.
                    at(1500, focus, [](HWND f2) { click(f2, focus_id::xy_chart); });
                    at(2000, xy_chart_dialog_name, [&](HWND xy) {
                        when([] { return g_input_calibration->oscope_state[0] > 2; }, [&] {
                            xy_peak = sample_peak();
                            click(find_dialog(xy_chart_dialog_name), xy_id::start);
                            // The chart closes 500 ms before its parent is told to exit.
                            at(1500, xy_chart_dialog_name, [](HWND x) { click(x, xy_id::exit); });
                            at(2000, focus, [](HWND f3) { click(f3, focus_id::exit); });
                        });
                        click(xy, xy_id::start);
                    });
                });
            });
            click(d, focus_id::start);  // the loop runs inside: what follows is scheduled first
        });
        // Returns when the chosen dialog has closed, so the Exit click that follows reaches a menu
        // that is active again and lets pec_inputs return.
        choose_line(menu, pec_menu_id::focus);
        click(menu, pec_menu_id::exit);
    });
    EXPECT_TRUE(pec_inputs());
    EXPECT_TRUE(menu_opened);
    EXPECT_EQ(bands[1] - bands[0], 6);  // two octaves apart, three bands an octave
    EXPECT_GT(xy_peak, 0);  // the blocks' points, which the chart plots
    EXPECT_EQ(find_dialog(pec_adjustment_dialog_name), 0);
}

TEST_F(scope_end_to_end, pec_level_calibration_shows_the_tones_and_auto_converges_on_the_calibration_peak) {
    take_oscope_privilege();
    ASSERT_EQ(g_oscope_privilege, 1);
    std::array<std::string, 2> frequencies;
    std::array<std::int16_t, 2> shown{-1, -1};
    bool auto_ended = false;
    at(300, pec_adjustment_dialog_name, [&](HWND menu) {
        at(300, pec_level_calibration_name, [&](HWND d) {
            // Leaves the polling 1.5 seconds to fit the tones and fill the frequency read-outs
            // before Auto starts.
            at(1500, pec_level_calibration_name, [&](HWND l) {
                frequencies = {text_in(l, pec_level::left_frequency), text_in(l, pec_level::right_frequency)};
                click(l, pec_level::auto_calibrate);
                when([] { return !pec_calibration()->auto_running; }, [&] {
                    // Read again because `when` also gets here on running out of time; the flag
                    // tells convergence from a timeout.
                    auto_ended = !pec_calibration()->auto_running;
                    // Copied while the dialog is up, since pec_calibration() is null once it has
                    // closed.
                    shown = pec_calibration()->shown_peak;
                    click(find_dialog(pec_level_calibration_name), pec_level::start);
                    at(1500, pec_level_calibration_name, [](HWND l2) { click(l2, pec_level::exit); });
                }, 120000);
            });
            click(d, pec_level::start);
        });
        choose_line(menu, pec_menu_id::level);
        click(menu, pec_menu_id::exit);
    });
    EXPECT_TRUE(pec_inputs());
    // The tolerance is a tenth, 900 to 1100 Hz here. atoi skips the read-out's leading blanks and
    // turns an empty text into 0, which fails.
    EXPECT_NEAR(std::atoi(frequencies[0].c_str()), left_tone_hz, left_tone_hz * 0.1) << frequencies[0];
    EXPECT_NEAR(std::atoi(frequencies[1].c_str()), right_tone_hz, right_tone_hz * 0.1) << frequencies[1];
    EXPECT_TRUE(auto_ended);
    EXPECT_EQ(shown[0], calibration_peak);
    EXPECT_EQ(shown[1], calibration_peak);
    EXPECT_EQ(pec_calibration(), nullptr);
}

}  // namespace
