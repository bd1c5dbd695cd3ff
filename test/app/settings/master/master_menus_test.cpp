// The master dialogs open from their menu items, each in its model's template.
#include <string>

#include "app/settings/master/fader_automation.h"
#include "app/settings/master/master_settings.h"
#include "app/settings/master/vrax_master.h"
#include "app/shell/main_window/hardware_model.h"
#include "test/app/settings/master/master_fixture.h"

namespace {

class master_menus : public master_test::master_fixture {
protected:
    // Chooses the menu item and reports whether the dialog of the template came up.
    bool opens(win::UINT command, const char* template_name) {
        bool found = false;
        win::testing::schedule(20, [&] {
            win::HWND dialog = win::testing::find_dialog(template_name);
            found = dialog != 0;
            if (found) win::send_message(dialog, win::WM_CLOSE, 0, 0);
        });
        EXPECT_TRUE(win::testing::choose_menu(g_main_dialog, command));
        win::testing::pump_until_idle();
        return found;
    }
};

TEST_F(master_menus, EachItemOpensItsDialog) {
    EXPECT_TRUE(opens(cmd::master_model, master_k7100_dialog_name));
    EXPECT_TRUE(opens(cmd::master_vrax, vrax_master_dialog_name));
    EXPECT_TRUE(opens(cmd::fader_automation, fader_automation_dialog_name));
    switch_hardware_model(g_main_dialog);
    ASSERT_EQ(g_model, model_k5400);
    EXPECT_TRUE(opens(cmd::master_model, master_k5400_dialog_name));
    EXPECT_TRUE(opens(cmd::master_vrax, vrax_master_dialog_name));
}

}  // namespace
