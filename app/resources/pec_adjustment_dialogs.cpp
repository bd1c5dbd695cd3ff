// PEC_ADJUSTMENT_DIALOG, the A-chain PEC adjustment menu of five lines;
// EASY_ACHAIN, the E-Z adjustment with its gain and slit-loss bars and
// instructions; and WARNING_BOX, the main program's one-second pause box.
#include "app/resources/registration.h"
#include "app/tests/calibration/easy_achain.h"
#include "app/tests/calibration/pec_menu.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/resources.h"

using namespace win;

namespace {

// The five lines are centred texts that together form the menu, so what tells them apart is the id
// each one gets. The dialog has no push button; Exit is simply the last line.
dialog_template pec_menu_template() {
    dialog_template t = modal_dialog(pec_adjustment_dialog_name, "A-Chain PEC Adjustments", 147, 70);
    t.font_name = "MS Sans Serif";
    t.font_points = 8;
    const char* texts[] = {"E-Z Input Calibration/Slit-loss EQ Adjustment", "Level Calibration",
                           "Focus/Azimuth and Slit-loss EQ Adjustments", "Help", "Exit"};
    const int tops[] = {2, 16, 29, 43, 57};
    // Ids run on from pec_menu_id::easy in the order of texts, so "Level Calibration" is easy + 1
    // and "Exit" is easy + 4. Reordering texts without the ids in pec_menu.h would make a line
    // start the wrong action. texts and tops both need as many entries as the loop counts.
    for (int i = 0; i < 5; ++i) t.controls.push_back(dlg::ctext(texts[i], pec_menu_id::easy + i, 0, tops[i], 147, 14));
    return t;
}

// Appends one framed group holding a left and a right column to whatever t.controls already has.
// The caller passes the left ids, and the right bar and read-out take the next number, so the ids
// of a pair must be consecutive.
void add_bar_pair(dialog_template& t, const char* group, int first_bar, int first_read_out, const char* unit, int x) {
    t.controls.push_back(dlg::group_box(group, -1, x, 96, 80, 128));
    for (int side = 0; side < 2; ++side) {
        // Columns are 38 units apart: for x = 90 they start at 96 and 134. The right unit text
        // then runs from 153 to 169, just inside the group's right edge at 170.
        int cx = x + 6 + 38 * side;
        t.controls.push_back(dlg::ctext(side == 0 ? "Left" : "Right", -1, cx, 106, 30, 8));
        t.controls.push_back(dlg::ctext("Total", -1, cx, 114, 30, 8));
        t.controls.push_back(dlg::scroll_bar(first_bar + side, cx + 10, 124, 10, 80, SBS_VERT));
        t.controls.push_back(dlg::rtext("0.0", first_read_out + side, cx - 2, 208, 20, 8));
        t.controls.push_back(dlg::ltext(unit, -1, cx + 19, 208, 16, 8));
    }
}

dialog_template easy_achain_template() {
    using namespace easy_id;
    dialog_template t = modal_dialog(easy_achain_dialog_name, "E-Z PEC A-chain Adjustment (External Scopes/RTA)", 350, 283);
    t.font_name = "MS Sans Serif";
    t.font_points = 8;
    // This assignment replaces the whole control list, so the two bar groups have to be added
    // after it.
    t.controls = {
        dlg::ltext("Optical Input Gain Calibration", -1, 8, 4, 160, 8),
        dlg::ltext("1. Connect external oscope to headphone jack on front panel of ZVR-K7100 unit.", -1, 8, 14, 160, 16),
        dlg::ltext("2. Place headphone switch on position #1.  Switch is located on front panel of ZVR-K7100 decoder.",
                   -1, 8, 32, 160, 16),
        dlg::ltext("3. Thread test tone loop into projector and start projector.  Select projector (PEC).", -1, 8,
                   50, 160, 16),
        dlg::ltext("4. Calibrate Lt and Rt input gains using scrollbar controls.  Monitor levels via scope or front "
                   "panel level meters of ZVR-7100.",
                   -1, 8, 68, 160, 24),
        dlg::ltext("Optical Slit-loss EQ Adjustment", -1, 180, 4, 160, 8),
        dlg::ltext("1. Connect external RTA to headphone jack on front panel of ZVR-K7100 unit.", -1, 180, 14, 160, 16),
        dlg::ltext("2. Place headphone switch into position #1.  Switch is located on front panel of ZVR-K7100 "
                   "decoder.",
                   -1, 180, 32, 160, 16),
        dlg::ltext("3. Thread test pink noise loop into projector and start projector.  Select projector (PEC).", -1,
                   180, 50, 160, 16),
        dlg::ltext("4. Calibrate Lt and Rt slit-loss EQ using scrollbar controls.  Monitor levels via RTA.", -1, 180,
                   68, 160, 24),
        dlg::group_box("Select PEC", -1, 8, 96, 70, 40),
        dlg::radio_button("PEC #1", pec_1, 14, 108, 56, 10, BS_AUTORADIOBUTTON),
        dlg::radio_button("PEC #2", pec_2, 14, 120, 56, 10, BS_AUTORADIOBUTTON),
        dlg::ltext("Step 3", -1, 30, 140, 30, 8),
        dlg::ltext(" Connect scope to headphone jack (front panel)", status, 8, 244, 334, 10),
        dlg::push_button("Exit", easy_id::exit, 90, 262, 60, 14),
        dlg::push_button("Help", easy_id::help, 200, 262, 60, 14),
    };
    // The groups cover 90 to 170 and 180 to 260 across, to the right of the "Select PEC" box that
    // ends at 78. Both end at 96 + 128 = 224, above the status line at 244.
    add_bar_pair(t, "Input Gain Calibration", left_gain_bar, left_gain_read_out, "dB", 90);
    add_bar_pair(t, "Slit-Loss EQ", left_slit_bar, left_slit_read_out, "KHz", 180);
    return t;
}

// Filled in field by field instead of through modal_dialog, because the style differs: without
// WS_CAPTION there is no title bar, and the box has no button to press.
dialog_template please_wait_template() {
    dialog_template t;
    t.name = please_wait_dialog_name;
    t.style = WS_POPUP | WS_BORDER | DS_MODALFRAME;
    t.x = 100;
    t.y = 100;
    t.cx = 84;
    t.cy = 22;
    // The text is centred by its margins: 4 + 76 + 4 gives the width of 84, and 7 + 8 + 7 gives
    // the height of 22. Change the size and the text together.
    t.controls = {dlg::ctext("Please wait....", -1, 4, 7, 76, 8)};
    return t;
}

}  // namespace

void register_pec_adjustment_dialogs(HINSTANCE module) {
    register_dialog(module, pec_menu_template());
    register_dialog(module, easy_achain_template());
    register_dialog(module, please_wait_template());
}
