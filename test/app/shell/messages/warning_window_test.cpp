// The warning windows in their slots: first place and remembered place, three
// beeps, the update command, the "Don't show" box, two windows closed in
// either order, and texts whose slot is out of range.
#include <functional>
#include <string>

#include "message_fixture.h"
#include "platform/user/dialog.h"
#include "platform/user/message_queue.h"

namespace message_test {
namespace {

using win::testing::beeps_heard;
using win::testing::click;
using win::testing::pump_until_idle;

// Drives the warning windows through open, which passes a "slot|title|message" text to
// open_warning_window and pumps until idle, so that the tests look at a settled window. Results
// are read from the returned handle, g_dialog_windows, g_warning_show and the journal. The
// inherited SetUp empties the slots, sets the show flags to 1 and clears the journal, but does not
// reset the places remembered for the slots. A test about a first place therefore needs a slot
// that no other test here opens.
class WarningWindow : public MessageDialogs {
protected:
    // An owner of 0 stands for main_dialog. The result is 0 when the window is refused, so a
    // caller that goes on to use the handle asserts it first.
    HWND open(const std::string& text, HWND by = 0) {
        HWND hwnd = open_warning_window(by ? by : main_dialog, text.c_str());
        pump_until_idle();
        return hwnd;
    }
    static std::string text_in(HWND hwnd) { return text_of(get_dlg_item(hwnd, warning_text_id)); }
    // A person drags the window so that its corner is at (x, y).
    static void drag(HWND hwnd, int x, int y) {
        // The present width and height are passed back to move_window, so only the corner changes.
        RECT r = rect_of(hwnd);
        move_window(hwnd, x, y, r.right - r.left, r.bottom - r.top, TRUE);
        pump_until_idle();
    }
    static POINT corner(HWND hwnd) { return POINT{rect_of(hwnd).left, rect_of(hwnd).top}; }
};

TEST_F(WarningWindow, FirstOpensAtTheBottomLeftOfItsOwnerWithThreeBeeps) {
    const std::string title = "Subwoofer Output Level - Warning",
                      message = "The output level of the subwoofer channel depends on it.";
    // Slot 5 is opened by no other test here, so no remembered place can replace the first one.
    // The owner spans x 700 to 1000 and y 500 to 700, far from main_dialog at (40, 30), so a
    // window placed against the wrong parent fails the checks on left and bottom.
    HWND hwnd = open("05|" + title + "|" + message, owner);
    ASSERT_NE(hwnd, 0);
    EXPECT_EQ(g_dialog_windows[5], hwnd);
    EXPECT_TRUE(is_window_visible(hwnd));
    EXPECT_EQ(text_of(hwnd), title);
    EXPECT_EQ(text_in(hwnd), message);
    auto seen = journal::entries_of("warning_window");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].fields, (std::vector<std::string>{"5", title, message}));
    RECT r = rect_of(hwnd), o = rect_of(owner);
    EXPECT_EQ(r.left, o.left);
    EXPECT_EQ(r.bottom, o.bottom);
    EXPECT_EQ(beeps_heard(), 3);
    for (const auto& beep : journal::entries_of("beep")) EXPECT_EQ(beep.fields, std::vector<std::string>{"-1"});
}

TEST_F(WarningWindow, TheNextWindowOfASlotOpensWhereThePersonLeftTheLast) {
    HWND first = open("01|Subwoofer Output Level - Warning|first");
    ASSERT_NE(first, 0);
    // This corner differs from the first place, whose left edge would be that of main_dialog, 40.
    // Opening at (222, 133) later can then only come from the remembered place.
    drag(first, 222, 133);
    click(first, warning_close_id);
    EXPECT_FALSE(is_window(first));
    EXPECT_EQ(g_dialog_windows[1], 0);

    journal::clear();
    HWND second = open("01|Subwoofer Output Level - Warning|second");
    ASSERT_NE(second, 0);
    EXPECT_EQ(corner(second).x, 222);
    EXPECT_EQ(corner(second).y, 133);
    EXPECT_EQ(beeps_heard(), 3);
}

