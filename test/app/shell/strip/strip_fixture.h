// What the channel strip's tests share: the main dialog with the processor of
// a chosen model and firmware, and scroll messages as the bars send them.
#pragma once

#include <string>

#include "app/shell/strip/channel_select.h"
#include "app/shell/strip/channel_values.h"
#include "platform/user/controls/controls.h"
#include "platform/user/input.h"
#include "test/app/app_fixture.h"

namespace strip_test {

class strip_fixture : public app_test::main_dialog_fixture {
protected:
    void SetUp() override {
        reset_channel_strip_state();
        main_dialog_fixture::SetUp();
        win::testing::pump_until_idle();  // the dialog's first refresh
    }

    void TearDown() override {
        win::detail::set_async_key(win::VK_LBUTTON, false);
        g_link_firmware = 297;
        main_dialog_fixture::TearDown();
        reset_channel_strip_state();
    }

    // The program and the library set up for this processor, not connected.
    void play(word model, int firmware) {
        g_model = model;
        g_firmware_number = static_cast<word>(firmware);
        CHANGE_HARDWARE_FLAG(model);
        g_link_firmware = static_cast<std::int16_t>(firmware);
        processor.state().model = model == model_k5400   ? sim::model::k5400
                                  : model == model_k7100 ? sim::model::k7100
                                                         : sim::model::k4200;
        processor.state().firmware = std::to_string(firmware);
    }
    // The same, connected.
    void connect_as(word model, int firmware) {
        play(model, firmware);
        connect();
    }

    static win::HWND item(int id) { return win::get_dlg_item(g_main_dialog, id); }
    static int position(int id) { return win::get_scroll_pos(item(id), win::SB_CTL); }
    static bool visible(int id) { return win::is_window_visible(item(id)); }

    // A scroll bar's message to the main dialog's handlers, thumb position and bar in lParam.
    static win::LPARAM from_bar(int id, int thumb) {
        return win::MAKELONG(static_cast<win::WORD>(static_cast<std::int16_t>(thumb)), item(id));
    }
    static word hscroll(int id, win::WPARAM code, int thumb = 0) {
        return main_hscroll(g_main_dialog, code, from_bar(id, thumb), g_scroll_state);
    }
    static word vscroll(int id, win::WPARAM code, int thumb = 0) {
        return geq_band_scroll(g_main_dialog, code, from_bar(id, thumb), g_scroll_state);
    }
    // A click on a bar's arrow: the message while the button is down, the end after the release.
    static void click_arrow(int id, win::WPARAM code) {
        win::detail::set_async_key(win::VK_LBUTTON, true);
        hscroll(id, code);
        win::detail::set_async_key(win::VK_LBUTTON, false);
        hscroll(id, win::SB_ENDSCROLL);
    }
    // A command as a key or button sends it, through the main dialog's dispatch.
    static void command(win::WPARAM id) { win::send_message(g_main_dialog, win::WM_COMMAND, id, 0); }

    // The processor refuses the next frame as out of range (no re-send follows a refusal).
    void refuse_next_frame() { processor.add_fault({.what = sim::fault::kind::nak, .frames = 1, .code = '6'}); }
    int beeps() { return win::testing::beeps_heard(); }
};

}  // namespace strip_test
