// The progress dialog INIT_FIRMWARE_DIALOG of sending all settings: the step
// text, the percent bar's frame, the heading and Help.
#include "app/resources/registration.h"
#include "app/resources/resources.h"
#include "app/shell/send_all.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/resources.h"

using namespace win;

namespace {

dialog_template send_dialog_template() {
    dialog_template t = modal_dialog(init_firmware_dialog_name, "Sending ZVR-K7100 Parameters to the Processor", 220, 90);
    t.font_name = "MS Sans Serif";
    t.font_points = 8;
    t.controls = {
        dlg::ltext("Sending ZVR-K7100 information:", send_id::heading, 10, 8, 200, 10),
        dlg::ltext("", send_id::step_text, 10, 22, 200, 10),
        dlg::control("", send_id::progress_bar, "STATIC", SS_BLACKFRAME, 10, 38, 200, 14),
        dlg::push_button("Help", send_id::help, 85, 64, 50, 14),
    };
    return t;
}

}  // namespace

void register_send_dialog(HINSTANCE module) { register_dialog(module, send_dialog_template()); }
