// Registers all of ZVR7100's resources in its module.
#include "app/resources/message_dialogs.h"
#include "app/resources/resources.h"

#include "app/resources/registration.h"

void register_zvr7100_resources(win::HINSTANCE module) {
    register_artwork(module);
    register_main_menus(module);
    register_main_accelerators(module);
    register_main_dialog(module);
    register_about_box(module);
    register_message_dialogs(module);
    register_password_dialog(module);
    register_connect_dialogs(module);
    register_send_dialog(module);
    register_progress_dialogs(module);
}
