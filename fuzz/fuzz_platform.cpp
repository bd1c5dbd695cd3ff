// The platform and program set-up of the fuzz targets.
#include "fuzz/fuzz_platform.h"

#include <filesystem>
#include <fstream>
#include <cstdlib>

#include "app/resources/resources.h"
#include "app/shell/main_window/colours.h"
#include "app/shell/main_window/main_dialog.h"
#include "app/shell/messages/warning_window.h"
#include "app/shell/records/globals.h"
#include "app/shell/records/init_globals.h"
#include "app/shell/startup.h"
#include "platform/core/journal.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/profile.h"
#include "platform/testing/driver.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"

namespace fuzz {
namespace {

// Gives the targets one process-wide stage and a clean set of records for each input.
// set_up_platform runs first, since it makes the directories the files go into and the g_instance
// the dialog is created from. A fresh_program then builds the records, with the main dialog on
// request, and its destructor takes them down again. put_file, host_path and remove_file share one
// directory under the temporary prefix.
constexpr const char* installation = "drive_c/ZVR";

// The prefix lives as long as the process; its destructor removes it at exit.
win::testing::temp_prefix& prefix() {
    static win::testing::temp_prefix p;
    return p;
}

}  // namespace

void drain_messages() {
    win::MSG m;
    while (win::peek_message(&m, 0, 0, 0, win::PM_REMOVE)) {}
}

void set_up_platform() {
    win::testing::use_virtual_time();
    std::filesystem::create_directories(prefix().host("drive_c/WINDOWS"));
    std::filesystem::create_directories(prefix().host(installation));
    win::write_profile_string("ZVR", "ZVRPATH", "C:\\ZVR");
    win::write_profile_string("VRAX", "VRAXPATH", "C:\\ZVR");
    // The directories and both profile entries are in place before the program's own start-up
    // runs.
    g_instance = prepare_program();
}

fresh_program::fresh_program(bool main_dialog) {
    win::journal::clear();
    if (init_globals() != 1) std::abort();
    if (!main_dialog) return;
    g_main_dialog = win::create_dialog(g_instance, resource_name::main_dialog, 0, MAIN_PROC);
    g_dialog_windows[0] = g_main_dialog;
    if (!g_main_dialog) std::abort();
}

fresh_program::~fresh_program() {
    // Order matters: scheduled work goes first, then the window, then the messages it left;
    // brushes and records are freed last, because the dialog may still use them while it is
    // destroyed.
    win::testing::cancel_scheduled();
    win::detail::clear_message_box_script();
    if (g_main_dialog) win::destroy_window(g_main_dialog);
    g_main_dialog = 0;
    g_dialog_windows[0] = 0;
    drain_messages();
    delete_brushes();
    free_global_records();
}

std::string host_path(const std::string& name) { return prefix().host(std::string(installation) + "/" + name); }

std::string put_file(const std::string& name, const std::uint8_t* data, std::size_t size) {
    // Truncation keeps the tail of a longer earlier input out of this one.
    std::ofstream out(host_path(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    // Buffered bytes may reach the disk only at close, so the stream is tested after it.
    if (!out) std::abort();
    return "C:\\ZVR\\" + name;
}

void remove_file(const std::string& name) { std::filesystem::remove(host_path(name)); }

int boxes_shown() { return static_cast<int>(win::testing::message_boxes_shown().size()); }

}  // namespace fuzz
