// What the settings dialogs' tests share: the main dialog, a dialog opened by
// its main-dialog command with steps run inside it as a person would take
// them, and small looks at its controls.
#pragma once

#include <functional>
#include <list>
#include <string>
#include <vector>

#include "app/shell/link/main_link.h"
#include "app/shell/main_window/main_commands.h"
#include "test/app/app_fixture.h"

namespace settings_test {

class settings_dialog_fixture : public app_test::main_dialog_fixture {
protected:
    using step = app_test::dialog_script::step;

    // Opens a dialog by its command, with the steps run inside it. Each run
    // has a script of its own, so that one still pending from an earlier run
    // finds nothing left to do.
    void run_dialog(const char* template_name, win::WPARAM command, std::vector<step> steps) {
        scripts_.emplace_back().start(template_name, std::move(steps));
        main_command(g_main_dialog, command);
    }
    static step press(int id) { return app_test::dialog_script::press(id); }
    // A press whose message box gets this answer.
    static step press_answering(int id, int answer) {
        return [id, answer](win::HWND dialog) {
            win::testing::answer_next_message_box(answer);
            win::testing::click(dialog, id);
        };
    }
    static step choose(int list, int index) {
        return [list, index](win::HWND dialog) { win::testing::choose_list_entry(dialog, list, index); };
    }
    // The control's text replaced, as typing it would (the edit notifies its dialog).
    static step type(int id, std::string text) {
        return [id, text](win::HWND dialog) { win::set_dlg_item_text(dialog, id, text.c_str()); };
    }
    // The control emptied, then the text typed into it key by key.
    static step type_keys(int id, std::string text) {
        return [id, text](win::HWND dialog) {
            win::set_dlg_item_text(dialog, id, "");
            win::testing::type_text(win::get_dlg_item(dialog, id), text);
        };
    }
    // A scroll message of a bar of the dialog.
    static step scroll(int bar, win::WPARAM code, int thumb = 0) {
        return [bar, code, thumb](win::HWND dialog) {
            win::HWND bar_window = win::get_dlg_item(dialog, bar);
            win::send_message(dialog, win::WM_VSCROLL, code,
                              win::MAKELONG(static_cast<win::WORD>(thumb), static_cast<win::WORD>(bar_window)));
        };
    }
    static step close_window() {
        return [](win::HWND dialog) { win::send_message(dialog, win::WM_CLOSE, 0, 0); };
    }
    static bool enabled(win::HWND dialog, int id) { return win::is_window_enabled(win::get_dlg_item(dialog, id)); }
    static bool checked(win::HWND dialog, int id) { return win::is_dlg_button_checked(dialog, id) == win::BST_CHECKED; }
    static std::string text_in(win::HWND dialog, int id) {
        char text[200] = "";
        win::get_dlg_item_text(dialog, id, text, sizeof text);
        return text;
    }

    std::list<app_test::dialog_script> scripts_;
};

}  // namespace settings_test
