// TESTDLG, the signal generation dialog: signal, level and output channel
// groups, All On and All Off, manual or cycled channels with the cycle
// interval bar, the status line, Exit and Help.
#include "app/resources/registration.h"
#include "app/tests/signals/signal_generation.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/resources.h"

using namespace win;

namespace {

// Builds and registers the signal generation dialog. Its three lists of choices go through
// add_radio_group, which sizes the box to the number of texts and numbers the buttons upwards from
// the first id. The order of the texts therefore decides which id each choice gets, and must agree
// with the ids in signal_id. The remaining controls are placed one by one.
void add_radio_group(dialog_template& t, const char* group, const std::vector<const char*>& texts, int first_id,
                     int x, int y) {
    t.controls.push_back(dlg::group_box(group, -1, x, y, 90, 14 + 12 * static_cast<int>(texts.size())));
    for (std::size_t i = 0; i < texts.size(); ++i)
        t.controls.push_back(
            dlg::radio_button(texts[i], first_id + static_cast<int>(i), x + 6, y + 12 + 12 * static_cast<int>(i), 80, 10));
}

dialog_template signal_generation_template() {
    using namespace signal_id;
    dialog_template t = modal_dialog(signal_generation_dialog_name, "ZVR Signal Generation", 336, 200);
    // The font is set after modal_dialog returns, as that function leaves it alone.
    t.font_name = "Helv";
    t.font_points = 8;
    // Four texts give a box 14 + 12 * 4 = 62 high, from 6 to 68, which clears the Level box at 78.
    add_radio_group(t, "Signals", {"Pink Noise", "100 Hz Tone", "1 KHz Tone", "10 KHz Tone"}, signal_first, 8, 6);
    // The ids follow the order here: "0 dB" gets level_first, "-20 dB" the next and "Off" the one
    // after.
    add_radio_group(t, "Level", {"0 dB", "-20 dB", "Off"}, level_first, 8, 78);
    // Eight texts make the box 110 high, ending at 116, so a ninth would run into All On and All
    // Off at 118.
    add_radio_group(t, "Output Channel",
                    {"Left", "Left Center", "Center", "Right Center", "Right", "Sub", "Left Surround",
                     "Right Surround"},
                    channel_first, 104, 6);
    t.controls.push_back(dlg::push_button("All On", all_on, 104, 118, 42, 14));
    t.controls.push_back(dlg::push_button("All Off", all_off, 152, 118, 42, 14));
    t.controls.push_back(dlg::group_box("Signal Channel Matrix", -1, 200, 6, 130, 50));
    t.controls.push_back(dlg::radio_button("Manual Channel Selection", manual, 204, 18, 124, 10));
    t.controls.push_back(dlg::radio_button("Cycle Signal Through Channels", cycle, 204, 32, 124, 18));
    t.controls.push_back(dlg::group_box("Cycle Interval", -1, 200, 62, 130, 54));
    t.controls.push_back(dlg::scroll_bar(interval_bar, 206, 76, 64, 10, SBS_HORZ));
    // The two labels mark the ends of the bar: this one starts at 206 with it, and the next,
    // right-aligned, ends at 270 where the bar does.
    t.controls.push_back(dlg::ltext("0.0", -1, 206, 88, 20, 8));
    t.controls.push_back(dlg::rtext("30.0", -1, 250, 88, 20, 8));
    t.controls.push_back(dlg::rtext("0.0", interval_readout, 206, 100, 40, 8));
    t.controls.push_back(dlg::ltext("secs", -1, 250, 100, 20, 8));
    t.controls.push_back(dlg::ltext(" Select Options", status, 8, 140, 284, 10));
    t.controls.push_back(dlg::def_push_button("Exit", exit_button, 70, 170, 60, 14));
    t.controls.push_back(dlg::push_button("Help", help, 170, 170, 60, 14));
    return t;
}

}  // namespace

void register_signal_dialog(HINSTANCE module) { register_dialog(module, signal_generation_template()); }
