// The large Yes/No box and the self-closing box: their answers, texts, place
// and colours, the self-closing box's countdown and growth; and center_window.
#include <functional>
#include <string>
#include <vector>

#include "app/shell/messages/message_boxes.h"
#include "app/shell/messages/window_placement.h"
#include "message_fixture.h"
#include "platform/kernel/clock.h"
#include "platform/user/input.h"
#include "platform/user/message_queue.h"

namespace message_test {
namespace {

using win::testing::click;
using win::testing::find_dialog;
using win::testing::schedule;

// Whole-number halves lose half a pixel on odd sizes, which is why the comparisons of centres
// allow a difference of 1.
POINT centre_of(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The client rectangle starts at (0, 0), so half its right and bottom is the middle; the
// conversion makes it comparable with window rectangles on the screen.
POINT client_centre(HWND hwnd) {
    RECT rc;
    get_client_rect(hwnd, &rc);
    POINT p{rc.right / 2, rc.bottom / 2};
    client_to_screen(hwnd, &p);
    return p;
}

class GeneralMessage : public MessageDialogs {
protected:
    // Opens the box owned by `owner` and acts on it from inside its loop.
    int run(const char* text, std::function<void(HWND box)> act) {
        // Scheduled before the box opens, because show_general_message returns only when the box
        // has closed. The action has to end the box, or the call does not come back.
        schedule(100, [act] { act(find_dialog("GENERAL_MESSAGE_DIALOG")); });
        return show_general_message(owner, text);
    }
};

TEST_F(GeneralMessage, AnswersOneForYesAndZeroForNoOrClosing) {
    struct row {
        const char* how;
        std::function<void(HWND)> act;
        int answer;
    };
    // The two key rows ignore the box handle: the key goes to whatever has the focus, so they also
    // need the box to have taken it.
    const row rows[] = {
        {"YES", [](HWND box) { click(box, message_yes_id); }, 1},
        {"NO", [](HWND box) { click(box, message_no_id); }, 0},
        {"close", [](HWND box) { post_message(box, WM_CLOSE, 0, 0); }, 0},
        {"Enter", [](HWND) { win::testing::press_key(VK_RETURN); }, 1},
        {"Escape", [](HWND) { win::testing::press_key(VK_ESCAPE); }, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.how);
        EXPECT_EQ(run("Do you want to continue with the comparison?", r.act), r.answer);
        // A box left open could be found by the next round in place of its own.
        EXPECT_EQ(find_dialog("GENERAL_MESSAGE_DIALOG"), 0);
    }
}

TEST_F(GeneralMessage, ShowsItsTextWhiteOnBlackCentredOverTheMainDialog) {
    // Runs of spaces and a line break, which must arrive unchanged in the control and in the
    // journal.
    const std::string page = "Channel 1 trim      +1.0 dB     -2.0 dB\nDo you want to continue with the comparison?";
    std::string shown, caption;
    POINT centre{};
    bool white_on_black = false;
    // Everything is copied out inside the loop, since the box and its controls are gone when run
    // returns; the checks follow on the copies.
    run(page.c_str(), [&](HWND box) {
        HWND text = get_dlg_item(box, message_text_id);
        shown = text_of(text);
        caption = text_of(box);
        centre = centre_of(rect_of(box));
        auto colours = colours_of(text);
        white_on_black = colours.count(RGB(0, 0, 0)) && colours.count(RGB(255, 255, 255));
        click(box, message_no_id);
    });
    EXPECT_EQ(shown, page);
    EXPECT_EQ(caption, "Message Box");
    auto seen = journal::entries_of("message_dialog");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].fields, (std::vector<std::string>{"GENERAL_MESSAGE_DIALOG", page}));
    POINT wanted = client_centre(main_dialog);  // not its owner's
    EXPECT_NEAR(centre.x, wanted.x, 1);
    EXPECT_NEAR(centre.y, wanted.y, 1);
    EXPECT_TRUE(white_on_black);
}

// ---- The self-closing box ----

// What a look at the box saw: its rectangle and its controls' rectangles.
struct box_geometry {
    RECT box, text, button, countdown, label;
};

// The values fill the struct by position, and since all are rectangles a swapped pair would still
// compile. Keep this order in step with the fields.
box_geometry measure(HWND box) {
    auto r = [box](int id) { return rect_of(get_dlg_item(box, id)); };
    return {rect_of(box), r(message_text_id), r(message_yes_id), r(message_countdown_id),
            r(message_countdown_label_id)};
}

class SelfClosingMessage : public MessageDialogs {
protected:
    // Gives 0 when no such box is open, which the sampling below uses as its sign to stop.
    static HWND open_box() { return find_dialog("GENERAL_MESSAGE_DIALOG_TWO"); }
};

TEST_F(SelfClosingMessage, EndsByItselfAfterSixSecondsHavingCountedDownToZero) {
    std::vector<std::string> shown;
    // Notes the countdown's text only when it has changed, then schedules itself again until the
    // box is gone. Ten looks a second are enough to catch a figure that stands for about one
    // second.
    std::function<void()> sample = [&] {
        HWND box = open_box();
        if (!box) return;
        std::string t = text_of(get_dlg_item(box, message_countdown_id));
        if (shown.empty() || shown.back() != t) shown.push_back(t);
        schedule(100, sample);
    };
    schedule(10, sample);
    bool forced = false;
    // A way out if the countdown never ends: the box is closed after 20 seconds, and the flag
    // turns that into a failure instead of a hang.
    schedule(20000, [&] {
        forced = true;
        if (HWND box = open_box()) click(box, message_yes_id);
    });

    const char* text = "A hardware change is not allowed while a project file is opened.";
    DWORD start = get_tick_count();
    int result = show_self_closing_message(main_dialog, text);
    DWORD elapsed = get_tick_count() - start;

    EXPECT_EQ(result, 1);
    EXPECT_FALSE(forced);
    EXPECT_GE(elapsed, 6000u);
    // Six figures for six seconds: the box opens on 5, and 0 is still shown before it closes.
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
    EXPECT_EQ(open_box(), 0);
    auto seen = journal::entries_of("message_dialog");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].fields, (std::vector<std::string>{"GENERAL_MESSAGE_DIALOG_TWO", text}));
}

