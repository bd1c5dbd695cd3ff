// The Compare dialog: the file chosen must have the model's extension, must
// not be the project that is open, and must belong to the current model; the
// compare buttons read it into the staging records and run the report.
#include "app/project/compare/compare_dialog.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/project/compare/compare_reader.h"
#include "app/project/compare/comparison_report.h"
#include "app/project/compare/report_names.h"
#include "app/project/file_menu/project_window.h"
#include "app/resources/resources.h"
#include "app/shell/main_window/colours.h"
#include "app/shell/messages/message_colours.h"
#include "app/shell/messages/window_placement.h"
#include "app/shell/records/globals.h"
#include "app/shell/startup.h"
#include "platform/commdlg/file_dialogs.h"
#include "platform/help/win_help.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"

namespace {

// Drives the dialog from opening to close around one shared record, g_compare. open_dialog resets
// it and saves the main window's status line, select_project fills its path, check_chosen_file
// keeps or empties that path, and compare reads the file afresh at each press before running the
// report. An empty path is the sign that no file is chosen, so whatever rejects a file must empty
// it. close_dialog puts the saved status line back before it wipes the record.
constexpr int saved_status_size = 80;
constexpr int path_size = 256;
constexpr int window_background_brush = 6;
constexpr win::DWORD compare_help_context = 22;
// Shown after a cancelled or refused choice on each model; the model's own label appears only when
// the dialog opens.
constexpr const char* not_selected = "Project not selected";

// What the dialog says and takes on each model, by g_model.
struct model_texts {
    const char* label;  // 433 before a file is chosen
    const char* extension;  // lower case; the upper-case form is accepted too
    const char* filter;
    const char* wrong_extension;
    const char* wrong_extension_caption;
    const char* no_file;  // a compare button without a file chosen
    // Differs from no_file only in the first row, which leaves out "(VRAX)"; the other rows repeat
    // the same text.
    const char* no_file_presets;
    const char* no_file_caption;
};

// The rows stand in the order of the model codes, because texts() uses g_model as the index. A new
// model needs its row at the place of its code.
constexpr model_texts texts_by_model[] = {
    {"VRAX Project not selected", ".vrx", "VRAX Files (*.vrx)|*.vrx|WCN Files (*.wcn)|*.wcn|",
     "Select a file with a .vrx extension", "Select ZVR-K4200 (VRAX) configuration file",
     "Select a ZVR-K4200 (VRAX) project file", "Select a ZVR-K4200 project file",
     "Comparing ZVR-K4200 project file with ZVR-K4200 Configuration"},
    {"WCN Project not selected", ".wcn", "WCN-6200 Files (*.wcn)|*.wcn|VRAX Files (*.vrx)|*.vrx|",
     "Select a file with a .wcn extension", "Select WCN-6200 configuration file", "Select a WCN-6200 project file",
     "Select a WCN-6200 project file", "Comparing WCN-6200 project file with WCN-6200 Configuration"},
    {"ZVR-K7100 project not selected", ".zvr", "ZVR-7100 Files (*.zvr)|*.zvr|VRAX Files (*.vrx)|*.vrx|",
     "Select a file with a .zvr extension", "Select ZVR-K7100 configuration file", "Select a ZVR-K7100 project file",
     "Select a ZVR-K7100 project file", "Comparing ZVR-K7100 project file with ZVR-K7100 Configuration"},
    {"ZVR-K5400 project not selected", ".zvr", "ZVR-5400 Files (*.zvr)|*.zvr|VRAX Files (*.vrx)|*.vrx|",
     "Select a file with a .zvr extension", "Select ZVR-K5400 configuration file", "Select a ZVR-K5400 project file",
     "Select a ZVR-K5400 project file", "Comparing ZVR-K5400 project file with ZVR-K5400 Configuration"},
};

// Indexed by compare_kind, so the order must follow that enum. Each text takes two strings: first
// the project path, then the model name.
constexpr const char* same_settings_texts[] = {
    "The settings in project %s and the %s are the same.",
    "The channel settings in project %s and the %s are the same.",
    "The preset configurations in project %s and the %s are the same.",
    "The VRAX Fader Automation Tables in project %s and the %s are the same.",
};

// The dialog's state while it is open (it is open once at a time).
struct compare_state {
    char path[path_size] = "";  // empty: no file chosen
    char saved_status[saved_status_size + 1] = "";
    std::string filter;
};
compare_state g_compare;

// The clamp keeps the index inside the table: a g_model below the first code gets the first row,
// one above the last gets the last row.
const model_texts& texts() { return texts_by_model[std::clamp<int>(g_model, model_k4200, model_k5400)]; }

void tell(win::HWND dialog, const char* text, const char* caption, win::UINT style = win::MB_OK) {
    win::message_box(dialog, text, caption, style);
}

std::string upper(std::string text) {
    // toupper is undefined for negative values other than EOF, and an accented letter in a path
    // can be a negative char, hence the cast to unsigned char.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// At some point of the path the rest is the model's extension, in lower or upper case.
bool has_model_extension(const std::string& path) {
    std::string lower = texts().extension;
    // Each dot is tried, not just the first, since folder names may hold dots too. With ".zvr"
    // wanted, "C:\A.B\HALL.ZVR" gives ".B\HALL.ZVR", which fails, then ".ZVR", which matches.
    for (std::size_t dot = path.find('.'); dot != std::string::npos; dot = path.find('.', dot + 1)) {
        std::string rest = path.substr(dot);
        // Only all-lower or all-upper case matches, so ".Zvr" is refused.
        if (rest == lower || rest == upper(lower)) return true;
    }
    return false;
}

// DOS paths name one file whatever their case.
bool is_open_project(const std::string& path) {
    // This is a substring search: the chosen path counts as open when it occurs anywhere in the
    // stored one. An empty path would match as well, but has_model_extension has turned that away
    // before this runs.
    return upper(std::string(text_view(g_project_header->path))).find(upper(path)) != std::string::npos;
}

void set_main_status(const char* text) { win::set_dlg_item_text(g_main_dialog, eq_id::status_line, text); }

// Emptying the path makes a later press of a compare button ask for a file instead of reading the
// refused one.
void refuse(win::HWND dialog, const char* text, const char* caption) {
    tell(dialog, text, caption);
    g_compare.path[0] = '\0';
    win::set_dlg_item_text(dialog, compare_id::selection, not_selected);
}

// The checks a chosen file passes before it is taken.
void check_chosen_file(win::HWND dialog) {
    std::string path = g_compare.path;
    // The two tests on the path text come first; only a file that passes both is opened to look at
    // its version line.
    if (!has_model_extension(path)) return refuse(dialog, texts().wrong_extension, texts().wrong_extension_caption);
    if (is_open_project(path))
        return refuse(dialog, "Selected file is currently opened - not able to make comparison", "Select Configuration File");
    // A file that cannot be read or names no model gives -1, which differs from the model codes
    // and so is refused here. When detect_project_file_model has shown its own box, this one
    // follows it.
    if (detect_project_file_model(path) != g_model) {
        char text[120];
        std::snprintf(text, sizeof text, "Select project file containing parameters for the %s", report_model_name());
        return refuse(dialog, text, "Project File/Hardware Not Compatible");
    }
    win::set_dlg_item_text(dialog, compare_id::selection, g_compare.path);
}

void select_project(win::HWND dialog) {
    // The earlier choice is dropped before the file dialog opens, so a Cancel leaves no file
    // chosen rather than the previous one.
    g_compare.path[0] = '\0';
    win::OPENFILENAME ofn = project_file_dialog(dialog, g_compare.filter, g_compare.path, "Select Project File", false);
    if (!win::get_open_file_name(&ofn)) {
        // Emptied again, so that nothing written to the buffer during a failed or cancelled dialog
        // can pass for a choice.
        g_compare.path[0] = '\0';
        win::set_dlg_item_text(dialog, compare_id::selection, not_selected);
        return;
    }
    check_chosen_file(dialog);
}

void compare(win::HWND dialog, word kind) {
    if (g_compare.path[0] == '\0') {
        tell(dialog, kind == compare_presets ? texts().no_file_presets : texts().no_file, texts().no_file_caption);
        return;
    }
    // The previous cursor is kept because both ways out below this point must put it back.
    win::HCURSOR previous = win::set_cursor(win::load_cursor(0, win::IDC_WAIT));
    // The reader has already told the user what went wrong, so nothing is added here.
    if (read_compare_project(g_compare.path) != 1) {
        win::set_cursor(previous);
        return;
    }
    // Only a run that ends without a difference gets this box. After any other result the user has
    // seen the pages or the memory message.
    if (compare_project_settings(kind) == no_difference_shown) {
        // The longest template has 67 characters besides its two inserts and the path at most 255,
        // which leaves 77 for the model name; snprintf cuts off anything longer.
        char text[400];
        std::snprintf(text, sizeof text, same_settings_texts[kind], g_compare.path, report_model_name());
        tell(dialog, text, "Equivalent Settings", win::MB_OK | win::MB_ICONINFORMATION);
    }
    win::set_cursor(previous);
    char status[120];
    // The status line is written again once the report is over, and the focus returns to the
    // select button, ready for another file.
    std::snprintf(status, sizeof status, " Select a project file to compare with the current %s settings", report_model_name());
    set_main_status(status);
    win::set_focus(win::get_dlg_item(dialog, compare_id::select_project));
}

void open_dialog(win::HWND dialog) {
    center_window(win::get_parent(dialog), dialog, 0);
    // The reset must come before the status line is saved, or it would wipe the saved text.
    g_compare = compare_state{};
    win::set_dlg_item_text(dialog, compare_id::selection, texts().label);
    // Saved before set_main_status overwrites it; close_dialog relies on this copy. Text beyond 80
    // characters is cut.
    win::get_dlg_item_text(g_main_dialog, eq_id::status_line, g_compare.saved_status, sizeof g_compare.saved_status);
    set_main_status(g_model == model_wcn6200 ? " Select a project file to compare with the current WCN settings"
                                             : " Select a project file to compare with the current ZVR settings");
    g_compare.filter = file_dialog_filter(texts().filter);
    // The report runs its fader section on this model only, so on the others the button would have
    // nothing to compare.
    if (g_model != model_k7100) win::show_window(win::get_dlg_item(dialog, compare_id::compare_fader), win::SW_HIDE);
}

void close_dialog(win::HWND dialog) {
    // Must run before the reset on the next line, which empties saved_status.
    set_main_status(g_compare.saved_status);
    g_compare = compare_state{};
    win::end_dialog(dialog, 1);
}

// Returns TRUE for the ids it handles and FALSE for the rest, which leaves those to the default
// handling.
win::BOOL on_command(win::HWND dialog, win::WPARAM id) {
    switch (id) {
    case compare_id::select_project: select_project(dialog); return win::TRUE;
    case compare_id::compare_all: compare(dialog, compare_all); return win::TRUE;
    case compare_id::compare_channels: compare(dialog, compare_channels); return win::TRUE;
    case compare_id::compare_presets: compare(dialog, compare_presets); return win::TRUE;
    case compare_id::compare_fader: compare(dialog, compare_fader_automation); return win::TRUE;
    case compare_id::done: close_dialog(dialog); return win::TRUE;
    case compare_id::help:
        win::win_help(dialog, model_help_file(), win::HELP_CONTEXT, compare_help_context);
        return win::TRUE;
    case win::IDOK: return win::TRUE;  // Enter does nothing
    default: return win::FALSE;
    }
}

}  // namespace

win::BOOL COMPARE_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    switch (msg) {
    case win::WM_INITDIALOG: open_dialog(dialog); return win::TRUE;
    case win::WM_CTLCOLOR:
        return black_on_dialog_colours(wParam, lParam, g_colours[colour_window], window_background_brush);
    // Closing the window posts the Done command, so both ways out end in close_dialog and the
    // status line is restored either way.
    case win::WM_CLOSE: win::post_message(dialog, win::WM_COMMAND, compare_id::done, 0); return win::TRUE;
    case win::WM_COMMAND: return on_command(dialog, wParam);
    default: return win::FALSE;
    }
}
