// The About box ABOUTDLG: the program icon, the product line, version, build
// number and build date (the box fills them in when it opens) and OK.
#include "app/resources/registration.h"
#include "app/resources/resources.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/resources.h"

using namespace win;

namespace {

dialog_template about_box_template() {
    dialog_template t = modal_dialog(resource_name::about_box, "About VRAX Setup Software", 180, 86);
    t.x = 40;
    t.y = 40;
    t.controls = {
        // An icon static names its icon by its text.
        dlg::control(resource_name::program_icon, about_id::icon, "STATIC", SS_ICON, 10, 10, 20, 20),
        dlg::ctext("ZVR-K5400/K7100 Setup Software", about_id::title, 36, 10, 136, 10),
        dlg::ctext("Version 3.00", about_id::version, 36, 24, 136, 8),
        dlg::ctext("Build Number 3.000", about_id::build_number, 36, 34, 136, 8),
        dlg::ctext("", about_id::build_date, 36, 44, 136, 8),
        dlg::def_push_button("OK", IDOK, 70, 64, 40, 14),
    };
    return t;
}

}  // namespace

void register_about_box(HINSTANCE module) { register_dialog(module, about_box_template()); }
