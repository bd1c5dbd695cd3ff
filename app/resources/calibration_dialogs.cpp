// The input calibration templates: MICROPHONE_INPUT_CALIBRATION,
// NON_SYNC_INPUT_CALIBRATION, and AUX_INPUT_CALIBRATION (two AUX inputs) with
// AUX_5_4K_INPUT_CALIBRATION (one).
#include "app/resources/registration.h"
#include "app/tests/calibration/input_calibration.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/resources.h"

using namespace win;

namespace {

// Builds the calibration dialogs in code and hands them to the module under their template names.
// Each builder starts from modal_dialog, appends its controls in order and returns the template by
// value, which register_calibration_dialogs passes straight to register_dialog. Repeated columns
// get their control ids by offset from a first id, so the order of the gain texts, the counts
// passed with them and the id spacing have to change together. The two AUX dialogs come from one
// builder that takes the number of inputs.
const char* const line_gains[] = {"-16 dB", "-10 dB", "+ 4 dB"};

// Centres the pair on the dialog's width with a gap of 20 units. At cx = 240, Exit spans 54 to 110
// and Help 130 to 186, so cx must be set before this is called.
void add_exit_and_help(dialog_template& t, int y) {
    t.controls.push_back(dlg::def_push_button("Exit", calibration_exit, t.cx / 2 - 66, y, 56, 14));
    t.controls.push_back(dlg::push_button("Help", calibration_help, t.cx / 2 + 10, y, 56, 14));
}

// One microphone's column: its phantom power, gain bar with read-out, line buttons.
void add_microphone(dialog_template& t, int m, int x) {
    using namespace microphone_id;
    t.controls.push_back(dlg::group_box(m == 0 ? "Mic #1" : "Mic #2", -1, x, 6, 110, 150));
    t.controls.push_back(dlg::check_box("Phantom Power", phantom_first + m, x + 6, 44, 90, 10));
    t.controls.push_back(dlg::scroll_bar(bar_first + m, x + 10, 60, 10, 80, SBS_VERT));
    t.controls.push_back(dlg::rtext("0.0", readout_first + m, x + 26, 96, 20, 8));
    t.controls.push_back(dlg::ltext("dB", -1, x + 48, 96, 12, 8));
    // Three ids are set aside per microphone: m = 0 starts at line_first, m = 1 at line_first + 3.
    // A fourth gain would need a wider step here.
    add_radio_column(t, "Line Level", line_gains, 3, line_first + 3 * m, x + 62, 60, 44);
}

dialog_template microphone_template() {
    using namespace microphone_id;
    dialog_template t = modal_dialog(microphone_calibration_name, "Microphone Input Calibration", 240, 196);
    // WS_GROUP opens the group for this button and the next, which must follow directly to stay in
    // it.
    t.controls.push_back(dlg::radio_button("Microphone operation", operation_first, 12, 18, 96, 10, WS_GROUP));
    t.controls.push_back(dlg::radio_button("Line level", operation_first + 1, 12, 30, 96, 10));
    add_microphone(t, 0, 6);
    add_microphone(t, 1, 124);
    t.controls.push_back(dlg::ltext(" Set microphone input gains", status, 6, 162, 228, 10));
    add_exit_and_help(t, 178);
    return t;
}

dialog_template non_sync_template() {
    using namespace non_sync_id;
    dialog_template t = modal_dialog(non_sync_calibration_name, "Non-sync Input Calibration", 160, 96);
    const char* gains[] = {"-16 dB", "-10 dB", "+4 dB"};
    add_radio_column(t, "Input Calibration Gain", gains, 3, gain_first, 30, 6, 100);
    t.controls.push_back(dlg::ltext(" Select non-sync input gain", status, 6, 58, 148, 10));
    add_exit_and_help(t, 76);
    return t;
}

const char* const sub_woofer_gains[] = {" 0 dB", "+6 dB", "+8 dB", "+10 dB"};

dialog_template aux_template(const char* name, const char* caption, int inputs) {
    using namespace aux_id;
    dialog_template t = modal_dialog(name, caption, 200, 118);
    // There are two captions, so inputs must be 1 or 2. A single input drops the number from its
    // caption.
    const char* groups[] = {inputs == 1 ? "AUX" : "AUX #1", "AUX #2"};
    // For k = 1 the column starts at x = 104 and its ids at gain_first + 4, just past the four of
    // the first input.
    for (int k = 0; k < inputs; ++k) add_radio_column(t, groups[k], sub_woofer_gains, 4, gain_first + 4 * k, 8 + 96 * k, 18, 88);
    t.controls.push_back(dlg::ltext("Sub-woofer input gain", -1, 8, 6, 184, 8));
    t.controls.push_back(dlg::ltext(" Select Sub-woofer input", status, 6, 80, 188, 10));
    add_exit_and_help(t, 98);
    return t;
}

}  // namespace

void register_calibration_dialogs(HINSTANCE module) {
    register_dialog(module, microphone_template());
    register_dialog(module, non_sync_template());
    register_dialog(module, aux_template(aux_calibration_name, "Aux Input Calibration", 2));
    register_dialog(module, aux_template(aux_5_4k_calibration_name, "ZVR-K5400 Aux Input Calibration", 1));
}
