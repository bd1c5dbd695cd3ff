// The calibration dialogs' shared sends.
#include "app/tests/calibration/calibration_sends.h"

#include "app/settings/presets/preset_send.h"
#include "app/shell/link/device_frames.h"
#include "app/shell/records/globals.h"
#include "app/tests/dialog_controls.h"
#include "platform/user/constants.h"
#include "platform/user/message_box.h"

namespace {

// The two sends treat failure differently. The calibration send returns false once its box is
// closed, so a caller can skip what follows; the preset send ignores its result and skips numbers
// outside 0 to preset_count - 1.
constexpr word accepted = 3;

}  // namespace

bool send_input_calibration(win::HWND dialog, const char* failure_text, const char* failure_title) {
    if (set_input_calibration() == accepted) return true;
    win::message_box(dialog, failure_text, failure_title, win::MB_OK);
    return false;
}

void resend_active_preset() {
    if (port_open() && g_active_preset >= 0 && g_active_preset < preset_count) send_preset_configuration(g_active_preset);
}
