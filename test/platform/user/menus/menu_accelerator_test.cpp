// Accelerators: an entry fires only with exactly the modifiers it names, and a
// key whose command is a greyed menu item is used up without a command.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "platform/kernel/clock.h"
#include "platform/user/constants.h"
#include "platform/user/input.h"
#include "platform/user/menus/menu.h"
#include "platform/user/message_queue.h"
#include "platform/user/resources.h"
#include "platform/user/window.h"

using namespace win;

namespace {

using seen_message = std::tuple<UINT, WPARAM, LPARAM>;
// Kept outside the fixture because the window procedure, a plain function, fills it and the tests
// read it through commands(). It keeps the order of arrival, and it is emptied after set-up and
// before a new measurement.
std::vector<seen_message> g_seen;

// Notes the two menu-opening messages and the commands, then hands everything on to the default
// procedure.
LRESULT accel_probe_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITMENU || msg == WM_INITMENUPOPUP || msg == WM_COMMAND) g_seen.emplace_back(msg, wParam, lParam);
    return def_window_proc(hwnd, msg, wParam, lParam);
}

struct MenuAccelerator : ::testing::Test {
    HINSTANCE module = 0;
    HWND window = 0;
    HMENU bar = 0;
    HACCEL accel = 0;

    void SetUp() override {
        clock::use_virtual(true);
        // The class outlives a single test and its name cannot be registered twice, so this runs
        // once and later tests reuse the result.
        static const bool registered = [] {
            WNDCLASS wc;
            wc.lpfnWndProc = accel_probe_proc;
            wc.lpszClassName = "AccelProbe";
            return register_class(&wc) != FALSE;
        }();
        ASSERT_TRUE(registered);
        module = register_module("ACCELTEST");
        // VK_F1 stands here twice and FALT alone tells the entries apart. The last entry lacks
        // FVIRTKEY, so it matches a character and case counts.
        register_accelerators(module, "Keys",
                              {{FVIRTKEY, VK_F1, 139},
                               {FVIRTKEY | FALT, VK_F1, 1111},
                               {FVIRTKEY | FSHIFT, VK_F2, 140},
                               {FVIRTKEY | FCONTROL, VK_F3, 142},
                               {FVIRTKEY, 'N', 6556},
                               {0, 'x', 500}});
        // The greyed item has the same command, 6556, as the N key in the table above.
        register_menu(module, "Main", menu_template{{menu::popup("&Test", {menu::item("&New", 6556, MF_GRAYED)})}});
        bar = load_menu(module, "Main");
        // Found although it was registered as "Keys": the lookup ignores case.
        accel = load_accelerators(module, "keys");
        window = create_window("AccelProbe", "probe", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 200, 100, 0, bar, 0, nullptr);
        // Needs window and accel to be set. It works off the messages left by the creation, and
        // what they recorded is then dropped.
        pump();
        g_seen.clear();
    }
    void TearDown() override {
        destroy_window(window);
        destroy_menu(bar);
    }

    // Every message is offered to the accelerators first, as the main loop does.
    int pump() {
        int used = 0;
        MSG m;
        while (peek_message(&m, 0, 0, 0, PM_REMOVE)) {
            // A key that was used must not be translated and dispatched as well, or the window
            // would also get it as ordinary input.
            if (translate_accelerator(window, accel, &m)) {
                ++used;
                continue;
            }
            translate_message(&m);
            dispatch_message(&m);
        }
        return used;
    }
    // Holds the keys down in order, then lets them go; with Alt down they are system keys.
    int press(const std::vector<int>& keys) {
        // Stays set once Alt has been seen, so Alt, the keys after it and all the releases go in
        // as system keys.
        bool alt = false;
        for (int vk : keys) {
            alt = alt || vk == VK_MENU;
            detail::input_key(alt ? WM_SYSKEYDOWN : WM_KEYDOWN, vk);
        }
        for (auto it = keys.rbegin(); it != keys.rend(); ++it) detail::input_key(alt ? WM_SYSKEYUP : WM_KEYUP, *it);
        // By now all the keys are up again, so the modifiers must be judged by the state that
        // belongs to each message.
        return pump();
    }
    std::vector<seen_message> commands() const {
        std::vector<seen_message> out;
        for (const seen_message& m : g_seen)
            if (std::get<0>(m) == WM_COMMAND) out.push_back(m);
        return out;
    }
};

TEST_F(MenuAccelerator, ModifiersMustBeExactlyThoseOfTheEntry) {
    struct row {
        const char* name;
        std::vector<int> keys;
        WPARAM command;  // 0: none
    };
    const row rows[] = {
        {"F1", {VK_F1}, 139},
        {"Shift+F1 does not fire an entry without FSHIFT", {VK_SHIFT, VK_F1}, 0},
        {"Ctrl+F1", {VK_CONTROL, VK_F1}, 0},
        {"Alt+F1 fires the FALT entry", {VK_MENU, VK_F1}, 1111},
        {"Shift+F2", {VK_SHIFT, VK_F2}, 140},
        {"F2 without Shift", {VK_F2}, 0},
        {"Ctrl+F3", {VK_CONTROL, VK_F3}, 142},
        {"Ctrl+Shift+F3", {VK_CONTROL, VK_SHIFT, VK_F3}, 0},
        {"Shift alone", {VK_SHIFT}, 0},
        {"the character x", {'X'}, 500},
        {"Shift+X gives X, not x", {VK_SHIFT, 'X'}, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        g_seen.clear();
        int used = press(r.keys);
        if (r.command) {
            // Just one message is used: the key-down that completes the combination. Modifiers and
            // releases pass through.
            EXPECT_EQ(used, 1);
            // The 1 in the high word of lParam marks a command that came from an accelerator.
            EXPECT_EQ(commands(), std::vector<seen_message>{seen_message(WM_COMMAND, r.command, MAKELONG(0, 1))});
        } else {
            EXPECT_EQ(used, 0);
            EXPECT_TRUE(commands().empty());
        }
    }
}

TEST_F(MenuAccelerator, AKeyOfAGreyedMenuItemIsUsedUpWithoutACommand) {
    // The key counts as used even though the greyed item gives no command.
    EXPECT_EQ(press({'N'}), 1);
    EXPECT_TRUE(commands().empty());
    ASSERT_FALSE(g_seen.empty());
    // WM_INITMENU comes first, which gives a program the chance to enable or grey items before the
    // key is acted on.
    EXPECT_EQ(g_seen[0], seen_message(WM_INITMENU, bar, 0));

    // Only the item's state changes; the same key now yields the command.
    enable_menu_item(bar, 6556, MF_ENABLED);
    g_seen.clear();
    EXPECT_EQ(press({'N'}), 1);
    EXPECT_EQ(commands(), std::vector<seen_message>{seen_message(WM_COMMAND, 6556, MAKELONG(0, 1))});
}

TEST_F(MenuAccelerator, LoadingAgainGivesTheSameTableAndBadHandlesDoNothing) {
    EXPECT_EQ(load_accelerators(module, "KEYS"), accel);
    EXPECT_EQ(load_accelerators(module, "none"), 0);
    // A plain F1 press that the table would match, so the zeros below are due to the missing
    // table, message or window.
    MSG m{window, WM_KEYDOWN, VK_F1, 0, 0, POINT{}};
    EXPECT_EQ(translate_accelerator(window, 0, &m), 0);
    EXPECT_EQ(translate_accelerator(window, accel, nullptr), 0);
    EXPECT_EQ(translate_accelerator(0, accel, &m), 0);
    EXPECT_TRUE(g_seen.empty());
}

}  // namespace
