// The menu bar from the keyboard, after the accelerators: Alt+letter, Alt or
// F10 alone, then the keys that move along the bar and in the drop-downs. The
// keys are queued and then taken by a loop like a program's, the focus on a
// child window; what counts is the WM_COMMAND that comes of them.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/kernel/clock.h"
#include "platform/testing/driver.h"
#include "platform/user/constants.h"
#include "platform/user/input.h"
#include "platform/user/menus/menu.h"
#include "platform/user/message_queue.h"
#include "platform/user/resources.h"
#include "platform/user/window.h"

using namespace win;

namespace {

using seen_message = std::tuple<UINT, WPARAM, LPARAM>;
std::vector<seen_message> g_seen;
// The window whose messages count. The child has the same window procedure, and this comparison
// keeps its messages out of the log. It stays 0 until SetUp has created both windows, so nothing
// is logged during creation.
HWND g_owner = 0;

// Logs menu messages for the owner window only; both windows then get the default handling,
// through which the keys take effect.
LRESULT keyboard_probe_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    bool menu_message = msg == WM_INITMENU || msg == WM_INITMENUPOPUP || msg == WM_COMMAND;
    if (hwnd == g_owner && menu_message) g_seen.emplace_back(msg, wParam, lParam);
    return def_window_proc(hwnd, msg, wParam, lParam);
}

// One stroke of the rows below: a key alone, or with Alt or Shift held.
struct stroke {
    // The defaults let a row write {VK_RETURN} for a plain key, with neither Alt nor Shift held.
    int vk;
    bool alt = false;
    bool shift = false;
};
stroke alt(int vk) { return {vk, true}; }
stroke shift(int vk) { return {vk, false, true}; }
// Alt is the key being struck here, not a modifier of another key, so the alt flag stays false.
const stroke alt_alone{VK_MENU};

struct MenuKeyboard : ::testing::Test {
    HWND window = 0, child = 0;
    // bar owns the other two; file and edit are handles into it and are not destroyed by
    // themselves.
    HMENU bar = 0, file = 0, edit = 0;
    HACCEL accel = 0;

    void SetUp() override {
        clock::use_virtual(true);
        static const bool registered = [] {
            WNDCLASS wc;
            wc.lpfnWndProc = keyboard_probe_proc;
            wc.lpszClassName = "MenuKeyboardProbe";
            return register_class(&wc) != FALSE;
        }();
        ASSERT_TRUE(registered);
        HINSTANCE module = register_module("MENUKEYS");
        // The rows below depend on this layout. The greyed Save sits between a separator and Exit,
        // so one Down from Open has two items to pass. Undo is greyed at the top of Edit, so the
        // first item there is not the first choice. File and Format share the letter F, and Status
        // is a command with no drop-down.
        register_menu(module, "Main",
                      menu_template{{
                          menu::popup("&File", {menu::item("&New", 101), menu::item("&Open", 102), menu::separator(),
                                                menu::item("&Save", 103, MF_GRAYED), menu::item("E&xit", 104)}),
                          menu::popup("&Edit", {menu::item("&Undo", 201, MF_GRAYED), menu::item("Cu&t", 202),
                                                menu::item("&Copy", 203), menu::separator(),
                                                menu::popup("&Insert", {menu::item("&Date", 211),
                                                                        menu::item("&Time", 212)})}),
                          menu::popup("&Format", {menu::item("&Bold", 301)}),
                          menu::item("&Status", 400),
                      }});
        // Alt+S and Shift+F10 are the program's: the menu never sees them.
        register_accelerators(module, "Keys", {{FVIRTKEY | FALT, 'S', 901}, {FVIRTKEY | FSHIFT, VK_F10, 902}});
        bar = load_menu(module, "Main");
        file = get_sub_menu(bar, 0);
        edit = get_sub_menu(bar, 1);
        accel = load_accelerators(module, "Keys");
        window = create_window("MenuKeyboardProbe", "probe", WS_OVERLAPPED | WS_VISIBLE, 100, 100, 300, 200, 0, bar,
                               0, nullptr);
        // The child takes the focus, so the keys are addressed to a window without a menu of its
        // own and have to find their way to the parent's bar.
        child = create_window("MenuKeyboardProbe", "", WS_CHILD | WS_VISIBLE, 10, 10, 50, 20, window, 0, 0, nullptr);
        g_owner = window;
        // The focus is set before the queue is emptied, so that messages it causes are gone before
        // a test queues its keys.
        set_focus(child);
        pump();
        g_seen.clear();
    }
    void TearDown() override {
        // Destroying the parent takes the child with it; the bar follows once no window uses it.
        destroy_window(window);
        destroy_menu(bar);
        // Without this, the old handle would still be compared while the next test creates its
        // windows.
        g_owner = 0;
    }

