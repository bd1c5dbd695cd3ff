// Message boxes: answered from a script inside their own modal loop (other
// windows' timers keep firing), the default button when headless, Enter and
// Escape, the journal entries, the layout of long texts, and the owner's
// colours. And beeps.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/journal.h"
#include "platform/kernel/clock.h"
#include "platform/user/constants.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

using namespace win;

namespace {

int g_ticks = 0;
// Compared with g_ticks at the end: equal counts mean that the owner was disabled at each tick,
// not merely at some of them.
int g_ticks_while_disabled = 0;
int g_msgbox_colors = 0;

LRESULT owner_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_TIMER) {
        ++g_ticks;
        // The bool adds 0 or 1, so an enabled owner leaves this count behind g_ticks.
        g_ticks_while_disabled += !is_window_enabled(hwnd);
    }
    if (msg == WM_CTLCOLOR && HIWORD(lParam) == CTLCOLOR_MSGBOX) ++g_msgbox_colors;
    return def_window_proc(hwnd, msg, wParam, lParam);
}

struct MessageBox : ::testing::Test {
    HWND owner = 0;

    void SetUp() override {
        clock::use_virtual(true);
        // SetUp runs before each test, but a static is initialised once per process, so the class
        // is registered a single time and later tests reuse the result.
        static const bool registered = [] {
            WNDCLASS wc;
            wc.lpfnWndProc = owner_proc;
            wc.lpszClassName = "BoxOwner";
            return register_class(&wc) != FALSE;
        }();
        ASSERT_TRUE(registered);
        owner = create_window("BoxOwner", "owner", WS_OVERLAPPED | WS_VISIBLE, 100, 100, 400, 300, 0, 0, 0, nullptr);
        // Cleared after the owner is created, so whatever its creation journaled or counted does
        // not reach the test's checks.
        journal::clear();
        detail::clear_message_box_script();
        g_ticks = g_ticks_while_disabled = g_msgbox_colors = 0;
    }
    void TearDown() override {
        destroy_window(owner);
        // A script entry that no box consumed would count here, so a test that may leave one must
        // clear the script itself.
        EXPECT_EQ(detail::scripted_answers_left(), 0);
    }
};

// The open box, found by its caption.
HWND open_box(const char* caption) { return find_window("#32770", caption); }

TEST_F(MessageBox, AScriptedAnswerComesFromInsideTheLoopWhileOtherTimersFire) {
    // A 10 ms timer against an answer after 200 ms gives about 20 ticks; the check below asks for
    // 10, which leaves slack.
    set_timer(owner, 1, 10, nullptr);
    detail::script_message_box_answer(IDNO, 200);
    int answer = message_box(owner, "Close the application?", "Closing Application",
                             MB_YESNO | MB_ICONQUESTION);
    kill_timer(owner, 1);
    EXPECT_EQ(answer, IDNO);
    EXPECT_GE(g_ticks, 10);
    EXPECT_EQ(g_ticks_while_disabled, g_ticks);  // the owner was disabled all along
    EXPECT_TRUE(is_window_enabled(owner));
    EXPECT_GT(g_msgbox_colors, 0);  // the owner was asked for the box's colours
}

TEST_F(MessageBox, EveryBoxIsJournaledWithItsTextsStyleAndAnswer) {
    detail::script_message_box_answer(IDNO);
    message_box(owner, "Invalid password", "Password Control", MB_YESNO | MB_ICONEXCLAMATION);
    auto boxes = journal::entries_of("message_box");
    ASSERT_EQ(boxes.size(), 1u);
    // The fields are caption, text, style and answer. 0x0034 is MB_YESNO (0x04) with
    // MB_ICONEXCLAMATION (0x30), and 7 is IDNO. The beep below carries the icon part alone: 0x30
    // is 48.
    EXPECT_EQ(boxes[0].fields, (std::vector<std::string>{"Password Control", "Invalid password", "0x0034", "7"}));
    auto beeps = journal::entries_of("beep");
    ASSERT_EQ(beeps.size(), 1u);
    EXPECT_EQ(beeps[0].fields, std::vector<std::string>{"48"});
    ASSERT_EQ(journal::entries_of("message_box_shown").size(), 1u);

    // The single scripted answer was used up by the first box. A null caption is shown and
    // journaled as "Error", and back() picks this second entry.
    message_box(0, "No caption", nullptr, MB_OK);  // headless, unscripted: OK after a moment
    EXPECT_EQ(journal::entries_of("message_box").back().fields,
              (std::vector<std::string>{"Error", "No caption", "0x0000", "1"}));
}

TEST_F(MessageBox, HeadlessWithoutAScriptTheDefaultButtonAnswers) {
    struct row {
        UINT style;
        int answer;
    };
    const row rows[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL, IDOK},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_RETRYCANCEL | MB_DEFBUTTON3, IDRETRY},  // no third button: the first
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.style);
        EXPECT_EQ(message_box(owner, "text", "caption", r.style), r.answer);
    }
}

