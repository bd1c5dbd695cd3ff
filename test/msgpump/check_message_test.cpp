// CHECK_MESSAGE: one message per call, never blocking, no dialog keyboard handling.
#include <gtest/gtest.h>

#include <vector>

#include "msgpump/qvtamsg.h"
#include "platform/kernel/clock.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"

using namespace win;

namespace {

// Runs CHECK_MESSAGE against a window whose procedure records what it is handed, so a test can
// tell from g_seen which messages a call dispatched and in what order. The fixture registers the
// class, creates the window and empties the queue and the record before the test posts its own
// messages. The order matters because g_seen is global and outlives a test.
std::vector<UINT> g_seen;

LRESULT probe_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_USER || msg == WM_KEYDOWN) {
        // WM_USER is recorded by its wParam, so a test can number its messages; a key is recorded
        // as the message itself.
        g_seen.push_back(msg == WM_USER ? static_cast<UINT>(wParam) : WM_KEYDOWN);
        return 0x12345;  // only the low word comes back
    }
    return def_window_proc(hwnd, msg, wParam, lParam);
}

struct CheckMessage : ::testing::Test {
    HWND window = 0;
    void SetUp() override {
        clock::use_virtual(true);
        // The fixture object is new for each test but the window class stays registered for the
        // whole process, hence the static flag.
        static bool registered = false;
        if (!registered) {
            WNDCLASS wc;
            wc.lpfnWndProc = probe_proc;
            wc.lpszClassName = "PumpProbe";
            register_class(&wc);
            registered = true;
        }
        window = create_window("PumpProbe", "probe", WS_OVERLAPPED, 0, 0, 100, 100, 0, 0, 0, nullptr);
        // Creation may leave messages queued, and the first CHECK_MESSAGE would take one of those
        // instead of the test's own.
        while (peek_message(nullptr, 0, 0, 0, PM_REMOVE)) {}
        g_seen.clear();
    }
    void TearDown() override { destroy_window(window); }
};

TEST_F(CheckMessage, ReturnsZeroAtOnceWhenNothingWaits) {
    DWORD before = clock::now();
    EXPECT_EQ(CHECK_MESSAGE(), 0);
    EXPECT_LE(clock::now() - before, 2u);  // no wait in virtual time either
}

TEST_F(CheckMessage, HandlesExactlyOneMessageAndKeepsTheRestInOrder) {
    for (WPARAM i = 1; i <= 3; ++i) post_message(window, WM_USER, i, 0);
    // The procedure's 0x12345 cut to 16 bits is 0x2345.
    EXPECT_EQ(CHECK_MESSAGE(), 0x2345);
    EXPECT_EQ(g_seen, (std::vector<UINT>{1}));
    CHECK_MESSAGE();
    CHECK_MESSAGE();
    EXPECT_EQ(g_seen, (std::vector<UINT>{1, 2, 3}));
}

TEST_F(CheckMessage, DispatchesToADialogsControlWithoutDialogKeys) {
    dialog_template tpl;
    tpl.name = "PUMPDLG";
    tpl.cx = tpl.cy = 100;
    HWND dlg = create_dialog_indirect_param(0, tpl, 0, nullptr, 0);
    HWND first = create_window("PumpProbe", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 10, 10, dlg, 1, 0, nullptr);
    HWND second = create_window("PumpProbe", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 20, 0, 10, 10, dlg, 2, 0, nullptr);
    set_focus(first);
    while (peek_message(nullptr, 0, 0, 0, PM_REMOVE)) {}
    g_seen.clear();

    detail::input_key(WM_KEYDOWN, VK_TAB);
    CHECK_MESSAGE();
    EXPECT_EQ(g_seen, (std::vector<UINT>{WM_KEYDOWN}));  // the control saw the key itself
    EXPECT_EQ(get_focus(), first);                       // and Tab moved nothing
    // Without this drain the peek_message below could fetch the leftover character instead of the
    // second key press.
    while (CHECK_MESSAGE()) {}                           // the tab character it was translated to

    detail::input_key(WM_KEYDOWN, VK_TAB);
    MSG m;
    ASSERT_TRUE(peek_message(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_TRUE(is_dialog_message(dlg, &m));  // the main loop's way does move the focus
    EXPECT_EQ(get_focus(), second);
    destroy_window(dlg);
}

TEST_F(CheckMessage, QuitTakenDuringAWaitIsGone) {
    post_quit_message(0);
    // This call takes the quit message off the queue, so a main loop peeking afterwards would not
    // learn of it.
    CHECK_MESSAGE();
    MSG m;
    EXPECT_FALSE(peek_message(&m, 0, 0, 0, PM_REMOVE));
}

}  // namespace
