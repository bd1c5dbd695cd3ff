// The template of ANSWER_DIALOG, in ringpick's own module.
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/resources.h"
#include "ringpick/answer.h"

using namespace win;

namespace {

// Builds the dialog's layout in memory and registers it under the module, so that create_dialog
// can later find it by name. The four port radios share one helper and differ in text, id, height
// and group flag. COM1 alone among them carries WS_GROUP, which opens the group in which checking
// one radio clears the others.
control_template port_radio(const char* text, int id, int y, DWORD group) {
    return dlg::control(text, id, "BUTTON", BS_AUTORADIOBUTTON | WS_TABSTOP | group, 20, y, 40, 10);
}

dialog_template answer_dialog_template() {
    dialog_template t;
    t.name = answer_dialog_name;
    t.caption = "VRAX Remote Modem Setup";
    // WS_VISIBLE makes the dialog appear on creation, without a show_window call; WS_POPUP lets it
    // show although its owner is hidden.
    t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    t.x = 40;
    t.y = 30;
    t.cx = 250;
    t.cy = 180;
    t.font_name = "MS Sans Serif";
    t.font_points = 8;
    // The order here is the creation order and so the tab order. Controls with id -1 are not
    // looked up by id. WS_GROUP on the edit ends the radios' group, and the port text's "COM1" is
    // replaced when the dialog starts.
    t.controls = {
        dlg::ctext("VRAX Remote Modem Setup Procedure", -1, 8, 6, 234, 10),
        dlg::group_box("Modem Configuration", -1, 8, 20, 234, 104),
        dlg::group_box("Modem Port", -1, 14, 32, 64, 86),
        port_radio("COM1", answer_id::com1, 44, WS_GROUP),
        port_radio("COM2", answer_id::com1 + 1, 58, 0),
        port_radio("COM3", answer_id::com1 + 2, 72, 0),
        port_radio("COM4", answer_id::com4, 86, 0),
        dlg::ctext("COM1", answer_id::port_text, 20, 102, 52, 10),
        dlg::group_box("Special Modem Setup", -1, 84, 32, 152, 86),
        dlg::ltext("Save Config Command:", -1, 90, 46, 80, 10),
        dlg::edit_text(answer_id::save_command, 170, 44, 60, 12, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | WS_GROUP),
        dlg::ltext("(Enter the command that will cause the", -1, 90, 70, 140, 10),
        dlg::ltext("modem to permanently store in ROM the", -1, 90, 80, 140, 10),
        dlg::ltext("the auto answer configuration.)", -1, 90, 90, 140, 10),
        dlg::push_button("Config", answer_id::config, 30, 130, 50, 14, WS_TABSTOP | WS_GROUP),
        dlg::push_button("Cancel", IDCANCEL, 100, 130, 50, 14, WS_TABSTOP),
        dlg::push_button("Help", answer_id::help, 170, 130, 50, 14, WS_TABSTOP),
        dlg::ltext(" Select a port, enter modem specific save configuration command, click the Config button",
                   answer_id::status_line, 8, 152, 234, 20, WS_BORDER),
    };
    return t;
}

}  // namespace

void register_answer_dialog(HINSTANCE module) { register_dialog(module, answer_dialog_template()); }
