// What the tests of the shared records and the program's own files share: a
// fresh prefix with C:\ZVR as the installation directory in WIN.INI (the
// settings file and the setup timing file live there), the virtual clock, an
// empty journal, and the records released again after each test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/shell/main_window/colours.h"
#include "app/shell/records/globals.h"
#include "app/shell/records/init_globals.h"
#include "platform/core/journal.h"
#include "platform/kernel/files/dos_path.h"
#include "platform/kernel/global_memory.h"
#include "platform/kernel/profile.h"
#include "platform/testing/driver.h"

namespace records_test {

// The line check byte worked out apart from the program's own code.
inline unsigned check_byte(const std::string& line) {
    unsigned sum = 0;
    for (unsigned char c : line) sum += c;
    return (256 - sum % 256) % 256;
}

class shell_files : public ::testing::Test {
protected:
    void SetUp() override {
        win::testing::use_virtual_time();
        win::detail::reset_dos_directories();
        std::filesystem::create_directories(host("drive_c/WINDOWS"));
        std::filesystem::create_directories(host("drive_c/ZVR"));
        win::write_profile_string("ZVR", "ZVRPATH", "C:\\ZVR");
        win::write_profile_string("VRAX", "VRAXPATH", "C:\\ZVR");
        saved_brushes = g_brushes;
        win::journal::clear();
    }

    void TearDown() override {
        win::detail::fail_next_global_allocs(0);
        release_records();
        g_brushes = saved_brushes;  // other suites of this program keep theirs
        win::detail::reset_dos_directories();
    }

    // What the program releases at exit, so that a test can start it again.
    static void release_records() {
        delete_brushes();
        free_global_records();
    }

    std::string host(const std::string& below) const { return prefix.host(below); }
    void write_file(const std::string& below, const std::string& bytes) const { prefix.write_file(below, bytes); }
    std::string read_file(const std::string& below) const { return prefix.read_file(below); }

    static std::vector<win::journal::entry> boxes() { return win::journal::entries_of("message_box"); }

    win::testing::temp_prefix prefix;
    brush_table saved_brushes{};
};

}  // namespace records_test
