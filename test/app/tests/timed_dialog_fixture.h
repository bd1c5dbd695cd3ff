// What the tests of the test and calibration dialogs share: the main dialog
// on the substitute processor, a dialog opened from the main dialog's
// command, and actions taken in it at set times from its opening.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/shell/main_window/main_commands.h"
#include "platform/user/controls/controls.h"
#include "platform/user/timer.h"
#include "test/app/app_fixture.h"

namespace app_test {

class timed_dialog_fixture : public main_dialog_fixture {
protected:
    using action = std::function<void(win::HWND)>;
    struct at {
        win::DWORD ms;  // from the opening
        action act;
    };

    // Opens the dialog of `template_name` with the main dialog's `command`
    // and runs each action at its time, in the dialog's loop or whatever loop
    // runs then; the last one must end the dialog.
    void run_dialog(win::WPARAM command, const char* template_name, std::vector<at> actions) {
        for (at& a : actions)
            win::testing::schedule(a.ms, [name = std::string(template_name), act = std::move(a.act)] {
                act(win::testing::find_dialog(name));
            });
        main_command(g_main_dialog, command);
    }

    static action press(int id) {
        return [id](win::HWND dialog) { win::testing::click(dialog, id); };
    }
    static std::string text_in(win::HWND dialog, int id) {
        char text[128] = "";
        win::get_dlg_item_text(dialog, id, text, sizeof text);
        return text;
    }
    static bool checked(win::HWND dialog, int id) { return win::is_dlg_button_checked(dialog, id) == win::BST_CHECKED; }
    static bool enabled(win::HWND dialog, int id) { return win::is_window_enabled(win::get_dlg_item(dialog, id)) != 0; }

    // The commands received that begin with `prefix` ("\x8A" "16").
    std::vector<std::string> commands_starting(const std::string& prefix) {
        std::vector<std::string> found;
        for (const std::string& c : commands_received())
            if (c.rfind(prefix, 0) == 0) found.push_back(c);
        return found;
    }
};

}  // namespace app_test
