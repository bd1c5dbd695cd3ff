// The test driver itself, headless in virtual time: its clicks, keys and list
// choices arrive as a person's would, scheduled actions run inside modal
// loops, advance() lets timers fire, and grabs and prefixes are real files.
#include "platform/testing/driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/menus/menu.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/resources.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

using namespace win;
namespace drive = win::testing;

namespace {

// Ids of the template's controls, used to drive them and to recognize their commands.
constexpr int ID_PRESS = 10;
constexpr int ID_EDIT = 11;
constexpr int ID_LIST = 12;

// Filled by both procedures below and emptied before each test; a test with several steps clears
// it between them.
std::vector<MSG> g_seen;

// OK and Cancel end the dialog, without which dialog_box would not return. Other commands are just
// recorded, so a click on Press leaves the dialog open.
BOOL recording_dialog(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND) {
        g_seen.push_back(MSG{hwnd, msg, wParam, lParam, 0, {}});
        if (wParam == IDOK || wParam == IDCANCEL) end_dialog(hwnd, wParam);
        return TRUE;
    }
    return FALSE;
}

// Recording does not consume a message: the default handling still runs, for instance for system
// keys.
LRESULT recording_window(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if ((msg >= WM_KEYFIRST && msg <= WM_KEYLAST) || msg == WM_TIMER || msg == WM_COMMAND) g_seen.push_back(MSG{hwnd, msg, wParam, lParam, 0, {}});
    return def_window_proc(hwnd, msg, wParam, lParam);
}

// Returns copies in the order of arrival, so a result stays valid after g_seen is cleared.
std::vector<MSG> seen(UINT msg) {
    std::vector<MSG> out;
    for (const MSG& m : g_seen)
        if (m.message == msg) out.push_back(m);
    return out;
}

// Tests act through the driver and then read what the procedures recorded, or ask the window
// itself. The two open helpers leave a window that is shown, pumped and noted for destruction.
class Driver : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        drive::use_virtual_time();
        module_ = register_module("DRIVERTEST");
        dialog_template t;
        // Registered as "Driven", created as "DRIVEN" and looked up as "driven": template names do
        // not depend on case.
        t.name = "Driven";
        t.caption = "Driven dialog";
        t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
        t.cx = 160;
        t.cy = 100;
        t.controls = {
            dlg::push_button("Press", ID_PRESS, 10, 10, 40, 14),
            dlg::edit_text(ID_EDIT, 10, 30, 100, 12),
            dlg::list_box(ID_LIST, 10, 46, 60, 40),
            dlg::def_push_button("OK", IDOK, 110, 80, 40, 14),
        };
        register_dialog(module_, t);
        WNDCLASS wc;
        wc.lpfnWndProc = recording_window;
        wc.hInstance = module_;
        wc.lpszClassName = "DriverTestWindow";
        register_class(&wc);
    }

    void SetUp() override {
        g_seen.clear();
        // An answer scripted but not used by one test would otherwise be given to the next test's
        // message box.
        detail::clear_message_box_script();
    }

    // Scheduled actions go first: they hold references to locals of a test that has ended, and the
    // pump below could still run them. The quit code is taken last, so one that turns up while
    // pumping does not reach the next test.
    void TearDown() override {
        drive::cancel_scheduled();
        for (HWND h : made_) destroy_window(h);
        drive::pump_until_idle();
        drive::take_quit_code();
    }

    HWND open_dialog() {
        HWND h = create_dialog(module_, "DRIVEN", 0, recording_dialog);
        made_.push_back(h);
        drive::pump_until_idle();
        return h;
    }

    HWND open_window() {
        HWND h = create_window("DriverTestWindow", "Plain", WS_POPUP | WS_VISIBLE, 10, 10, 100, 80, 0, 0, module_,
                               nullptr);
        made_.push_back(h);
        // press_key() names no window, so the keys go to the one with the focus.
        set_focus(h);
        drive::pump_until_idle();
        return h;
    }

    static inline HINSTANCE module_ = 0;
    std::vector<HWND> made_;
};

TEST_F(Driver, FindsDialogsByTemplateNameAndWindowsByCaption) {
    HWND dialog = open_dialog();
    EXPECT_EQ(drive::find_dialog("driven"), dialog);
    EXPECT_EQ(drive::find_top_level("Driven dialog"), dialog);
    EXPECT_EQ(drive::find_dialog("ABSENT"), 0);
    EXPECT_EQ(drive::find_top_level("driven dialog"), 0);  // captions are exact
}

