// Pop-up menus: track_popup_menu and the menus of a menu bar, answered from a
// script or by a person (a stand-in backend that clicks and presses keys when
// the layer looks for input). The choice is posted after the menu has closed,
// and other windows' timers keep firing while a menu is open.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <tuple>
#include <vector>

#include "platform/kernel/clock.h"
#include "platform/user/backend.h"
#include "platform/user/constants.h"
#include "platform/user/input.h"
#include "platform/user/menus/menu.h"
#include "platform/user/menus/menu_impl.h"
#include "platform/user/message_queue.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"
#include "platform/user/window_impl.h"

using namespace win;

namespace {

using seen_message = std::tuple<UINT, WPARAM, LPARAM>;
std::vector<seen_message> g_seen;
// Counts WM_TIMER messages, so that a step can wait until time has passed with the menu still
// open.
int g_timer_ticks = 0;

// Runs for messages dispatched while a menu is open as well as for those from pump(), which is how
// the log and the tick count grow in the middle of a menu.
LRESULT popup_probe_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITMENU || msg == WM_INITMENUPOPUP || msg == WM_COMMAND) g_seen.emplace_back(msg, wParam, lParam);
    if (msg == WM_TIMER) ++g_timer_ticks;
    return def_window_proc(hwnd, msg, wParam, lParam);
}

// A person at the screen: each time the layer looks for input, the next step
// is tried; a step that is not ready yet (false) is tried again next time.
struct person : detail::backend {
    // Worked off from the front. A step that goes on returning false holds back those behind it,
    // so tests check afterwards that the queue is empty.
    std::deque<std::function<bool()>> steps;
    void window_shown(HWND, bool) override {}
    void window_moved(HWND) override {}
    void window_titled(HWND) override {}
    void window_destroyed(HWND) override {}
    void window_activated(HWND) override {}
    void surface_changed(HWND, const RECT&) override {}
    // Tries at most one step per call, so the input of one step can be handled before the next
    // looks at the screen. The step is removed after it has returned true, never while it runs.
    // The timeout is not used.
    void wait_for_input(DWORD) override {
        if (!steps.empty() && steps.front()()) steps.pop_front();
    }
    void beep() override {}
    void cursor_changed(int) override {}
    void cursor_moved(int, int) override {}
    // A fixed screen, so that the coordinates in the tests are on it, such as the outside click at
    // 1000, 700.
    RECT screen_rect() override { return RECT{0, 0, 1024, 768}; }
};

// Searches from the end of the list, so with a nested pop-up open the one listed last is the
// answer. Hidden windows are passed over, and 0 means that no menu is showing, which steps take as
// "not ready yet".
HWND open_popup() {
    auto tops = detail::top_level_windows();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        char cls[32];
        get_class_name(*it, cls, sizeof cls);
        if (std::string(cls) == "ZvrPopupMenu" && is_window_visible(*it)) return *it;
    }
    return 0;
}

// Counts hidden pop-up windows too, unlike open_popup, so one that was merely hidden and not
// destroyed still shows up.
int popups_open() {
    int n = 0;
    for (HWND h : detail::top_level_windows()) {
        char cls[32];
        get_class_name(h, cls, sizeof cls);
        n += std::string(cls) == "ZvrPopupMenu";
    }
    return n;
}

// The move comes first, so the pointer is already at the point when the button goes down, as with
// a real mouse.
void click(POINT pt) {
    detail::input_mouse(WM_MOUSEMOVE, pt);
    detail::input_mouse(WM_LBUTTONDOWN, pt);
    detail::input_mouse(WM_LBUTTONUP, pt);
}

void key(int vk) {
    detail::input_key(WM_KEYDOWN, vk);
    detail::input_key(WM_KEYUP, vk);
}

struct MenuPopup : ::testing::Test {
    HWND window = 0;
    HMENU bar = 0, file = 0, recent = 0, tools = 0;
    // Lives as long as the fixture, so the pointer given to set_backend stays valid for the whole
    // test body.
    person someone;

