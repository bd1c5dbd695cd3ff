// What ringpick's tests share: a fresh prefix, the virtual clock, an empty
// journal, the modem stand-in on COM1's loopback line, and a run of the
// program from its start to its end with a person's actions inside its loop.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/comm/comm.h"
#include "platform/core/journal.h"
#include "platform/kernel/clock.h"
#include "platform/testing/driver.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"
#include "ringpick/answer.h"
#include "sim/modem/loopback_modem.h"

namespace ringpick_test {

struct box {
    std::string caption, text;
    bool operator==(const box&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const box& b) { return os << "[" << b.caption << "] " << b.text; }

class ringpick_run : public ::testing::Test {
protected:
    void SetUp() override {
        win::testing::use_virtual_time();
        win::journal::clear();
        std::snprintf(g_comm_port.port, sizeof g_comm_port.port, "COM1");  // as the program starts
        ASSERT_TRUE(win::comm::attach_loopback(port, &modem));
    }
    void TearDown() override {
        win::testing::cancel_scheduled();
        win::detail::clear_message_box_script();
        win::comm::detach_loopback(port);
        win::clock::use_virtual(false);
    }

    // Runs the program with the action inside its loop; a program still
    // running after it is ended with Cancel. Returns WINMAIN's result.
    int run(std::function<void()> inside) {
        win::testing::schedule(100, [this, inside = std::move(inside)] {
            inside();
            still_open = win::is_window(g_hWndDlg);
            if (still_open) {
                status = text_of(answer_id::status_line);
                win::send_message(g_hWndDlg, win::WM_COMMAND, win::IDCANCEL, 0);
            }
        });
        return WINMAIN(prepare_ringpick(), 0, "", win::SW_SHOWNORMAL);
    }
    // A Config press with the save command typed first (if any).
    int run_config(const std::string& save_command = "") {
        return run([this, save_command] {
            if (!save_command.empty()) type_save_command(save_command);
            press_config();
        });
    }
    void type_save_command(const std::string& text) {
        win::testing::type_text(win::get_dlg_item(g_hWndDlg, answer_id::save_command), text);
    }
    // The driver pumps after the click and keeps a quit it meets, which belongs to the program.
    static void press_config() {
        win::testing::click(g_hWndDlg, answer_id::config);
        if (auto code = win::testing::take_quit_code()) win::post_quit_message(*code);
    }

    static std::string text_of(int id) {
        char buf[256] = "";
        win::get_dlg_item_text(g_hWndDlg, id, buf, sizeof buf);
        return buf;
    }
    static std::vector<box> boxes() {
        std::vector<box> shown;
        for (const auto& e : win::testing::message_boxes_shown()) shown.push_back({e.fields.at(0), e.fields.at(1)});
        return shown;
    }

    win::testing::temp_prefix prefix;
    std::string port = "COM1";
    sim::loopback_modem modem;
    bool still_open = false;
    std::string status;  // status line 108 when the actions were done
};

}  // namespace ringpick_test
