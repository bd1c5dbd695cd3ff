// The connect dialogs: "Project File is Open" (send the computer's settings,
// get the processor's, or do not connect) and DIALOG_SERIAL_54K_71K, the
// connect dialog with its port, model and serial number. The line always
// runs at 19200 baud: there is no baud choice.
#include "app/resources/registration.h"
#include "app/shell/link/connect.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/resources.h"

using namespace win;

namespace {

// Builds the two dialogs used when connecting and registers them with the module. Both take a base
// from modal_dialog, then override its position and fill in the whole control list, and the first
// also sets its own font. In the first dialog the explanations are separate static texts beside
// small buttons, so clicking the text does nothing and the ids belong to the buttons alone.
dialog_template existing_project() {
    dialog_template t = modal_dialog(existing_project_dialog_name, "Project File is Open", 220, 96);
    // Dialog units scale with the font, so changing the face or size also resizes the dialog and
    // its controls.
    t.font_name = "MS Sans Serif";
    t.font_points = 8;
    t.x = 50;
    t.y = 50;
    t.controls = {
        dlg::push_button("", existing_project_id::send, 10, 10, 24, 22),
        dlg::ltext("Send current settings from the computer to", -1, 42, 12, 170, 8),
        dlg::ltext("the ZVR (overwrite current ZVR settings)", -1, 42, 21, 170, 8),
        dlg::push_button("", existing_project_id::get, 10, 38, 24, 22),
        dlg::ltext("Get current settings from the ZVR and", -1, 42, 40, 170, 8),
        dlg::ltext("overwrite current project settings", -1, 42, 49, 170, 8),
        dlg::push_button(" Abort", existing_project_id::abort, 10, 66, 24, 22),
        dlg::ltext("Do not connect to the ZVR", -1, 42, 73, 170, 8),
    };
    return t;
}

// Offers the port and the model as two separate choices. WS_GROUP on COM1 and on ZVR-K7100 splits
// the radio buttons into two groups, so the arrow keys stay within one choice.
dialog_template connect_dialog() {
    dialog_template t = modal_dialog(connect_dialog_name, "Connect to ZVR-K7100", 236, 132);
    t.x = 40;
    t.y = 40;
    // COM ports map to ids by offset: COM1 is port_first and COM4 is port_first + 3. CANCEL uses
    // IDCANCEL, the id that the dialog manager also sends for Escape, so both take the same path.
    // Connect is the default button for Enter.
    t.controls = {
        dlg::group_box("Serial Port", -1, 6, 4, 108, 62),
        dlg::edit_text(connect_id::port_text, 14, 16, 40, 12, ES_READONLY),
        dlg::radio_button("COM1", connect_id::port_first, 14, 32, 40, 10, WS_GROUP | WS_TABSTOP),
        dlg::radio_button("COM2", connect_id::port_first + 1, 60, 32, 40, 10),
        dlg::radio_button("COM3", connect_id::port_first + 2, 14, 46, 40, 10),
        dlg::radio_button("COM4", connect_id::port_first + 3, 60, 46, 40, 10),
        dlg::group_box("Hardware Selection", connect_id::model_group, 122, 4, 108, 42),
        dlg::radio_button("ZVR-K7100", connect_id::model_k7100, 130, 16, 90, 10, WS_GROUP | WS_TABSTOP),
        dlg::radio_button("ZVR-K5400", connect_id::model_k5400, 130, 30, 90, 10),
        dlg::ltext("Serial Number:", -1, 122, 54, 56, 8),
        dlg::edit_text(connect_id::serial, 180, 52, 40, 12, ES_AUTOHSCROLL | WS_TABSTOP),
        dlg::push_button("Save Config", connect_id::save_config, 6, 76, 70, 14, WS_TABSTOP),
        dlg::push_button("Test Config", connect_id::test_config, 84, 76, 70, 14, WS_TABSTOP),
        dlg::def_push_button("Connect", connect_id::connect, 162, 76, 68, 14, WS_TABSTOP),
        dlg::push_button("CANCEL", IDCANCEL, 6, 106, 70, 14, WS_TABSTOP),
        dlg::push_button("HELP", connect_id::help, 162, 106, 68, 14, WS_TABSTOP),
    };
    return t;
}

}  // namespace

// Registers both templates under the names they were built with.
void register_connect_dialogs(HINSTANCE module) {
    register_dialog(module, existing_project());
    register_dialog(module, connect_dialog());
}
