// What the preset editors' tests share: the presets on VRAX without
// fallbacks, the processor at a firmware, and the editor of command 3500
// run with a script of steps.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/settings/presets/preset_editor.h"
#include "app/settings/presets/preset_rules.h"
#include "app/shell/main_window/main_commands.h"
#include "app/shell/records/tables.h"
#include "platform/user/controls/controls.h"
#include "test/app/app_fixture.h"

namespace preset_test {

using namespace preset_editor_id;
using step = app_test::dialog_script::step;
using win::testing::click;
using win::testing::find_dialog;
using win::testing::schedule;

class preset_editor : public app_test::main_dialog_fixture {
protected:
    void SetUp() override {
        main_dialog_fixture::SetUp();
        for (int k = 0; k < 8; ++k) {
            g_presets[k].input = preset_input::vrax;
            g_presets[k].fallback = {no_fallback, no_fallback, no_fallback};
            g_presets[k].trim = 0;
        }
    }
    void connect_at(const char* firmware) {
        processor.state().firmware = firmware;
        connect();
        for (int k = 0; k < 8; ++k) processor.state().irregular.presets[k].trim = 0;
    }
    // Opens the editor with command 3500 and runs `steps` in it; the first once the
    // editor has read the master gain, which it does once, 100 ms after opening.
    void run_editor(std::vector<step> steps) {
        script_.start(g_model == model_k7100 ? preset_editor_dialog_name : preset_editor_54k_dialog_name,
                      std::move(steps), 300);
        main_command(g_main_dialog, cmd::preset_configuration);
    }
    static step press(int id) { return app_test::dialog_script::press(id); }
    static step scroll(int bar, int code, int position = 0) {
        return [=](win::HWND dialog) {
            win::HWND control = win::get_dlg_item(dialog, bar);
            win::send_message(dialog, win::WM_VSCROLL, static_cast<win::WPARAM>(code), win::MAKELONG(position, control));
        };
    }
    static step type_name(const std::string& text) {
        return [text](win::HWND dialog) { win::set_dlg_item_text(dialog, name, text.c_str()); };
    }
    static std::string text_in(win::HWND dialog, int id) {
        char text[120] = "";
        win::get_dlg_item_text(dialog, id, text, sizeof text);
        return text;
    }
    int kept_trim(int preset) { return processor.state().irregular.presets[preset].trim; }

    app_test::dialog_script script_;
};

}  // namespace preset_test
