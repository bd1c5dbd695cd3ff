// COMPARE_DIALOG: the chosen file, Select Project, the four compare buttons
// (the fader automation one is hidden but on the ZVR-K7100), DONE and Help.
#include "app/project/compare/compare_dialog.h"
#include "app/resources/registration.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/resources.h"

using namespace win;

namespace {

// Builds the project comparison dialog and registers it under its name. The file name field is
// read-only, so a name gets there through the program and not by typing, and it scrolls sideways
// for long paths.
dialog_template compare_dialog() {
    namespace id = compare_id;
    dialog_template t = modal_dialog(compare_dialog_name, "Compare Project with ZVR Settings", 300, 140);
    // Assigning the list replaces whatever controls the template held. The four compare buttons
    // form a grid with columns at x = 8 and 152 and rows at y = 50 and 70, so hiding the last one
    // leaves the others in place. No button is made the default here.
    t.controls = {
        dlg::ltext("Project FileName:", -1, 8, 10, 70, 8),
        dlg::edit_text(id::selection, 80, 8, 212, 12, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER),
        dlg::push_button("Select Project", id::select_project, 8, 28, 90, 14, WS_TABSTOP),
        dlg::push_button("Compare All Settings", id::compare_all, 8, 50, 140, 14, WS_TABSTOP),
        dlg::push_button("Compare Channels Only", id::compare_channels, 152, 50, 140, 14, WS_TABSTOP),
        dlg::push_button("Compare Preset Configs Only", id::compare_presets, 8, 70, 140, 14, WS_TABSTOP),
        dlg::push_button("Compare VRAX Fader Automation", id::compare_fader, 152, 70, 140, 14, WS_TABSTOP),
        dlg::push_button("DONE", id::done, 60, 110, 70, 14, WS_TABSTOP),
        dlg::push_button("Help", id::help, 170, 110, 70, 14, WS_TABSTOP),
    };
    return t;
}

}  // namespace

void register_compare_dialog(HINSTANCE module) { register_dialog(module, compare_dialog()); }
