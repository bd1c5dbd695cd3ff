// The main dialog's dispatch: one command at a time under the busy flag, the
// modal launcher resting the timers, the dialog keys that must do nothing,
// and the exit that returns a connected processor to normal operation.
#include <string>
#include <vector>

#include "app/shell/main_window/busy_guard.h"
#include "app/shell/main_window/colours.h"
#include "app/shell/main_window/main_timers.h"
#include "msgpump/qvtamsg.h"
#include "platform/commdlg/choose_color.h"
#include "platform/user/input.h"
#include "platform/user/timer.h"
#include "test/app/app_fixture.h"

namespace {

using win::detail::has_timer;
using win::testing::schedule;

class dispatch : public app_test::main_dialog_fixture {};

// A window whose one command runs under the full guard and, the first time,
// waits as a processor exchange does: pumping messages, among them a second
// click of the same command.
int runs = 0;
int reposts_seen = 0;

win::LRESULT guarded_proc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    if (msg != win::WM_COMMAND) return win::def_window_proc(hwnd, msg, wParam, lParam);
    bool ran = run_guarded(hwnd, wParam, guard_kind::full, [&] {
        if (++runs > 1) return;
        win::post_message(hwnd, win::WM_COMMAND, wParam, 0);
        for (int i = 0; i < 50; ++i) CHECK_MESSAGE();
    });
    if (!ran) ++reposts_seen;
    return 0;
}

TEST_F(dispatch, ACommandArrivingWhileAnotherRunsRunsOnceAfterIt) {
    win::WNDCLASS wc{};
    wc.lpfnWndProc = guarded_proc;
    wc.lpszClassName = "GuardedCommands";
    win::register_class(&wc);
    win::HWND hwnd = win::create_window("GuardedCommands", "", 0, 0, 0, 10, 10, 0, 0, 0, nullptr);
    runs = reposts_seen = 0;
    win::send_message(hwnd, win::WM_COMMAND, 1250, 0);
    EXPECT_EQ(runs, 1);
    EXPECT_GE(reposts_seen, 1);  // it came back while the first was still running
    win::testing::pump_until_idle();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(g_idle, 1);
    win::destroy_window(hwnd);
}

// A scroll message that arrives while a command runs is dropped, not kept
// for later: the bar keeps the stored value.
TEST_F(dispatch, AScrollWhileACommandRunsIsDropped) {
    connect();
    win::HWND band = win::get_dlg_item(g_main_dialog, eq_id::band_bar_first + 3);
    auto scroll = [band](win::WPARAM code) {
        win::send_message(g_main_dialog, win::WM_VSCROLL, code, win::MAKELONG(0, band));
    };
    word before = g_channels[0].geq_gain[3];
    g_idle = 0;
    scroll(win::SB_LINEUP);
    scroll(win::SB_ENDSCROLL);
    g_idle = 1;
    win::testing::pump_until_idle();
    EXPECT_EQ(g_channels[0].geq_gain[3], before);
    EXPECT_TRUE(processor.frames_received().empty());
    scroll(win::SB_LINEUP);
    scroll(win::SB_ENDSCROLL);
    EXPECT_NE(g_channels[0].geq_gain[3], before);
    EXPECT_EQ(processor.frames_received().size(), 1u);
}

TEST_F(dispatch, ModalDialogRestsThePollCyclingAndClippingTimersAndRearmsThem) {
    connect();  // a ZVR-K7100 at 2.97: the poll may run
    g_cycling = 1;
    win::set_timer(g_main_dialog, cycling_timer, 500, nullptr);
    bool rested = false;
    schedule(20, [&] {
        rested = g_idle == 0 && !has_timer(g_main_dialog, status_poll_timer) &&
                 !has_timer(g_main_dialog, cycling_timer) && !has_timer(g_main_dialog, clipping_timer);
        win::testing::click(win::testing::find_dialog("ABOUTDLG"), win::IDOK);
    });
    int result = run_modal_dialog(g_idle, ABOUT_PROC, "ABOUTDLG", g_main_dialog, win::WM_COMMAND, cmd::about);
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(rested);
    EXPECT_EQ(g_idle, 1);
    EXPECT_TRUE(has_timer(g_main_dialog, status_poll_timer));
    EXPECT_TRUE(has_timer(g_main_dialog, cycling_timer));
    EXPECT_TRUE(has_timer(g_main_dialog, clipping_timer));
    g_cycling = 0;
}

TEST_F(dispatch, ModalDialogWhileBusyComesBackLater) {
    g_idle = 0;
    EXPECT_EQ(run_modal_dialog(g_idle, ABOUT_PROC, "ABOUTDLG", g_main_dialog, win::WM_COMMAND, cmd::about), -1);
    win::MSG m{};
    ASSERT_TRUE(win::peek_message(&m, g_main_dialog, win::WM_COMMAND, win::WM_COMMAND, win::PM_REMOVE));
    EXPECT_EQ(m.wParam, cmd::about);
    g_idle = 1;
}

TEST_F(dispatch, NotConnectedThePollLeavesItselfTickingWithoutSending) {
    win::testing::advance(6000);
    EXPECT_TRUE(has_timer(g_main_dialog, status_poll_timer));
    EXPECT_TRUE(processor.frames_received().empty());
}

