// The settings dialogs as a person reaches them: each menu item opens its
// dialog, the serial number item only once the system privilege is granted.
#include "app/settings/channels/copy_channel_dialog.h"
#include "app/settings/channels/nominalize_dialog.h"
#include "app/settings/channels/reset_channel_dialog.h"
#include "app/settings/processor/clock_dialog.h"
#include "app/settings/processor/processor_passwords_dialog.h"
#include "app/settings/processor/serial_number_dialog.h"
#include "app/settings/processor/single_setting_dialogs.h"
#include "app/shell/service/service_rights.h"
#include "platform/user/menus/menu.h"
#include "test/app/settings/settings_dialog_fixture.h"

namespace {

// Drives the running main window through its menu. Each check arms a dialog script, chooses the
// item, lets simulated time pass, and reports whether the script was handed a window. The script
// closes that window at once, so the next item starts from the main window again.
class settings_menu : public settings_test::settings_dialog_fixture {
protected:
    // Chooses the menu item; true when the dialog of the template opened.
    bool opens(win::UINT item, const char* template_name) {
        bool opened = false;
        // The script must be armed before the item is chosen, so that it is there when the dialog
        // comes up. It may be called with a null window, which leaves the answer false and sends
        // no close.
        scripts_.emplace_back().start(template_name, {[&](win::HWND d) {
                                          opened = d != 0;
                                          if (d) win::send_message(d, win::WM_CLOSE, 0, 0);
                                      }});
        if (!win::testing::choose_menu(g_main_dialog, item)) return false;
        win::testing::advance(200);
        return opened;
    }
};

TEST_F(settings_menu, each_item_opens_its_dialog) {
    struct item_case {
        win::UINT item;
        const char* template_name;
    };
    for (const item_case& c :
         {item_case{cmd::copy_channel, copy_channel_dialog_name},
          item_case{cmd::reset_channel, reset_channel_dialog_name}, item_case{cmd::nominalize, nominalize_dialog_name},
          item_case{cmd::set_date_time, clock_dialog_name},
          item_case{cmd::non_sync_fade, non_sync_fade_in_out_dialog_name},
          item_case{cmd::set_passwords, processor_passwords_dialog_name}})
        EXPECT_TRUE(opens(c.item, c.template_name)) << c.template_name;
    // Checked after the last dialog has closed: the six openings together must leave the idle flag
    // at 1.
    EXPECT_EQ(g_idle, 1);
}

TEST_F(settings_menu, the_serial_number_item_comes_with_the_system_privilege) {
    EXPECT_FALSE(opens(serial_number_item, serial_number_dialog_name));
    // The flag is raised before the item is appended, and the same choice that failed above must
    // now succeed.
    g_system_privilege = 1;
    append_serial_number_item(win::get_menu(g_main_dialog));
    EXPECT_TRUE(opens(serial_number_item, serial_number_dialog_name));
}

}  // namespace
