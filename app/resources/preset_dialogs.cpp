// The preset editors PRESET_CONFIGURATION and PRESET_CONFIGURATION_ZVR_54K
// (two presets, one fallback, no non-sync warning) and the Active Preset
// dialogs: ACTIVE_PRESET with a radio per preset of the ZVR-K7100,
// ACTIVE_PRESET_ZVR_54K with the two of the ZVR-K5400; the dialogs label the
// radios with the presets' names when they open.
#include "app/resources/registration.h"
#include "app/settings/presets/active_preset_dialog.h"
#include "app/settings/presets/preset_editor.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/resources.h"

using namespace win;

namespace {

// The number of radios sets every vertical measure, so the eight-preset and the two-preset dialog
// share this one layout.
dialog_template active_preset_template(const char* name, int radios) {
    // Eight radios give a frame height of 126 and a dialog height of 162; two give 42 and 78. The
    // extra 36 units leave room for the row of buttons under the frame.
    const int group_cy = 14 + 14 * radios;
    dialog_template t = modal_dialog(name, "Active Preset", 150, group_cy + 36);
    t.font_name = "MS Sans Serif";
    t.font_points = 8;
    t.controls.push_back(dlg::group_box("Active Preset", -1, 8, 6, 134, group_cy));
    // Ids count up from preset_first, so the preset's index is the id minus preset_first. The
    // captions are left blank here because the names are not known to the template.
    for (int i = 0; i < radios; ++i)
        t.controls.push_back(dlg::radio_button("", active_preset_id::preset_first + i, 16, 18 + 14 * i, 120, 12));
    t.controls.push_back(dlg::def_push_button("Done", active_preset_id::done, 16, group_cy + 14, 50, 14));
    t.controls.push_back(dlg::push_button("Help", active_preset_id::help, 84, group_cy + 14, 50, 14));
    return t;
}

// Adds a caption, a vertical bar, a read-out and its unit as one column at fixed heights; the
// caller picks only x. initial is the text shown before the first update, so it should have the
// same number of decimals as the values that follow, such as "0.00" for dB.
void add_value_bar(dialog_template& t, const char* label, int bar, int readout, const char* initial, const char* unit,
                   int x) {
    t.controls.push_back(dlg::ctext(label, -1, x, 96, 50, 8));
    t.controls.push_back(dlg::scroll_bar(bar, x + 19, 106, 10, 70, SBS_VERT));
    t.controls.push_back(dlg::rtext(initial, readout, x, 180, 28, 8));
    t.controls.push_back(dlg::ltext(unit, -1, x + 30, 180, 20, 8));
}

// Builds both editors. They share control ids, and the 54K one leaves out fallback_2, fallback_3,
// non_sync_frame and non_sync_warning, so a lookup of those ids finds no control there.
dialog_template preset_editor_template(bool k5400) {
    using namespace preset_editor_id;
    dialog_template t = modal_dialog(k5400 ? preset_editor_54k_dialog_name : preset_editor_dialog_name,
                                     "Preset Configuration", 400, 260);
    t.font_name = "Small Fonts";
    t.font_points = 7;
    // c and t.controls are the same list. Calls that take t, such as add_value_bar, append to it
    // between the direct additions, and c stays valid because it refers to the list and not to an
    // element.
    auto& c = t.controls;
    // Eight radios end at 16 + 84 + 10 = 110 inside a frame ending at 116; two end at 38 inside
    // one ending at 44.
    c.push_back(dlg::group_box("Preset Selection*", -1, 6, 4, 110, k5400 ? 40 : 112));
    const char* k5400_radios[] = {"Preset 1 - VRAX", "Preset 2 - AUX"};
    // The two presets of the 54K editor have fixed captions, while the eight of the other start
    // blank. The conditional on the text also keeps k5400_radios from being read beyond its two
    // entries.
    for (int i = 0; i < (k5400 ? 2 : 8); ++i)
        c.push_back(dlg::radio_button(k5400 ? k5400_radios[i] : "", preset_first + i, 12, 16 + 12 * i, 100, 10));
    c.push_back(dlg::ltext("Preset Selected: Preset 1", edited_line, 124, 6, 150, 8));
    // name is the control id from preset_editor_id here, not a string; in active_preset_template
    // the same word is the dialog's name.
    c.push_back(dlg::edit_text(name, 124, 18, 80, 12));
    // The input and matrix buttons start without a caption, so their text has to be set at run
    // time. The fallback buttons read "Not Allowed" until something else is written to them.
    c.push_back(dlg::push_button("", input, 124, 34, 120, 12));
    c.push_back(dlg::push_button("", matrix, 124, 50, 120, 12));
    c.push_back(dlg::push_button("Not Allowed", fallback_1, 250, 18, 120, 12));
    if (!k5400) {
        c.push_back(dlg::push_button("Not Allowed", fallback_2, 250, 34, 120, 12));
        c.push_back(dlg::push_button("Not Allowed", fallback_3, 250, 50, 120, 12));
    }
    c.push_back(dlg::check_box(k5400 ? "EQ/Channel Trim ON" : "EQ On", eq_on, 124, 68, 76, 10));
    c.push_back(dlg::check_box("Surround Delay On", delay_on, 206, 68, 90, 10));
    add_value_bar(t, "Trim", trim_bar, trim_readout, "0.00", "dB", 124);
    add_value_bar(t, "Surround Delay", delay_bar, delay_readout, "0", "msec", 184);
    add_value_bar(t, "Sub Low Pass", low_pass_bar, low_pass_readout, "0", "Hz", 244);
    c.push_back(dlg::ltext("Active Preset in the ZVR-7100:", -1, 6, 122, 110, 8));
    c.push_back(dlg::ltext("", active_line, 6, 132, 110, 8));
    // The blank entries keep five text controls with consecutive ids from linked_note_first, so
    // each line can be addressed by its index. They sit nine units apart, the last ending at 188,
    // above the master fader line at 196.
    const char* linked_notes[] = {"Linked - when test signal generator", "is operational", "", "Offset temporarily set to 0.0 dB", ""};
    for (int i = 0; i < 5; ++i) c.push_back(dlg::ltext(linked_notes[i], linked_note_first + i, 6, 144 + 9 * i, 110, 8));
    c.push_back(dlg::ltext("* Highlighted presets designate presets which currently use the selected preset as a "
                           "fallback.  Changes made to the currently selected preset can cause problems to the "
                           "fallback logic...POSSIBLE MUTE CONDITION",
                           highlight_note, 304, 82, 90, 74));
    if (!k5400) {
        c.push_back(dlg::group_box("", non_sync_frame, 304, 158, 90, 48));
        c.push_back(dlg::ltext(" If non-sync configured with noise reduction (via front panel), modifying non-sync "
                               "will remove noise reduction.",
                               non_sync_warning, 308, 164, 82, 40));
    }
    c.push_back(dlg::ltext("Current Master Fader Setting:", -1, 6, 196, 110, 8));
    c.push_back(dlg::rtext("0.00", master_gain, 116, 196, 30, 8));
    c.push_back(dlg::ltext("dB", -1, 148, 196, 12, 8));
    c.push_back(dlg::ltext("", status, 6, 210, 388, 10));
    c.push_back(dlg::push_button("Send Config to ZVR", send, 6, 232, 80, 14));
    c.push_back(dlg::push_button("Undo Last Mod", undo_last, 96, 232, 70, 14));
    c.push_back(dlg::push_button("Undo Edit Session", undo_session, 176, 232, 70, 14));
    c.push_back(dlg::push_button("Exit", exit_button, 256, 232, 60, 14));
    c.push_back(dlg::push_button("Help", help, 326, 232, 60, 14));
    return t;
}

}  // namespace

void register_preset_dialogs(HINSTANCE module) {
    // The counts 8 and 2 have to match the number of radios that preset_editor_template creates
    // for the same model.
    register_dialog(module, active_preset_template(active_preset_dialog_name, 8));
    register_dialog(module, active_preset_template(active_preset_54k_dialog_name, 2));
    register_dialog(module, preset_editor_template(false));
    register_dialog(module, preset_editor_template(true));
}
