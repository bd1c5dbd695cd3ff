// A technician's connection end to end, in real time: the program's main
// dialog connects through the connect dialog to the zvrsim program on a
// pseudo-terminal mapped to COM1, retrieves everything, polls the processor,
// and loses it. zvrsim logs the frames it hears and the answers it sends; the
// test reads that log to see what crossed the line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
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
#include "app/shell/transfer/recovery_snapshot.h"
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
#include "test/devlink/zvrsim_process.h"

namespace {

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
class pty_connection : public ::testing::Test {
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
        schedule(10, [serial] {
            win::HWND dialog = find_dialog(connect_dialog_name);
            ASSERT_NE(dialog, 0);
            win::set_dlg_item_text(dialog, connect_id::serial, serial.c_str());
            win::testing::click(dialog, connect_id::connect);
        });
        cancel_when_idle();
        win::send_message(g_main_dialog, win::WM_COMMAND, cmd::connect, 0);
        win::testing::cancel_scheduled();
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

// The connect and the retrieve of a ZVR-K7100 at firmware 2.96 take 281
// frames; the processor answers thirty polls more and then goes dead, as a
// processor does when its cable is pulled.
constexpr int frames_to_connect = 281;
constexpr int frames_served = frames_to_connect + 30;

TEST_F(pty_connection, ConnectsRetrievesAndPollsThenGivesUpWhenTheProcessorFallsSilent) {
    start_processor({"--serial", "54321", "--firmware", "296", "--drop-after", std::to_string(frames_served)});
    connect_through_dialog("54321");

    // Connected at 19200 8N1, unlocked with the serial number typed, everything retrieved.
    std::vector<std::string> heard = logged("<-");
    ASSERT_LT(static_cast<int>(heard.size()), frames_served) << "the connect now takes more frames than it did";
    ASSERT_EQ(g_connect_state, 1);
    ASSERT_NE(g_port->port_id, -1);
    win::DCB line{};
    ASSERT_EQ(win::get_comm_state(g_port->port_id, &line), 0);
    EXPECT_EQ(line.BaudRate, 19200u);
    EXPECT_EQ(line.Parity, win::NOPARITY);
    EXPECT_EQ(line.ByteSize, 8);
    EXPECT_EQ(line.StopBits, win::ONESTOPBIT);
    EXPECT_EQ(start_messages_heard(), 1);
    auto unlock_frame = [](const std::string& f) { return f.starts_with("<02>0C 154321"); };
    EXPECT_EQ(std::count_if(heard.begin(), heard.end(), unlock_frame), 1);
    EXPECT_EQ(text_view(g_system_info->serial_number), "54321");
    EXPECT_EQ(text_view(g_system_info->firmware), "296");
    EXPECT_EQ(g_firmware_number, 296);
    EXPECT_EQ(g_model, model_k7100);
    // The answer's first two counters change places: hours on comes first in the record.
    EXPECT_EQ(g_system_info->hours, (std::array<word, 4>{1234, 7, 456, 78}));
    EXPECT_EQ(text_view(g_presets[7].name), "  Preset 8  ");
    EXPECT_EQ(text_of(eq_id::connection_field), "Connected");
    EXPECT_EQ(check_recovery_snapshot().match, snapshot_match::usable);
    EXPECT_GT(std::filesystem::file_size(prefix.host("drive_c/ZVR/recover.tmp")), 0u);
    EXPECT_TRUE(box_captions().empty());

    // The poll: one read of its cycle of six at each tick of its timer, each answered.
    std::size_t heard_at_connect = heard.size();
    for (int i = 0; i < 100 && logged("<-").size() < heard_at_connect + 12; ++i) win::testing::advance(100);
    heard = logged("<-");
    std::set<std::string> polled(heard.begin() + static_cast<std::ptrdiff_t>(heard_at_connect), heard.end());
    EXPECT_EQ(polled.size(), 6u);
    EXPECT_GE(logged("->").size(), heard.size() - 1);  // the last answer may still be on its way
    EXPECT_EQ(g_connect_state, 1);
    EXPECT_EQ(g_connection_lost, 0);
    EXPECT_TRUE(box_captions().empty());

    // The processor falls silent: the poll times out, the re-connect tries
    // five times and gives up, and the person is told.
    win::testing::answer_next_message_box(win::IDOK, 100);
    for (int i = 0; i < 600 && box_captions().empty(); ++i) win::testing::advance(100);
    EXPECT_EQ(box_captions(), std::vector<std::string>{"Hardware Communications Failure"});
    EXPECT_EQ(start_messages_heard(), 1 + 5);
    EXPECT_EQ(text_of(eq_id::connection_field), "Disconnected");
    EXPECT_EQ(text_of(eq_id::status_line), "Not Connected to the ZVR");
    EXPECT_EQ(connect_item(), "&Connect to ZVR-K7100...");
    EXPECT_EQ(g_connect_state, 0);
    EXPECT_EQ(g_port->port_id, -1);
    EXPECT_EQ(win::get_capture(), 0);
    EXPECT_FALSE(win::detail::has_timer(g_main_dialog, status_poll_timer));
    // The line is free again: the program no longer holds the device.
    int again = win::open_comm("COM1", 256, 256);
    EXPECT_GE(again, 0);
    win::close_comm(again);
}

// The processor's end of the line vanishes (the zvrsim program ends): the
// poll's write fails at once, the re-connect cannot open the port again, and
// each failure is told, the last the failure box. A ZVR-K5400 behind a
// program set for the ZVR-K7100, so the model acknowledgement switches it;
// answering at once, as the pacing is not what this case is about.
TEST_F(pty_connection, AProcessorWhoseLineVanishesIsGivenUpAtOnce) {
    start_processor({"--model", "5400", "--serial", "23456", "--latency", "0"});
    connect_through_dialog("23456");
    ASSERT_EQ(g_connect_state, 1);
    EXPECT_EQ(g_model, model_k5400);
    EXPECT_EQ(text_view(g_system_info->serial_number), "23456");
    win::testing::advance(500);
    std::size_t polls = logged("<-").size();
    win::testing::advance(500);
    EXPECT_GT(logged("<-").size(), polls);

    sim_.reset();
    for (int i = 0; i < 300 && box_captions().size() < 5; ++i) win::testing::advance(100);
    EXPECT_EQ(box_captions(), (std::vector<std::string>{"PORT COMMUNICATIONS", "Sending Messages to the ZVR",
                                                        "Opening Communications Port", "Reconnecting to Hardware",
                                                        "Hardware Communications Failure"}));
    EXPECT_EQ(text_of(eq_id::connection_field), "Disconnected");
    EXPECT_EQ(connect_item(), "&Connect to ZVR-K5400...");
    EXPECT_EQ(g_connect_state, 0);
    EXPECT_EQ(g_port->port_id, -1);
    EXPECT_EQ(win::get_capture(), 0);
}

}  // namespace
