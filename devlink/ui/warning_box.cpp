// The library's dialog template WARNING_BOX, registered in the library's
// module "DEVLINK" when the library is loaded.
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/resources.h"

using namespace win;

namespace {

dialog_template warning_box_template() {
    dialog_template t;
    t.name = "WARNING_BOX";
    t.caption = "Test Signal Oscillator - Warning Message";
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.x = 59;
    t.y = 23;
    t.cx = 264;
    t.cy = 215;
    t.font_name = "MS Sans Serif";
    t.font_points = 8;
    t.controls = {
        dlg::def_push_button("Yes", IDOK, 129, 195, 50, 14),
        dlg::push_button("No", IDCANCEL, 189, 195, 50, 14),
        dlg::control("", -1, "STATIC", SS_BLACKFRAME, 7, 8, 251, 177),
        dlg::control("", -1, "STATIC", SS_BLACKRECT, 8, 10, 248, 174),
        dlg::ltext("", 100, 21, 12, 223, 170),
        dlg::auto_check_box("Do not show this warning again", 101, 8, 196, 115, 12),
    };
    return t;
}

// The module handle is the same whichever part of the library registers first.
__attribute__((constructor)) void register_warning_box() {
    register_dialog(register_module("DEVLINK"), warning_box_template());
}

}  // namespace