// While a test signal runs, timer 10 blinks the Noise/Tone labels' colour and
// the signal's name in 1602, each tick the other phase; with the signal off
// the labels stay in phase 0 and 1602 empty.
TEST_F(dispatch, TheTestSignalBlinkAlternatesEveryTick) {
    win::set_active_window(g_main_dialog);
    g_oscillator->signal_type = 0;
    struct tick {
        word level, label_phase;
        const char* field;
    };
    for (const tick& t : {tick{0, 1, ""}, tick{0, 0, "PINK"}, tick{0, 1, ""}, tick{0, 0, "PINK"},
                          tick{2, 0, ""}, tick{2, 0, ""}}) {
        g_oscillator->level = t.level;
        win::send_message(g_main_dialog, win::WM_TIMER, test_signal_blink_timer, 0);
        EXPECT_EQ(g_label_blink_phase, t.label_phase);
        EXPECT_EQ(text_of(eq_id::test_signal_field), t.field);
        EXPECT_TRUE(has_timer(g_main_dialog, test_signal_blink_timer));
    }
}

TEST_F(dispatch, EnterAndEscapeOnTheMainDialogDoNothing) {
    win::testing::pump_until_idle();
    win::set_focus(win::get_dlg_item(g_main_dialog, eq_id::trim_bar));
    for (int key : {win::VK_RETURN, win::VK_ESCAPE}) {
        win::testing::press_key(key);
        win::testing::pump_until_idle();
    }
    EXPECT_TRUE(win::is_window(g_main_dialog));
    EXPECT_TRUE(win::is_window_visible(g_main_dialog));
    EXPECT_TRUE(box_texts().empty());
}

TEST_F(dispatch, ExitWhileConnectedPutsTheProcessorBackInOrderBeforeClosingThePort) {
    processor.state().regular.test_mode = 0;
    connect();
    g_master->mute = 1;
    g_oscillator->level = 0;
    g_channels[2].mute = 1;
    g_channels[6].mute = 1;
    EXPECT_EQ(close_application(g_main_dialog), 1);
    const auto& r = processor.state().regular;
    EXPECT_EQ(r.master_mute, 0);
    EXPECT_EQ(r.oscillator_level, 2);
    EXPECT_EQ(r.test_mode, 1);
    EXPECT_EQ(r.channel_mute[2], 0);
    EXPECT_EQ(r.channel_mute[6], 0);
    EXPECT_FALSE(processor.state().unlocked);
    EXPECT_EQ(g_port->port_id, -1);
    // Master unmute, oscillator off on every channel, test mode read and
    // cleared, the two muted channels unmuted, the lock.
    std::vector<std::string> expected = {"@120", "F10028", "@04", "@141", "A1220", "A1260", "!1"};
    EXPECT_EQ(commands_received(), expected);
    EXPECT_EQ(text_of(eq_id::test_signal_field), "Test OFF");
}

// The scroll-bar colour may not become the highlight's: the highlight turns
// red then, or green when the chosen colour is red.
struct colour_clash_case {
    win::COLORREF highlight;
    win::COLORREF chosen;
    win::COLORREF highlight_after;
};

class colour_clash : public dispatch, public ::testing::WithParamInterface<colour_clash_case> {};

TEST_P(colour_clash, TheHighlightMovesAwayFromTheChosenScrollBarColour) {
    const colour_clash_case& c = GetParam();
    g_colours[colour_highlight_in_use] = c.highlight;
    win::detail::script_color_answer(c.chosen);
    win::send_message(g_main_dialog, win::WM_COMMAND, cmd::colour_first, 0);
    EXPECT_EQ(g_colours[colour_scroll_bar], c.chosen);
    EXPECT_EQ(g_colours[colour_scroll_bar_in_use], c.chosen);
    EXPECT_EQ(g_colours[colour_highlight_in_use], c.highlight_after);
}

INSTANTIATE_TEST_SUITE_P(
    colours, colour_clash,
    ::testing::Values(colour_clash_case{win::RGB(0, 0, 255), win::RGB(0, 0, 255), red_colour},
                      colour_clash_case{red_colour, red_colour, green_colour},
                      colour_clash_case{win::RGB(0, 0, 255), win::RGB(10, 20, 30), win::RGB(0, 0, 255)}));

TEST_F(dispatch, ACancelledColourChoiceChangesNothing) {
    win::COLORREF before = g_colours[colour_window];
    win::HBRUSH brush = g_brushes[6];
    win::detail::script_color_cancel();
    win::send_message(g_main_dialog, win::WM_COMMAND, cmd::colour_first + 2, 0);
    EXPECT_EQ(g_colours[colour_window], before);
    EXPECT_EQ(g_brushes[6], brush);
}

TEST_F(dispatch, TheAlertColourReplacesItsBrush) {
    win::HBRUSH old = g_brushes[1];
    win::detail::script_color_answer(win::RGB(1, 2, 3));
    win::send_message(g_main_dialog, win::WM_COMMAND, cmd::colour_first + 4, 0);
    EXPECT_EQ(g_colours[colour_alert_in_use], win::RGB(1, 2, 3));
    EXPECT_NE(g_brushes[1], old);
    EXPECT_EQ(text_of(eq_id::connection_field), "Disconnected");
}

// Help: each request journaled with its context; without a help file the
// person is told.
TEST_F(dispatch, HelpCommandsAskForTheirTopicsAndAMissingHelpFileIsReported) {
    for (auto [command, channel, context] : {std::tuple{cmd::keyboard_help, 0, "18"},
                                             std::tuple{cmd::getting_started, 0, "2"},
                                             std::tuple{cmd::getting_started, 5, "41"}}) {
        win::journal::clear();
        g_selected_channel = static_cast<word>(channel);
        win::testing::answer_next_message_box(win::IDOK);
        win::send_message(g_main_dialog, win::WM_COMMAND, command, 0);
        auto requests = win::journal::entries_of("help");
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].fields.back(), context);
        EXPECT_EQ(box_texts().size(), 1u);  // zvr.hlp is not installed
    }
    g_selected_channel = 0;
}

}  // namespace

