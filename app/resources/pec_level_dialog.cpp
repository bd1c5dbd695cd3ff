// PEC_LEVEL_CALIBRATION: the oscilloscope display with its zoom bars and
// channel labels, the channel and PEC choices, the gain bars with their
// read-outs, the level meters and read-outs, the detected frequencies, the
// test loop choice, Auto Calibrate, the master mute, the status line, Start,
// Exit and Help.
#include "app/resources/registration.h"
#include "app/tests/calibration/pec_calibration_record.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/resources.h"

using namespace win;

namespace {

// Adds a titled frame and one radio button per text, numbered upwards from first_id. The order of
// texts therefore decides which id a choice has, and the caller must keep that run of ids free.
void add_radios(dialog_template& t, const char* group, std::initializer_list<const char*> texts, int first_id, int x,
                int y) {
    // The frame grows with the list: four texts give 12 + 44 = 56, two give 34. The last of four
    // buttons ends at y + 54, two units inside the frame.
    t.controls.push_back(dlg::group_box(group, -1, x, y, 76, 12 + 11 * static_cast<int>(texts.size())));
    int i = 0;
    for (const char* text : texts) {
        t.controls.push_back(dlg::radio_button(text, first_id + i, x + 5, y + 11 + 11 * i, 68, 10));
        ++i;
    }
}

// A gain bar with its read-out, or a level meter with its read-out.
void add_channel_column(dialog_template& t, const char* label, int bar_id, int gain_id, int meter_id, int level_id,
                        int x) {
    t.controls.push_back(dlg::ctext(label, -1, x, 6, 40, 8));
    t.controls.push_back(dlg::scroll_bar(bar_id, x + 14, 16, 10, 70, SBS_VERT));
    t.controls.push_back(dlg::rtext("0.0", gain_id, x, 88, 26, 8));
    t.controls.push_back(dlg::ltext("dB", -1, x + 28, 88, 12, 8));
    // The meter frame starts two units left of the column and is 44 wide. With columns at 346 and
    // 392 the frames cover 344 to 388 and 390 to 434, so a smaller distance between columns would
    // make them overlap.
    t.controls.push_back(dlg::control("", meter_id, "STATIC", SS_BLACKFRAME, x - 2, 100, 44, 34));
    t.controls.push_back(dlg::rtext("0.0", level_id, x, 136, 26, 8));
    t.controls.push_back(dlg::ltext("dB", -1, x + 28, 136, 12, 8));
}

dialog_template pec_level_template() {
    using namespace pec_level;
    dialog_template t = modal_dialog("PEC_LEVEL_CALIBRATION", "A-chain PEC Level Calibration", 440, 250);
    t.font_name = "Small Fonts";
    t.font_points = 7;
    // The positions in this list matter, since two labels are addressed by index below. Start has
    // IDOK and is the default button, so Enter triggers it; Exit has IDCANCEL, which Windows also
    // sends for Escape.
    t.controls = {
        dlg::control("", scope, "STATIC", SS_BLACKFRAME, 124, 6, 190, 150),
        dlg::ltext("Left Total", 114, 84, 76, 38, 8),
        dlg::ltext("Left Total", 115, 84, 116, 38, 8),
        dlg::ltext("Right Total", 116, 84, 40, 38, 8),
        dlg::ctext("Vertical", -1, 314, 6, 32, 8),
        dlg::ctext("Zoom", -1, 314, 14, 32, 8),
        dlg::scroll_bar(vertical_zoom_bar, 325, 24, 10, 120, SBS_VERT),
        dlg::ltext("Horizontal", -1, 84, 160, 38, 8),
        dlg::ltext("Zoom", -1, 84, 168, 38, 8),
        dlg::scroll_bar(horizontal_zoom_bar, 124, 162, 190, 10, SBS_HORZ),
        dlg::ltext("Detected Left Total Freq:", -1, 84, 180, 90, 8),
        dlg::rtext("0", left_frequency, 174, 180, 30, 8),
        dlg::ltext("Detected Right Total Freq:", -1, 214, 180, 90, 8),
        dlg::rtext("0", right_frequency, 304, 180, 30, 8),
        dlg::push_button("Auto Calibrate", 126, 350, 150, 80, 14),
        dlg::push_button("Mute: OFF", 122, 350, 168, 80, 14),
        dlg::ltext(" Use START OSCOPE button to start polling", status_line, 4, 200, 432, 10),
        dlg::def_push_button("Start Oscope", IDOK, 84, 220, 70, 14),
        dlg::push_button("Exit", IDCANCEL, 200, 220, 70, 14),
        dlg::push_button("Help", 998, 320, 220, 70, 14),
    };
    // Counting from the scope at 0, entries 2 and 3 are the labels 115 and 116. They start hidden,
    // which leaves the single label 114 near the middle of the scope's height. A control inserted
    // ahead of them in the list would shift the indices and hide the wrong ones.
    t.controls[2].visible = false;
    t.controls[3].visible = false;
    add_channel_column(t, "Left Total", 1192, 1253, left_meter, left_level, 346);
    add_channel_column(t, "Right Total", 1193, 1254, right_meter, right_level, 392);
    // The channel radios take ids 103 to 106 and the PEC radios start at 107, so a fifth channel
    // choice would collide with "PEC #1".
    add_radios(t, "Select O-scope Channel", {"Lt Channel", "Rt Channel", "Both Channels", "Overlay Channels"}, 103, 4,
               6);
    add_radios(t, "Select PEC", {"PEC #1", "PEC #2"}, 107, 4, 96);
    // This frame runs from 142 to 198 and ends just above the status line at 200, so there is no
    // room for a further radio button.
    add_radios(t, "Test Loop Selection", {"Test Tone Loop", "Cross-Talk Loop", "Buzz Track Loop", "Unknown"},
               test_tone_loop, 4, 142);
    return t;
}

}  // namespace

void register_pec_level_dialog(HINSTANCE module) { register_dialog(module, pec_level_template()); }
