// NON_SYNC_INPUT_CALIBRATION_PROC: the non-sync input's gain of three, sent
// at once; closing sends the active preset's configuration again.
#include "app/shell/records/globals.h"
#include "app/tests/calibration/calibration_sends.h"
#include "app/tests/calibration/input_calibration.h"
#include "app/tests/dialog_controls.h"
#include "app/tests/dialog_work.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"

namespace {

using namespace non_sync_id;

constexpr word kind_non_sync = 4;
constexpr int gain_count = 3;
constexpr int help_context = 32;

struct non_sync_work {};

dialog_work<non_sync_work> g_work;

// Points the shared calibration record at the non-sync input (kind 4) and marks the button of the
// gain it already holds. Nothing is sent at opening.
void open_non_sync(win::HWND dialog) {
    g_input_calibration->kind = kind_non_sync;
    g_input_calibration->sub_index = 0;
    check_one_of(dialog, gain_first, gain_count, g_input_calibration->non_sync);
}

// The stored gain is the button's offset from 1300, so button 1301 stores 1. It is stored and
// marked before the port is tested, so a choice made with the port closed still stays in the
// record. The kind is the one open_non_sync set.
void choose_gain(win::HWND dialog, int id) {
    g_input_calibration->non_sync = static_cast<word>(id - gain_first);
    g_input_calibration->sub_index = 0;
    g_modified = 1;
    check_one_of(dialog, gain_first, gain_count, g_input_calibration->non_sync);
    if (!port_open()) return;
    g_work.during_wait([dialog] {
        return send_input_calibration(dialog, "Not able to set non-sync input calibration gain",
                                      "Error Non-Sync Input Calibration Gain");
    });
}

// The active preset's configuration goes out before end_dialog, while the dialog still exists. The
// result is 1 for Exit and 0 for cancel or a close message.
void close_non_sync(win::HWND dialog, int result) {
    g_work.during_wait(resend_active_preset);
    win::end_dialog(dialog, result);
}

void non_sync_command(win::HWND dialog, int id) {
    // The gain buttons, 1300 to 1302, are taken as a range, so a change of gain_count moves this
    // test and the marking together.
    if (id >= gain_first && id < gain_first + gain_count) return choose_gain(dialog, id);
    switch (id) {
    case calibration_exit: close_non_sync(dialog, 1); break;
    case win::IDCANCEL: close_non_sync(dialog, 0); break;
    case calibration_help: show_help(dialog, help_context); break;
    default: break;
    }
}

}  // namespace

win::BOOL NON_SYNC_INPUT_CALIBRATION_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    return g_work.dispatch(msg, [dialog] { open_non_sync(dialog); }, [&]() -> win::BOOL {
        switch (msg) {
        case win::WM_CTLCOLOR: return grey_dialog_colours(wParam, lParam, status);
        case win::WM_CLOSE: close_non_sync(dialog, 0); return win::TRUE;
        case win::WM_COMMAND: non_sync_command(dialog, static_cast<int>(wParam)); return win::TRUE;
        }
        return win::FALSE;
    });
}
