// The automation delay, the non-sync fade and the projector setup times:
// bar gestures as tables (range, what is sent), a thumb drag sending each
// value, a refusal putting the old value back, the fade's template by
// firmware, and the setup times only with the system privilege.
#include "app/settings/processor/setup_times_dialog.h"
#include "app/settings/processor/single_setting_dialogs.h"
#include "app/shell/transfer/firmware_checks.h"
#include "test/app/settings/settings_dialog_fixture.h"

namespace {

using namespace single_setting_id;

// Drives the scroll bars of three dialogs by sending them WM_VSCROLL messages, then compares the
// program's value with the simulated processor's. Each test puts the starting value into the
// program's variable first and opens the dialog afterwards. The automation delay and the fade are
// found in the processor's regular state, the setup times in its irregular state. Bars count from
// the top, so a higher thumb position means a lower value. setup_times builds on the plain fixture
// and adds the privilege and a full set of times.
class setting_bars : public settings_test::settings_dialog_fixture {
protected:
    const sim::regular_state& regular() { return processor.state().regular; }
    const sim::irregular_state& irregular() { return processor.state().irregular; }
};

// One gesture on the bar, from a value, and the value after it.
struct gesture {
    win::WPARAM code;
    // Counts only for the two thumb codes; the other gestures leave it at 0.
    int thumb;
    // Equal where the gesture must change nothing, as at the ends of the range.
    word before, after;
};

TEST_F(setting_bars, the_automation_delay_follows_the_bar_from_0_to_30_seconds) {
    connect();
    // A page moves by one, just as a line does: 15 goes to 14. A thumb at 10 gives 30 - 10 = 20,
    // and a step beyond 0 or 30 stays where it is.
    for (const gesture& g :
         {gesture{win::SB_LINEUP, 0, 15, 16}, gesture{win::SB_PAGEDOWN, 0, 15, 14}, gesture{win::SB_LINEUP, 0, 30, 30},
          gesture{win::SB_LINEDOWN, 0, 0, 0}, gesture{win::SB_THUMBPOSITION, 10, 15, 20},
          gesture{win::SB_TOP, 0, 3, 30}, gesture{win::SB_BOTTOM, 0, 3, 0}, gesture{win::SB_ENDSCROLL, 0, 7, 7}}) {
        g_automation_delay = g.before;
        // This local hides the control id of the same name, which is why the step below spells the
        // id out from the global scope.
        std::string readout;
        run_dialog(automation_delay_dialog_name, automation_delay_item,
                   {scroll(bar, g.code, g.thumb),
                    [&](win::HWND d) { readout = text_in(d, ::single_setting_id::readout); }, press(ok)});
        EXPECT_EQ(g_automation_delay, g.after) << "code " << g.code << " from " << g.before;
        char expected[8];
        std::snprintf(expected, sizeof expected, "%02d", g.after);
        EXPECT_EQ(readout, expected);
        // Without a change the processor need not have been told: in the third case the program is
        // set to 30 while the processor still holds the 14 of the case before.
        if (g.after != g.before) {
            EXPECT_EQ(regular().automation_delay, g.after);
        }
    }
    EXPECT_EQ(g_remote_fader_control, 1);
    EXPECT_EQ(g_modified, 1);
}

TEST_F(setting_bars, a_thumb_drag_sends_each_new_value) {
    connect();
    g_automation_delay = 15;
    // The positions 14, 13, 13 and 12 stand for 16, 17, 17 and 18. The repeated 17 is not sent
    // again, which leaves three commands.
    run_dialog(automation_delay_dialog_name, automation_delay_item,
               {scroll(bar, win::SB_THUMBTRACK, 14), scroll(bar, win::SB_THUMBTRACK, 13),
                scroll(bar, win::SB_THUMBTRACK, 13), scroll(bar, win::SB_THUMBPOSITION, 12), press(ok)});
    EXPECT_EQ(commands_received().size(), 3u);
    EXPECT_EQ(regular().automation_delay, 18);
}

TEST_F(setting_bars, a_refusal_puts_the_old_value_back_and_off_line_only_the_record_changes) {
    connect();
    g_non_sync_fade_time = 2;
    processor.add_fault(sim::fault{.what = sim::fault::kind::nak, .frames = 1, .code = '6'});
    run_dialog(non_sync_fade_in_out_dialog_name, cmd::non_sync_fade, {scroll(bar, win::SB_LINEUP), press(ok)});
    EXPECT_EQ(g_non_sync_fade_time, 2);
    // The processor never had the 2 set above, so its 0 shows that the refused value did not get
    // in.
    EXPECT_EQ(regular().non_sync_fade, 0);
    disconnect();
    // Off line the same bar goes to its top, 5, and the value stays.
    run_dialog(non_sync_fade_in_out_dialog_name, cmd::non_sync_fade, {scroll(bar, win::SB_TOP), press(ok)});
    EXPECT_EQ(g_non_sync_fade_time, 5);
}

TEST_F(setting_bars, the_fade_template_follows_the_firmware) {
    // 284 and 283 are the two sides of the change of template.
    for (auto [firmware, name] :
         {std::pair<word, const char*>{284, non_sync_fade_in_out_dialog_name}, {283, non_sync_fade_in_dialog_name}}) {
        g_firmware_number = firmware;
        bool opened = false;
        // The step waits for a dialog of this template name, so opened stays false if the other
        // template comes up.
        run_dialog(name, cmd::non_sync_fade, {[&](win::HWND d) { opened = d != 0; }, press(ok)});
        EXPECT_TRUE(opened) << firmware;
    }
}

class setup_times : public setting_bars {
protected:
    void SetUp() override {
        setting_bars::SetUp();
        g_system_privilege = 1;
        // All the times travel in one command, so each needs a value the processor accepts, or
        // moving any bar would be refused.
        g_system_setup->main_hold = 8;
        g_system_setup->da_hold = 8;
        g_system_setup->dcm_crossfade = 35;
        g_system_setup->acm_crossfade = 35;
        g_system_setup->tbc_window = 3;
        g_system_setup->coarse_lip_sync = {32, 32};
    }
    void run_setup(std::vector<step> steps) {
        run_dialog(setup_times_dialog_name, setup_times_command, std::move(steps));
    }
};

TEST_F(setup_times, each_bar_sends_all_five_times_within_its_range) {
    using namespace setup_times_id;
    connect();
    struct bar_case {
        int bar;
        win::WPARAM code;
        int thumb;
        // Pointers to members, here into the program's record and below into the processor's
        // state, let one loop serve all five bars.
        word system_setup_record::*time;
        word after;
        int sim::irregular_state::*held;
    };
    // The settings are not reset between cases: the main hold of 255 from the first goes out again
    // with each later one. The others try the lowest hold, 1, a thumb position, a single step from
    // 35 to 36, and the top of the window bar, 8.
    for (const bar_case& c : {
             bar_case{main_hold_bar, win::SB_TOP, 0, &system_setup_record::main_hold, 255,
                      &sim::irregular_state::main_hold},
             bar_case{da_hold_bar, win::SB_BOTTOM, 0, &system_setup_record::da_hold, 1, &sim::irregular_state::da_hold},
             bar_case{dcm_crossfade_bar, win::SB_THUMBPOSITION, 51, &system_setup_record::dcm_crossfade, 100,
                      &sim::irregular_state::dcm_crossfade},
             bar_case{acm_crossfade_bar, win::SB_LINEUP, 0, &system_setup_record::acm_crossfade, 36,
                      &sim::irregular_state::acm_crossfade},
             bar_case{tbc_window_bar, win::SB_TOP, 0, &system_setup_record::tbc_window, 8,
                      &sim::irregular_state::tbc_window},
         }) {
        std::string readout;
        // The id of a bar's readout is the bar's own id plus one.
        run_setup({scroll(c.bar, c.code, c.thumb), [&](win::HWND d) { readout = text_in(d, c.bar + 1); }, press(done)});
        EXPECT_EQ((*g_system_setup).*c.time, c.after) << c.bar;
        EXPECT_EQ(irregular().*c.held, c.after) << c.bar;
        char expected[16];
        // Five places wide with one decimal: 255 reads "255.0" and 8 reads "  8.0".
        std::snprintf(expected, sizeof expected, "%5.1f", static_cast<double>(c.after));
        EXPECT_EQ(readout, expected);
    }
    // The two lip sync values go out with every send and must arrive unchanged.
    EXPECT_EQ(irregular().lip, (std::array<int, 2>{32, 32}));
}

// A dragged thumb only shows its value; the final position sends it.
TEST_F(setup_times, a_thumb_being_dragged_sends_nothing) {
    using namespace setup_times_id;
    connect();
    std::string shown;
    run_setup({scroll(tbc_window_bar, win::SB_THUMBTRACK, 2),
               [&](win::HWND d) { shown = text_in(d, tbc_window_bar + 1); }, press(done)});
    // The top of this bar is 8 and its positions start at 1, so position 2 reads 7.
    EXPECT_EQ(shown, "  7.0");
    // Closing with Done does not take over the value that was only shown.
    EXPECT_EQ(g_system_setup->tbc_window, 3);
    EXPECT_TRUE(commands_received().empty());
}

// A word the processor finds out of range (here one a project file brought)
// makes it refuse the whole setup: the moved bar goes back and says so.
TEST_F(setup_times, a_refusal_puts_the_old_value_back_and_names_it) {
    using namespace setup_times_id;
    connect();
    // The moved bar's own value, 8 + 1 = 9, is within range; this word alone causes the refusal.
    g_system_setup->dcm_crossfade = 200;
    std::string status_text;
    run_setup(
        {scroll(main_hold_bar, win::SB_LINEUP), [&](win::HWND d) { status_text = text_in(d, status); }, press(done)});
    EXPECT_EQ(g_system_setup->main_hold, 8);
    EXPECT_EQ(irregular().main_hold, 8);
    EXPECT_EQ(status_text, "   9.0 for the main hold setting is out of range");
}

TEST_F(setup_times, only_the_system_privilege_opens_it) {
    // SetUp granted the privilege, so it is taken away again before the command.
    g_system_privilege = 0;
    bool opened = false;
    run_setup({[&](win::HWND d) { opened = d != 0; }});
    // Gives the waiting script time to find a dialog, so that false means none came.
    win::testing::advance(100);
    EXPECT_FALSE(opened);
    EXPECT_EQ(g_idle, 1);
}

}  // namespace
