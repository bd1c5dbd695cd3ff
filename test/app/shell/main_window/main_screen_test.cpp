// The main dialog as a person sees it on the screen, disconnected: every
// visible scroll bar drawn right after the start and after the channel
// changes to the Subwoofer (whose view shows other bars) and back.
#include <QImage>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/draw_helpers.h"
#include "platform/user/constants.h"
#include "platform/user/sys_color.h"
#include "platform/user/window_impl.h"
#include "test/app/app_fixture.h"

namespace {

using app_test::main_dialog_fixture;

constexpr int channels = 8;
constexpr int subwoofer = 5;

class main_screen : public main_dialog_fixture {
protected:
    static void command(win::WPARAM id) {
        win::send_message(g_main_dialog, win::WM_COMMAND, id, 0);
        win::testing::pump_until_idle();
    }

    static win::COLORREF pixel(const QImage& image, win::HWND control, int x, int y) {
        auto view = win::detail::client_surface(control);
        return view ? win::detail::to_colorref(image.pixel(view->origin_x + x, view->origin_y + y)) : 0xFFFFFFFF;
    }

    // A bar is drawn when its outline shows in the frame colour and its first
    // arrow's tip stands out from the arrow's face.
    static bool drawn(const QImage& image, win::HWND bar) {
        win::RECT r;
        win::get_client_rect(bar, &r);
        win::COLORREF frame = win::get_sys_color(win::COLOR_WINDOWFRAME);
        for (int x = 0; x < r.right; ++x)
            if (pixel(image, bar, x, 0) != frame || pixel(image, bar, x, r.bottom - 1) != frame) return false;
        for (int y = 0; y < r.bottom; ++y)
            if (pixel(image, bar, 0, y) != frame || pixel(image, bar, r.right - 1, y) != frame) return false;
        int across = std::min(r.right, r.bottom);
        int tip = 1 + (across - 2) / 2;
        return pixel(image, bar, tip, tip) != win::get_sys_color(win::COLOR_BTNFACE);
    }

    // The ids of the visible scroll bars the screen shows blank.
    static std::vector<int> blank_bars() {
        QImage image = win::testing::grab(g_main_dialog);
        std::vector<int> blank;
        for (win::HWND child : win::detail::find_window(g_main_dialog)->children) {
            char name[32];
            win::get_class_name(child, name, sizeof name);
            if (std::string(name) != "SCROLLBAR" || !win::is_window_visible(child)) continue;
            if (!drawn(image, child)) blank.push_back(win::get_dlg_ctrl_id(child));
        }
        return blank;
    }
};

TEST_F(main_screen, EveryVisibleBarIsDrawnAtStartAndAfterAChannelChange) {
    win::testing::pump_until_idle();
    EXPECT_EQ(blank_bars(), std::vector<int>{}) << "at the start";

    for (int step = 0; step < subwoofer; ++step) command(cmd::next_channel);
    ASSERT_EQ(g_selected_channel, subwoofer);
    EXPECT_TRUE(win::is_window_visible(win::get_dlg_item(g_main_dialog, eq_id::peq_frequency_bar)));
    EXPECT_EQ(blank_bars(), std::vector<int>{}) << "on the Subwoofer";

    for (int step = subwoofer; step < channels; ++step) command(cmd::next_channel);
    ASSERT_EQ(g_selected_channel, 0);
    EXPECT_EQ(blank_bars(), std::vector<int>{}) << "back on the Left channel";
}

}  // namespace
