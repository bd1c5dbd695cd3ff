// ACTIVE_PRESET_PROC and the test before it opens.
#include "app/settings/presets/active_preset_dialog.h"

#include <cstdio>
#include <string>

#include "app/resources/resources.h"
#include "app/settings/presets/active_preset.h"
#include "app/shell/main_window/busy_guard.h"
#include "app/shell/messages/message_colours.h"
#include "app/shell/records/globals.h"
#include "app/shell/startup.h"
#include "platform/help/win_help.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"

namespace {

constexpr int radio_count = 8;
constexpr int k5400_radios = 2;
constexpr int dialog_brush_entry = 7;
constexpr int help_context = 25;

// Nonzero while set_active_preset runs for a clicked radio. active_preset_command then swallows
// every command, Done and Cancel included, so the dialog cannot end in the middle of the change.
word g_active_preset_busy = 0;

void label_preset_radios(win::HWND dialog) {
    for (int i = 0; i < radio_count; ++i) {
        char label[40];
        // The std::string supplies the terminator that %s needs. A label longer than 39 characters
        // is cut to fit.
        std::snprintf(label, sizeof label, "Preset %1d - %s", i + 1, std::string(text_view(g_presets[i].name)).c_str());
        win::HWND radio = win::get_dlg_item(dialog, active_preset_id::preset_first + i);
        win::set_window_text(radio, label);
        // On the ZVR-K5400 only i = 0 and 1 stay visible, so presets 3 to 8 cannot be picked
        // there.
        if (g_model == model_k5400 && i >= k5400_radios) win::show_window(radio, win::SW_HIDE);
    }
    win::check_dlg_button(dialog, active_preset_id::preset_first + g_active_preset, win::BST_CHECKED);
    g_active_preset_busy = 0;
}

void choose_preset(win::HWND dialog, win::WPARAM id) {
    g_active_preset_busy = 1;
    // The radio moves before the change is made, so the click shows even if the processor takes
    // its time to answer.
    win::check_radio_button(dialog, active_preset_id::preset_first, active_preset_id::preset_first + radio_count - 1,
                            static_cast<int>(id));
    // With linked = 0 set_active_preset itself takes a running test signal off the old preset and
    // routes it to the new one. Radio 2114 less the base 2112 gives index 2, labelled "Preset 3".
    set_active_preset(0, static_cast<word>(id), active_preset_id::preset_first);
    g_active_preset_busy = 0;
}

win::BOOL active_preset_command(win::HWND dialog, win::WPARAM id) {
    if (g_active_preset_busy) return win::TRUE;
    if (id >= active_preset_id::preset_first && id < active_preset_id::preset_first + radio_count) {
        choose_preset(dialog, id);
    } else if (id == active_preset_id::done) {
        win::end_dialog(dialog, 1);
    } else if (id == win::IDCANCEL) {
        win::end_dialog(dialog, 0);
    } else if (id == active_preset_id::help) {
        win::win_help(dialog, g_help_file, win::HELP_CONTEXT, help_context);
    }
    return win::TRUE;
}


}  // namespace

win::BOOL ACTIVE_PRESET_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    switch (msg) {
    case win::WM_INITDIALOG:
        label_preset_radios(dialog);
        return win::TRUE;
    case win::WM_CTLCOLOR:
        return black_on_dialog_colours(wParam, lParam, light_grey_colour, dialog_brush_entry);
    case win::WM_CLOSE:
        // Posting Cancel instead of ending the dialog here sends the close through
        // active_preset_command, where the busy flag can still refuse it.
        win::post_message(dialog, win::WM_COMMAND, win::IDCANCEL, 0);
        return win::TRUE;
    case win::WM_COMMAND:
        return active_preset_command(dialog, wParam);
    }
    return win::FALSE;
}

void open_active_preset_dialog(win::HWND main) {
    // The firmware number is the version times a hundred, so 252 is 2.52. The refusal needs all
    // three conditions: with the oscillator off, or on another model, the dialog opens whatever
    // the firmware.
    bool routed_by_own_preset = g_oscillator->level != oscillator_level_off && g_model == model_k7100 &&
                                g_firmware_number < 252;
    if (routed_by_own_preset) {
        for (int i = 0; i < 3; ++i) win::message_beep(static_cast<win::UINT>(-1));
        win::set_dlg_item_text(main, eq_id::status_line, "Not able to select preset while test signal is generated");
        return;
    }
    const char* name = g_model == model_k7100 ? active_preset_dialog_name : active_preset_54k_dialog_name;
    run_modal_dialog(g_idle, ACTIVE_PRESET_PROC, name, main, win::WM_COMMAND, cmd::active_preset);
}
