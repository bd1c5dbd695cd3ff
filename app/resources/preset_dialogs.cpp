// The Active Preset dialogs: ACTIVE_PRESET with a radio per preset of the
// ZVR-K7100, ACTIVE_PRESET_ZVR_54K with the two of the ZVR-K5400; the
// dialog labels the radios with the presets' names when it opens.
#include "app/resources/registration.h"
#include "app/settings/presets/active_preset_dialog.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/resources.h"

using namespace win;

namespace {

dialog_template active_preset_template(const char* name, int radios) {
    const int group_cy = 14 + 14 * radios;
    dialog_template t = modal_dialog(name, "Active Preset", 150, group_cy + 36);
    t.font_name = "MS Sans Serif";
    t.font_points = 8;
    t.controls.push_back(dlg::group_box("Active Preset", -1, 8, 6, 134, group_cy));
    for (int i = 0; i < radios; ++i)
        t.controls.push_back(dlg::radio_button("", active_preset_id::preset_first + i, 16, 18 + 14 * i, 120, 12));
    t.controls.push_back(dlg::def_push_button("Done", active_preset_id::done, 16, group_cy + 14, 50, 14));
    t.controls.push_back(dlg::push_button("Help", active_preset_id::help, 84, group_cy + 14, 50, 14));
    return t;
}

}  // namespace

void register_preset_dialogs(HINSTANCE module) {
    register_dialog(module, active_preset_template(active_preset_dialog_name, 8));
    register_dialog(module, active_preset_template(active_preset_54k_dialog_name, 2));
}