    void SetUp() override {
        clock::use_virtual(true);
        static const bool registered = [] {
            WNDCLASS wc;
            wc.lpfnWndProc = popup_probe_proc;
            wc.lpszClassName = "MenuPopupProbe";
            return register_class(&wc) != FALSE;
        }();
        ASSERT_TRUE(registered);
        // Built from the inside out, because a pop-up's handle must exist before it can be
        // appended. Positions used below: Open 0, Save 1 and Recent 2 in File; File 0, Tools 1 and
        // Status 2 on the bar.
        recent = create_popup_menu();
        append_menu(recent, MF_STRING, 111, "One");
        append_menu(recent, MF_STRING, 112, "Two");
        file = create_popup_menu();
        append_menu(file, MF_STRING, 101, "&Open");
        append_menu(file, MF_STRING | MF_GRAYED, 102, "&Save");
        append_menu(file, MF_POPUP, recent, "&Recent");
        tools = create_popup_menu();
        append_menu(tools, MF_STRING, 201, "&Colors");
        bar = create_menu();
        append_menu(bar, MF_POPUP, file, "&File");
        append_menu(bar, MF_POPUP, tools, "&Tools");
        append_menu(bar, MF_STRING, 300, "&Status");
        window = create_window("MenuPopupProbe", "probe", WS_OVERLAPPED | WS_VISIBLE, 100, 100, 300, 200, 0, bar, 0,
                               nullptr);
        pump();
        g_seen.clear();
        g_timer_ticks = 0;
    }
    void TearDown() override {
        // Comes first because the layer holds a plain pointer to someone, which is destroyed with
        // the fixture. Tests that never set a backend pass through here unharmed.
        detail::set_backend(nullptr);
        destroy_window(window);
        // Takes file, recent and tools with it, since they all hang from the bar.
        destroy_menu(bar);
        // Checked after each test: however the menu ended, no pop-up window may be left behind.
        EXPECT_EQ(popups_open(), 0);
    }

    static void pump() {
        MSG m;
        while (peek_message(&m, 0, 0, 0, PM_REMOVE)) dispatch_message(&m);
    }
    std::vector<WPARAM> commands() const {
        std::vector<WPARAM> out;
        for (auto& [msg, wp, lp] : g_seen)
            if (msg == WM_COMMAND) out.push_back(wp);
        return out;
    }
    // The screen point in the middle of an item of the menu bar.
    POINT bar_point(int index) const {
        RECT wr, r = detail::bar_item_rect(window, index);
        get_window_rect(window, &wr);
        // The item's rectangle counts from the window's outer corner, not from the client area.
        // For a window at 100, 100 and an item spanning 0 to 40 across and 0 to 20 down, the point
        // is 120, 110.
        return POINT{wr.left + (r.left + r.right) / 2, wr.top + (r.top + r.bottom) / 2};
    }
    // A step that clicks an item of the newest open pop-up, which shows `menu`.
    static std::function<bool()> click_item(HMENU menu, int index) {
        // Captures by value, as the step runs long after click_item has returned.
        return [=] {
            HWND popup = open_popup();
            if (!popup) return false;
            // The rectangles are worked out for `menu`, so the newest pop-up has to be showing
            // that menu when the step runs; otherwise the point would fall on some other item.
            RECT wr, r = detail::layout_popup(menu).items[index];
            get_window_rect(popup, &wr);
            click(POINT{wr.left + (r.left + r.right) / 2, wr.top + (r.top + r.bottom) / 2});
            return true;
        };
    }
};

