// Menu bars on top-level windows: the client area keeps its size when a bar
// comes, goes or wraps; greyed items are drawn grey; and a person's choice of
// a command through the bar (choose_menu_command).
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "platform/kernel/clock.h"
#include "platform/user/constants.h"
#include "platform/user/menus/menu.h"
#include "platform/user/menus/menu_impl.h"
#include "platform/user/message_queue.h"
#include "platform/user/resources.h"
#include "platform/user/sys_color.h"
#include "platform/user/window.h"
#include "platform/user/window_impl.h"

using namespace win;

namespace {

using seen_message = std::tuple<UINT, WPARAM, LPARAM>;
// The window procedure is a plain function with no link to the fixture, so it leaves what it saw
// here, in order of arrival. The log does not tell windows apart: a second window of the class
// writes to it too.
std::vector<seen_message> g_seen;
// While this is set, opening a pop-up enables command 102. SetUp clears it so that one test's
// choice does not reach the next.
bool g_enable_save_on_init = false;

// Notes the message first and then lets def_window_proc handle it, so the window behaves as it
// would without the log.
LRESULT bar_probe_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITMENU || msg == WM_INITMENUPOPUP || msg == WM_COMMAND) g_seen.emplace_back(msg, wParam, lParam);
    // The change goes to the bar and finds 102 by command inside the File pop-up, in the middle of
    // the opening itself.
    if (msg == WM_INITMENUPOPUP && g_enable_save_on_init) enable_menu_item(get_menu(hwnd), 102, MF_ENABLED);
    return def_window_proc(hwnd, msg, wParam, lParam);
}

struct MenuBar : ::testing::Test {
    HWND window = 0;
    HMENU bar = 0;

    void SetUp() override {
        clock::use_virtual(true);
        // SetUp runs before each test, but the static initialiser runs once per process, so the
        // class is registered a single time.
        static const bool registered = [] {
            WNDCLASS wc;
            wc.lpfnWndProc = bar_probe_proc;
            wc.lpszClassName = "MenuBarProbe";
            return register_class(&wc) != FALSE;
        }();
        ASSERT_TRUE(registered);
        HINSTANCE module = register_module("MENUBAR");
        register_menu(module, "Main",
                      menu_template{{menu::popup("&File", {menu::item("&Open", 101), menu::item("&Save", 102, MF_GRAYED)}),
                                     menu::item("&Grey", 5, MF_GRAYED), menu::item("&Status", 300)}});
        bar = load_menu(module, "Main");
        // Created without a menu, so that a test attaches the bar itself and can compare heights
        // with and without it. Without a bar the window is exactly as high as its client area,
        // 200.
        window = create_window("MenuBarProbe", "probe", WS_OVERLAPPED | WS_VISIBLE, 10, 10, 300, 200, 0, 0, 0, nullptr);
        pump();
        g_seen.clear();
        g_enable_save_on_init = false;
    }
    // A test may have detached the bar from the window, so the bar is destroyed by its own handle.
    void TearDown() override {
        destroy_window(window);
        destroy_menu(bar);
    }

    // Posted messages reach the window procedure only through this loop; a test that expects
    // WM_COMMAND has to call it first.
    static void pump() {
        MSG m;
        while (peek_message(&m, 0, 0, 0, PM_REMOVE)) dispatch_message(&m);
    }
    SIZE client() const {
        RECT r;
        get_client_rect(window, &r);
        return SIZE{r.right, r.bottom};
    }
    int window_height() const {
        RECT r;
        get_window_rect(window, &r);
        return r.bottom - r.top;
    }
};

TEST_F(MenuBar, SetMenuKeepsTheClientSizeAndLeavesTheOldMenu) {
    ASSERT_TRUE(set_menu(window, bar));
    EXPECT_EQ(get_menu(window), bar);
    int height = detail::menu_bar_height(window);
    EXPECT_GT(height, 10);
    EXPECT_EQ(client().cx, 300);
    EXPECT_EQ(client().cy, 200);
    EXPECT_EQ(window_height(), 200 + height);

    HMENU other = create_menu();
    append_menu(other, MF_STRING, 1, "&Other");
    ASSERT_TRUE(set_menu(window, other));
    EXPECT_EQ(window_height(), 200 + height);  // one line either way
    EXPECT_EQ(get_menu_item_count(bar), 3);     // not destroyed

    // Detaching comes before destroy_menu(other), so the window is not left holding the handle of
    // a destroyed menu.
    ASSERT_TRUE(set_menu(window, 0));
    EXPECT_EQ(get_menu(window), 0);
    EXPECT_EQ(window_height(), 200);
    EXPECT_EQ(client().cy, 200);
    destroy_menu(other);
}