TEST_F(Driver, AClickOnAButtonArrivesAsBnClickedAndAnUnknownIdThrows) {
    HWND dialog = open_dialog();
    drive::click(dialog, ID_PRESS);
    auto commands = seen(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, ID_PRESS);
    EXPECT_EQ(HIWORD(commands[0].lParam), BN_CLICKED);
    // An id that is not in the dialog throws, so a mistyped id fails the test instead of clicking
    // nothing.
    EXPECT_THROW(drive::click(dialog, 999), std::invalid_argument);
}

TEST_F(Driver, TypedTextArrivesWithShiftedCharactersAndUntypeableOnesThrow) {
    HWND dialog = open_dialog();
    HWND edit = get_dlg_item(dialog, ID_EDIT);
    // Capitals, colon, quotes and exclamation mark need Shift, the rest do not, so both kinds
    // follow each other in one text.
    drive::type_text(edit, "Zvr-7100 A/B: \"ok\"!");
    char text[64];
    get_window_text(edit, text, sizeof text);
    EXPECT_STREQ(text, "Zvr-7100 A/B: \"ok\"!");
    // The escape ends before the s, which is no hex digit: the text is the byte 0xB5 and then a
    // typeable letter.
    EXPECT_THROW(drive::type_text(edit, "\xB5s"), std::invalid_argument);
    get_window_text(edit, text, sizeof text);
    EXPECT_STREQ(text, "Zvr-7100 A/B: \"ok\"!");  // nothing of it was typed
}

TEST_F(Driver, KeysWithModifiersBecomeTheMessagesAProgramSees) {
    open_window();
    // The last flag is Alt. It turns the key into a system key, so no ordinary key-down may
    // appear.
    drive::press_key('X', false, false, true);
    auto sys = seen(WM_SYSKEYDOWN);
    ASSERT_EQ(sys.size(), 2u);  // Alt, then X while it is held
    EXPECT_EQ(sys[0].wParam, VK_MENU);
    EXPECT_EQ(sys[1].wParam, 'X');
    EXPECT_TRUE(seen(WM_KEYDOWN).empty());

    g_seen.clear();
    drive::press_key('C', false, true);
    auto chars = seen(WM_CHAR);
    ASSERT_EQ(chars.size(), 1u);
    // C is the third letter: with Ctrl held, the character is its position in the alphabet.
    EXPECT_EQ(chars[0].wParam, 3);  // Ctrl+C

    g_seen.clear();
    drive::press_key(VK_F10);
    EXPECT_EQ(seen(WM_SYSKEYDOWN).size(), 1u);
}

TEST_F(Driver, ChoosingAListEntryMovesTheSelectionAndNotifies) {
    HWND dialog = open_dialog();
    for (const char* s : {"one", "two", "three"})
        send_dlg_item_message(dialog, ID_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    // Entries count from 0, so 2 is the last of the three.
    drive::choose_list_entry(dialog, ID_LIST, 2);
    EXPECT_EQ(send_dlg_item_message(dialog, ID_LIST, LB_GETCURSEL, 0, 0), 2);
    // The list takes the focus first, as under a click (LBN_SETFOCUS), then the choice.
    auto commands = seen(WM_COMMAND);
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back().wParam, ID_LIST);
    EXPECT_EQ(HIWORD(commands.back().lParam), LBN_SELCHANGE);
    EXPECT_EQ(get_focus(), get_dlg_item(dialog, ID_LIST));
}

TEST_F(Driver, MenuChoicesArriveAsTheProgramsCommands) {
    HWND w = open_window();
    HMENU file = create_popup_menu();
    append_menu(file, MF_STRING, 41, "&Open");
    append_menu(file, MF_STRING | MF_GRAYED, 42, "&Save");
    HMENU bar = create_menu();
    append_menu(bar, MF_POPUP, file, "&File");
    set_menu(w, bar);
    EXPECT_TRUE(drive::choose_menu(w, 41));
    // A grayed entry and an id that is not in the menu both give false, and neither may leave a
    // command behind; the list of ids below would show it.
    EXPECT_FALSE(drive::choose_menu(w, 42));
    EXPECT_FALSE(drive::choose_menu(w, 99));

    HMENU popup = create_popup_menu();
    append_menu(popup, MF_STRING, 51, "Mute");
    // Set before the menu opens, because track_popup_menu runs its own loop and returns when the
    // choice is made.
    drive::choose_next_popup(51);
    track_popup_menu(popup, TPM_RIGHTBUTTON, 20, 20, 0, w, nullptr);
    drive::pump_until_idle();
    std::vector<WPARAM> ids;
    for (const MSG& m : seen(WM_COMMAND)) ids.push_back(m.wParam);
    EXPECT_EQ(ids, (std::vector<WPARAM>{41, 51}));
    // The bar is taken off the window before it is destroyed, so the window does not hold a dead
    // menu when TearDown destroys it.
    set_menu(w, 0);
    destroy_menu(bar);
    destroy_menu(popup);
}