    // The program's loop: accelerators first, then translation and dispatch.
    void pump() {
        MSG m;
        while (peek_message(&m, 0, 0, 0, PM_REMOVE)) {
            // A stroke taken here must not go on to dispatch: Alt+S is also the letter of Status,
            // so it could give a second command, 400, beside 901.
            if (translate_accelerator(window, accel, &m)) continue;
            translate_message(&m);
            dispatch_message(&m);
        }
    }
    // Queues the whole row before the first key is handled, so that the later keys are already
    // waiting when a menu opens and looks for input. Returns just the command ids, in order, and
    // leaves g_seen filled for a caller that wants the full sequence.
    std::vector<WPARAM> commands_after(const std::vector<stroke>& strokes) {
        g_seen.clear();
        for (const stroke& s : strokes) win::testing::queue_key(s.vk, s.shift, false, s.alt);
        pump();
        std::vector<WPARAM> out;
        for (auto& [msg, wp, lp] : g_seen)
            if (msg == WM_COMMAND) out.push_back(wp);
        return out;
    }
};

TEST_F(MenuKeyboard, KeysLeadToTheCommandOrToNone) {
    struct row {
        const char* name;
        std::vector<stroke> strokes;
        // The command ids expected, in order; an empty list means that the strokes must choose
        // nothing.
        std::vector<WPARAM> commands;
    };
    // One of the longer rows, traced: Alt+E opens Edit on Cut, as Undo is grey. Up passes Undo and
    // wraps round to Insert, Right opens it on Date, Down moves to Time, and Enter gives 212. On
    // the bar, Left from File wraps to Status, which has nothing to open; the next Left opens
    // Format on Bold, giving 301.
    const row rows[] = {
        {"Alt+letter opens its drop-down at the first item, Enter chooses it", {alt('F'), {VK_RETURN}}, {101}},
        {"a letter in the drop-down chooses its item", {alt('F'), {'X'}}, {104}},
        {"Down passes the separator and the greyed item", {alt('F'), {VK_DOWN}, {VK_DOWN}, {VK_RETURN}}, {104}},
        {"Down wraps round to the top", {alt('F'), {VK_DOWN}, {VK_DOWN}, {VK_DOWN}, {VK_RETURN}}, {101}},
        {"Up wraps round to the bottom", {alt('F'), {VK_UP}, {VK_RETURN}}, {104}},
        {"the first item selected is the first that can be chosen", {alt('E'), {VK_RETURN}}, {202}},
        {"a greyed item's letter chooses nothing", {alt('F'), {'S'}}, {}},
        {"a letter no item has chooses nothing", {alt('F'), {'Q'}}, {}},
        {"Alt+letter that no bar item has opens nothing", {alt('Q'), {VK_DOWN}, {VK_RETURN}}, {}},
        {"Alt+letter again goes on to the next bar item with it", {alt('F'), alt('F'), {VK_RETURN}}, {301}},
        {"and round again to the first", {alt('F'), alt('F'), alt('F'), {VK_RETURN}}, {101}},
        {"Right goes on to the next drop-down", {alt('F'), {VK_RIGHT}, {VK_RETURN}}, {202}},
        {"Left passes a command on the bar, then opens the drop-down before it",
         {alt('F'), {VK_LEFT}, {VK_LEFT}, {VK_RETURN}},
         {301}},
        {"Up steps onto a further pop-up, Right opens it", {alt('E'), {VK_UP}, {VK_RIGHT}, {VK_DOWN}, {VK_RETURN}}, {212}},
        {"Left closes only the further pop-up", {alt('E'), {VK_UP}, {VK_RIGHT}, {VK_LEFT}, {VK_UP}, {VK_RETURN}}, {203}},
        {"Escape closes the drop-down and the bar stays selected",
         {alt('F'), {VK_ESCAPE}, {VK_RIGHT}, {VK_DOWN}, {VK_RETURN}},
         {202}},
        {"a second Escape leaves the bar", {alt('F'), {VK_ESCAPE}, {VK_ESCAPE}, {VK_DOWN}, {VK_RETURN}}, {}},
        {"Alt alone selects the bar, Right and Down open the next drop-down",
         {alt_alone, {VK_RIGHT}, {VK_DOWN}, {VK_RETURN}},
         {202}},
        {"Alt alone, then Enter opens and Enter chooses", {alt_alone, {VK_RETURN}, {VK_RETURN}}, {101}},
        {"Alt alone, then letters open and choose", {alt_alone, {'E'}, {'C'}}, {203}},
        {"Alt alone, then a letter chooses a command on the bar", {alt_alone, {'S'}}, {400}},
        {"Alt alone, then Left round to the command on the bar", {alt_alone, {VK_LEFT}, {VK_RETURN}}, {400}},
        {"Alt alone again leaves the bar", {alt_alone, alt_alone, {VK_DOWN}, {VK_RETURN}}, {}},
        {"Alt alone leaves an open drop-down", {alt('F'), alt_alone, {VK_DOWN}, {VK_RETURN}}, {}},
        {"F10 selects the bar as Alt does", {{VK_F10}, {VK_DOWN}, {VK_RETURN}}, {101}},
        {"an accelerator's Alt+S never reaches the menu, nor leaves Alt alone", {alt('S'), {VK_DOWN}, {VK_RETURN}}, {901}},
        {"an accelerator's F10 does not select the bar", {shift(VK_F10), {VK_DOWN}, {VK_RETURN}}, {902}},
        {"without Alt, keys are the window's", {{'F'}, {VK_DOWN}, {VK_RETURN}}, {}},
    };
    // The rows share one window and nothing is rebuilt between them, so a menu left open or a bar
    // left selected by one row would affect the next.
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(commands_after(r.strokes), r.commands);
        // Using the menu must leave the focus where it was, or the next row's keys would go to
        // another window.
        EXPECT_EQ(get_focus(), child);
    }
}

