// The headphone monitor dialogs MONITOR_K7100_DIALOG (with the selector's knob
// and its six positions) and MONITOR_K5400_DIALOG, and the microphone speaker
// dialog MICROPHONE_SPEAKER_CONFIG. Their pictures are plain statics that
// DEVLINK's drawing paints over.
#include "app/resources/registration.h"
#include "app/settings/monitor/headphone_monitor.h"
#include "app/settings/monitor/microphone_speakers.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/resources.h"

using namespace win;

namespace {

// Takes the template by value and returns it, so it can wrap the modal_dialog call in a single
// expression.
dialog_template with_dialog_font(dialog_template t) {
    t.font_name = "MS Sans Serif";
    t.font_points = 8;
    return t;
}

// The left 300 units are the same for both models. The ZVR-K7100 dialog is 446 wide to make room
// for the second frame, which runs from 300 to 440.
dialog_template monitor_template(bool k7100) {
    using namespace monitor_id;
    dialog_template t = with_dialog_font(
        modal_dialog(k7100 ? monitor_k7100_dialog_name : monitor_k5400_dialog_name,
                     k7100 ? "ZVR-K7100 Special Headphone Monitor Controls"
                           : "ZVR-K5400 Privilege Headphone Monitor Controls",
                     k7100 ? 446 : 300, 264));
    auto& c = t.controls;
    // The picture takes DEVLINK's 480 by 320 field.
    c.push_back(dlg::group_box("Headphone Routing Options", -1, 6, 4, 288, 220));
    c.push_back(dlg::ltext("", routes, 12, 16, 276, 204));
    c.push_back(dlg::ltext(" Make Selection", status, 6, 228, 288, 10));
    c.push_back(dlg::def_push_button("Done", done, 6, 244, 60, 14));
    c.push_back(dlg::push_button("Help", help, 76, 244, 60, 14));
    // Whatever is added after this return exists only on the ZVR-K7100, so a control meant for
    // both models belongs above it.
    if (!k7100) return t;
    const char* positions[] = {"L+LC+C+SL/R+RC+C+SR", "Mic #2", "Center", "Lt/Rt", "Center Analog/Center Digital",
                               "PC Test Mode"};
    c.push_back(dlg::group_box("Current Headphone", -1, 300, 4, 140, 220));
    c.push_back(dlg::ltext("Position", -1, 306, 14, 60, 8));
    c.push_back(dlg::ltext("", knob, 340, 24, 58, 64));  // the knob's 100 by 100 face
    // The limit comes from the monitor header and not from the array, so the texts must be at
    // least that many or the loop reads past them. The sixth box is at y = 180 and ends at 192,
    // above the line at 198.
    for (int i = 0; i < headphone_position_count_k7100; ++i)
        c.push_back(dlg::check_box(positions[i], position_first + i, 306, 100 + 16 * i, 130, 12));
    c.push_back(dlg::ltext("Use Front Panel Monitor Select Switch to set", -1, 306, 198, 130, 16));
    return t;
}

// Five routings, one per radio button, with the picture of the chosen one to their right.
dialog_template microphone_template() {
    using namespace microphone_speaker_id;
    dialog_template t =
        with_dialog_font(modal_dialog(microphone_speaker_dialog_name, "Microphone Speaker Configuration", 366, 176));
    auto& c = t.controls;
    const char* routings[] = {"Surround Left and Surround Right", "Left and Right", "Center Only",
                              "Left, Left Center, Center, Right Center, Right", "All Channels (L,LC, C, RC, R, SL, SR)"};
    c.push_back(dlg::group_box("Select Speaker Configuration", -1, 6, 4, 188, 128));
    // The ids count up from routing_first in the order of the texts, and routing_count must not
    // exceed their number. Rows are 22 apart: the fifth starts at 104 and ends at 124, inside the
    // frame that ends at 132.
    for (int i = 0; i < routing_count; ++i)
        c.push_back(dlg::radio_button(routings[i], routing_first + i, 12, 16 + 22 * i, 178, 20));
    c.push_back(dlg::ltext("", picture, 200, 8, 160, 120));
    c.push_back(dlg::ltext("", status, 6, 138, 354, 10));
    c.push_back(dlg::def_push_button("Exit", exit_button, 6, 154, 60, 14));
    c.push_back(dlg::push_button("Help", help, 76, 154, 60, 14));
    return t;
}

}  // namespace

// Both headphone dialogs are registered, and the one to open is chosen by name; the microphone
// dialog has a single form for the two models.
void register_monitor_dialogs(HINSTANCE module) {
    register_dialog(module, monitor_template(true));
    register_dialog(module, monitor_template(false));
    register_dialog(module, microphone_template());
}
