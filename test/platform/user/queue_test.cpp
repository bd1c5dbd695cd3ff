// The message queue and modal loops: nesting, ends from deep inside, the
// busy re-post that must not starve timers or input, timers on the virtual clock.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/kernel/clock.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/message_queue.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

using namespace win;

namespace {

struct recorder {
    std::vector<std::pair<UINT, WPARAM>> seen;
};
// Global because the window procedures are plain functions with no access to the fixture.
recorder g_rec;

// Keeps four kinds of message with their wParam, which is the timer id for WM_TIMER and the button
// state for a click. Each message still goes on to the default procedure.
LRESULT recording_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_TIMER || msg == WM_COMMAND || msg == WM_LBUTTONDOWN || msg == WM_USER)
        g_rec.seen.push_back({msg, wParam});
    return def_window_proc(hwnd, msg, wParam, lParam);
}

struct Queue : ::testing::Test {
    HWND window = 0;
    void SetUp() override {
        clock::use_virtual(true);
        static bool registered = false;
        if (!registered) {
            WNDCLASS wc;
            wc.lpfnWndProc = recording_proc;
            wc.lpszClassName = "QueueProbe";
            register_class(&wc);
            registered = true;
        }
        window = create_window("QueueProbe", "probe", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 200, 100, 0, 0, 0, nullptr);
        // Messages left from creating the window are dispatched first and then forgotten, so a
        // test counts just what it caused itself.
        pump();
        g_rec.seen.clear();
    }
    void TearDown() override { destroy_window(window); }

    // Runs until the queue is empty and never waits, so in the timer tests the clock moves by what
    // clock::advance adds. A handler that posts a new message on each dispatch would keep this
    // loop going for ever.
    static void pump() {
        MSG m;
        while (peek_message(&m, 0, 0, 0, PM_REMOVE)) dispatch_message(&m);
    }
    int count(UINT msg, WPARAM wp) const {
        int n = 0;
        for (auto& s : g_rec.seen) n += s.first == msg && s.second == wp;
        return n;
    }
};

// ---- modal loops -----------------------------------------------------------

struct modal_script {
    // A dialog procedure is a plain function and cannot capture, so it forwards to this handler,
    // whose lambda can use the test's locals.
    std::function<BOOL(HWND, UINT, WPARAM, LPARAM)> handler;
};
// Set before the dialog is opened and reset after it returns, because the scripts live on the
// test's stack. While null, the procedure answers FALSE.
modal_script* g_dialog_a = nullptr;
modal_script* g_dialog_b = nullptr;

BOOL dialog_a_proc(HWND h, UINT m, WPARAM w, LPARAM l) { return g_dialog_a ? g_dialog_a->handler(h, m, w, l) : FALSE; }
BOOL dialog_b_proc(HWND h, UINT m, WPARAM w, LPARAM l) { return g_dialog_b ? g_dialog_b->handler(h, m, w, l) : FALSE; }

dialog_template empty_template(const char* name) {
    dialog_template t;
    t.name = name;
    t.caption = name;
    t.cx = 100;
    t.cy = 60;
    return t;
}

