// The progress dialog INIT_FIRMWARE_DIALOG of sending all settings: the step
// text, the percent bar's frame, the heading and Help.
#include "app/resources/registration.h"
#include "app/resources/resources.h"
#include "app/shell/transfer/send_all.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/resources.h"

using namespace win;

namespace {

dialog_template send_dialog_template() {
    return progress_dialog(init_firmware_dialog_name, "Sending ZVR-K7100 Parameters to the Processor",
                           "Sending ZVR-K7100 information:", send_id::heading);
}

}  // namespace

void register_send_dialog(HINSTANCE module) { register_dialog(module, send_dialog_template()); }
