// XY_CHART, the XY scope: the display, the PEC choice, the status line,
// Start, Exit and Help. FOCUS_AZIMUTH2 and FOCUS_AZIMUTH3, the focus/azimuth
// and slit-loss dialog: the analyser with its level window (a scroll bar on
// the first, Up and Down buttons on the second), the channel and PEC
// choices, the slit-loss bars and read-outs, the simulator notice, the bell,
// the X-Y Chart button and the status line.
#include "app/resources/registration.h"
#include "app/tests/scope/focus_azimuth.h"
#include "app/tests/scope/xy_scope.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/resources.h"

using namespace win;

namespace {

// Builds the XY scope's template and two variants of the focus and azimuth template, then
// registers all three. The XY scope is one fixed list of controls, while focus_azimuth_dialog adds
// its controls step by step, with the help of add_radio and add_slit_loss_bar. Its two variants
// come from the same body, called with a different name and flag, so a change outside the flag's
// branches reaches both. The templates hold only layout and starting texts.
dialog_template xy_chart_template() {
    dialog_template t = modal_dialog(xy_chart_dialog_name, "XY-Scope", 270, 224);
    // The scope's frame is 180 by 180, so both axes get the same length. It ends at 188, which
    // leaves the column from 196 to 262 for the choices and buttons.
    t.controls = {
        dlg::ctext("X-Y Scope", -1, 8, 4, 180, 8),
        dlg::control("", xy_id::display, "STATIC", SS_BLACKFRAME, 8, 14, 180, 180),
        dlg::group_box("Select PEC", -1, 196, 14, 66, 40),
        dlg::radio_button("PEC #1", xy_id::pec_1, 202, 26, 56, 10),
        dlg::radio_button("PEC #2", xy_id::pec_2, 202, 38, 56, 10),
        dlg::def_push_button("Enable (Start) O-scope", xy_id::start, 196, 64, 66, 24),
        dlg::push_button("Exit", xy_id::exit, 196, 94, 66, 14),
        dlg::push_button("Help", xy_id::help, 196, 114, 66, 14),
        dlg::ltext("Press Exit to terminate display", xy_id::status, 8, 204, 254, 10),
    };
    return t;
}

// Fixes the size at 60 by 10, so callers give only a position; rows 11 apart leave a gap of one
// unit.
void add_radio(dialog_template& t, const char* text, int id, int x, int y) {
    t.controls.push_back(dlg::radio_button(text, id, x, y, 60, 10));
}

// Everything hangs on x, so a whole column moves with one number. With x 290 the bar covers 300 to
// 310, the read-out 288 to 308 and its unit starts at 309; the second column at 340 repeats this
// 50 further right.
void add_slit_loss_bar(dialog_template& t, const char* side, int bar_id, int read_out_id, int x) {
    t.controls.push_back(dlg::ctext(side, -1, x, 20, 30, 8));
    t.controls.push_back(dlg::ctext("Total", -1, x, 28, 30, 8));
    // The bar ends at 38 + 90 = 128, two units above the read-out at 130.
    t.controls.push_back(dlg::scroll_bar(bar_id, x + 10, 38, 10, 90, SBS_VERT));
    t.controls.push_back(dlg::rtext("0.0", read_out_id, x - 2, 130, 20, 8));
    t.controls.push_back(dlg::ltext("KHz", -1, x + 19, 130, 16, 8));
}

dialog_template focus_azimuth_dialog(const char* name, bool level_bar) {
    using namespace focus_id;
    dialog_template t = modal_dialog(name, "PEC Focus/Azimuth and Slit-Loss EQ Adjustments", 400, 250);
    // This assignment sets the first four controls and the calls after it append, so it has to
    // stay ahead of them. The notice's frame leaves 2 units on each side of the text: 124 is 120 +
    // 4 and 14 is 10 + 4.
    t.controls = {
        dlg::ctext(" Training Simulator Is On", notice, 8, 4, 120, 10),
        dlg::control("", notice_frame, "STATIC", SS_BLACKFRAME, 6, 2, 124, 14),
        dlg::control("", display, "STATIC", SS_BLACKFRAME, 8, 20, 226, 133),
        dlg::group_box("Select RTA Channel", -1, 8, 158, 72, 48),
    };
    add_radio(t, "Lt Channel", lt_channel, 14, 170);
    add_radio(t, "Rt Channel", rt_channel, 14, 181);
    add_radio(t, "Both Channels", both_channels, 14, 192);
    t.controls.push_back(dlg::group_box("Select PEC", -1, 86, 158, 60, 36));
    add_radio(t, "PEC #1", pec_1, 92, 170);
    add_radio(t, "PEC #2", pec_2, 92, 181);
    t.controls.push_back(dlg::push_button("Zoom IN", focus_id::zoom_in, 152, 160, 40, 14));
    t.controls.push_back(dlg::push_button("Zoom OUT", focus_id::zoom_out, 196, 160, 40, 14));
    if (level_bar) {
        t.controls.push_back(dlg::ctext("Scroll Up", -1, 238, 20, 36, 8));
        t.controls.push_back(dlg::scroll_bar(level_bar, 250, 30, 10, 110, SBS_VERT));
        t.controls.push_back(dlg::ctext("Scroll Down", -1, 238, 142, 40, 8));
    } else {
        t.controls.push_back(dlg::push_button("Up", notice, 240, 40, 30, 14));
        t.controls.push_back(dlg::push_button("Down", notice_frame, 240, 110, 30, 14));
    }
    t.controls.push_back(dlg::group_box("Slit-Loss EQ", -1, 282, 8, 110, 136));
    add_slit_loss_bar(t, "Left", left_slit_bar, left_slit_read_out, 290);
    add_slit_loss_bar(t, "Right", right_slit_bar, right_slit_read_out, 340);
    // An automatic check box flips its own mark when clicked, so the dialog's code only has to
    // read its state.
    t.controls.push_back(dlg::auto_check_box("Message Bell after each RTA poll", bell, 152, 182, 130, 10));
    t.controls.push_back(dlg::push_button("X-Y Chart", xy_chart, 300, 160, 80, 14));
    t.controls.push_back(dlg::ltext(" Press Start to start the RTA", status, 8, 212, 384, 10));
    // As the default button, this is the one Enter presses when no other button has the focus.
    t.controls.push_back(dlg::def_push_button("Enable (Start) RTA/O-scope", start, 8, 228, 120, 14));
    // The name is qualified because the C library also has an exit, and the using directive alone
    // could leave the plain name ambiguous.
    t.controls.push_back(dlg::push_button("Exit", focus_id::exit, 180, 228, 60, 14));
    t.controls.push_back(dlg::push_button("Help", help, 300, 228, 60, 14));
    return t;
}

}  // namespace

void register_scope_dialogs(HINSTANCE module) {
    register_dialog(module, xy_chart_template());
    // Each variant needs its own entry, since the name given here is the one stored in its
    // template.
    register_dialog(module, focus_azimuth_dialog(focus_azimuth_2_name, true));
    register_dialog(module, focus_azimuth_dialog(focus_azimuth_3_name, false));
}