TEST_F(MenuPopup, AScriptedChoiceIsPostedAfterTrackPopupMenuReturns) {
    // Has to be set beforehand, because track_popup_menu does not return until the menu has
    // closed.
    detail::script_popup_choice(201);
    ASSERT_TRUE(track_popup_menu(tools, TPM_LEFTALIGN, 50, 60, 0, window, nullptr));
    ASSERT_EQ(g_seen.size(), 2u);
    EXPECT_EQ(g_seen[0], seen_message(WM_INITMENU, tools, 0));
    // This menu was opened directly, without a parent, and its position is reported as 0.
    EXPECT_EQ(g_seen[1], seen_message(WM_INITMENUPOPUP, tools, MAKELONG(0, 0)));
    EXPECT_EQ(popups_open(), 0);
    pump();
    ASSERT_EQ(g_seen.size(), 3u);
    EXPECT_EQ(g_seen[2], seen_message(WM_COMMAND, 201, 0));
}

TEST_F(MenuPopup, ScriptedChoicesThatGiveNoCommand) {
    struct row {
        const char* name;
        // No value means that no choice is scripted at all, which differs from 0, a scripted
        // dismissal.
        std::optional<UINT> script;
    };
    const row rows[] = {
        {"dismissed", 0u},
        {"greyed", 102u},
        {"not in the menu", 999u},
        {"headless and unscripted: nobody to choose", std::nullopt},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        g_seen.clear();
        if (r.script) detail::script_popup_choice(*r.script);
        // The call succeeds even when nothing is chosen, so its result does not tell a choice from
        // a dismissal; only the posted command does.
        EXPECT_TRUE(track_popup_menu(file, TPM_LEFTALIGN, 50, 60, 0, window, nullptr));
        pump();
        EXPECT_TRUE(commands().empty());
    }
}

TEST_F(MenuPopup, AScriptedChoiceInANestedPopupOpensItOnTheWay) {
    detail::script_popup_choice(112);
    track_popup_menu(file, TPM_CENTERALIGN, 500, 300, 0, window, nullptr);
    pump();
    ASSERT_EQ(g_seen.size(), 4u);
    // Entries 0 and 1 are the opening of File itself. Recent follows with its position in File, 2,
    // before the command from inside it.
    EXPECT_EQ(g_seen[2], seen_message(WM_INITMENUPOPUP, recent, MAKELONG(2, 0)));
    EXPECT_EQ(g_seen[3], seen_message(WM_COMMAND, 112, 0));
}

TEST_F(MenuPopup, APersonChoosesFromTheBarAndTheCommandComesAfterTheMenuHasClosed) {
    detail::set_backend(&someone);
    // The step is queued before the click, since the menu runs its own loop inside pump(), which
    // returns only once the menu has closed.
    someone.steps.push_back(click_item(file, 0));
    click(bar_point(0));
    pump();
    EXPECT_TRUE(someone.steps.empty());
    ASSERT_GE(g_seen.size(), 3u);
    EXPECT_EQ(g_seen[0], seen_message(WM_INITMENU, bar, 0));
    EXPECT_EQ(g_seen[1], seen_message(WM_INITMENUPOPUP, file, MAKELONG(0, 0)));
    EXPECT_EQ(commands(), std::vector<WPARAM>{101});
    // An open menu holds the mouse capture; after the choice it must have been given back.
    EXPECT_EQ(get_capture(), 0);
}

TEST_F(MenuPopup, AGreyedItemDoesNothingAndEscapeCloses) {
    detail::set_backend(&someone);
    // Captured by reference in a step below. That works because the step runs inside pump(), while
    // this variable is still alive.
    bool still_open = false;
    someone.steps.push_back(click_item(file, 1));
    // Runs after the click on the greyed Save and records whether the menu survived it. It returns
    // true either way, so it looks just once, and Escape then lets pump() finish.
    someone.steps.push_back([&] {
        still_open = open_popup() != 0;
        if (still_open) key(VK_ESCAPE);
        return true;
    });
    click(bar_point(0));
    pump();
    EXPECT_TRUE(still_open);
    EXPECT_TRUE(someone.steps.empty());
    EXPECT_TRUE(commands().empty());
}

