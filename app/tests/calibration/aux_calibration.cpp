// AUX_INPUT_CALIBRATION_PROC: the sub-woofer input gain of each AUX input,
// sent at once. The processor takes up a new gain with the equaliser switch
// of the channel selected on the main strip sent twice. Command 3570 opens
// the dialog of the model.
#include "app/resources/resources.h"
#include "app/shell/main_window/busy_guard.h"
#include "app/shell/records/globals.h"
#include "app/shell/strip/subwoofer.h"
#include "app/tests/calibration/calibration_sends.h"
#include "app/tests/calibration/input_calibration.h"
#include "app/tests/dialog_controls.h"
#include "app/tests/dialog_work.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"

namespace {

using namespace aux_id;

constexpr int aux_inputs = 2;  // the ZVR-K5400 template has the first one only
constexpr int gains_per_input = 4;
constexpr word sub_woofer_gain = 3;  // the AUX value sent: the sub-woofer input gain
constexpr int help_context = 28;

struct aux_work {};

dialog_work<aux_work> g_work;

word& sub_woofer_gain_of(int input) { return g_input_calibration->aux[input][sub_woofer_gain]; }

void open_aux(win::HWND dialog) {
    g_input_calibration->kind = 0;
    g_input_calibration->sub_index = sub_woofer_gain;
    for (int k = 0; k < aux_inputs; ++k)
        check_one_of(dialog, gain_first + gains_per_input * k, gains_per_input, sub_woofer_gain_of(k));
}

void choose_gain(win::HWND dialog, int id) {
    int input = id >= gain_first + gains_per_input ? 1 : 0;
    int first = gain_first + gains_per_input * input;
    g_input_calibration->kind = static_cast<word>(input);
    sub_woofer_gain_of(input) = static_cast<word>(id - first);
    g_modified = 1;
    check_one_of(dialog, first, gains_per_input, id - first);
    if (!port_open()) return;
    g_work.during_wait([dialog] {
        if (send_input_calibration(dialog, "Not able to set sub-woofer input calibration gain",
                                   "Error Sub-woofer Input Calibration Gain"))
            toggle_eq_switch_twice(g_selected_channel);
    });
}

void aux_command(win::HWND dialog, int id) {
    if (id >= gain_first && id < gain_first + gains_per_input * aux_inputs) return choose_gain(dialog, id);
    switch (id) {
    case calibration_exit: win::end_dialog(dialog, 1); break;
    case win::IDCANCEL: win::end_dialog(dialog, 0); break;
    case calibration_help: show_help(dialog, help_context); break;
    default: break;
    }
}

}  // namespace

win::BOOL AUX_INPUT_CALIBRATION_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    return g_work.dispatch(msg, [dialog] { open_aux(dialog); }, [&]() -> win::BOOL {
        switch (msg) {
        case win::WM_CTLCOLOR: return grey_dialog_colours(wParam, lParam, status);
        case win::WM_CLOSE: win::end_dialog(dialog, 0); return win::TRUE;
        case win::WM_COMMAND: aux_command(dialog, static_cast<int>(wParam)); return win::TRUE;
        }
        return win::FALSE;
    });
}

void open_aux_calibration(win::HWND main) {
    const char* name = g_model == model_k5400 ? aux_5_4k_calibration_name : aux_calibration_name;
    run_modal_dialog(g_idle, AUX_INPUT_CALIBRATION_PROC, name, main, win::WM_COMMAND, cmd::aux_inputs);
}