TEST_F(MenuBar, ABarThatDoesNotFitWrapsAndTheWindowGrowsWithIt) {
    set_menu(window, bar);
    int one_line = detail::menu_bar_height(window);
    HWND narrow = create_window("MenuBarProbe", "narrow", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 60, 100, 0, 0, 0, nullptr);
    set_menu(narrow, bar);
    int wrapped = detail::menu_bar_height(narrow);
    // The - 1 gives a pixel of slack per line: with one_line at 20, wrapped has to exceed 38,
    // which a single line cannot reach.
    EXPECT_GT(wrapped, 2 * (one_line - 1));
    RECT rc;
    get_client_rect(narrow, &rc);
    EXPECT_EQ(rc.bottom, 100);
    // The lines below go on changing bar, so they hold only if a menu outlives the destruction of
    // a window it was attached to.
    destroy_window(narrow);

    // Items added later: draw_menu_bar takes the new height, keeping the client area.
    for (int i = 0; i < 12; ++i) append_menu(bar, MF_STRING, 600 + i, "&More");
    draw_menu_bar(window);
    EXPECT_GT(detail::menu_bar_height(window), one_line);
    EXPECT_EQ(client().cy, 200);
    EXPECT_EQ(window_height(), 200 + detail::menu_bar_height(window));
}

TEST_F(MenuBar, GreyedItemsAreDrawnGrey) {
    set_menu(window, bar);
    draw_menu_bar(window);
    // A reference into the window's own record, valid while the window lives; the counts below
    // read the pixels that draw_menu_bar left.
    const QImage& surface = detail::find_window(window)->surface;
    // Counts the pixels in one bar item that match a colour exactly. A blended edge pixel counts
    // for neither colour, which is why the checks ask for "some" or "none" and not for a number.
    auto count = [&](int index, COLORREF color) {
        RECT r = detail::bar_item_rect(window, index);
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                QRgb p = surface.pixel(x, y);
                // QRgb and COLORREF order their channels differently, so the pixel is rebuilt with
                // RGB before the comparison, whose result adds 0 or 1.
                n += RGB(qRed(p), qGreen(p), qBlue(p)) == color;
            }
        return n;
    };
    // The checks need these two system colours to differ; if they were equal, "some" and "none"
    // could not both hold for one item.
    COLORREF text = get_sys_color(COLOR_MENUTEXT), grey = get_sys_color(COLOR_GRAYTEXT);
    EXPECT_GT(count(0, text), 0);
    EXPECT_EQ(count(0, grey), 0);
    EXPECT_GT(count(1, grey), 0);
    EXPECT_EQ(count(1, text), 0);
}

TEST_F(MenuBar, AChoiceOpensTheMenusThenPostsTheCommand) {
    set_menu(window, bar);
    HMENU file = get_sub_menu(bar, 0);
    ASSERT_TRUE(detail::choose_menu_command(window, 101));
    ASSERT_EQ(g_seen.size(), 2u);  // the command is posted, not yet here
    EXPECT_EQ(g_seen[0], seen_message(WM_INITMENU, bar, 0));
    // The low word of lParam is the position of the pop-up in its parent, here File at 0.
    EXPECT_EQ(g_seen[1], seen_message(WM_INITMENUPOPUP, file, MAKELONG(0, 0)));
    pump();
    ASSERT_EQ(g_seen.size(), 3u);
    EXPECT_EQ(g_seen[2], seen_message(WM_COMMAND, 101, 0));
}

TEST_F(MenuBar, AGreyedOrMissingItemGivesNoCommand) {
    set_menu(window, bar);
    // Three ways to be refused: 102 is greyed inside a pop-up, 5 is greyed on the bar itself, and
    // 999 is nowhere.
    EXPECT_FALSE(detail::choose_menu_command(window, 102));
    EXPECT_FALSE(detail::choose_menu_command(window, 5));
    EXPECT_FALSE(detail::choose_menu_command(window, 999));
    pump();
    // A refused choice may still have logged opening messages, so the log is searched for
    // WM_COMMAND and not expected to be empty.
    for (const seen_message& m : g_seen) EXPECT_NE(std::get<0>(m), WM_COMMAND);
    EXPECT_FALSE(detail::menu_command_enabled(bar, 102));
    EXPECT_TRUE(detail::menu_command_enabled(bar, 101));

    // A window under a modal dialog takes no choice.
    enable_window(window, FALSE);
    EXPECT_FALSE(detail::choose_menu_command(window, 101));
    enable_window(window, TRUE);
}

TEST_F(MenuBar, AnItemEnabledWhileItsPopupOpensCanBeChosen) {
    set_menu(window, bar);
    g_enable_save_on_init = true;
    // Item 102 is grey until WM_INITMENUPOPUP arrives, so success here means its state is looked
    // at after that message, not before.
    EXPECT_TRUE(detail::choose_menu_command(window, 102));
    pump();
    EXPECT_EQ(g_seen.back(), seen_message(WM_COMMAND, 102, 0));
}

}  // namespace