TEST_F(Driver, AScheduledActionRunsInsideAModalDialogsLoop) {
    bool ran_inside = false;
    // Scheduled beforehand, since dialog_box does not return until the dialog ends. Its loop
    // reaches the 500 ms in virtual time, and the click on OK then lets it return IDOK.
    drive::schedule(500, [&] {
        HWND modal = drive::find_dialog("DRIVEN");
        ran_inside = modal != 0;
        drive::click(modal, IDOK);
    });
    EXPECT_EQ(drive::scheduled_left(), 1);
    EXPECT_EQ(dialog_box(module_, "DRIVEN", 0, recording_dialog), IDOK);
    EXPECT_TRUE(ran_inside);
    EXPECT_EQ(drive::scheduled_left(), 0);
}

TEST_F(Driver, ScheduledActionsRunInTheOrderTheyComeDue) {
    std::vector<int> order;
    drive::schedule(300, [&] { order.push_back(3); });
    drive::schedule(100, [&] { order.push_back(1); });
    drive::schedule(200, [&] { order.push_back(2); });
    // At 250 ms the actions due at 100 and 200 have run; another 100 makes 350, which passes the
    // one due at 300. They were scheduled in a different order on purpose of the check.
    drive::advance(250);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    drive::advance(100);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(Driver, AMessageBoxIsAnsweredAsScriptedAndJournaled) {
    HWND owner = open_window();
    // The list of shown boxes goes on growing across tests, so the check is for one more than
    // before.
    std::size_t before = drive::message_boxes_shown().size();
    // The answer is laid ready first, because message_box is modal and would otherwise wait for
    // one.
    drive::answer_next_message_box(IDNO);
    EXPECT_EQ(message_box(owner, "Go on?", "Question", MB_YESNO | MB_ICONQUESTION), IDNO);
    auto boxes = drive::message_boxes_shown();
    ASSERT_EQ(boxes.size(), before + 1);
    EXPECT_NE(boxes.back().line().find("Go on?"), std::string::npos);
}

TEST_F(Driver, AdvanceFiresTimersAsTheyComeDue) {
    HWND w = open_window();
    set_timer(w, 1, 100, nullptr);
    drive::advance(1000);
    // Due at 100, 200 and so on up to 1000: the one at the very end of the advance counts too.
    EXPECT_EQ(seen(WM_TIMER).size(), 10u);
    kill_timer(w, 1);
}

TEST_F(Driver, PumpingStopsAtQuitAndKeepsItsCode) {
    post_quit_message(3);
    // False tells that a quit ended the pumping. Its code can be taken once, and after that
    // pumping works as before.
    EXPECT_FALSE(drive::pump_until_idle());
    EXPECT_EQ(drive::take_quit_code(), 3);
    EXPECT_EQ(drive::take_quit_code(), std::nullopt);
    EXPECT_TRUE(drive::pump_until_idle());
}

TEST_F(Driver, AGrabSavedAsPngReadsBackAsTheWindowsPixels) {
    HWND dialog = open_dialog();
    drive::temp_prefix dir;
    std::string file = dir.path() + "/dialog.png";
    ASSERT_TRUE(drive::save_png(get_dlg_item(dialog, ID_PRESS), file));  // a control gives its dialog
    QImage back(QString::fromStdString(file));
    QImage grabbed = drive::grab(dialog);
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), grabbed.size());
    // The file may come back in another pixel format, so both are converted before they are
    // compared.
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), grabbed.convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(drive::grab(0).isNull());
}

TEST(TempPrefix, GivesAFreshPrefixAndPutsTheOldOneBack) {
    // An older value is set first, so the test can see it put back when the inner block ends.
    setenv("ZVR_PREFIX", "/nowhere/old", 1);
    std::string made;
    {
        drive::temp_prefix prefix;
        made = prefix.path();
        EXPECT_EQ(std::getenv("ZVR_PREFIX"), made);
        EXPECT_TRUE(std::filesystem::is_directory(made));
        EXPECT_TRUE(std::filesystem::is_empty(made));
        // The prefix is no longer empty when it goes, so removing it has to take the folders
        // inside along.
        std::filesystem::create_directories(made + "/drive_c/ZVR");
    }
    EXPECT_FALSE(std::filesystem::exists(made));
    EXPECT_STREQ(std::getenv("ZVR_PREFIX"), "/nowhere/old");
    unsetenv("ZVR_PREFIX");
    { drive::temp_prefix prefix; }
    // With no earlier value, the variable has to be removed again, not left behind empty.
    EXPECT_EQ(std::getenv("ZVR_PREFIX"), nullptr);
}

}  // namespace