TEST_F(MenuPopup, APersonOpensANestedPopupAndChoosesInIt) {
    detail::set_backend(&someone);
    // The first step clicks Recent, at position 2 in File, and the second clicks in the pop-up
    // which that opens.
    someone.steps.push_back(click_item(file, 2));
    someone.steps.push_back(click_item(recent, 0));
    track_popup_menu(file, TPM_LEFTALIGN, 400, 300, 0, window, nullptr);
    pump();
    EXPECT_EQ(commands(), std::vector<WPARAM>{111});
}

TEST_F(MenuPopup, AClickOutsideDismissesAndTimersFireMeanwhile) {
    detail::set_backend(&someone);
    // No callback is given, so the ticks arrive as WM_TIMER at the window and are counted there.
    set_timer(window, 7, 10, nullptr);
    // Holds the menu open until five ticks have come, about 50 ms at a period of 10. If the menu's
    // loop did not dispatch other windows' messages, the count would never get there.
    someone.steps.push_back([] {
        if (!open_popup() || g_timer_ticks < 5) return false;
        click(POINT{1000, 700});
        return true;
    });
    track_popup_menu(file, TPM_LEFTALIGN, 400, 300, 0, window, nullptr);
    kill_timer(window, 7);
    pump();
    EXPECT_GE(g_timer_ticks, 5);
    EXPECT_TRUE(commands().empty());
}

TEST_F(MenuPopup, TheBarSwitchesMenusAndPostsItsOwnCommands) {
    detail::set_backend(&someone);
    // Clicks the bar while File is still open, so the click has to be handled by the menu's loop
    // and not by the window.
    someone.steps.push_back([this] {
        if (!open_popup()) return false;
        click(bar_point(1));  // on to Tools
        return true;
    });
    someone.steps.push_back(click_item(tools, 0));
    click(bar_point(0));
    pump();
    // Exactly one: the move and the press of that click both fall on Tools, yet its drop-down may
    // open a single time. The 1 in the low word is its position on the bar.
    EXPECT_EQ(std::count(g_seen.begin(), g_seen.end(), seen_message(WM_INITMENUPOPUP, tools, MAKELONG(1, 0))), 1);
    EXPECT_EQ(commands(), std::vector<WPARAM>{201});

    // A command in the bar itself needs no pop-up.
    g_seen.clear();
    // No steps are left by now, so the command has to come from this click alone.
    click(bar_point(2));
    pump();
    EXPECT_EQ(commands(), std::vector<WPARAM>{300});
}

TEST_F(MenuPopup, ADropDownOpenedWithTheMouseGoesOnWithTheKeys) {
    detail::set_backend(&someone);
    // Both keys go in during one step, so Enter is already waiting when Right has switched to
    // Tools; it then picks Colors, 201.
    someone.steps.push_back([] {
        if (!open_popup()) return false;
        key(VK_RIGHT);   // on to Tools, its first item selected
        key(VK_RETURN);
        return true;
    });
    click(bar_point(0));
    pump();
    EXPECT_TRUE(someone.steps.empty());
    EXPECT_EQ(commands(), std::vector<WPARAM>{201});
}

TEST_F(MenuPopup, TheMousePassingOverACommandOnTheBarDoesNotChooseIt) {
    detail::set_backend(&someone);
    // Moves the pointer without pressing a button, onto an item that would give 300 if it were
    // clicked.
    someone.steps.push_back([this] {
        if (!open_popup()) return false;
        detail::input_mouse(WM_MOUSEMOVE, bar_point(2));  // over Status
        return true;
    });
    // The bar may or may not still show a drop-down at this point, so Escape is sent only if one
    // is open, and the step counts as done either way.
    someone.steps.push_back([] {
        if (open_popup()) key(VK_ESCAPE);
        return true;
    });
    click(bar_point(0));
    pump();
    // Shows that both steps really ran; without this, a menu that never opened would also give no
    // command.
    EXPECT_TRUE(someone.steps.empty());
    EXPECT_TRUE(commands().empty());
}

}  // namespace