// A's timer opens B from within A's own message dispatch, so B's loop runs on top of A's. B's
// timer then ends A twice and B once. B returns 1 to A's handler first; A's loop can notice its
// end only when that handler has returned, and then gives 7.
TEST_F(Queue, NestedModalLoopsEndInsideOutAndTheLastResultWins) {
    HWND a = 0;
    bool a_returned_before_b = false;
    bool b_finished = false;
    modal_script sb{[&](HWND h, UINT m, WPARAM w, LPARAM) -> BOOL {
        if (m == WM_INITDIALOG) set_timer(h, 1, 50, nullptr);
        if (m == WM_TIMER && w == 1) {
            kill_timer(h, 1);
            end_dialog(a, 5);  // the outer dialog is asked to end from deep inside
            end_dialog(a, 7);  // and asked again: this result wins
            end_dialog(h, 1);
        }
        return FALSE;
    }};
    modal_script sa{[&](HWND h, UINT m, WPARAM w, LPARAM) -> BOOL {
        if (m == WM_INITDIALOG) {
            // B's handler needs this handle to end A, so it is stored before any timer can fire.
            a = h;
            set_timer(h, 1, 50, nullptr);
        }
        if (m == WM_TIMER && w == 1) {
            // Timers of other windows fire inside B's loop too, so A's timer must stop before B
            // opens, or it would open another B every 50 ms.
            kill_timer(h, 1);
            int rb = dialog_box_indirect_param(0, empty_template("B"), h, dialog_b_proc, 0);
            EXPECT_EQ(rb, 1);
            EXPECT_TRUE(is_window(h));  // A is still there: its end waits for this dispatch
            b_finished = true;
        }
        return FALSE;
    }};
    g_dialog_a = &sa;
    g_dialog_b = &sb;
    int ra = dialog_box_indirect_param(0, empty_template("A"), window, dialog_a_proc, 0);
    // b_finished is set after the inner call returns, so it being true here shows that B's loop
    // unwound before A's.
    a_returned_before_b = !b_finished;
    g_dialog_a = g_dialog_b = nullptr;
    EXPECT_EQ(ra, 7);
    EXPECT_FALSE(a_returned_before_b);
    EXPECT_FALSE(is_window(a));
    EXPECT_TRUE(is_window_enabled(window));  // the owner is given back
}

TEST_F(Queue, ModalDialogDisablesItsOwnerAndOtherTimersKeepFiring) {
    // Over the dialog's 1000 ms a 100 ms timer is due about ten times; eight are enough for the
    // check at the end.
    set_timer(window, 7, 100, nullptr);
    bool owner_disabled = false;
    modal_script sa{[&](HWND h, UINT m, WPARAM w, LPARAM) -> BOOL {
        if (m == WM_INITDIALOG) set_timer(h, 1, 1000, nullptr);
        if (m == WM_TIMER && w == 1) {
            owner_disabled = !is_window_enabled(window);
            end_dialog(h, 3);
        }
        return FALSE;
    }};
    g_dialog_a = &sa;
    EXPECT_EQ(dialog_box_indirect_param(0, empty_template("A"), window, dialog_a_proc, 0), 3);
    g_dialog_a = nullptr;
    kill_timer(window, 7);
    EXPECT_TRUE(owner_disabled);
    EXPECT_GE(count(WM_TIMER, 7), 8);
}

// ---- the busy re-post --------------------------------------------------------

bool g_busy = false;
int g_command_runs = 0;

// While g_busy is set, command 100 goes back to the queue on each dispatch, so the queue is never
// empty. Other messages pass to recording_proc, where the timers and clicks are counted.
LRESULT busy_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND && wParam == 100) {
        if (g_busy) {
            post_message(hwnd, WM_COMMAND, 100, 0);  // try again once the running command is over
            return 0;
        }
        ++g_command_runs;
        return 0;
    }
    return recording_proc(hwnd, msg, wParam, lParam);
}

TEST_F(Queue, ARepostedCommandStarvesNeitherTimersNorClicks) {
    WNDCLASS wc;
    wc.lpfnWndProc = busy_proc;
    wc.lpszClassName = "BusyProbe";
    register_class(&wc);
    HWND busy = create_window("BusyProbe", "busy", WS_OVERLAPPED | WS_VISIBLE, 300, 0, 100, 100, 0, 0, 0, nullptr);
    pump();
    g_rec.seen.clear();
    g_command_runs = 0;

    // A command runs for two seconds, pumping one message per pass as the waits do.
    g_busy = true;
    set_timer(busy, 5, 100, nullptr);
    post_message(busy, WM_COMMAND, 100, 0);
    RECT r;
    get_window_rect(busy, &r);
    DWORD start = get_tick_count();
    bool clicked = false;
    // Unsigned subtraction gives the right distance even if the tick count wraps past zero in
    // between.
    while (static_cast<std::int32_t>(get_tick_count() - start) < 2000) {
        // One click, half a second in and 5 pixels inside the window, enters while the re-posted
        // command is already circling.
        if (!clicked && get_tick_count() - start > 500) {
            detail::input_mouse(WM_LBUTTONDOWN, POINT{r.left + 5, r.top + 5});
            clicked = true;
        }
        MSG m;
        if (peek_message(&m, 0, 0, 0, PM_REMOVE)) dispatch_message(&m);
    }
    // Must come before pump(): with g_busy still set, each dispatch would post the command again
    // and pump() would not end.
    g_busy = false;
    kill_timer(busy, 5);
    pump();

    // Two seconds at 100 ms make about 20 ticks. If posted messages always went first, there would
    // be none.
    EXPECT_GE(count(WM_TIMER, 5), 15);
    EXPECT_EQ(count(WM_LBUTTONDOWN, MK_LBUTTON), 1);
    // Each busy dispatch removes one command and posts one, so a single copy is left to run at the
    // end.
    EXPECT_EQ(g_command_runs, 1);  // it runs after the sequence, once
    destroy_window(busy);
}

