// The dialogs of retrieving all settings and of restoring the login
// configuration: INIT_DIALOG (step text, percent bar frame, heading, Help)
// and RESTORE_DIALOG (the question with Yes, No and Help).
#include "app/resources/registration.h"
#include "app/resources/resources.h"
#include "app/shell/transfer/restore_dialog.h"
#include "app/shell/transfer/retrieve_all.h"
#include "app/shell/transfer/send_all.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/resources.h"

using namespace win;

namespace {

// Uses the shared layout defined below, passing the heading id of the retrieve dialog.
dialog_template init_dialog_template() {
    return progress_dialog(init_dialog_name, "Retrieving ZVR-K7100 Parameters", "ZVR-K7100 information being retrieved:",
                           retrieve_id::heading);
}

dialog_template restore_dialog_template() {
    dialog_template t = modal_dialog(restore_dialog_name, "Restore Original ZVR Configuration", 190, 62);
    t.font_name = "MS Sans Serif";
    t.font_points = 8;
    // "No" is the default button, so pressing Enter straight away declines the restore.
    t.controls = {
        dlg::ctext("Restore the original ZVR configuration?", -1, 10, 10, 170, 10),
        dlg::push_button("Yes", restore_id::yes, 10, 36, 50, 14),
        dlg::def_push_button("No", restore_id::no, 70, 36, 50, 14),
        dlg::push_button("Help", restore_id::help, 130, 36, 50, 14),
    };
    return t;
}

}  // namespace

// Defined outside the unnamed namespace so that other source files can build their progress
// dialogs from it. The heading's id is a parameter, while the other three ids are fixed.
dialog_template progress_dialog(const char* name, const char* caption, const char* heading, int heading_id) {
    // The controls below are created with the ids from retrieve_id, yet the send dialog uses its
    // own names for them. Should the two sets drift apart, the build stops here instead of the
    // send dialog looking for controls that don't exist.
    static_assert(retrieve_id::step_text == send_id::step_text && retrieve_id::progress_bar == send_id::progress_bar &&
                  retrieve_id::help == send_id::help);
    dialog_template t = modal_dialog(name, caption, 220, 90);
    t.font_name = "MS Sans Serif";
    t.font_points = 8;
    // The progress_bar control is just an outline, 200 by 14 units; the filled part has to be
    // painted by the dialog's code.
    t.controls = {
        dlg::ltext(heading, heading_id, 10, 8, 200, 10),
        dlg::ltext("", retrieve_id::step_text, 10, 22, 200, 10),
        dlg::control("", retrieve_id::progress_bar, "STATIC", SS_BLACKFRAME, 10, 38, 200, 14),
        dlg::push_button("Help", retrieve_id::help, 85, 64, 50, 14),
    };
    return t;
}

void register_progress_dialogs(HINSTANCE module) {
    register_dialog(module, init_dialog_template());
    register_dialog(module, restore_dialog_template());
}
