// What the resource tests share: the program's resources registered in its
// module once, virtual time, and dialogs made from the templates, headless,
// with a procedure that only notes the commands it is sent.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "app/resources/resources.h"
#include "platform/kernel/clock.h"
#include "platform/testing/driver.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/resources.h"
#include "platform/user/window.h"

namespace resources_test {

inline std::vector<win::UINT>& commands_seen() {
    static std::vector<win::UINT> seen;
    return seen;
}

inline win::BOOL noting_proc(win::HWND, win::UINT msg, win::WPARAM wParam, win::LPARAM) {
    if (msg == win::WM_COMMAND) commands_seen().push_back(wParam);
    return msg == win::WM_COMMAND || msg == win::WM_INITDIALOG;
}

class resources_fixture : public ::testing::Test {
protected:
    resources_fixture() {
        win::testing::use_virtual_time();
        commands_seen().clear();
        static const win::HINSTANCE registered = [] {
            win::HINSTANCE m = win::register_module(zvr7100_module_name);
            register_zvr7100_resources(m);
            return m;
        }();
        module = registered;
    }
    ~resources_fixture() override {
        for (win::HWND h : made) win::destroy_window(h);
        win::testing::pump_until_idle();
        win::clock::use_virtual(false);
    }

    // A modeless dialog from one of the program's templates.
    win::HWND open(const char* template_name) {
        win::HWND h = win::create_dialog(module, template_name, 0, noting_proc);
        if (h) made.push_back(h);
        win::testing::pump_until_idle();
        return h;
    }

    win::HINSTANCE module = 0;
    std::vector<win::HWND> made;
};

}  // namespace resources_test
