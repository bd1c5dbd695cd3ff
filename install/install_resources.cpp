// The installer's dialog templates.
#include "install/install_resources.h"

#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/resources.h"

using namespace win;

namespace {

// Builds the installer's three dialog templates in code and registers them under the module
// "INSTALL". This function supplies the frame, style and position they share; each builder then
// adds its own controls, and register_install_module hands the finished templates over. Controls
// with empty text are filled in at run time through their ids, while fixed labels carry -1 because
// no code addresses them.
dialog_template dialog(const char* name, const char* caption, int cx, int cy) {
    dialog_template t;
    t.name = name;
    t.caption = caption;
    // WS_VISIBLE is left out here; of the three templates only INSTALL_DIALOG adds it.
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.x = 20;
    t.y = 20;
    t.cx = cx;
    t.cy = cy;
    return t;
}

// The order of the controls is also the Tab order: the build button, the two path fields, the two
// Change buttons, then Install, Cancel and Help. The build button is owner-drawn, so it shows only
// what the WM_DRAWITEM handler draws.
dialog_template install_dialog() {
    dialog_template t = dialog("INSTALL_DIALOG", "QVTA Software Installation", 260, 200);
    t.style |= WS_VISIBLE;
    t.controls = {
        dlg::ctext("", IDC_WELCOME, 10, 6, 210, 10),
        dlg::control("", IDC_BUILD_BUTTON, "button", BS_OWNERDRAW | WS_TABSTOP, 236, 2, 20, 12),
        dlg::ltext("Version:", -1, 10, 20, 40, 8),
        dlg::ltext("", IDC_VERSION, 52, 20, 40, 8),
        dlg::ltext("Build Number:", IDC_BUILD_LABEL, 100, 20, 50, 8),
        dlg::ltext("", IDC_BUILD, 152, 20, 30, 8),
        dlg::ltext("Build Date:", IDC_DATE_LABEL, 100, 30, 50, 8),
        dlg::ltext("", IDC_BUILD_DATE, 152, 30, 100, 8),
        dlg::ltext("Installation Directory:", -1, 10, 44, 90, 8),
        dlg::edit_text(IDC_TARGET, 100, 42, 150, 12, ES_AUTOHSCROLL | WS_TABSTOP),
        dlg::ltext("Source Directory:", -1, 10, 60, 90, 8),
        dlg::edit_text(IDC_SOURCE, 100, 58, 150, 12, ES_AUTOHSCROLL | WS_TABSTOP),
        dlg::push_button("Change Installation Directory", IDC_CHANGE_TARGET, 10, 76, 118, 14, WS_TABSTOP),
        dlg::push_button("Change Source Directory", IDC_CHANGE_SOURCE, 132, 76, 118, 14, WS_TABSTOP),
        dlg::ltext("", IDC_FILE, 10, 96, 240, 8),
        dlg::ltext("", IDC_PROGRESS, 10, 108, 240, 14),
        dlg::ltext("", IDC_STATUS, 10, 128, 240, 10),
        dlg::def_push_button("Install", IDC_INSTALL, 10, 176, 70, 14, WS_TABSTOP),
        dlg::push_button("Cancel", IDCANCEL, 95, 176, 70, 14, WS_TABSTOP),
        dlg::push_button("Help", IDC_HELP, 180, 176, 70, 14, WS_TABSTOP),
    };
    return t;
}

// The button ids 101, 102 and 103 equal CHOICE_FULL, CHOICE_UPGRADE and CHOICE_DEINSTALL, so they
// must change together. INSTALL_DIALOG uses the same numbers for other controls, so an id means
// something only along with its dialog.
dialog_template upgrade_options() {
    dialog_template t = dialog("UPGRADE_OPTIONS", "QVTA Software Upgrade Options", 280, 170);
    t.controls = {
        dlg::ltext("", IDC_DETECTED, 8, 6, 264, 18),
        dlg::ltext("", IDC_OLD_DIRECTORY, 8, 26, 264, 8),
        dlg::ltext("Please choose one of the following.", -1, 8, 40, 264, 8),
        dlg::push_button("De-install", 103, 8, 54, 56, 14, WS_TABSTOP),
        dlg::ltext("", IDC_DEINSTALL_TEXT, 70, 54, 202, 24),
        dlg::push_button("Upgrade", 102, 8, 82, 56, 14, WS_TABSTOP),
        dlg::ltext("", IDC_UPGRADE_TEXT, 70, 82, 202, 24),
        dlg::push_button("Full", 101, 8, 110, 56, 14, WS_TABSTOP),
        dlg::ltext("", IDC_FULL_TEXT, 70, 110, 202, 24),
        dlg::push_button("Abort", IDCANCEL, 8, 140, 56, 14, WS_TABSTOP),
        dlg::ltext("", IDC_ABORT_TEXT, 70, 140, 202, 24),
    };
    return t;
}

// OK is the default button, so Enter in the name field presses it. The three empty lines below the
// field are for the current directory, the resulting path and a message.
dialog_template pathname_dialog() {
    dialog_template t = dialog("PATHNAME_DIALOG", "Create New Sub-directory", 220, 100);
    t.controls = {
        dlg::ltext("New Sub-directory Name:", -1, 8, 8, 90, 8),
        dlg::edit_text(IDC_NEW_NAME, 100, 6, 110, 12, ES_AUTOHSCROLL | WS_TABSTOP),
        dlg::ltext("", IDC_CURRENT_DIR, 8, 24, 204, 8),
        dlg::ltext("", IDC_RESULT_PATH, 8, 36, 204, 8),
        dlg::ltext("", IDC_NAME_MESSAGE, 8, 50, 204, 10),
        dlg::def_push_button("OK", IDOK, 40, 76, 60, 14, WS_TABSTOP),
        dlg::push_button("Cancel", IDCANCEL, 120, 76, 60, 14, WS_TABSTOP),
    };
    return t;
}

}  // namespace

HINSTANCE register_install_module() {
    // Comes first because each template is registered under this handle.
    HINSTANCE module = register_module("INSTALL");
    register_dialog(module, install_dialog());
    register_dialog(module, upgrade_options());
    register_dialog(module, pathname_dialog());
    return module;
}