TEST_F(WarningWindow, TwoWindowsClosedInEitherOrderEachFreeOnlyTheirOwnSlot) {
    // How a window goes: its Close button, the creator's WM_CLOSE, or its owner going.
    struct row {
        const char* how;
        int first_closed;
        std::function<void(HWND)> close;
    };
    const std::function<void(HWND)> by_button = [](HWND w) { click(w, warning_close_id); };
    const std::function<void(HWND)> by_message = [](HWND w) {
        send_message(w, WM_CLOSE, 0, 0);
        pump_until_idle();
    };
    const row rows[] = {
        {"slot 1 by Close", 1, by_button}, {"slot 2 by Close", 2, by_button},
        {"slot 1 by WM_CLOSE", 1, by_message}, {"slot 2 by WM_CLOSE", 2, by_message},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.how);
        HWND w1 = open("01|Subwoofer Output Level - Warning|one");
        HWND w2 = open("02|Copying Channel Information - Status Message|Retrieving System Status... ");
        ASSERT_TRUE(w1 && w2);
        drag(w1, 100, 300);
        drag(w2, 400, 350);
        // The two slots add up to 3, so closing 1 first leaves 3 - 1 = 2, and closing 2 first
        // leaves 1.
        int other = 3 - r.first_closed;
        HWND gone = r.first_closed == 1 ? w1 : w2, kept = other == 1 ? w1 : w2;

        r.close(gone);
        EXPECT_FALSE(is_window(gone));
        EXPECT_EQ(g_dialog_windows[r.first_closed], 0);
        EXPECT_EQ(g_dialog_windows[other], kept);
        // The one left still hears its creator and is still its own slot's.
        send_message(g_dialog_windows[other], WM_COMMAND, warning_update_command,
                     reinterpret_cast<LPARAM>("Sending Channel Information...|ignored"));
        EXPECT_EQ(text_in(kept), "Sending Channel Information...");
        // Only the surviving window moves again. If slot 1 went first, slot 1 must reopen at x 100
        // and slot 2 at 410; if slot 2 went first, they reopen at 110 and 400.
        drag(kept, other == 1 ? 110 : 410, 310);

        r.close(kept);
        EXPECT_EQ(g_dialog_windows[1], 0);
        EXPECT_EQ(g_dialog_windows[2], 0);

        // Each slot reopens at its own last place.
        HWND again1 = open("01|Subwoofer Output Level - Warning|one");
        HWND again2 = open("02|Copying Channel Information - Status Message|two");
        EXPECT_EQ(corner(again1).x, other == 1 ? 110 : 100);
        EXPECT_EQ(corner(again2).x, other == 2 ? 410 : 400);
        // The rows share one test body with no SetUp between them, so both slots must be free
        // again: an occupied slot refuses the next row's window.
        by_button(again1);
        by_button(again2);
    }
}

TEST_F(WarningWindow, AGoneOwnerTakesItsWarningAndTheSlotLetsGo) {
    HWND w = open("03|Title|text", owner);
    ASSERT_NE(w, 0);
    destroy_window(owner);
    // Zeroed so that TearDown does not pass the handle of a destroyed window to destroy_window.
    owner = 0;
    EXPECT_FALSE(is_window(w));
    EXPECT_EQ(g_dialog_windows[3], 0);
}

TEST_F(WarningWindow, ASlotOutOfRangeOrUnreadableMakesNoWindowQuietly) {
    // Slots run from 1 to 10, so "00" and "11" lie just outside. "1x" starts with a valid digit
    // and would open slot 1 if the rest of the field were ignored.
    const char* texts[] = {"00|Title|text", "11|Title|text", "99|Title|text", "-1|Title|text", "ab|Title|text",
                           "1x|Title|text", "123|Title|text", "|Title|text", "", "Title only"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(open(text), 0);
        // Creating the dialog directly goes round open_warning_window, so GENERAL_WARNING_PROC has
        // to refuse the bad text by itself.
        EXPECT_EQ(create_dialog_param(get_module_handle(zvr7100_module_name), "TEST_WARNING_MESSAGE", main_dialog,
                                      GENERAL_WARNING_PROC, reinterpret_cast<LPARAM>(text)),
                  0);
        EXPECT_EQ(win::testing::find_dialog("TEST_WARNING_MESSAGE"), 0);
    }
    EXPECT_EQ(open_warning_window(main_dialog, nullptr), 0);
    EXPECT_TRUE(journal::entries().empty());  // no beep, no box
    for (int slot = 1; slot <= warning_slot_count; ++slot) EXPECT_EQ(g_dialog_windows[slot], 0);

    HWND last = open("10|Title|the last slot");  // the highest slot has its own entry
    ASSERT_NE(last, 0);
    EXPECT_EQ(g_dialog_windows[10], last);
}

TEST_F(WarningWindow, TheUpdateCommandShowsTheNewTextUpToABar) {
    HWND w = open("04|Title|Retrieving System Status... ");
    ASSERT_NE(w, 0);
    send_message(w, WM_COMMAND, warning_update_command, reinterpret_cast<LPARAM>("Copying Channel 3...|rest"));
    EXPECT_EQ(text_in(w), "Copying Channel 3...");
    send_message(w, WM_COMMAND, warning_update_command, 0);  // no text: nothing changes
    EXPECT_EQ(text_in(w), "Copying Channel 3...");
    auto colours = colours_of(get_dlg_item(w, warning_text_id));
    EXPECT_TRUE(colours.count(RGB(255, 255, 0)));  // yellow on black
    EXPECT_TRUE(colours.count(RGB(0, 0, 0)));
}

TEST_F(WarningWindow, OneWindowASlotAndNoneOnceThePersonTicksDontShow) {
    HWND w = open("06|Title|text");
    ASSERT_NE(w, 0);
    // A second open returns 0, not the handle of the window already there, and leaves the slot's
    // entry alone.
    EXPECT_EQ(open("06|Title|again"), 0);  // the slot already has its window
    EXPECT_EQ(g_dialog_windows[6], w);

    click(w, warning_dont_show_id);
    // The flag changes at the click, while the window is still open, and only for its own slot.
    EXPECT_EQ(g_warning_show[6], 0);
    EXPECT_EQ(g_warning_show[7], 1);
    click(w, warning_close_id);
    // Slot 6 was emptied by the close, so this refusal comes from the flag and not from an
    // occupied slot.
    EXPECT_EQ(open("06|Title|text"), 0);

    // Unticked again before closing, the warning comes back.
    HWND other = open("07|Title|text");
    ASSERT_NE(other, 0);
    click(other, warning_dont_show_id);
    click(other, warning_dont_show_id);
    EXPECT_EQ(g_warning_show[7], 1);
}

}  // namespace
}  // namespace message_test
