// The PEC Inputs command: the adjustment menu with the oscilloscope
// privilege, its lit items and their dialogs; the E-Z adjustment without
// it, its gain and slit-loss bars sent at once, the firmware's gain limit,
// the stray-scroll pause and Exit back to the preset of before.
#include "app/tests/calibration/easy_achain.h"
#include "app/tests/calibration/pec_menu.h"

#include <algorithm>

#include "app/resources/resources.h"
#include "app/shell/main_window/main_commands.h"
#include "app/tests/scope/focus_azimuth.h"
#include "platform/user/controls/controls.h"
#include "test/app/app_fixture.h"

namespace {

using namespace win;
using win::testing::click;
using win::testing::find_dialog;
using win::testing::schedule;

class pec_adjustments : public app_test::main_dialog_fixture {
protected:
    void SetUp() override {
        main_dialog_fixture::SetUp();
        for (int p = 0; p < preset_count; ++p) g_presets[p].input = 0;
        // Two presets have optical inputs, and the active one is neither of them, so both the
        // switch to the test preset and the return to preset 1 can be seen in the commands.
        g_presets[2].input = 3;
        g_presets[6].input = 4;
        g_active_preset = 1;
    }
    static void at(DWORD ms, const char* name, std::function<void(HWND)> act) {
        // The dialog is looked up when the timer fires, since it does not exist yet when the
        // action is scheduled. If it is not open by then, the action receives a zero handle.
        schedule(ms, [act, name] { act(find_dialog(name)); });
    }
    static void thumb(HWND dialog, int bar, int position) {
        send_message(dialog, WM_VSCROLL, SB_THUMBPOSITION, MAKELPARAM(static_cast<WORD>(position), get_dlg_item(dialog, bar)));
    }
    static std::string text_in(HWND dialog, int id) {
        char text[80] = "";
        get_dlg_item_text(dialog, id, text, sizeof text);
        return text;
    }
    bool received(const std::string& command) {
        auto c = commands_received();
        return std::find(c.begin(), c.end(), command) != c.end();
    }
};

TEST_F(pec_adjustments, the_menu_lights_the_item_under_the_pointer_and_opens_it) {
    g_oscope_privilege = 1;
    int lit = -2;
    bool focus_opened = false;
    at(20, pec_adjustment_dialog_name, [&](HWND menu) {
        RECT r;
        HWND item = get_dlg_item(menu, pec_menu_id::focus);
        get_client_rect(item, &r);
        POINT p{r.right / 2, r.bottom / 2};
        client_to_screen(item, &p);
        // The centre of the item goes through screen coordinates into the menu's own, because a
        // mouse message carries a position relative to the window that receives it.
        screen_to_client(menu, &p);
        send_message(menu, WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
        lit = pec_menu_hot_item();
        // Scheduled before the button goes down, because the focus dialog is modal: the
        // WM_LBUTTONDOWN call returns only after this action has closed it, and only then is the
        // menu's Exit clicked.
        at(20, focus_azimuth_template(g_firmware_number), [&](HWND focus) {
            focus_opened = focus != 0;
            click(focus, focus_id::exit);
        });
        // The message carries position 0, 0 and not the item's, so what opens follows from the
        // item lit by the earlier move.
        send_message(menu, WM_LBUTTONDOWN, 0, 0);
        click(menu, pec_menu_id::exit);
    });
    main_command(g_main_dialog, cmd::pec_inputs);
    EXPECT_EQ(lit, 2);
    EXPECT_TRUE(focus_opened);
    EXPECT_EQ(find_dialog(pec_adjustment_dialog_name), 0);
}

TEST_F(pec_adjustments, easy_adjustment_sends_each_movement_and_restores_the_preset) {
    processor.state().regular.current_preset = 1;  // read at opening
    connect();
    std::string gain_text, slit_text;
    at(20, easy_achain_dialog_name, [&](HWND d) {
        // The bar's position is the gain in tenths of a dB with its sign turned, so that up is
        // louder: -35 is stored as 35 and read out as 3.5.
        thumb(d, easy_id::right_gain_bar, -35);  // +3.5 dB
        gain_text = text_in(d, easy_id::right_gain_read_out);
        thumb(d, easy_id::left_slit_bar, 0);  // the top: index 40
        slit_text = text_in(d, easy_id::left_slit_read_out);
        click(d, easy_id::exit);
    });
    main_command(g_main_dialog, cmd::pec_inputs);
    EXPECT_TRUE(received("\x8E" "1" "6"));  // the test preset: the last optical input
    EXPECT_EQ(g_input_calibration->pec[0].gain[1], 35);
    // The processor holds the gain raised by 150, here 185. The extra parentheses keep the comma
    // inside the braces from splitting the macro's arguments.
    EXPECT_EQ((processor.state().program_frames.calibrations[{2, 1}].gain), 150 + 35);
    EXPECT_EQ(gain_text, "  3.5");
    EXPECT_EQ(processor.state().regular.slit_loss[0][0], 40);
    EXPECT_EQ(slit_text, " 20.0");
    EXPECT_EQ(commands_received().back(), "\x8E" "1" "1");
    EXPECT_EQ(g_active_preset, 1);
    EXPECT_EQ(g_modified, 1);
}

TEST_F(pec_adjustments, old_firmware_limits_the_gain_and_stray_scrolls_pause_input) {
    g_firmware_number = 220;
    int bar_after = 0;
    int beeps = -1;
    bool paused = false;
    at(20, easy_achain_dialog_name, [&](HWND d) {
        // This asks for +15.0 dB. Firmware 220 stops at +5.0 dB, so 50 is stored and the bar
        // itself is moved back to -50.
        thumb(d, easy_id::left_gain_bar, -150);
        bar_after = get_scroll_pos(get_dlg_item(d, easy_id::left_gain_bar), SB_CTL);
        // The look for the pause box is scheduled ahead of the scrolls that bring it up, so that
        // it can run while the box is showing.
        at(20, please_wait_dialog_name, [&](HWND box) { paused = box != 0; });
        // Beeps are counted as a difference, so that earlier ones do not matter; the two stray
        // messages account for four.
        int before = win::testing::beeps_heard();
        for (int i = 0; i < 2; ++i)  // the button is not held: nobody drives these
            send_message(d, WM_VSCROLL, SB_LINEUP, MAKELPARAM(0, get_dlg_item(d, easy_id::left_gain_bar)));
        beeps = win::testing::beeps_heard() - before;
        click(d, easy_id::exit);
    });
    main_command(g_main_dialog, cmd::pec_inputs);
    EXPECT_EQ(g_input_calibration->pec[0].gain[0], 50);
    EXPECT_EQ(bar_after, -50);
    EXPECT_EQ(beeps, 4);
    EXPECT_TRUE(paused);
    EXPECT_TRUE(commands_received().empty());  // off line: no exchange
}

}  // namespace