// ---- timers on the virtual clock ---------------------------------------------

TEST_F(Queue, TimersAreCoalescedReplacedAndNeverFasterThanTenMs) {
    set_timer(window, 1, 100, nullptr);
    // Ten periods pass unpumped, yet one WM_TIMER is delivered: missed ticks are not saved up.
    clock::advance(1000);  // nobody pumps for a second
    pump();
    EXPECT_EQ(count(WM_TIMER, 1), 1);

    g_rec.seen.clear();
    set_timer(window, 1, 100, nullptr);
    set_timer(window, 1, 500, nullptr);  // replaces it
    // The replaced 100 ms timer would have fired by now. The new one is due at 500 ms, so nothing
    // comes at 400 and one message after the next 100.
    clock::advance(400);
    pump();
    EXPECT_EQ(count(WM_TIMER, 1), 0);
    clock::advance(100);
    pump();
    EXPECT_EQ(count(WM_TIMER, 1), 1);

    g_rec.seen.clear();
    // A period of 1 ms is raised to 10 ms, so 100 steps of 1 ms give ten ticks, or nine if the
    // last falls just outside.
    set_timer(window, 2, 1, nullptr);
    for (int i = 0; i < 100; ++i) {
        clock::advance(1);
        pump();
    }
    EXPECT_LE(count(WM_TIMER, 2), 10);
    EXPECT_GE(count(WM_TIMER, 2), 9);
    EXPECT_TRUE(kill_timer(window, 2));
    EXPECT_FALSE(kill_timer(window, 2));  // killing a stopped timer is harmless
}

TEST_F(Queue, GetMessageJumpsTheVirtualClockToTheNextTimer) {
    set_timer(window, 3, 15000, nullptr);
    DWORD before = clock::now();
    MSG m;
    // Nothing else is queued, so the call moves the clock to the timer's due time instead of
    // waiting 15 seconds.
    ASSERT_TRUE(get_message(&m, 0, 0, 0));
    EXPECT_EQ(m.message, WM_TIMER);
    EXPECT_GE(clock::now() - before, 15000u);
    kill_timer(window, 3);
}

// ---- windows and handles -----------------------------------------------------

TEST_F(Queue, DuplicateIdsFindTheFirstControlAndStaleHandlesFailQuietly) {
    HWND first = create_window("QueueProbe", "", WS_CHILD, 0, 0, 5, 5, window, 103, 0, nullptr);
    create_window("QueueProbe", "", WS_CHILD, 10, 0, 5, 5, window, 103, 0, nullptr);
    EXPECT_EQ(get_dlg_item(window, 103), first);

    // Posted while the window still exists and destroyed before the pump, so the message has to be
    // dropped from the queue and not just refused when posted.
    post_message(first, WM_USER, 9, 0);
    destroy_window(first);
    pump();
    EXPECT_EQ(count(WM_USER, 9), 0);  // messages to a destroyed window are dropped
    EXPECT_FALSE(is_window(first));
    // With a stale handle, setting the text does nothing, and the calls below report failure by
    // their return values: 0, FALSE and timer id 0.
    set_window_text(first, "nobody");
    EXPECT_EQ(send_message(first, WM_USER, 1, 0), 0);
    EXPECT_FALSE(post_message(first, WM_USER, 1, 0));
    EXPECT_EQ(set_timer(first, 1, 100, nullptr), 0u);
}

}  // namespace
