// What the real-time end-to-end tests share: the main dialog as the program
// shows it, COM1 mapped to the zvrsim program on a pseudo-terminal, the
// connect through the connect dialog as a technician makes it, and zvrsim's
// log of the frames it heard and the answers it sent.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/resources/resources.h"
#include "app/shell/link/connect.h"
#include "app/shell/main_window/colours.h"
#include "app/shell/main_window/main_dialog.h"
#include "app/shell/messages/warning_window.h"
#include "app/shell/records/globals.h"
#include "app/shell/records/init_globals.h"
#include "app/shell/startup.h"
#include "platform/comm/comm.h"
#include "platform/core/journal.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/profile.h"
#include "platform/testing/driver.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/menus/menu.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"
#include "test/app/app_fixture.h"
#include "test/devlink/zvrsim_process.h"

namespace link_test {

using win::testing::find_dialog;
using win::testing::schedule;

// zvrsim's stderr goes to a file: the child takes our descriptor 2 as it is
// while it is started.
class stderr_redirected {
public:
    explicit stderr_redirected(const std::string& file) {
        std::fflush(stderr);
        saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::dup2(fd, STDERR_FILENO);
            ::close(fd);
        }
    }
    ~stderr_redirected() {
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    stderr_redirected(const stderr_redirected&) = delete;
    stderr_redirected& operator=(const stderr_redirected&) = delete;

private:
    int saved_;
};

// The main dialog as the program shows it, in real time, with COM1 mapped to
// zvrsim's terminal once start_processor has run.
class pty_fixture : public ::testing::Test {
protected:
    void SetUp() override {
        win::clock::use_virtual(false);
        std::filesystem::create_directories(prefix.host("drive_c/WINDOWS"));
        std::filesystem::create_directories(prefix.host("drive_c/ZVR"));
        win::write_profile_string("ZVR", "ZVRPATH", "C:\\ZVR");
        win::journal::clear();
        if (const char* old = std::getenv("ZVR_COM1")) old_com1_ = old;
        g_instance = prepare_program();
        ASSERT_EQ(init_globals(), 1);
        g_main_dialog = win::create_dialog(g_instance, resource_name::main_dialog, 0, MAIN_PROC);
        g_dialog_windows[0] = g_main_dialog;
        ASSERT_NE(g_main_dialog, 0);
        set_text(g_comm_settings->port_name, "COM1");
    }

    void TearDown() override {
        app_test::close_main_dialog();
        if (old_com1_) setenv("ZVR_COM1", old_com1_->c_str(), 1);
        else unsetenv("ZVR_COM1");
    }

    void start_processor(std::vector<std::string> options) {
        options.push_back("--verbose");
        stderr_redirected to(log_file());
        sim_ = std::make_unique<link_test::zvrsim_process>(options);
        setenv("ZVR_COM1", sim_->device_path().c_str(), 1);
    }

    // Config > Connect with `serial` typed and Connect pressed; a dialog still
    // open and idle a while later (the connect failed) is cancelled.
    void connect_through_dialog(const std::string& serial) {
        type_serial_when_open(serial, 100);
        cancel_when_idle();
        win::send_message(g_main_dialog, win::WM_COMMAND, cmd::connect, 0);
        win::testing::cancel_scheduled();
    }
    // The connect dialog may come after a question: it is waited for a while.
    static void type_serial_when_open(const std::string& serial, int tries) {
        schedule(10, [serial, tries] {
            win::HWND dialog = find_dialog(connect_dialog_name);
            if (!dialog) {
                ASSERT_GT(tries, 0) << "no connect dialog";
                return type_serial_when_open(serial, tries - 1);
            }
            win::set_dlg_item_text(dialog, connect_id::serial, serial.c_str());
            win::testing::click(dialog, connect_id::connect);
        });
    }
    static void cancel_when_idle() {
        schedule(1000, [] {
            win::HWND dialog = find_dialog(connect_dialog_name);
            if (!dialog) return;
            if (!win::is_window_enabled(dialog)) return cancel_when_idle();
            win::testing::answer_next_message_box(win::IDYES);
            win::testing::click(dialog, win::IDCANCEL);
        });
    }

    // The lines zvrsim logged with this mark: "<-" a frame heard, "->" an answer sent.
    std::vector<std::string> logged(const std::string& mark) const {
        std::vector<std::string> lines;
        std::ifstream in(log_file());
        std::string prefix_text = "zvrsim: " + mark + " ";
        for (std::string line; std::getline(in, line);)
            if (line.starts_with(prefix_text)) lines.push_back(line.substr(prefix_text.size()));
        return lines;
    }
    int start_messages_heard() const {
        int n = 0;
        for (const std::string& f : logged("<-")) n += f == "<1B>VRAXB7";
        return n;
    }

    static std::string text_of(int id) {
        char buf[256] = "";
        win::get_dlg_item_text(g_main_dialog, id, buf, sizeof buf);
        return buf;
    }
    static std::string connect_item() {
        char item[60] = "";
        win::get_menu_string(win::get_menu(g_main_dialog), cmd::connect, item, sizeof item, win::MF_BYCOMMAND);
        return item;
    }
    static std::vector<std::string> box_captions() {
        std::vector<std::string> captions;
        for (const auto& e : win::testing::message_boxes_shown()) captions.push_back(e.fields.at(0));
        return captions;
    }

    std::string log_file() const { return prefix.host("zvrsim.log"); }

    win::testing::temp_prefix prefix;
    std::unique_ptr<link_test::zvrsim_process> sim_;
    std::optional<std::string> old_com1_;
};

}  // namespace link_test
