// What the two-preset editor of the ZVR-K5400 (and the older models) does
// otherwise than the ZVR-K7100's: its processor fixes each preset's input, so
// the input button only says so; a name change beeps and warns that the
// front panel's label may differ; a VRAX preset's one fallback is chosen
// without touching the others; the bars act only on the thumb or with the
// left button held, and the low-pass goes to the processor at each step.
#include "app/settings/presets/preset_editor_state.h"
#include "app/shell/records/globals.h"
#include "app/shell/strip/channel_select.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"

using namespace preset_editor_id;

namespace {

constexpr int name_warning_beeps = 10;

void show_status(const char* text) { win::set_dlg_item_text(g_editor->dialog, status, text); }

// Every notification of the name field, its own refresh and a click into it included.
void name_notified(int notification) {
    if (win::HIWORD(notification) == win::EN_CHANGE) edit_name();
    show_status("WARNING: Name change may not match front panel label");
    for (int i = 0; i < name_warning_beeps; ++i) win::message_beep(0);
}

void choose_first_fallback(word preset) {
    if (g_editor->edit_guard || oscillator_running()) return;
    g_editor->edit_guard = true;
    g_presets[g_editor->edited].fallback[0] = preset;
    mark_edited_changed();
    win::send_message(g_editor->dialog, win::WM_COMMAND, refresh_command, 0);
    close_popup();
    g_editor->edit_guard = false;
}

}  // namespace

bool k5400_editor_command(int id, int notification) {
    if (id == name) {
        name_notified(notification);
    } else if (id == input) {
        show_status(" Input type cannot be changed");
    } else if (id >= fallback_choice_first && id <= fallback_choice_first + no_fallback) {
        choose_first_fallback(static_cast<word>(id - fallback_choice_first));
    } else if (id >= input_choice_first && id < input_choice_first + preset_input::count) {
        // no input menu here
    } else {
        return false;
    }
    return true;
}

void k5400_scroll_value(int bar, win::WPARAM code, int thumb) {
    bool by_thumb = code == win::SB_THUMBPOSITION || code == win::SB_THUMBTRACK;
    if (g_editor->selection_guard || !(by_thumb || is_left_button_down())) return;
    g_editor->selection_guard = true;
    scroll_value(bar, code, thumb);
    g_editor->selection_guard = false;
}
