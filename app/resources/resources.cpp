// Registers all of ZVR7100's resources in its module.
#include "app/resources/message_dialogs.h"
#include "app/resources/resources.h"

#include "app/resources/registration.h"
#include "platform/user/constants.h"

// Passes one module handle to the register function of each kind of resource, so that a single
// call at start makes them all available. A new kind of resource needs its own call here, or its
// templates stay unregistered. The same file supplies modal_dialog, the common starting point from
// which the dialog builders make their templates.
void register_zvr7100_resources(win::HINSTANCE module) {
    register_artwork(module);
    register_main_menus(module);
    register_main_accelerators(module);
    register_main_dialog(module);
    register_about_box(module);
    register_message_dialogs(module);
    register_password_dialog(module);
    register_connect_dialogs(module);
    register_project_dialogs(module);
    register_send_dialog(module);
    register_firmware_dialogs(module);
    register_progress_dialogs(module);
    register_preset_dialogs(module);
    register_signal_dialog(module);
    register_performance_dialogs(module);
    register_chain_dialogs(module);
    register_calibration_dialogs(module);
    register_master_dialogs(module);
    register_compare_dialog(module);
    register_channel_dialogs(module);
    register_processor_dialogs(module);
    register_monitor_dialogs(module);
    register_pec_level_dialog(module);
    register_scope_dialogs(module);
    register_pec_adjustment_dialogs(module);
}

win::dialog_template modal_dialog(const char* name, const char* caption, int cx, int cy) {
    win::dialog_template t;
    t.name = name;
    t.caption = caption;
    // Fields not set in this function keep the defaults of dialog_template; a builder that wants
    // others, as the signal dialog does for its font, sets them on the returned copy.
    t.style = win::WS_POPUP | win::WS_CAPTION | win::WS_SYSMENU | win::DS_MODALFRAME;
    t.cx = cx;
    t.cy = cy;
    return t;
}