TEST_F(MessageBox, AScriptedAnswerWithoutItsButtonStillEndsTheBox) {
    // The scripted value is returned as it stands, with no check that the box has such a button.
    // EnterAndEscape relies on this for its 99.
    detail::script_message_box_answer(IDRETRY);
    EXPECT_EQ(message_box(owner, "text", "caption", MB_OK), IDRETRY);
}

// A key pressed in the box by a timer of another window; the script answers
// 99 much later, if the key did nothing.
int g_key = 0;
// The callback carries no user data, so the key comes in through g_key. The timer belongs to no
// window and is killed by the id passed in; left running, it would press the key again every 50
// ms, also in the next row's box.
void press_key(HWND, UINT, UINT id, DWORD) {
    kill_timer(0, id);
    detail::input_key(WM_KEYDOWN, g_key);
    detail::input_key(WM_KEYUP, g_key);
}

TEST_F(MessageBox, EnterAndEscape) {
    struct row {
        int vk;
        UINT style;
        int answer;
    };
    const row rows[] = {
        {VK_ESCAPE, MB_OKCANCEL, IDCANCEL},
        {VK_ESCAPE, MB_YESNOCANCEL, IDCANCEL},
        {VK_ESCAPE, MB_OK, IDOK},
        {VK_ESCAPE, MB_YESNO, 99},  // no Cancel: nothing
        {VK_RETURN, MB_YESNO | MB_DEFBUTTON2, IDNO},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.style);
        g_key = r.vk;
        set_timer(0, 0, 50, press_key);
        // 99 is no button's id, so it cannot be mistaken for an effect of the key. The key comes
        // at 50 ms, long before the script at 5000 ms.
        detail::script_message_box_answer(99, 5000);
        EXPECT_EQ(message_box(owner, "text", "caption", r.style), r.answer);
        // When the key ends the box, the 99 is still waiting. Without this it would answer a later
        // box or fail the count in TearDown.
        detail::clear_message_box_script();
    }
}

// The box's size, looked at from inside its loop.
RECT g_box, g_text;
// Runs once, while the box is still open, and leaves the rectangles in globals because a timer
// callback cannot return them. The text control is found by the id 0xFFFF.
void measure_box(HWND, UINT, UINT id, DWORD) {
    kill_timer(0, id);
    HWND box = open_box("Conversion Report");
    get_window_rect(box, &g_box);
    get_window_rect(get_dlg_item(box, 0xFFFF), &g_text);
}

TEST_F(MessageBox, ALongTextGrowsTheBoxWithinTheScreen) {
    auto measure = [](const std::string& text) {
        // The measuring timer fires at 20 ms and the answer comes at 100 ms, so the window still
        // exists when it is measured.
        set_timer(0, 0, 20, measure_box);
        detail::script_message_box_answer(IDOK, 100);
        message_box(0, text.c_str(), "Conversion Report", MB_OK | MB_ICONINFORMATION);
        // The pair copies both globals, so the second measurement does not overwrite the first.
        return std::pair{g_box, g_text};
    };
    auto [short_box, short_text] = measure("Short.");
    std::string report;
    while (report.size() < 3000) report += "Channel 3 delay converted from 12 to 14 ms. ";
    auto [long_box, long_text] = measure(report);

    RECT screen = detail::screen_area();
    EXPECT_GT(long_box.right - long_box.left, short_box.right - short_box.left);
    // The text wraps to more than ten times the height of the short one, so the box grows
    // downwards as well as in width.
    EXPECT_GT(long_text.bottom - long_text.top, 10 * (short_text.bottom - short_text.top));
    EXPECT_GE(long_box.left, screen.left);
    EXPECT_GE(long_box.top, screen.top);
    EXPECT_LE(long_box.right, screen.right);
    EXPECT_LE(long_box.bottom, screen.bottom);
    // The short box is centred on the screen, as it has no owner.
    EXPECT_NEAR((short_box.left + short_box.right) / 2, (screen.left + screen.right) / 2, 1);
}

TEST_F(MessageBox, BeepsAreJournaledAsTheProgramsWriteThem) {
    // The journal writes the value as signed: the cast gives 0xFFFFFFFF, which must appear as "-1"
    // and not as 4294967295.
    message_beep(static_cast<UINT>(-1));
    message_beep(0);
    auto beeps = journal::entries_of("beep");
    ASSERT_EQ(beeps.size(), 2u);
    EXPECT_EQ(beeps[0].fields, std::vector<std::string>{"-1"});
    EXPECT_EQ(beeps[1].fields, std::vector<std::string>{"0"});
}

}  // namespace
