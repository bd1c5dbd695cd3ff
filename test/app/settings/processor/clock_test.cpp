// The processor clock: typed times and dates as a table of good and bad
// texts, the date re-ordered day first on its way to the processor, OK
// without a change, "Use Current Time", a bad entry refused in the dialog and
// a refusal of the processor putting the old texts back.
#include "app/settings/processor/clock_dialog.h"
#include "test/app/settings/settings_dialog_fixture.h"

namespace {

using namespace clock_id;

// Checks the clock dialog at two levels. The first two tests call the entry functions directly,
// with no dialog: a typed text comes back in its stored form, or as an empty optional when
// refused. The fixture tests then run steps inside the open dialog and compare three places: the
// edits, which show the month first, and g_system_info and the simulated processor, which both
// hold the day first. A test that leaves out connect() runs off line.
TEST(clock_entries, times) {
    struct time_case {
        const char* typed;
        const char* kept;  // nullptr: refused
    };
    // Accepted texts come back as two digits, colon, two digits: "9:05" gains a zero and " 07:15 "
    // loses its blanks. The minutes are not padded in the same way, so "12:3" is refused.
    for (const time_case& c : {time_case{"12:30", "12:30"}, time_case{"00:00", "00:00"}, time_case{"23:59", "23:59"},
                               time_case{"9:05", "09:05"}, time_case{" 07:15 ", "07:15"}, time_case{"24:00", nullptr},
                               time_case{"12:60", nullptr}, time_case{"1230", nullptr}, time_case{"12:3", nullptr},
                               time_case{"", nullptr}, time_case{"ab:cd", nullptr}, time_case{"123:00", nullptr}}) {
        std::optional<std::string> kept = clock_time_entry(c.typed);
        EXPECT_EQ(kept.has_value(), c.kept != nullptr) << c.typed;
        // EXPECT_EQ lets the test run on after a mismatch, so both sides are checked before the
        // empty optional or the null text could be read.
        if (kept && c.kept) {
            EXPECT_EQ(*kept, c.kept) << c.typed;
        }
    }
}

TEST(clock_entries, dates_are_kept_day_first) {
    struct date_case {
        const char* typed;
        const char* kept;
    };
    // The month is read first and never swapped to rescue an entry: "1/5/2026" is 5 January and
    // becomes "05/01/2026", while "13/01/2001" is refused. 29 February passes in 2000, a leap year
    // because 400 divides it, but not in 1900.
    for (const date_case& c :
         {date_case{"12/31/1999", "31/12/1999"}, date_case{"2/29/2000", "29/02/2000"},
          date_case{"1/5/2026", "05/01/2026"}, date_case{"02/29/1900", nullptr}, date_case{"04/31/2001", nullptr},
          date_case{"13/01/2001", nullptr}, date_case{"00/10/2001", nullptr}, date_case{"12/31/99", nullptr},
          date_case{"12-31-1999", nullptr}, date_case{"12/31/1999x", nullptr}, date_case{"", nullptr},
          date_case{"N/A", nullptr}}) {
        std::optional<std::string> kept = clock_date_entry(c.typed);
        EXPECT_EQ(kept.has_value(), c.kept != nullptr) << c.typed;
        if (kept && c.kept) {
            EXPECT_EQ(*kept, c.kept) << c.typed;
        }
    }
    // The way back, for display. A text that is no date passes through unchanged.
    EXPECT_EQ(month_first("31/12/1999"), "12/31/1999");
    EXPECT_EQ(month_first("N/A"), "N/A");
}

class clock_dialog : public settings_test::settings_dialog_fixture {
protected:
    void SetUp() override {
        settings_dialog_fixture::SetUp();
        set_text(g_system_info->time, "08:15");
        // Day 20 cannot be a month, so a mix-up of the two orders cannot go unnoticed.
        set_text(g_system_info->date, "20/06/1996");
    }
    void run_clock(std::vector<step> steps) { run_dialog(clock_dialog_name, cmd::set_date_time, std::move(steps)); }
    const sim::regular_state& sim_clock() { return processor.state().regular; }
};

TEST_F(clock_dialog, a_typed_date_reaches_the_processor_day_first) {
    connect();
    std::string shown;
    // The look comes before type() replaces the text, so it catches what the dialog filled in when
    // it opened.
    run_clock({[&](win::HWND d) { shown = text_in(d, date_edit); }, type(time_edit, "21:45"),
               type(date_edit, "12/31/1999"), press(ok)});
    EXPECT_EQ(shown, "06/20/1996");
    EXPECT_EQ(text_view(g_system_info->date), "31/12/1999");
    EXPECT_EQ(text_view(g_system_info->time), "21:45");
    EXPECT_EQ(sim_clock().date, "31/12/1999");
    EXPECT_EQ(sim_clock().time, "21:45");
}

TEST_F(clock_dialog, ok_without_a_change_sends_nothing) {
    connect();
    run_clock({press(ok)});
    EXPECT_TRUE(commands_received().empty());
}

// The virtual clock starts on 1 January 2000 at noon.
TEST_F(clock_dialog, use_current_time_takes_the_pc_clock) {
    connect();
    std::string date_shown;
    // The date is read between the two presses: before the first it is still the stored one, and
    // after OK the dialog is gone.
    run_clock({press(current_time), [&](win::HWND d) { date_shown = text_in(d, date_edit); }, press(ok)});
    EXPECT_EQ(date_shown, "01/01/2000");
    EXPECT_EQ(sim_clock().date, "01/01/2000");
    // Only the hour is compared, as the minutes may have moved on while the steps ran.
    EXPECT_EQ(sim_clock().time.substr(0, 3), "12:");
}

TEST_F(clock_dialog, a_bad_entry_is_refused_and_the_dialog_stays) {
    connect();
    bool open_after = false;
    // 02/30 has the right form but is no day of the calendar. The last press is needed because the
    // refused OK leaves the dialog open.
    run_clock({type(date_edit, "02/30/2001"), press(ok),
               [&](win::HWND d) { open_after = win::is_window(d) && win::is_window_visible(d); }, press(cancel)});
    EXPECT_TRUE(open_after);
    EXPECT_EQ(box_texts(),
              std::vector<std::string>{"The date must be typed as MM/DD/YYYY and be a day of the calendar"});
    EXPECT_TRUE(commands_received().empty());
    EXPECT_EQ(text_view(g_system_info->date), "20/06/1996");
}

TEST_F(clock_dialog, a_refusal_of_the_processor_puts_the_old_texts_back) {
    connect();
    // Added after connect(), so that the single refused frame is not used up by the connecting
    // itself.
    processor.add_fault(sim::fault{.what = sim::fault::kind::nak, .frames = 1, .code = '6'});
    run_clock({type(time_edit, "10:00"), press(ok)});
    EXPECT_EQ(box_texts().back(), "Not able to set the ZVR Date and Time ... try again later");
    // The record returns to its own earlier text, not to the processor's time, which is 12:00
    // here.
    EXPECT_EQ(text_view(g_system_info->time), "08:15");
    EXPECT_EQ(sim_clock().time, "12:00");
}

TEST_F(clock_dialog, off_line_only_the_stored_texts_change) {
    run_clock({type(time_edit, "06:00"), press(ok)});
    EXPECT_EQ(text_view(g_system_info->time), "06:00");
    EXPECT_TRUE(box_texts().empty());
}

}  // namespace
