// The project files' dialogs: NEW_DIALOG, PROJECT_INFO, SAVEAS_OPTIONS and
// PATHNAME_DIALOG. OK in the first two is not the default button, so that
// Enter moves through their edits.
#include "app/project/file_menu/directory_browser.h"
#include "app/project/file_menu/new_project_dialog.h"
#include "app/project/file_menu/project_info.h"
#include "app/project/file_menu/saveas_options.h"
#include "app/resources/registration.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/resources.h"

using namespace win;

namespace {

// Builds four dialog templates in memory and registers them under one module. Each builder starts
// from modal_dialog, which sets the name, caption, style and size, then adds its controls and
// returns the template by value for register_project_dialogs to pass on. The two dialogs with
// project fields share labelled_edit and ok_cancel_help, so a change of column or button position
// there moves both. Positions are in dialog units, and the order in which controls are added is
// also the order in which Tab visits them.
constexpr DWORD edit_style = ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER;

// A label and its edit on one row.
void labelled_edit(dialog_template& t, const char* label, int id, int y) {
    // The label is 8 high and the edit 12, so starting 2 lower centres it: at y 20 the label
    // covers 22 to 30 and the edit 20 to 32. The label ends at 120, just short of the edit at 122.
    t.controls.push_back(dlg::ltext(label, -1, 8, y + 2, 112, 8));
    t.controls.push_back(dlg::edit_text(id, 122, y, 150, 12, edit_style));
}

// The id of OK comes from the caller because each dialog names its own, while Cancel keeps
// IDCANCEL, the id that Escape also sends.
void ok_cancel_help(dialog_template& t, int ok_id, int y) {
    t.controls.push_back(dlg::push_button("OK", ok_id, 20, y, 60, 14, WS_TABSTOP));
    t.controls.push_back(dlg::push_button("Cancel", IDCANCEL, 110, y, 60, 14, WS_TABSTOP));
    t.controls.push_back(dlg::push_button("Help", 998, 200, y, 60, 14, WS_TABSTOP));
}

dialog_template new_project() {
    namespace id = new_project_id;
    dialog_template t = modal_dialog(new_project_dialog_name, "New Project File", 284, 196);
    t.controls.push_back(dlg::ltext("Current Date:  /  /", id::date, 8, 6, 200, 8));
    // Edit rows are 16 apart. The directory row below takes 54 to 68, so one more edit here means
    // moving all that follows and raising the height of 196.
    labelled_edit(t, "Name of project:", id::name, 20);
    labelled_edit(t, "Name of project file (Required):", id::file_name, 36);
    t.controls.push_back(dlg::push_button("Change Directory", id::change_directory, 8, 54, 80, 14, WS_TABSTOP));
    t.controls.push_back(dlg::ltext("Project directory:", -1, 96, 57, 70, 8));
    // Starts empty but has an id of its own, unlike the -1 labels, so its text can be set while
    // the dialog is up.
    t.controls.push_back(dlg::ltext("", id::directory, 166, 57, 110, 8));
    labelled_edit(t, "Technician Name:", id::technician, 74);
    labelled_edit(t, "Theater Name:", id::theater, 90);
    labelled_edit(t, "Screen Number:", id::screen_number, 106);
    labelled_edit(t, "ZVR Serial Number:", id::serial_number, 122);
    t.controls.push_back(dlg::push_button("Project Comments", id::comments, 8, 144, 80, 14, WS_TABSTOP));
    ok_cancel_help(t, id::ok, 172);
    return t;
}

dialog_template project_info() {
    namespace id = project_info_id;
    // Without the file name and directory rows, the five edits run unbroken from 20 to 84, which
    // is why this dialog is 46 units shorter than the new project one.
    dialog_template t = modal_dialog(project_info_dialog_name, "Project Information", 284, 150);
    t.controls.push_back(dlg::ltext("Current Date:  /  /", id::date, 8, 6, 200, 8));
    labelled_edit(t, "Name of project:", id::name, 20);
    labelled_edit(t, "Technician Name:", id::technician, 36);
    labelled_edit(t, "Theater Name:", id::theater, 52);
    labelled_edit(t, "Screen Number:", id::screen_number, 68);
    labelled_edit(t, "ZVR Serial Number:", id::serial_number, 84);
    t.controls.push_back(dlg::push_button("Project Comments", id::comments, 8, 104, 80, 14, WS_TABSTOP));
    ok_cancel_help(t, id::ok, 128);
    return t;
}

dialog_template saveas_options() {
    dialog_template t = modal_dialog(saveas_options_dialog_name, "SaveAs Options", 300, 150);
    const char* lines[] = {
        "An existing project is open.  The new project will become the currently opened",
        "project.  When creating the new project, you have the following options.",
        "Copy all settings including general project information such as",
        "technician name, screen number and location, project comments",
        "etc. to the new project.",
        "Copy only VRAX settings.  Non-VRAX operating settings such as",
        "project name, technician name, screen number and location, etc. will",
        "not be copied to the new project.  A project information display will",
        "will be presented to allow you to enter this general information.",
    };
    // One position per entry of lines, 9 apart within a block: two introductory lines, three
    // beside the All button and four beside VRAX Only.
    int y[] = {6, 15, 34, 43, 52, 80, 89, 98, 107};
    // The first two lines use nearly the full width; the others start at 70, clear of the buttons,
    // which end at 62. The count 9 must stay equal to the length of both arrays, or the loop drops
    // lines or reads past their ends.
    for (int i = 0; i < 9; ++i) t.controls.push_back(dlg::ltext(lines[i], -1, i < 2 ? 8 : 70, y[i], i < 2 ? 284 : 226, 8));
    t.controls.push_back(dlg::push_button("All", saveas_options_id::all, 8, 36, 54, 14, WS_TABSTOP));
    t.controls.push_back(dlg::push_button("VRAX Only", saveas_options_id::vrax_only, 8, 82, 54, 14, WS_TABSTOP));
    t.controls.push_back(dlg::push_button("Cancel", IDCANCEL, 123, 128, 54, 14, WS_TABSTOP));
    return t;
}

dialog_template pathname() {
    namespace id = pathname_id;
    dialog_template t = modal_dialog(pathname_dialog_name, "Create New Sub-directory", 280, 130);
    // Assigning the list replaces whatever the template held, so anything added later has to be
    // appended after this statement.
    t.controls = {
        dlg::ltext("Enter the name of the new sub-directory where the project files are to be", -1, 8, 6, 264, 8),
        dlg::ltext("stored.  If you want to use the current directory, do not enter anything.", -1, 8, 15, 264, 8),
        dlg::ltext("The currently selected directory path is:", -1, 8, 30, 264, 8),
        dlg::ltext("", id::current_path, 8, 40, 264, 8),
        dlg::ltext("New Sub-directory Name:", -1, 8, 56, 90, 8),
        dlg::edit_text(id::name, 100, 54, 100, 12, edit_style),
        dlg::ltext("Resulting pathname:", -1, 8, 72, 264, 8),
        dlg::ltext("", id::resulting_path, 8, 82, 264, 8),
        dlg::def_push_button("OK", IDOK, 60, 96, 60, 14, WS_TABSTOP),
        dlg::push_button("Cancel", IDCANCEL, 160, 96, 60, 14, WS_TABSTOP),
        dlg::ltext(" Enter sub-directory name (do not exceed 8 characters)", id::hint, 0, 118, 280, 10),
    };
    return t;
}

}  // namespace

void register_project_dialogs(HINSTANCE module) {
    register_dialog(module, new_project());
    register_dialog(module, project_info());
    register_dialog(module, saveas_options());
    register_dialog(module, pathname());
}
