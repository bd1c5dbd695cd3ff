// The System Status dialog on line and off line: what one collection shows,
// a status bit that clears at the next collection, the PC clock lines that
// alone move between collections, the ZVR-K5400's hidden lines, and the
// date texts as a table.
#include <functional>
#include <map>
#include <string>

#include "app/resources/resources.h"
#include "app/shell/main_window/main_commands.h"
#include "app/tests/performance/system_status.h"
#include "test/app/app_fixture.h"

namespace {

using namespace status_id;
using win::testing::click;
using win::testing::find_dialog;
using win::testing::schedule;

// Runs the System Status dialog through the main window's command and looks at it from scheduled
// actions. A test sets up the processor or the model, schedules its looks with at, then calls run,
// which returns once the dialog has closed. The actions store what they see in the test's locals
// by reference, and most checks follow after run. Tests that call connect show the processor's own
// reports, and the others show what the program holds off line.
class system_status : public app_test::main_dialog_fixture {
protected:
    void at(win::DWORD ms, std::function<void(win::HWND)> action) {
        // The dialog is looked up when the action fires, because it does not exist yet when the
        // action is scheduled.
        schedule(ms, [action] { action(find_dialog(system_status_dialog_name)); });
    }
    // OK has to be scheduled before the command, which does not return while the dialog is open.
    // ok_ms must be later than every look the test has scheduled.
    void run(win::DWORD ok_ms) {
        at(ok_ms, [](win::HWND d) { click(d, win::IDOK); });
        main_command(g_main_dialog, cmd::system_status);
    }
    static std::string text_in(win::HWND d, int id) {
        char text[128] = "";
        win::get_dlg_item_text(d, id, text, sizeof text);
        return text;
    }
    static std::map<int, std::string> texts(win::HWND d) {
        std::map<int, std::string> t;
        for (int id : {serial_number, software_version, hours_on, hours_film, hours_vrax, system_state,
                       processor_date, processor_time, film_title, film_version, film_date, recorder_serial,
                       film_reel, film_footage, remote_fader, headphone})
            t[id] = text_in(d, id);
        return t;
    }
    // True needs the box both checked and enabled, so false alone does not tell which of the two
    // is missing.
    static bool box_on(win::HWND d, int id) {
        return win::is_dlg_button_checked(d, id) == win::BST_CHECKED && win::is_window_enabled(win::get_dlg_item(d, id));
    }
};

TEST_F(system_status, OnLineOneCollectionShowsWhatTheProcessorReports) {
    sim::processor_state& s = processor.state();
    s.program_frames.film_state = 2;
    s.program_frames.status_bytes[4] = 0x01 | 0x04;  // byte 22: the reader's LED, the CCD signal
    // Boxes run eight to a byte from byte 22, while the array index falls as the byte number
    // rises. Bit 2 of byte 22 is box 2, and bit 3 of byte 25 is box 3 * 8 + 3 = 27.
    s.program_frames.status_bytes[1] = 0x08;         // byte 25: phantom power of mic 1
    s.program_frames.film_texts[2] = "11/22/99";
    s.regular.time = "09:30";
    // The processor sends the day first; the dialog is expected to show 12/24/2026.
    s.regular.date = "24/12/2026";
    s.regular.reel = 3;
    s.regular.feet = 1234;
    s.regular.frames = 5;
    // The position is an index into the labels, so 1 shows the label set on the next line.
    s.regular.headphone_position = 1;
    set_text(g_system_options->headphone_labels[1], "Left Center");
    connect();

    std::map<int, std::string> shown;
    // Each flag starts at the opposite of what is expected, so an action that never ran fails the
    // test.
    bool led_then = false, led_later = true, ccd_later = false, mic_later = false;
    at(1000, [&](win::HWND d) {
        shown = texts(d);
        led_then = box_on(d, status_box_first);
        // Drops the LED bit and keeps the CCD bit; byte 25 is not touched, so box 27 must survive
        // the new collection.
        s.program_frames.status_bytes[4] = 0x04;
        click(d, collect);
        // The boxes are read as soon as click returns, so the collection has to be finished by
        // then. The second half also catches a box that is disabled but still checked.
        led_later = box_on(d, status_box_first) || win::is_dlg_button_checked(d, status_box_first);
        ccd_later = box_on(d, status_box_first + 2);
        mic_later = box_on(d, status_box_first + 27);
    });
    run(2000);

    EXPECT_EQ(shown[serial_number], "ZVR Serial Number: 12345");
    EXPECT_EQ(shown[software_version], "ZVR Software Version: 297");
    EXPECT_EQ(shown[hours_on], "Hours ZVR on: 1234");
    EXPECT_EQ(shown[hours_film], "Hours Film running: 456");
    EXPECT_EQ(shown[hours_vrax], "Hours VRAX reproduced: 78");
    EXPECT_EQ(shown[system_state], "ZVR System Status: VRAX is running");
    EXPECT_EQ(shown[processor_date], "ZVR Current Date: 12/24/2026");
    EXPECT_EQ(shown[processor_time], "ZVR Current Time: 09:30");
    EXPECT_EQ(shown[film_date], "Film Date: 11/22/1999");
    EXPECT_EQ(shown[film_reel], "Film Reel: 3");
    EXPECT_EQ(shown[film_footage], "Film Footage: 1234- 5");
    EXPECT_EQ(shown[headphone], "Hphone: Left Center");
    EXPECT_EQ(shown[film_title].rfind("Film Title: Demonstration Reel", 0), 0u);
    EXPECT_TRUE(led_then);
    EXPECT_FALSE(led_later);  // unchecked and disabled
    EXPECT_TRUE(ccd_later);
    EXPECT_TRUE(mic_later);
    EXPECT_EQ(g_idle, 1);
}

TEST_F(system_status, OnlyThePcClockMovesBetweenCollections) {
    connect();
    std::string early, later, serial_later;
    // Starts at a number that cannot pass, so the zero must come from the look at 6600 ms.
    std::size_t frames_between = 99;
    at(1000, [&](win::HWND d) {
        processor.forget_log();
        // Blanking both lines shows who writes them again: the clock line must still be empty at
        // 5800 ms and filled by 6600 ms, while the serial number stays empty because no collection
        // ran.
        win::set_dlg_item_text(d, pc_time, "");
        win::set_dlg_item_text(d, serial_number, "");
    });
    at(5800, [&](win::HWND d) { early = text_in(d, pc_time); });
    at(6600, [&](win::HWND d) {
        later = text_in(d, pc_time);
        serial_later = text_in(d, serial_number);
        frames_between = frames_received().size();
    });
    run(6700);
    EXPECT_EQ(early, "");
    EXPECT_EQ(later.rfind("Current Time: ", 0), 0u);
    EXPECT_EQ(serial_later, "");
    EXPECT_EQ(frames_between, 0u);
}

// OK and Help pressed while the opening collection waits for the processor.
TEST_F(system_status, OkIsRefusedWhileACollectionWaits) {
    connect();
    bool open_after_ok = false;
    at(60, [&](win::HWND d) {
        click(d, win::IDOK);
        click(d, help);
        open_after_ok = find_dialog(system_status_dialog_name) != 0;
    });
    // The OK that run schedules comes at 2000 ms, when the collection no longer holds the dialog,
    // and lets it end.
    run(2000);
    EXPECT_TRUE(open_after_ok);
    EXPECT_TRUE(win::journal::entries_of("help").empty());
    EXPECT_EQ(find_dialog(system_status_dialog_name), 0);
}

TEST_F(system_status, OffLineTheStoredRecordsAreShown) {
    std::map<int, std::string> shown;
    at(100, [&](win::HWND d) { shown = texts(d); });
    run(200);
    EXPECT_EQ(shown[serial_number], "ZVR Serial Number: N/A");
    EXPECT_EQ(shown[processor_date], "ZVR Current Date: N/A");
    EXPECT_EQ(shown[processor_time], "ZVR Current Time: N/A");
    EXPECT_EQ(shown[film_date], "Film Date: N/A");
    EXPECT_EQ(shown[system_state], "ZVR System Status: Film is not running");
    // Feet are padded to four places and frames to two, with blanks and not zeros.
    EXPECT_EQ(shown[film_footage], "Film Footage:    0- 0");
}

TEST_F(system_status, TheZvrK5400HidesThePhantomPowerHeadphoneAndAutomationLines) {
    g_model = model_k5400;
    std::map<int, bool> visible;
    at(100, [&](win::HWND d) {
        // remote_fader is the contrast here: it stays visible on this model while the other four
        // are hidden.
        for (int id : {status_box_first + 27, status_box_first + 28, headphone, fader_automation, remote_fader})
            visible[id] = win::is_window_visible(win::get_dlg_item(d, id));
    });
    run(200);
    EXPECT_FALSE(visible[status_box_first + 27]);
    EXPECT_FALSE(visible[status_box_first + 28]);
    EXPECT_FALSE(visible[headphone]);
    EXPECT_FALSE(visible[fader_automation]);
    EXPECT_TRUE(visible[remote_fader]);
}

// Two-digit years turn between 90 and 91: 90 becomes 2090 and 91 becomes 1991. A text that is not
// a whole date is shown as stored, even "11/2   9", which has the eight characters of one.
TEST(system_status_texts, FilmDatesAndTheProcessorsDate) {
    struct row {
        const char* stored;
        const char* shown;
    } film[] = {
        {"N/A", "Film Date: N/A"},         {"11/2   9", "Film Date: 11/2   9"}, {"11/22/99", "Film Date: 11/22/1999"},
        {"03/15/01", "Film Date: 03/15/2001"}, {"01/01/90", "Film Date: 01/01/2090"}, {"01/01/91", "Film Date: 01/01/1991"},
        {"01/01/00", "Film Date: 01/01/2000"}, {"11/22/", "Film Date: 11/22/"},
    };
    for (const row& r : film) EXPECT_EQ(film_date_text(r.stored), r.shown) << r.stored;
    // Day and month change places only in the full form with slashes; dashes or a one-digit day
    // leave the text as it came.
    struct row2 {
        const char* stored;
        const char* shown;
    } processor[] = {{"24/12/2026", "12/24/2026"}, {"N/A", "N/A"}, {"24-12-2026", "24-12-2026"}, {"4/12/2026", "4/12/2026"}};
    for (const row2& r : processor) EXPECT_EQ(processor_date_text(r.stored), r.shown) << r.stored;
    std::tm t{};
    // tm counts months from 0 and years from 1900, so 3 and 101 give 04 and 2001. The weekday is
    // set by hand because nothing here derives it from the date.
    t.tm_wday = 2;
    t.tm_mon = 3;
    t.tm_mday = 3;
    t.tm_year = 101;
    t.tm_hour = 9;
    t.tm_min = 5;
    EXPECT_EQ(pc_date_text(t), "Current Date: Tue 04/03/2001");
    EXPECT_EQ(pc_time_text(t), "Current Time: 09:05");
}

}  // namespace
