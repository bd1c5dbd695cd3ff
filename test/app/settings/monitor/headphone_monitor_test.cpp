// The headphone monitor dialog of command 102: the route hit test as a
// table, the poll that watches the front panel's selector and the test mode
// with its beeps and texts, and Done pressed while a poll waits on the
// processor, carried out once the poll is over.
#include "app/settings/monitor/headphone_monitor.h"

#include <algorithm>

#include "app/resources/resources.h"
#include "app/shell/main_window/main_commands.h"
#include "devlink/devlink.h"
#include "platform/gdi/gdi.h"
#include "test/app/app_fixture.h"

namespace {

using win::testing::click;
using win::testing::find_dialog;
using win::testing::schedule;

TEST(route_hit_test, EdgesCountAndTheK5400HasNoSourcesNineteenAndTwentyThree) {
    route_boxes boxes{};
    for (int i = 0; i < headphone_route_count; ++i)
        boxes[i] = {10 * i, 0, 10 * i + 8, 8};
    boxes[5] = boxes[4];  // two boxes on one spot: the first is hit
    struct row {
        win::POINT point;
        bool k7100;
        std::optional<int> hit;
    } rows[] = {
        {{0, 0}, true, 0},      {{8, 8}, true, 0},      {{9, 4}, true, std::nullopt}, {{45, 4}, true, 4},
        {{4, 9}, true, std::nullopt}, {{194, 4}, true, 19},   {{194, 4}, false, std::nullopt},
        {{234, 4}, false, std::nullopt}, {{224, 4}, false, 22}, {{-1, 0}, true, std::nullopt},
    };
    for (const row& r : rows)
        EXPECT_EQ(hit_route(boxes, r.point, r.k7100), r.hit) << r.point.x << "," << r.point.y << " " << r.k7100;
}

class headphone_monitor : public app_test::main_dialog_fixture {
protected:
    const char* dialog_name() const {
        return g_model == model_k7100 ? monitor_k7100_dialog_name : monitor_k5400_dialog_name;
    }
    // Opens the dialog with command 102 and runs `steps` in it, each 20 ms after the one before.
    void run_monitor(std::vector<std::function<void(win::HWND)>> steps) {
        script_.start(dialog_name(), std::move(steps), 150);
        main_command(g_main_dialog, cmd::monitor_control);
    }
    // The centre of a source's box, in the dialog's client coordinates, as
    // DEVLINK lays the panel out over its 480 by 320 field.
    static win::POINT centre_of(win::HWND dialog, int source) {
        route_boxes boxes{};
        win::HDC dc = win::create_compatible_dc(0);
        win::RECT field{0, 0, 480, 320};
        std::array<std::int16_t, headphone_route_count> none{};
        DRAW_MONITOR_HEADPHONE_SELECTION(dc, &field, boxes.data(), -1, none.data());
        win::delete_dc(dc);
        const win::RECT& b = boxes[source];
        win::POINT p{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
        win::client_to_screen(win::get_dlg_item(dialog, monitor_id::routes), &p);
        win::screen_to_client(dialog, &p);
        return p;
    }
    static std::function<void(win::HWND)> click_source(int source) {
        return [source](win::HWND dialog) { win::testing::click_at(dialog, centre_of(dialog, source)); };
    }
    std::string text_in(win::HWND dialog, int id) {
        char text[120] = "";
        win::get_dlg_item_text(dialog, id, text, sizeof text);
        return text;
    }
    app_test::dialog_script script_;
};

// Away from "PC Test Mode" each poll beeps three times and asks for position
// 6; reaching it beeps four times, once, and the routes may be chosen.
TEST_F(headphone_monitor, ThePollWatchesTheSelectorAndTheTestMode) {
    connect();
    processor.state().regular.headphone_position = 2;
    std::string away, in_test;
    int polls_away = 0, beeps_away = 0, beeps_reached = 0;
    bool position_shown = false;
    // The beeps heard and the polls made while `ms` pass.
    auto over = [this](win::DWORD ms, int& beeps, int* polls) {
        int before = win::testing::beeps_heard();
        processor.forget_log();
        win::testing::advance(ms);
        beeps = win::testing::beeps_heard() - before;
        std::vector<std::string> sent = commands_received();
        if (polls) *polls = static_cast<int>(std::count(sent.begin(), sent.end(), "@03"));
    };
    run_monitor({[&](win::HWND dialog) {
                     away = text_in(dialog, monitor_id::status);
                     position_shown = win::is_dlg_button_checked(dialog, monitor_id::position_first + 2) ==
                                      win::BST_CHECKED;
                     over(500, beeps_away, &polls_away);
                     processor.state().regular.headphone_position = pc_test_position;
                     processor.state().regular.test_mode = 0;
                     over(500, beeps_reached, nullptr);
                     in_test = text_in(dialog, monitor_id::status);
                 },
                 app_test::dialog_script::press(monitor_id::done)});
    EXPECT_EQ(away, " Position headphone selector on front panel to position 6...");
    EXPECT_TRUE(position_shown);
    EXPECT_GE(polls_away, 2);
    EXPECT_EQ(beeps_away, 3 * polls_away);
    EXPECT_EQ(beeps_reached, 4);
    EXPECT_EQ(in_test, " Use left mouse button to select channels to monitor...");
    EXPECT_EQ(g_system_options->headphone_position, pc_test_position);
    EXPECT_EQ(g_system_options->test_mode, 0);
}

// Done keeps the oscillator's monitor words the poll set; Cancel leaves them.
TEST_F(headphone_monitor, DoneGivesTheMonitorWordsBackAndCancelDoesNot) {
    connect();
    for (bool done : {true, false}) {
        g_oscillator->monitor = {7, 7};
        run_monitor({[done](win::HWND dialog) {
            if (done)
                click(dialog, monitor_id::done);
            else
                win::post_message(dialog, win::WM_CLOSE, 0, 0);
        }});
        EXPECT_EQ(g_oscillator->monitor, (done ? std::array<word, 2>{0, -1} : std::array<word, 2>{7, 7}));
    }
}

// Done pressed while the poll waits on a silent processor closes the dialog
// once the poll is over (its test-mode read sent again, then the position
// read), as Done, and no poll follows.
TEST_F(headphone_monitor, DoneDuringAPollIsCarriedOutWhenThePollEnds) {
    connect();
    g_oscillator->monitor = {7, 7};
    run_monitor({[&](win::HWND dialog) {
        processor.add_fault(sim::fault{.what = sim::fault::kind::silence, .frames = 1});
        schedule(200, [this, dialog] {
            processor.forget_log();
            click(dialog, monitor_id::done);
        });
    }});
    EXPECT_EQ(commands_received(), (std::vector<std::string>{"@04", "@03"}));
    EXPECT_EQ(g_oscillator->monitor, (std::array<word, 2>{0, -1}));
}

TEST_F(headphone_monitor, OffLineNothingIsSentAndNothingBeeps) {
    int beeps = win::testing::beeps_heard();
    run_monitor({[](win::HWND) { win::testing::advance(300); }, app_test::dialog_script::press(monitor_id::done)});
    EXPECT_EQ(win::testing::beeps_heard(), beeps);
    EXPECT_TRUE(processor.frames_received().empty());
}

TEST_F(headphone_monitor, TheK5400DialogHasNoSelector) {
    g_model = model_k5400;
    bool no_knob = false;
    run_monitor({[&](win::HWND dialog) { no_knob = dialog && !win::get_dlg_item(dialog, monitor_id::knob); },
                 app_test::dialog_script::press(monitor_id::done)});
    EXPECT_TRUE(no_knob);
}

// Each click inverts the source under it; the routes go to the processor,
// as a 24-bit mask, with the next poll, and stay in the live record.
TEST_F(headphone_monitor, AClickedSourceIsRoutedAndSentWithTheNextPoll) {
    struct row {
        word model;
        std::vector<int> clicked;
        std::uint32_t routed;
    } rows[] = {
        {model_k7100, {0, 8, 17, 23}, 1u << 0 | 1u << 8 | 1u << 17 | 1u << 23},
        {model_k7100, {3, 3}, 0},
        {model_k5400, {18, 19, 23}, 1u << 18},  // the ZVR-K5400 has no sources 19 and 23
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.model);
        processor.state().model = r.model == model_k7100 ? sim::model::k7100 : sim::model::k5400;
        connect();
        g_model = r.model;
        g_headphone_monitor->routes = {};
        std::vector<std::function<void(win::HWND)>> steps;
        for (int source : r.clicked) steps.push_back(click_source(source));
        steps.push_back([](win::HWND) { win::testing::advance(300); });
        steps.push_back(app_test::dialog_script::press(monitor_id::done));
        run_monitor(steps);
        EXPECT_EQ(processor.state().regular.monitor_routes, r.routed);
        for (int i = 0; i < headphone_route_count; ++i)
            EXPECT_EQ(g_headphone_monitor->routes[i], (r.routed >> i) & 1) << i;
        disconnect();
    }
}

TEST_F(headphone_monitor, OffLineAClickChangesOnlyTheStoredRoutes) {
    g_modified = 0;
    run_monitor({click_source(5), app_test::dialog_script::press(monitor_id::done)});
    EXPECT_EQ(g_headphone_monitor->routes[5], 1);
    EXPECT_EQ(g_modified, 1);
    EXPECT_TRUE(processor.frames_received().empty());
}

}  // namespace
