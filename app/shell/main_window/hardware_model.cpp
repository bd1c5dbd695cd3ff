// Re-dressing the main dialog for the ZVR-K7100 or the ZVR-K5400.
#include "app/shell/main_window/hardware_model.h"

#include <cstdio>
#include <string>

#include "app/project/format/project_format.h"
#include "app/resources/resources.h"
#include "app/shell/messages/message_boxes.h"
#include "app/shell/records/globals.h"
#include "app/shell/records/preset_layouts.h"
#include "app/shell/records/tables.h"
#include "app/shell/service/service_rights.h"
#include "app/shell/startup.h"
#include "app/shell/strip/subwoofer.h"
#include "devlink/devlink.h"
#include "platform/user/constants.h"
#include "platform/user/controls/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/menus/menu.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"

namespace {

// Moves the main dialog between two layouts, changing the menu, title, preset buttons and settings
// token together so that they agree on one model. switch_hardware_model checks that the change is
// allowed, flips g_model and calls apply_hardware_model. That picks dress_k5400 or dress_k7100 and
// then finishes what both share: the DEVLINK model, the serial number item and the menu bar.
// apply_hardware_model can also be called by itself, as the dialog's start-up does, once g_model
// is set.
constexpr word subwoofer = 5;
constexpr int k7100_buttons = 8;
constexpr int k5400_buttons = 2;
constexpr std::string_view k5400_token = "ZVR_54K";

const char* const model_change_refused =
    "A hardware change is not allowed while a project "
    "file is opened.  \n\nParameter mismatch if a hardware "
    "chanage is allowed while a project file is opened. "
    "The ZVR-K5400 contains only a subset of the parameters "
    "found in the ZVR-K7100.  \n\nIn addition, functions which "
    "are common between the two platforms don't have values "
    "which are interchangable.  For example, in the ZVR-K5400 "
    "the output reference level can be set to -8.2 dBu which "
    "is not a valid option in the ZVR-K7100.";

// Clears each button's check mark while showing or hiding it, so check_active_preset_button,
// called afterwards, leaves one button of the row checked.
void show_buttons(win::HWND hwnd, int first, int count, int show) {
    for (int i = 0; i < count; ++i) {
        win::HWND button = win::get_dlg_item(hwnd, first + i);
        win::show_window(button, show);
        win::send_message(button, win::BM_SETCHECK, 0, 0);
    }
}

void check_active_preset_button(win::HWND hwnd, int first) {
    win::send_message(win::get_dlg_item(hwnd, first + g_active_preset), win::BM_SETCHECK, 1, 0);
}

void load_model_menu(win::HWND hwnd, const char* name) {
    win::HMENU old = win::get_menu(hwnd);
    win::set_menu(hwnd, win::load_menu(g_instance, name));
    // Setting a menu does not destroy the one it replaces, so the old menu is destroyed here,
    // after the window has let go of it.
    if (old) win::destroy_menu(old);
}

void add_identity_token() {
    std::string line(text_view(g_settings_identity_line));
    if (line.find(k5400_token) == std::string::npos) set_text(g_settings_identity_line, line + " " + std::string(k5400_token));
}

void remove_identity_token() {
    std::string line(text_view(g_settings_identity_line));
    std::size_t at = line.find(k5400_token);
    if (at == std::string::npos) return;
    // Takes the space before the token too. For "ABC ZVR_54K" the token is at 4, from is 3 and 8
    // characters go, leaving "ABC".
    std::size_t from = at > 0 && line[at - 1] == ' ' ? at - 1 : at;
    line.erase(from, at + k5400_token.size() - from);
    set_text(g_settings_identity_line, line);
}

void dress_k5400(win::HWND hwnd) {
    load_model_menu(hwnd, resource_name::menu_k5400);
    win::set_window_text(hwnd, "ZVR-K5400 System Setup - Project Title: New Project");
    show_buttons(hwnd, eq_id::preset_button_first, k7100_buttons, win::SW_HIDE);
    // The two-button layout has only indexes 0 and 1, so an active preset of 5 becomes 0. This
    // precedes the button check and the preset lines, which both use the index.
    if (g_active_preset >= k5400_buttons) g_active_preset = 0;
    fold_into_two_presets(g_presets, preset_pick::first);
    if (g_selected_channel == subwoofer) {
        show_subwoofer_offset_controls(hwnd, g_input_calibration->vrax_sub_offset == 0 ? 1 : 0, 0);
        win::set_dlg_item_text(hwnd, eq_id::trim_label, "Subwoofer Level Trim");
    }
    show_buttons(hwnd, eq_id::preset_button_54k_first, k5400_buttons, win::SW_SHOW);
    label_k5400_preset_buttons(hwnd);
    check_active_preset_button(hwnd, eq_id::preset_button_54k_first);
    show_active_preset_lines(hwnd);
    add_identity_token();
}

void dress_k7100(win::HWND hwnd) {
    load_model_menu(hwnd, resource_name::menu_k7100);
    win::set_window_text(hwnd, "ZVR-K7100 System Setup - Project Title: New Project");
    show_buttons(hwnd, eq_id::preset_button_54k_first, k5400_buttons, win::SW_HIDE);
    show_buttons(hwnd, eq_id::preset_button_first, k7100_buttons, win::SW_SHOW);
    check_active_preset_button(hwnd, eq_id::preset_button_first);
    make_nr2_presets();
    if (g_selected_channel == subwoofer) {
        show_subwoofer_offset_controls(hwnd, 0, 0);
        win::set_dlg_item_text(hwnd, eq_id::trim_label, "Analog Subwoofer Level Trim");
    }
    remove_identity_token();
}

}  // namespace

void show_active_preset_lines(win::HWND hwnd) {
    const preset_record& p = g_presets[g_active_preset];
    char line[80];
    std::snprintf(line, sizeof line, " Matrix: %s", matrix_name_table[p.matrix]);
    win::set_dlg_item_text(hwnd, eq_id::matrix_line, line);
    // Presets count from 0 inside and from 1 on screen: index 0 shows as "Preset: 1". A long name
    // is cut to fit the 80-byte buffer.
    std::snprintf(line, sizeof line, " Preset: %1d - %s", g_active_preset + 1, std::string(text_view(p.name)).c_str());
    win::set_dlg_item_text(hwnd, eq_id::preset_line, line);
}

void apply_hardware_model(win::HWND hwnd) {
    if (g_model == model_k5400)
        dress_k5400(hwnd);
    else
        dress_k7100(hwnd);
    // DEVLINK is told the model only while no processor is connected, when port_id is -1.
    if (g_port->port_id == -1) CHANGE_HARDWARE_FLAG(g_model);
    // The menu is fetched again because dressing has just replaced it, and with it any item
    // appended to the old one.
    if (g_system_privilege) append_serial_number_item(win::get_menu(hwnd));
    win::draw_menu_bar(hwnd);
}

void switch_hardware_model(win::HWND hwnd) {
    if (g_port->port_id != -1) return;
    if (g_project_attached) {
        win::set_dlg_item_text(hwnd, eq_id::status_line, " Can't change hardware while project file is opened...");
        show_self_closing_message(hwnd, model_change_refused);
        return;
    }
    g_model = g_model == model_k7100 ? model_k5400 : model_k7100;
    apply_hardware_model(hwnd);
}
