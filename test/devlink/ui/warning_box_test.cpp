// The test-signal warning: WARNING_BOX answered by a person's clicks, its
// blinking text on the virtual clock and the never-show check box.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "devlink/devlink.h"
#include "platform/core/journal.h"
#include "platform/kernel/clock.h"
#include "platform/testing/driver.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"

using namespace win;
namespace drive = win::testing;

namespace {

// Opens the warning through WARNING_DRIVER and plays the person in front of it. The call does not
// return until the box is gone, so the clicks, keys and screen grabs are scheduled on the virtual
// clock beforehand and run while the box is open. Results come back in the caller's answer word
// and in g_warning_never_show. That flag outlives the box and decides whether the next one
// appears, so the fixture clears it before and after each test.
constexpr int text_id = 100;
constexpr int never_show_id = 101;

const std::string expected_text =
    "DANGER: using a 0 or -20dB test signal on more than one channel may cause permanent damage to human "
    "hearing and to the equipment.  To prevent damage, all channels will be set to MUTE.  You can then turn "
    "each individual channel to ON or MUTE during the testing phase (i.e., exit this dialog box and use the "
    "channel controls at the top of the screen).\n\n\nNOTE: If using headphones to monitor signals, a short "
    "(and strong) signal burst will be heard via the headphones.  PLEASE REMOVE YOUR HEADPHONES PRIOR TO "
    "STARTING THE SIGNAL OSCILLATOR!!!!\n\nNOTE: When monitoring test signal output via heaphones, MASTER "
    "MUTE will not mute the signal to the headphone. MASTER MUTE will, however, mute signal output from the "
    "ZVR-7100unit.\n\n\nDo you wish to continue with this configuration?";

// Gives 0 when no such box is open, which the tests use to see that it has closed or was never
// shown.
HWND warning_box() { return drive::find_dialog("WARNING_BOX"); }

class WarningBox : public ::testing::Test {
protected:
    WarningBox() {
        drive::use_virtual_time();
        journal::clear();
        g_warning_never_show = 0;
    }
    // Leftover actions are cancelled before the pump, which could otherwise run them with no box
    // open. Real time returns last, so the pump still runs on the virtual clock.
    ~WarningBox() override {
        drive::cancel_scheduled();
        g_warning_never_show = 0;
        drive::pump_until_idle();
        clock::use_virtual(false);
    }

    // Runs the warning with the answer word preset, the person acting on the
    // box after_ms after it opened; returns the answer word.
    std::int16_t ask(std::function<void(HWND)> person, std::int16_t preset = 7, DWORD after_ms = 50) {
        // The box does not exist yet at this point, so its handle is looked up when the action
        // fires. The default preset of 7 is neither Yes (1) nor No (0), so an answer that was
        // never written shows up.
        drive::schedule(after_ms, [person] { person(warning_box()); });
        std::int16_t answer = preset;
        WARNING_DRIVER(0, &answer);
        return answer;
    }
};

TEST_F(WarningBox, AnswersYesOnlyForTheYesButton) {
    struct answer_case {
        const char* person;
        std::function<void(HWND)> act;
        std::int16_t expected;
    };
    const answer_case cases[] = {
        {"clicks Yes", [](HWND box) { drive::click(box, IDOK); }, 1},
        {"clicks No", [](HWND box) { drive::click(box, IDCANCEL); }, 0},
        {"presses Enter", [](HWND) { drive::press_key(VK_RETURN); }, 1},
        {"closes it from the system menu", [](HWND box) { post_message(box, WM_CLOSE, 0, 0); }, 0},
    };
    for (const answer_case& c : cases) {
        EXPECT_EQ(ask(c.act), c.expected) << c.person;
        EXPECT_EQ(warning_box(), 0) << c.person;
    }
    // Had any of these answers set the flag, the cases after it would have met no box.
    EXPECT_EQ(g_warning_never_show, 0);
}

// The box's caption, its place and the owner it disables while it is open.
TEST_F(WarningBox, IsModalOverItsOwner) {
    HWND owner = create_window("#32770", "Signal Generation", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, 0, 0, 0,
                               nullptr);
    bool owner_disabled = false;
    std::string caption;
    // The owner is enabled again by the time WARNING_DRIVER returns, so its disabled state can
    // only be seen from inside the open box.
    drive::schedule(50, [&] {
        HWND box = warning_box();
        owner_disabled = !is_window_enabled(owner);
        char text[64];
        get_window_text(box, text, sizeof text);
        caption = text;
        drive::click(box, IDCANCEL);
    });
    std::int16_t answer = 7;
    WARNING_DRIVER(owner, &answer);
    EXPECT_EQ(answer, 0);
    EXPECT_TRUE(owner_disabled);
    EXPECT_TRUE(is_window_enabled(owner));
    EXPECT_EQ(caption, "Test Signal Oscillator - Warning Message");
    destroy_window(owner);
}

// White and yellow pixels of the warning text as it shows now.
std::pair<int, int> white_and_yellow_in_text(HWND box) {
    QImage image = drive::grab(box);
    RECT r;
    get_window_rect(get_dlg_item(box, text_id), &r);
    // The control's rectangle is in screen coordinates, while the grabbed image starts at the
    // box's client corner. With the control at (130, 250) and that corner at (120, 200), the scan
    // starts at (10, 50).
    POINT origin{0, 0};
    client_to_screen(box, &origin);
    offset_rect(&r, -origin.x, -origin.y);
    int white = 0, yellow = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            QRgb p = image.pixel(x, y);
            // Only exact colours count, each match adding 1; blended pixels at the edges of
            // letters are ignored.
            white += p == qRgb(255, 255, 255);
            yellow += p == qRgb(255, 255, 0);
        }
    return {white, yellow};
}

