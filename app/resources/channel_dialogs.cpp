// The channel tools of the Tools menu: COPYCHANDLG (copy one channel's
// settings onto another; no Cancel button, Escape cancels), RESET_CHANNELS
// (the selected channel's settings back to their defaults) and
// NOMALIZE_DIALOG (every equaliser band moved by one offset).
#include "app/resources/registration.h"
#include "app/settings/channels/copy_channel_dialog.h"
#include "app/settings/channels/nominalize_dialog.h"
#include "app/settings/channels/reset_channel_dialog.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/resources.h"

using namespace win;

namespace {

// Builds the templates for copying a channel, resetting one and shifting its equaliser bands, and
// registers them with the module. The copy and reset dialogs share this helper for their option
// boxes: box i gets id first_id + i and sits 13 units below the one before, so the fourth text has
// id first_id + 3 and lies 39 units down. The order of the texts is thus part of the contract with
// the dialog code that reads the boxes by id.
void add_option_boxes(dialog_template& t, const std::vector<const char*>& texts, int first_id, int x, int y) {
    for (std::size_t i = 0; i < texts.size(); ++i)
        t.controls.push_back(
            dlg::check_box(texts[i], first_id + static_cast<int>(i), x, y + 13 * static_cast<int>(i), 90, 11));
}

dialog_template copy_channel_template() {
    using namespace copy_channel_id;
    dialog_template t = modal_dialog(copy_channel_dialog_name, "Copy Channel Data", 250, 170);
    t.controls.push_back(dlg::ltext("From:", -1, 8, 6, 60, 8));
    t.controls.push_back(dlg::list_box(from_list, 8, 16, 66, 84));
    t.controls.push_back(dlg::ltext("To:", -1, 80, 6, 60, 8));
    t.controls.push_back(dlg::list_box(to_list, 80, 16, 66, 84));
    t.controls.push_back(dlg::group_box("Options", -1, 152, 6, 92, 94));
    // Six boxes from y = 18 end at 94, inside the Options box that closes at 100. A seventh would
    // not fit.
    add_option_boxes(t,
                     {"All Options", "Channel Trim", "Channel Delay", "EQ ON/OFF", "EQ Bands", "High and Low Filters"},
                     option_first, 156, 18);
    // Shares its rectangle with the marquee below, so just one of the two should be visible at a
    // time.
    t.controls.push_back(dlg::ctext("", prompt, 8, 108, 236, 10));
    control_template banner = dlg::ltext("", marquee, 8, 108, 236, 10);
    // Has to be cleared before push_back, which stores a copy. Changing banner afterwards would
    // leave the stored control visible.
    banner.visible = false;
    t.controls.push_back(banner);
    t.controls.push_back(dlg::push_button(">> Copy >>", copy, 20, 140, 60, 14));
    // Done is the default button, not Copy, so Enter does not start a copy unless the Copy button
    // itself has the focus.
    t.controls.push_back(dlg::def_push_button("Done", done, 95, 140, 60, 14));
    t.controls.push_back(dlg::push_button("Help", help, 170, 140, 60, 14));
    return t;
}

dialog_template reset_channel_template() {
    using namespace reset_channel_id;
    dialog_template t = modal_dialog(reset_channel_dialog_name, "Reset Channel Settings", 200, 150);
    t.controls.push_back(dlg::ltext("", channel_text, 8, 6, 184, 8));
    t.controls.push_back(dlg::group_box("Settings", -1, 8, 18, 110, 92));
    // The options run in the same order as in the copy dialog, with the box for everything first,
    // but the ids start from this dialog's own option_first.
    add_option_boxes(t, {"All Settings", "Trim", "Delay", "EQ IN/OUT", "EQ Bands", "High & Low Filters"}, option_first,
                     14, 30);
    // Unlike in the copy dialog, the default button here is the one that acts, so Enter resets.
    t.controls.push_back(dlg::def_push_button("Reset", reset, 130, 24, 60, 14));
    t.controls.push_back(dlg::push_button("Cancel", cancel, 130, 44, 60, 14));
    t.controls.push_back(dlg::push_button("Help", help, 130, 64, 60, 14));
    t.controls.push_back(dlg::ltext("Select Options", status, 8, 118, 184, 10));
    return t;
}

dialog_template nominalize_template() {
    using namespace nominalize_id;
    dialog_template t = modal_dialog(nominalize_dialog_name, "Nominalize EQ Bands", 160, 150);
    t.controls.push_back(dlg::ltext("", channel_text, 8, 6, 144, 8));
    // The upper and lower texts stand beside the two ends of the bar, which runs from y = 20 to
    // 110. Both are empty here, so the limits of the range are not fixed by the template.
    t.controls.push_back(dlg::rtext("", upper_text, 8, 24, 40, 8));
    t.controls.push_back(dlg::scroll_bar(bar, 56, 20, 10, 90, SBS_VERT));
    t.controls.push_back(dlg::rtext("", lower_text, 8, 102, 40, 8));
    t.controls.push_back(dlg::ltext("Adjustment:", -1, 76, 56, 44, 8));
    // Starts empty, between the fixed caption and the dB unit, so the number can be replaced
    // without rewriting either.
    t.controls.push_back(dlg::rtext("", offset_readout, 76, 66, 30, 8));
    t.controls.push_back(dlg::ltext("dB", -1, 110, 66, 14, 8));
    t.controls.push_back(dlg::def_push_button("Execute", execute, 8, 126, 44, 14));
    t.controls.push_back(dlg::push_button("Exit", exit_button, 58, 126, 44, 14));
    t.controls.push_back(dlg::push_button("Help", help, 108, 126, 44, 14));
    return t;
}

}  // namespace

void register_channel_dialogs(HINSTANCE module) {
    register_dialog(module, copy_channel_template());
    register_dialog(module, reset_channel_template());
    register_dialog(module, nominalize_template());
}
