// XY_CHART, the XY scope: the display, the PEC choice, the status line,
// Start, Exit and Help.
#include "app/resources/registration.h"
#include "app/tests/scope/xy_scope.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/resources.h"

using namespace win;

namespace {

dialog_template xy_chart_template() {
    dialog_template t = modal_dialog(xy_chart_dialog_name, "XY-Scope", 270, 224);
    t.controls = {
        dlg::ctext("X-Y Scope", -1, 8, 4, 180, 8),
        dlg::control("", xy_id::display, "STATIC", SS_BLACKFRAME, 8, 14, 180, 180),
        dlg::group_box("Select PEC", -1, 196, 14, 66, 40),
        dlg::radio_button("PEC #1", xy_id::pec_1, 202, 26, 56, 10),
        dlg::radio_button("PEC #2", xy_id::pec_2, 202, 38, 56, 10),
        dlg::def_push_button("Enable (Start) O-scope", xy_id::start, 196, 64, 66, 24),
        dlg::push_button("Exit", xy_id::exit, 196, 94, 66, 14),
        dlg::push_button("Help", xy_id::help, 196, 114, 66, 14),
        dlg::ltext("Press Exit to terminate display", xy_id::status, 8, 204, 254, 10),
    };
    return t;
}

}  // namespace

void register_scope_dialogs(HINSTANCE module) { register_dialog(module, xy_chart_template()); }
