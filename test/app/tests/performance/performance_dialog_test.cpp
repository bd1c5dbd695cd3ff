// The performance data dialogs driven by hand: the training simulator off
// line, measured data from a processor whose film runs, a link lost in the
// middle of a poll, firmware too old for the error data, the raw-data
// password, the ZVR-K5400's lamps, and Exit and Close refused while the loop
// waits for the processor or a box is up.
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/resources/resources.h"
#include "app/shell/main_window/main_commands.h"
#include "app/shell/service/service_rights.h"
#include "app/tests/performance/performance_dialog.h"
#include "app/tests/performance/performance_log.h"
#include "platform/gdi/draw_helpers.h"
#include "platform/kernel/random.h"
#include "platform/user/input.h"
#include "platform/user/window_impl.h"
#include "sim/commands/film_run.h"
#include "test/app/app_fixture.h"

namespace {

using namespace performance_id;
using win::testing::click;
using win::testing::find_dialog;
using win::testing::schedule;

// A data line of the log: footage and the two DCM flags.
struct logged_line {
    int feet, frames, p, s;
};

class performance_dialog : public app_test::main_dialog_fixture {
protected:
    void SetUp() override {
        main_dialog_fixture::SetUp();
        win::srand(7);
    }
    const char* dialog_name() const {
        if (g_system_privilege) return linear_error_dialog_name;
        return g_model == model_k5400 ? non_priv_linear_error_dialog_54k_name : non_priv_linear_error_dialog_name;
    }
    win::HWND dialog() const { return find_dialog(dialog_name()); }
    // Runs `action` in the open dialog at `ms` after the command.
    void at(win::DWORD ms, std::function<void(win::HWND)> action) {
        schedule(ms, [this, action] { action(dialog()); });
    }
    void press_at(win::DWORD ms, int id) {
        at(ms, [id](win::HWND d) { click(d, id); });
    }
    // Opens the log and polls from first_ms to stop_ms, then leaves the dialog.
    void poll_with_log(win::DWORD stop_ms, win::DWORD first_ms = 20) {
        press_at(first_ms, error_file);
        press_at(first_ms + 20, start_poll);
        press_at(stop_ms, start_poll);
        at(stop_ms + 200, [this](win::HWND d) {
            status_seen = text_in(d, status);
            title_seen = text_in(d, film_title);
            click(d, exit_button);
        });
        main_command(g_main_dialog, cmd::vrax_status);
    }
    static std::string text_in(win::HWND d, int id) {
        char text[128] = "";
        win::get_dlg_item_text(d, id, text, sizeof text);
        return text;
    }
    std::string log_text() {
        for (const auto& e : std::filesystem::directory_iterator(prefix.host("drive_c/ZVR")))
            if (e.path().extension() == ".err") return prefix.read_file("drive_c/ZVR/" + e.path().filename().string());
        return {};
    }
    // The lines that begin as data lines do: " 0012:04       1       0".
    static std::vector<logged_line> data_lines(const std::string& log) {
        std::vector<logged_line> lines;
        std::istringstream in(log);
        for (std::string l; std::getline(in, l);) {
            logged_line d{};
            if (l.size() >= 24 && l.compare(8, 7, "       ") == 0 && l.compare(16, 7, "       ") == 0 &&
                std::sscanf(l.c_str(), " %4d:%2d       %1d       %1d", &d.feet, &d.frames, &d.p, &d.s) == 4)
                lines.push_back(d);
        }
        return lines;
    }
    // The processor's film: read n of a running film is at 4n frames, with
    // a P-track DCM at every fifth read and an S-track one at every seventh.
    static bool as_the_processor_reported(const logged_line& l) {
        int read = (16 * l.feet + l.frames) / 4;
        return l.p == (read % 5 == 0) && l.s == (read % 7 == 0);
    }
    void start_film() {
        sim::start_film(processor.state());
        set_text(g_system_info->film_recorder_serial, "N/A");
    }
    bool received(char group) {
        auto c = commands_received();
        return std::any_of(c.begin(), c.end(), [group](const std::string& f) { return !f.empty() && f[0] == group; });
    }
    std::string status_seen, title_seen;
    bool still_open = false;
};

TEST_F(performance_dialog, OffLineTheSimulatorRunsAndItsLinesAreMarked) {
    poll_with_log(20000);
    EXPECT_EQ(status_seen, " Simulator is running...");
    EXPECT_EQ(title_seen, "QVTA Test Film - Simulated Film");
    // The simulated film's date fits its field, and the field after it is untouched.
    EXPECT_EQ(text_view(g_system_info->film_date), "01/27/01");
    EXPECT_EQ(text_view(g_system_info->film_recorder_serial), "N/A");

    std::string log = log_text();
    EXPECT_EQ(log.rfind(log_opening_header({}) + log_simulated_mark(), 0), 0u) << log;
    auto lines = data_lines(log);
    ASSERT_GE(lines.size(), 2u);
    for (const logged_line& l : lines) {
        EXPECT_EQ(l.frames % 4, 0);
        EXPECT_TRUE(l.p || l.s);
    }
    EXPECT_EQ(g_system_info->reel, 1);
    EXPECT_GT(16 * g_system_info->feet + g_system_info->frames, 4 * 60);  // four frames a step, 185 ms a step
    EXPECT_EQ(g_idle, 1);
}

TEST_F(performance_dialog, MeasuredDcmsAreLoggedWithTheFilmTheProcessorNames) {
    connect();
    start_film();
    poll_with_log(8000);
    EXPECT_EQ(status_seen, " VRAX is reproduced");
    EXPECT_EQ(title_seen.rfind("Demonstration Reel", 0), 0u);
    std::string log = log_text();
    EXPECT_NE(log.find("\n\n     ZVR Hardware: ZVR-K7100\n\n\n\n  Film Title: Demonstration Reel"), std::string::npos)
        << log;
    EXPECT_NE(log.find("  Reel: 1\n  Film Date: 01/01/95\n\n\n Footage     P DCM   S DCM\n\n"), std::string::npos);
    EXPECT_EQ(log.find(log_simulated_mark()), std::string::npos);
    auto lines = data_lines(log);
    ASSERT_GE(lines.size(), 5u);
    for (const logged_line& l : lines) EXPECT_TRUE(as_the_processor_reported(l)) << l.feet << ":" << l.frames;
}

TEST_F(performance_dialog, PrivilegedAllDataLogsEveryFootageChange) {
    g_system_privilege = 1;
    connect();
    start_film();
    press_at(10, all_data);
    poll_with_log(3000);
    std::string log = log_text();
    EXPECT_EQ(log.rfind(log_opening_header({.privileged = true, .all_data = true}), 0), 0u) << log;
    auto lines = data_lines(log);
    ASSERT_GE(lines.size(), 10u);
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_EQ(16 * lines[i].feet + lines[i].frames, 16 * lines[i - 1].feet + lines[i - 1].frames + 4);
    EXPECT_NE(log.find("       0    0011136  0000000  0000000   0000000"), std::string::npos);
}

TEST_F(performance_dialog, ALostLinkTurnsToTheSimulatorAndTheLogSaysSo) {
    connect();
    start_film();
    processor.add_fault(sim::fault::drop_after(40));
    int beeps_before = win::testing::beeps_heard();
    poll_with_log(20000);
    EXPECT_EQ(status_seen, " Link lost - Simulator is running...");
    EXPECT_GE(win::testing::beeps_heard() - beeps_before, 3);
    std::string log = log_text();
    std::size_t mark = log.find(log_simulated_mark());
    ASSERT_NE(mark, std::string::npos) << log;
    auto measured = data_lines(log.substr(0, mark));
    ASSERT_FALSE(measured.empty());
    for (const logged_line& l : measured) EXPECT_TRUE(as_the_processor_reported(l));
    EXPECT_FALSE(data_lines(log.substr(mark)).empty());
}

TEST_F(performance_dialog, FirmwareBefore272ReadsNoErrorData) {
    processor.state().firmware = "271";
    connect();
    start_film();
    int beeps_before = win::testing::beeps_heard();
    poll_with_log(1000);
    EXPECT_EQ(status_seen, " Need V2.72 or later firmware...");
    EXPECT_GE(win::testing::beeps_heard() - beeps_before, 8);
    EXPECT_FALSE(received('x'));
    EXPECT_TRUE(received('P'));
}

TEST_F(performance_dialog, TheRawDataPasswordSwitchesTheLogToRawLines) {
    for (const char* typed : {"peb_lumo", "PEB_LUMO"}) {
        bool raw = std::string(typed) == "PEB_LUMO";
        at(10, [typed, raw](win::HWND d) {
            schedule(10, [typed, raw] {
                win::HWND edit = win::get_dlg_item(find_dialog(password_prompt_template), password_edit_id);
                win::set_focus(edit);
                win::testing::type_text(edit, typed);
                if (!raw) win::testing::answer_next_message_box(win::IDOK);  // "Invalid password"
                win::testing::press_key(win::VK_RETURN);
                if (!raw) win::testing::press_key(win::VK_ESCAPE);
            });
            win::send_message(d, win::WM_COMMAND, raw_data, 0);
        });
        poll_with_log(20000, 200);
        std::string log = log_text();
        EXPECT_EQ(log.find("  11136 ") != std::string::npos, raw) << typed;
        std::filesystem::remove_all(prefix.host("drive_c/ZVR"));
        std::filesystem::create_directories(prefix.host("drive_c/ZVR"));
    }
}

// A control's colour on the screen at x and y percent of its client area.
win::COLORREF point_on_screen(win::HWND d, int id, int x_percent, int y_percent) {
    QImage image = win::testing::grab(d);
    auto view = win::detail::client_surface(win::get_dlg_item(d, id));
    win::RECT r;
    win::get_client_rect(win::get_dlg_item(d, id), &r);
    return win::detail::to_colorref(
        image.pixel(view->origin_x + r.right * x_percent / 100, view->origin_y + r.bottom * y_percent / 100));
}

win::COLORREF lamp_on_screen(win::HWND d, int id) { return point_on_screen(d, id, 50, 50); }

// The panel the library draws from what the loop read: reel, footage and
// counts as the processor reported them, and the reduced meter's bottom row
// lit in its first colour in both columns.
TEST_F(performance_dialog, ThePanelShowsWhatTheLoopRead) {
    connect();
    start_film();
    std::string reel_seen, footage_seen, count_seen;
    std::array<win::COLORREF, 2> bottom_row{};
    press_at(20, start_poll);
    press_at(3000, start_poll);
    at(3300, [&](win::HWND d) {
        reel_seen = text_in(d, reel);
        footage_seen = text_in(d, footage);
        count_seen = text_in(d, p_count);
        for (int column = 0; column < 2; ++column) bottom_row[column] = point_on_screen(d, meter, 33 + 35 * column, 92);
        click(d, exit_button);
    });
    main_command(g_main_dialog, cmd::vrax_status);
    char footage_read[16];
    std::snprintf(footage_read, sizeof footage_read, "%04d:%02d", g_system_info->feet, g_system_info->frames);
    EXPECT_EQ(reel_seen, "01");
    EXPECT_EQ(footage_seen, footage_read);
    EXPECT_GT(std::stoi(count_seen), 0);
    EXPECT_EQ(bottom_row[0], win::RGB(0, 255, 0));
    EXPECT_EQ(bottom_row[1], win::RGB(0, 255, 0));
}

// The ZVR-K5400's lamps: the two red ones at the opening, then one lamp of
// each track lit in its own colour as the simulator's errors come and go.
TEST_F(performance_dialog, TheZvrK5400LampsShowEachTracksWorstError) {
    g_model = model_k5400;
    const win::COLORREF black = win::RGB(0, 0, 0);
    const std::array<win::COLORREF, 3> lit{win::RGB(0, 255, 0), win::RGB(255, 255, 0), win::RGB(255, 0, 0)};
    std::array<win::COLORREF, 6> opening{};
    std::set<win::COLORREF> seen;
    auto look = [&](std::array<win::COLORREF, 6>& into) {
        return [&into](win::HWND d) {
            for (int i = 0; i < 6; ++i) into[i] = lamp_on_screen(d, lamp_first + i);
        };
    };
    at(10, look(opening));
    press_at(20, start_poll);
    for (win::DWORD t = 1000; t < 20000; t += 370)
        at(t, [&](win::HWND d) {
            std::array<win::COLORREF, 6> now{};
            look(now)(d);
            for (int row = 0; row < 2; ++row) {
                int lit_count = 0;
                for (int i = 0; i < 3; ++i) {
                    win::COLORREF c = now[3 * row + i];
                    if (c == black) continue;
                    ++lit_count;
                    EXPECT_EQ(c, lit[i]);
                    seen.insert(c);
                }
                EXPECT_EQ(lit_count, 1);
            }
        });
    press_at(20000, start_poll);
    press_at(20200, exit_button);
    main_command(g_main_dialog, cmd::vrax_status);
    EXPECT_EQ(opening, (std::array<win::COLORREF, 6>{black, black, lit[2], black, black, lit[2]}));
    EXPECT_EQ(seen.size(), 3u);  // green, yellow and red all came
}

// Exit and Close while a pass waits for a slow processor, and Exit right
// after Stop while the loop is still in its last pass: all refused, and the
// dialog's record outlives the loop.
TEST_F(performance_dialog, ExitAndCloseAreRefusedWhileTheLoopRuns) {
    connect();
    start_film();
    processor.options().latency_ms = 400;
    bool open_after_exit = false, open_after_close = false, open_after_stop_exit = false;
    press_at(20, start_poll);
    at(1000, [&](win::HWND d) {
        win::send_message(d, win::WM_COMMAND, exit_button, 0);
        open_after_exit = dialog() != 0;
    });
    at(1500, [&](win::HWND d) {
        win::send_message(d, win::WM_CLOSE, 0, 0);
        open_after_close = dialog() != 0;
    });
    at(2200, [&](win::HWND d) {
        click(d, start_poll);
        win::send_message(d, win::WM_COMMAND, exit_button, 0);
        win::send_message(d, win::WM_COMMAND, win::IDCANCEL, 0);
        open_after_stop_exit = dialog() != 0;
    });
    press_at(4000, exit_button);
    main_command(g_main_dialog, cmd::vrax_status);
    EXPECT_TRUE(open_after_exit);
    EXPECT_TRUE(open_after_close);
    EXPECT_TRUE(open_after_stop_exit);
    EXPECT_EQ(dialog(), 0);
    EXPECT_EQ(g_idle, 1);
}

// Exit arriving while the raw-data password box is up: the dialog ends
// once the box has been answered and its handler has returned.
TEST_F(performance_dialog, ExitDuringThePasswordBoxEndsTheDialogAfterIt) {
    at(20, [this](win::HWND d) {
        schedule(10, [d] { win::post_message(d, win::WM_COMMAND, exit_button, 0); });
        schedule(40, [] {
            win::HWND edit = win::get_dlg_item(find_dialog(password_prompt_template), password_edit_id);
            win::set_focus(edit);
            win::testing::type_text(edit, "PEB_LUMO");
            win::testing::press_key(win::VK_RETURN);
        });
        win::send_message(d, win::WM_COMMAND, raw_data, 0);
        still_open = dialog() != 0;
    });
    main_command(g_main_dialog, cmd::vrax_status);
    EXPECT_TRUE(still_open);
    EXPECT_EQ(dialog(), 0);
    EXPECT_EQ(g_idle, 1);
}

}  // namespace
