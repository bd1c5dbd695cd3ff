// What the tests of the master dialogs share: opening a dialog by its main
// dialog command with steps to run inside it, bar gestures, and reading its
// controls.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/shell/main_window/main_commands.h"
#include "platform/user/controls/controls.h"
#include "test/app/app_fixture.h"

namespace master_test {

using step = app_test::dialog_script::step;

class master_fixture : public app_test::main_dialog_fixture {
protected:
    void connect_to(sim::model model, const char* firmware) {
        processor.state().model = model;
        processor.state().firmware = firmware;
        g_model = model == sim::model::k5400 ? model_k5400 : model_k7100;
        connect();
    }
    // Opens the dialog with the main dialog's command and runs the steps in it,
    // the first first_ms after opening, the others 20 ms apart.
    // Each run has a script of its own: the last step of the one before may
    // still have its follower scheduled.
    void run_dialog(const char* template_name, win::UINT command, std::vector<step> steps, win::DWORD first_ms = 20) {
        scripts_.push_back(std::make_unique<app_test::dialog_script>());
        scripts_.back()->start(template_name, std::move(steps), first_ms);
        main_command(g_main_dialog, command);
    }
    static step press(int id) { return app_test::dialog_script::press(id); }
    static step scroll(int bar, int code, int position = 0) {
        return [=](win::HWND dialog) {
            win::HWND control = win::get_dlg_item(dialog, bar);
            win::send_message(dialog, win::WM_VSCROLL, static_cast<win::WPARAM>(code), win::MAKELONG(position, control));
        };
    }
    // The close box: the dialog's Cancel.
    static step close_box() {
        return [](win::HWND dialog) { win::send_message(dialog, win::WM_CLOSE, 0, 0); };
    }
    // Lets ms pass inside the dialog before the next step.
    static step wait(win::DWORD ms) {
        return [ms](win::HWND) { win::testing::advance(ms); };
    }
    static std::string text_in(win::HWND dialog, int id) {
        char text[1024] = "";
        win::get_dlg_item_text(dialog, id, text, sizeof text);
        return text;
    }
    static bool checked(win::HWND dialog, int id) { return win::is_dlg_button_checked(dialog, id) == win::BST_CHECKED; }
    static bool enabled(win::HWND dialog, int id) { return win::is_window_enabled(win::get_dlg_item(dialog, id)); }

    std::vector<std::unique_ptr<app_test::dialog_script>> scripts_;
};

}  // namespace master_test
