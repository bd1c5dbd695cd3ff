// What the tests of ZVR7100's own parts share: a fresh prefix with C:\ZVR as
// the installation directory, the virtual clock, an empty journal, the shared
// records of a fresh start, the main dialog "EQ" as the program shows it, and
// on request COM1 opened onto the substitute processor in-process (the state
// a connect leaves behind: 19200 baud, the processor unlocked).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/resources/resources.h"
#include "app/shell/main_window/colours.h"
#include "app/shell/main_window/main_dialog.h"
#include "app/shell/messages/warning_window.h"
#include "app/shell/records/globals.h"
#include "app/shell/records/init_globals.h"
#include "app/shell/startup.h"
#include "devlink/devlink.h"
#include "platform/comm/comm.h"
#include "platform/core/journal.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/files/directory.h"
#include "platform/kernel/profile.h"
#include "platform/testing/driver.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"
#include "sim/loopback_processor.h"

namespace app_test {

// Steps a person takes in a modal dialog, each run inside the dialog's own
// loop 20 ms after the one before has ended, the first after `first_ms`.
class dialog_script {
public:
    using step = std::function<void(win::HWND)>;
    // Schedules the steps on the dialog of `template_name`; then call what opens it.
    void start(const char* template_name, std::vector<step> steps, win::DWORD first_ms = 20) {
        template_name_ = template_name;
        steps_ = std::move(steps);
        next_ = 0;
        win::testing::schedule(first_ms, [this] { run_next(); });
    }
    static step press(int id) {
        return [id](win::HWND dialog) { win::testing::click(dialog, id); };
    }

private:
    void run_next() {
        if (next_ >= steps_.size()) return;
        step s = steps_[next_++];
        s(win::testing::find_dialog(template_name_));
        win::testing::schedule(20, [this] { run_next(); });
    }
    std::string template_name_;
    std::vector<step> steps_;
    std::size_t next_ = 0;
};

// What a test's end undoes of the program: the scheduled steps and answers,
// the program's port, the main dialog and every message left for it, the
// brushes and the shared records.
inline void close_main_dialog() {
    win::testing::cancel_scheduled();
    win::detail::clear_message_box_script();
    if (g_port && g_port->port_id >= 0) win::close_comm(g_port->port_id);
    if (g_main_dialog) win::destroy_window(g_main_dialog);
    g_main_dialog = 0;
    g_dialog_windows[0] = 0;
    win::MSG m;
    while (win::peek_message(&m, 0, 0, 0, win::PM_REMOVE)) {}
    delete_brushes();
    free_global_records();
}

class main_dialog_fixture : public ::testing::Test {
protected:
    void SetUp() override {
        win::testing::use_virtual_time();
        std::filesystem::create_directories(prefix.host("drive_c/WINDOWS"));
        std::filesystem::create_directories(prefix.host("drive_c/ZVR"));
        win::write_profile_string("ZVR", "ZVRPATH", "C:\\ZVR");
        win::journal::clear();
        g_instance = prepare_program();
        ASSERT_EQ(init_globals(), 1);
        if (open_main_dialog) {
            g_main_dialog = win::create_dialog(g_instance, resource_name::main_dialog, 0, MAIN_PROC);
            g_dialog_windows[0] = g_main_dialog;
            ASSERT_NE(g_main_dialog, 0);
        }
    }

    void TearDown() override {
        close_main_dialog();
        win::comm::detach_loopback("COM1");
        win::clock::use_virtual(false);
    }

    // Opens COM1 onto the processor as a finished connect leaves it: the
    // program's port open at 19200 8N1, the processor unlocked, the program's
    // model and firmware those of the processor.
    void connect() {
        ASSERT_TRUE(win::comm::attach_loopback("COM1", &processor));
        g_port->settings = port_settings_record{4, 1, 0, 0, 0, 1024, 256};
        g_port->port_id = INITCOMMPORT(&g_port->settings);
        ASSERT_EQ(g_port->port_id, 0);
        processor.state().unlocked = true;
        set_text(g_project_header->serial_number, processor.state().serial);
        set_text(g_comm_settings->serial_number, processor.state().serial);
        g_firmware_number = static_cast<word>(sim::firmware_number(processor.state()));
        // What the model acknowledgement and the system information tell DEVLINK.
        g_link_firmware = g_firmware_number;
        g_link_model = static_cast<std::int16_t>(processor.state().model == sim::model::k5400   ? 3
                                                 : processor.state().model == sim::model::k7100 ? 2
                                                                                                : 1);
        g_connect_state = 1;
        g_connection_status = 0;
        g_connection_lost = 0;
        processor.forget_log();
    }

    // Closes COM1 and takes the processor off it, so that connect() can run again.
    void disconnect() {
        win::close_comm(g_port->port_id);
        g_port->port_id = -1;
        win::comm::detach_loopback("COM1");
    }

    // The frames the processor received since connect() (or forget_log), as text.
    std::vector<std::string> frames_received() {
        std::vector<std::string> frames;
        for (const auto& f : processor.frames_received()) frames.emplace_back(f.begin(), f.end());
        return frames;
    }

    // The command part of each frame received: the bytes after STX and the
    // two length digits, without the two check digits: the group, the read
    // (0) or write (1) digit, the sub-command and the parameters ("A1220").
    std::vector<std::string> commands_received() {
        std::vector<std::string> commands;
        for (const std::string& f : frames_received())
            commands.push_back(f.size() > 5 ? f.substr(3, f.size() - 5) : f);
        return commands;
    }

    static std::vector<std::string> box_texts() {
        std::vector<std::string> texts;
        for (const auto& e : win::testing::message_boxes_shown()) texts.push_back(e.fields.at(1));
        return texts;
    }

    static std::string text_of(int id) {
        char buf[256] = "";
        win::get_dlg_item_text(g_main_dialog, id, buf, sizeof buf);
        return buf;
    }

    bool open_main_dialog = true;  // set false in a derived constructor to test without one
    win::testing::temp_prefix prefix;
    sim::loopback_processor processor;
};

}  // namespace app_test