TEST_F(MenuKeyboard, AChoiceFromTheKeyboardSendsWhatAClickSends) {
    // Up wraps from Cut to Insert, Right opens it and D picks Date. The braces after
    // vector<WPARAM> make a list holding 211, not a list of 211 elements.
    EXPECT_EQ(commands_after({alt('E'), {VK_UP}, {VK_RIGHT}, {'D'}}), std::vector<WPARAM>{211});
    HMENU insert = get_sub_menu(edit, 4);
    // WM_INITMENU comes once for the whole visit, WM_INITMENUPOPUP once per pop-up opened. The low
    // word is the position in the parent: Edit is 1 on the bar, and Insert is 4 in Edit, the
    // separator included.
    const std::vector<seen_message> expected{
        {WM_INITMENU, bar, 0},
        {WM_INITMENUPOPUP, edit, MAKELONG(1, 0)},
        {WM_INITMENUPOPUP, insert, MAKELONG(4, 0)},
        {WM_COMMAND, 211, 0},
    };
    // commands_after cleared the log before its strokes, so it holds this sequence alone, and
    // comparing it whole also catches a message too many.
    EXPECT_EQ(g_seen, expected);
}

TEST_F(MenuKeyboard, AWindowUnderAModalDialogOpensNoMenu) {
    enable_window(window, FALSE);
    EXPECT_TRUE(commands_after({alt('F'), {VK_RETURN}}).empty());
    // Stricter than the check above: not even WM_INITMENU may arrive, so the menu must not start
    // to open at all.
    EXPECT_TRUE(g_seen.empty());
    enable_window(window, TRUE);
}

}  // namespace
