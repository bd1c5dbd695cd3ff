// What the installer's tests share: a fresh prefix with drive C:, an
// installation disk mapped as A: (the built one, or a small one made here),
// the desktop entries in a temporary XDG data directory, the Program Manager
// stand-in, the virtual clock, and the installer run in-process as a person
// would run it, with actions scheduled into its loop.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "install/install_state.h"
#include "install/sender.h"
#include "install/winmain.h"
#include "platform/core/journal.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/files/directory.h"
#include "platform/kernel/files/dos_path.h"
#include "platform/kernel/profile.h"
#include "platform/lz/lz_expand.h"
#include "platform/progman/progman.h"
#include "platform/testing/driver.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"

namespace install_test {

namespace fs = std::filesystem;
namespace drive = win::testing;

class installer_fixture : public ::testing::Test {
protected:
    void SetUp() override {
        drive::use_virtual_time();
        temp.emplace();
        fs::create_directories(host("drive_c/WINDOWS"));
        fs::create_directories(host("disk"));
        std::ofstream(host("drives")) << "A=" << host("disk") << "\n";
        ::setenv("XDG_DATA_HOME", host("xdg").c_str(), 1);
        fs::create_directories(host("run"));
        fs::permissions(host("run"), fs::perms::owner_all);
        ::setenv("XDG_RUNTIME_DIR", host("run").c_str(), 1);
        ::unsetenv("ZVRPATH");
        ::unsetenv("ZVR_PROGMAN");
        win::detail::reset_dos_directories();
        win::journal::clear();
        g_group_wait_ms = 5000;
    }

    void TearDown() override {
        drive::cancel_scheduled();
        win::detail::clear_message_box_script();
        if (g_main_window) win::destroy_window(g_main_window);
        if (progman) win::destroy_window(progman);
        win::MSG m;
        while (win::peek_message(&m, 0, 0, 0, win::PM_REMOVE)) {}
        for (const char* name : {"ZVRPATH", "ZVR_PROGMAN", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) ::unsetenv(name);
        win::detail::reset_dos_directories();
        temp.reset();
        win::clock::use_virtual(false);
    }

    std::string host(const std::string& below) const { return temp->host(below); }
    void write(const std::string& below, const std::string& bytes) const { temp->write_file(below, bytes); }
    std::string read(const std::string& below) const { return temp->read_file(below); }
    bool exists(const std::string& below) const { return fs::exists(host(below)); }

    // A small disk: each file's installed form is "<name> contents", the
    // compressed ones in SZDD form; zvr7100.exe can be made large.
    void make_small_disk(size_t program_size = 100) {
        for (const auto& name : split_list(g_source_list_text)) {
            std::string installed = installed_name(name);
            std::string bytes = installed == "zvr7100.exe" ? std::string(program_size, 'P') : installed + " contents";
            installed_form[installed] = bytes;
            write("disk/" + name, installed == name ? bytes : win::detail::szdd_literal(bytes));
        }
    }

    // Runs install from A:\ with the Program Manager stand-in (unless
    // configured off); returns when the installer has ended. The actions run
    // at their times from inside its loops.
    int run_installer() {
        win::set_start_directory("A:\\");
        if (!progman) progman = win::start_program_manager();
        win::HINSTANCE instance = prepare_installer_for_test();
        // A safety net: no test waits for ever on a run gone wrong.
        drive::schedule(600000, [] {
            if (g_main_window) win::destroy_window(g_main_window);
        });
        int code = WINMAIN(instance, 0, "", 1);
        drive::cancel_scheduled();
        return code;
    }

    static win::HINSTANCE prepare_installer_for_test() {
        win::HINSTANCE instance = prepare_installer();
        win::set_start_directory("A:\\");
        return instance;
    }

    static void at(win::DWORD ms, std::function<void()> action) { drive::schedule(ms, std::move(action)); }
    // A click on a control; the driver's pump keeps a quit message it meets,
    // which goes back to the installer's loop.
    static void click(win::HWND dialog, int id) {
        drive::click(dialog, id);
        if (auto code = drive::take_quit_code()) win::post_quit_message(*code);
    }
    static void press(int id) { click(g_install_dialog, id); }
    static void type_target(const std::string& path) {
        win::set_dlg_item_text(g_install_dialog, 101, path.c_str());
    }

    // Captions of the message boxes shown, in order.
    static std::vector<std::string> captions() {
        std::vector<std::string> out;
        for (const auto& e : drive::message_boxes_shown()) out.push_back(e.fields.at(0));
        return out;
    }
    static bool box_shown(const std::string& caption) {
        for (const auto& c : captions())
            if (c == caption) return true;
        return false;
    }
    static std::vector<std::string> progman_commands() {
        std::vector<std::string> out;
        for (const auto& e : win::journal::entries_of("progman")) out.push_back(e.fields.at(0));
        return out;
    }
    std::string ini_value() const {
        char value[101] = {};
        win::get_profile_string("ZVR", "ZVRPATH", "NOT_INSTALLED", value, sizeof value);
        return value;
    }

    std::optional<drive::temp_prefix> temp;
    win::HWND progman = 0;
    std::map<std::string, std::string> installed_form;
};

}  // namespace install_test
