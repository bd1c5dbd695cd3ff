// What the benchmarks of ZVR7100 share: zvrsim on a pseudo-terminal with its
// log of every frame and answer in a file (the bytes that crossed the line are
// counted from it), and the program started as a connect leaves it.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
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
#include "platform/kernel/profile.h"
#include "platform/testing/driver.h"
#include "platform/user/dialog.h"
#include "platform/user/window.h"
#include "test/devlink/zvrsim_process.h"

namespace bench {

// zvrsim, with its log of every frame and answer going to a file: the
// bytes that crossed the line are counted from it.
class logged_zvrsim {
public:
    // options: zvrsim's, "--verbose" among them.
    explicit logged_zvrsim(const std::vector<std::string>& options)
        : log_path_(std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/zvrsim_bench." +
                    std::to_string(getpid()) + ".log") {
        int saved = dup(STDERR_FILENO);
        int log = open(log_path_.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
        dup2(log, STDERR_FILENO);
        close(log);
        zvrsim_ = std::make_unique<link_test::zvrsim_process>(options);
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    ~logged_zvrsim() {
        zvrsim_.reset();
        std::remove(log_path_.c_str());
    }

    const std::string& device_path() const { return zvrsim_->device_path(); }

    // What was logged since the last call: frames and answers, with their bytes.
    struct traffic {
        long frames = 0, answers = 0, bytes_in = 0, bytes_out = 0;
    };
    traffic take_traffic() {
        std::ifstream in(log_path_);
        in.seekg(read_up_to_);
        traffic t;
        std::string line;
        while (std::getline(in, line)) {
            if (line.starts_with("zvrsim: <- ")) {
                ++t.frames;
                t.bytes_in += byte_count(line.substr(11));
            } else if (line.starts_with("zvrsim: -> ")) {
                ++t.answers;
                t.bytes_out += byte_count(line.substr(11));
            }
        }
        in.clear();
        in.seekg(0, std::ios::end);
        read_up_to_ = in.tellg();
        return t;
    }

private:
    // The log writes a byte that is not plain text as "<XX>".
    static long byte_count(const std::string& printable) {
        long n = 0;
        for (std::size_t i = 0; i < printable.size(); ++i, ++n)
            if (printable[i] == '<') i += 3;
        return n;
    }

    std::string log_path_;
    std::unique_ptr<link_test::zvrsim_process> zvrsim_;
    std::streamoff read_up_to_ = 0;
};

// The program as a connect leaves it: its shared state, the main dialog, the
// port open at 19200 baud onto the processor, which is unlocked.
inline bool start_program(const std::string& device) {
    setenv("ZVR_COM1", device.c_str(), 1);
    win::write_profile_string("ZVR", "ZVRPATH", "C:\\ZVR");
    g_instance = prepare_program();
    if (init_globals() != 1) return false;
    g_main_dialog = win::create_dialog(g_instance, resource_name::main_dialog, 0, MAIN_PROC);
    g_dialog_windows[0] = g_main_dialog;
    g_port->settings = port_settings_record{4, 1, 0, 0, 0, 1024, 256};
    g_port->port_id = INITCOMMPORT(&g_port->settings);
    if (g_port->port_id < 0) return false;
    g_connect_state = 1;
    g_connection_status = 0;
    g_connection_lost = 0;
    return true;
}

// A fresh prefix with C:\WINDOWS and C:\ZVR, for as long as it lives.
struct program_prefix {
    win::testing::temp_prefix prefix;
    program_prefix() {
        std::filesystem::create_directories(prefix.host("drive_c/WINDOWS"));
        std::filesystem::create_directories(prefix.host("drive_c/ZVR"));
    }
};

// Closes the port and the main dialog and frees the shared state.
inline void stop_program() {
    win::close_comm(g_port->port_id);
    g_port->port_id = -1;
    win::destroy_window(g_main_dialog);
    delete_brushes();
    free_global_records();
}

}  // namespace bench
