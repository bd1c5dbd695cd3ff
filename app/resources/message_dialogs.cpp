// Templates of the message boxes and the warning window (module "ZVR7100").
#include "app/resources/message_dialogs.h"

#include "app/resources/registration.h"
#include "app/shell/messages/message_boxes.h"
#include "app/shell/messages/warning_window.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/resources.h"

using namespace win;

namespace {

// The buttons stand symmetrically about the middle of the 358 wide box. YES is the default button,
// so Enter answers yes. Courier New has a fixed pitch, which keeps columns in a message aligned.
dialog_template general_message_dialog() {
    dialog_template t = modal_dialog("GENERAL_MESSAGE_DIALOG", "Message Box", 358, 200);
    t.font_name = "Courier New";
    t.font_points = 8;
    t.controls = {
        dlg::ltext("", message_text_id, 2, 4, 354, 160),
        dlg::def_push_button("YES", message_yes_id, 104, 176, 50, 16),
        dlg::push_button("NO", message_no_id, 204, 176, 50, 16),
    };
    return t;
}

// The read-out starts at the six seconds the box counts down from.
dialog_template self_closing_message_dialog() {
    // Continue reuses the id of the YES button, so pressing it sends the same command as agreeing
    // in the larger box. The label and the number of the countdown are separate controls, so the
    // number can be rewritten alone.
    dialog_template t = modal_dialog("GENERAL_MESSAGE_DIALOG_TWO", "Message Box", 219, 69);
    t.font_name = "Arial";
    t.font_points = 10;
    t.controls = {
        dlg::ltext("", message_text_id, 10, 6, 200, 18),
        dlg::def_push_button("Continue", message_yes_id, 85, 30, 50, 14),
        dlg::ltext("Remaining Time (in seconds):", message_countdown_label_id, 10, 52, 120, 10),
        dlg::ltext("6", message_countdown_id, 132, 52, 16, 10),
    };
    return t;
}

dialog_template warning_message_dialog() {
    // Filled in by hand, without modal_dialog, to give the window a minimize box. The style has no
    // WS_VISIBLE, so a modeless window made from it needs ShowWindow. The auto check box toggles
    // itself; its state need only be read.
    dialog_template t;
    t.name = "TEST_WARNING_MESSAGE";
    t.caption = "Warning Message";
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    t.cx = 270;
    t.cy = 52;
    t.controls = {
        dlg::group_box("", warning_frame_id, 2, 0, 266, 36),
        dlg::ltext("", warning_text_id, 5, 4, 260, 30),
        dlg::def_push_button("Close", warning_close_id, 5, 38, 40, 13),
        dlg::auto_check_box("Don't show this warning again", warning_dont_show_id, 56, 40, 150, 10),
    };
    return t;
}

}  // namespace

void register_message_dialogs(HINSTANCE module) {
    register_dialog(module, general_message_dialog());
    register_dialog(module, self_closing_message_dialog());
    register_dialog(module, warning_message_dialog());
}