TEST_F(WarningBox, TextAlternatesWhiteAndYellowOnceASecond) {
    std::vector<std::pair<int, int>> looks;
    std::string text;
    // The looks fall about midway between colour changes: with rewrites near 10, 1010, 2010 and
    // 3010 ms, they see white, yellow, white, yellow.
    for (DWORD at : {500, 1500, 2500, 3500})
        drive::schedule(at, [&] { looks.push_back(white_and_yellow_in_text(warning_box())); });
    drive::schedule(600, [&] {
        std::vector<char> buffer(2048);
        get_dlg_item_text(warning_box(), text_id, buffer.data(), static_cast<int>(buffer.size()));
        text = buffer.data();
    });
    // Comes after the last look; without it the box would stay open and WARNING_DRIVER would not
    // return.
    drive::schedule(3600, [] { drive::click(warning_box(), IDCANCEL); });
    std::int16_t answer = 7;
    WARNING_DRIVER(0, &answer);

    EXPECT_EQ(text, expected_text);
    // The loop below runs over whatever was collected, so with no looks at all it would pass
    // without checking anything.
    ASSERT_EQ(looks.size(), 4u);
    for (std::size_t i = 0; i < looks.size(); ++i) {
        bool white_phase = i % 2 == 0;  // the first rewrite, 10 ms after opening, is white
        auto [white, yellow] = looks[i];
        EXPECT_EQ(white > 0, white_phase) << "second " << i;
        EXPECT_EQ(yellow > 0, !white_phase) << "second " << i;
    }
}

// Once the check box has been clicked, however it was left, later warnings
// show nothing and leave the answer word as the caller preset it.
TEST_F(WarningBox, CheckBoxSuppressesEveryLaterWarning) {
    struct tick_case {
        const char* person;
        int clicks_on_box;
        int button;
        std::int16_t expected;
    };
    // The button alone decides the answer, and any click on the check box sets the flag: two
    // clicks leave it unticked, yet the flag is still 1.
    const tick_case cases[] = {
        {"ticks it and says No", 1, IDCANCEL, 0},
        {"ticks and unticks it and says Yes", 2, IDOK, 1},
    };
    for (const tick_case& c : cases) {
        // The case before leaves the flag at 1, which would keep this case's box from opening.
        g_warning_never_show = 0;
        std::int16_t answer = ask([&c](HWND box) {
            for (int i = 0; i < c.clicks_on_box; ++i) drive::click(box, never_show_id);
            drive::click(box, c.button);
        });
        EXPECT_EQ(answer, c.expected) << c.person;
        EXPECT_EQ(g_warning_never_show, 1) << c.person;

        bool shown = false;
        // If a box does appear, this notes it and clicks it away, so the test fails instead of
        // waiting forever.
        drive::schedule(100, [&shown] {
            if (HWND box = warning_box()) {
                shown = true;
                drive::click(box, IDOK);
            }
        });
        std::int16_t later = 5;
        WARNING_DRIVER(0, &later);
        // A suppressed warning can return before the 100 ms are up, leaving the probe pending with
        // a reference to shown, which ends with this pass of the loop.
        drive::cancel_scheduled();
        EXPECT_FALSE(shown) << c.person;
        EXPECT_EQ(later, 5) << c.person;
    }
}

}  // namespace