TEST_F(SelfClosingMessage, ContinueOrClosingEndsItAtOnce) {
    struct row {
        const char* how;
        std::function<void(HWND)> act;
    };
    const row rows[] = {
        {"Continue", [](HWND box) { click(box, message_yes_id); }},
        {"close", [](HWND box) { post_message(box, WM_CLOSE, 0, 0); }},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.how);
        // Two seconds in, the countdown is still running, so an elapsed time under 6000 shows that
        // the action ended the box and not the timer.
        schedule(2000, [&] { r.act(open_box()); });
        DWORD start = get_tick_count();
        // Closing gives 1 here as well, unlike the Yes/No box, where it counts as No.
        EXPECT_EQ(show_self_closing_message(main_dialog, "short"), 1);
        EXPECT_LT(get_tick_count() - start, 6000u);
        EXPECT_EQ(open_box(), 0);
    }
}

TEST_F(SelfClosingMessage, OpensAtTheMouseAndGrowsElevenPixelsALine) {
    struct row {
        std::string text;
        int growth;
    };
    // The first row has to stay first, because its measurements are the base for the others.
    // Growth is 11 pixels for each line more or less than two: one line gives -11, the third text
    // counts as five lines (3 * 11 = 33) and the last as four (2 * 11 = 22).
    const row rows[] = {
        {std::string(50, 'x'), 0},  // two lines: the template's own size
        {"One line.", -11},
        {std::string(49, 'a') + "\n" + std::string(49, 'b') + "\n", 33},  // 100 characters, two "\n"
        {std::string(120, 'c'), 22},
    };
    box_geometry base{};
    for (const row& r : rows) {
        SCOPED_TRACE(r.text);
        // A different place for each row, so a box that ignored the mouse and opened where the
        // last one stood would be noticed.
        set_cursor_pos(120 + r.growth, 90);
        box_geometry seen{};
        std::string shown;
        schedule(50, [&] {
            HWND box = open_box();
            seen = measure(box);
            shown = text_of(get_dlg_item(box, message_text_id));
            click(box, message_yes_id);  // still where it can be clicked
        });
        ASSERT_EQ(show_self_closing_message(main_dialog, r.text.c_str()), 1);
        EXPECT_EQ(shown, r.text);
        EXPECT_EQ(seen.box.left, 120 + r.growth);
        EXPECT_EQ(seen.box.top, 90);
        if (r.growth == 0) base = seen;
        auto height = [](const RECT& x) { return x.bottom - x.top; };
        EXPECT_EQ(height(seen.box) - height(base.box), r.growth);
        EXPECT_EQ(height(seen.text) - height(base.text), r.growth);
        // The text keeps its distance from the top and grows downward; the parts checked below it
        // move by the growth and keep their height.
        EXPECT_EQ(seen.text.top - seen.box.top, base.text.top - base.box.top);
        for (auto part : {&box_geometry::button, &box_geometry::countdown, &box_geometry::label}) {
            EXPECT_EQ((seen.*part).top - seen.box.top, (base.*part).top - base.box.top + r.growth);
            EXPECT_EQ(height(seen.*part), height(base.*part));
        }
    }
}

// ---- center_window ----

TEST_F(MessageDialogs, CenterWindowPutsAWindowOverTheMiddleOfItsParentKeepingItsSize) {
    HWND child = create_window("MessageTestWindow", "Child", WS_POPUP | WS_VISIBLE, 5, 5, 201, 99, owner, 0, 0,
                               nullptr);
    // The offset shifts the window vertically from the middle, down when positive: 25 puts the
    // centre 25 pixels lower, -40 puts it 40 higher.
    for (int offset : {0, 25, -40}) {
        SCOPED_TRACE(offset);
        // Back to the corner each time, so that a call that moved nothing cannot pass on the
        // position of the round before.
        move_window(child, 5, 5, 201, 99, FALSE);
        center_window(main_dialog, child, offset);
        RECT r = rect_of(child);
        POINT wanted = client_centre(main_dialog);
        EXPECT_EQ(r.right - r.left, 201);
        EXPECT_EQ(r.bottom - r.top, 99);
        EXPECT_NEAR(centre_of(r).x, wanted.x, 1);
        EXPECT_NEAR(centre_of(r).y, wanted.y + offset, 1);
    }
    move_window(child, 5, 5, 201, 99, FALSE);
    center_window(0, child, 10);  // no parent: left where it is
    EXPECT_EQ(rect_of(child).left, 5);
    EXPECT_EQ(rect_of(child).top, 5);
    destroy_window(child);
}

}  // namespace
}  // namespace message_test
