// The preset editors' Send and their two undo levels. Send transmits the
// presets marked modified; a preset the processor refuses keeps its mark
// and the send stays pending, so that it goes out again with the next Send
// or at Exit. The ZVR-K5400's editor checks no fallbacks and sends only the
// presets; a refusal there means the preset's input differs from the
// processor's, and it relabels the main dialog's two preset buttons.
#include <algorithm>
#include <cstdio>
#include <string>

#include "app/settings/presets/preset_editor_state.h"
#include "app/settings/presets/preset_send.h"
#include "app/shell/link/main_link.h"
#include "app/shell/main_window/main_display.h"
#include "app/shell/records/globals.h"
#include "app/shell/records/preset_layouts.h"
#include "app/shell/startup.h"
#include "app/tests/signals/test_signal_routing.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"

using namespace preset_editor_id;

namespace {

constexpr word accepted = 3;
constexpr word all_channels = 8;

void tell_input_mismatch() {
    win::message_box(win::get_focus(), "Changing input type is not allowed", "Preset Input Mismatch", win::MB_OK);
}

// The presets still marked; true when every one was accepted.
bool send_marked_presets() {
    bool all_accepted = true;
    for (int p = 0; p < edited_presets; ++p) {
        if (!g_editor->modified[p]) continue;
        if (g_presets[p].input == preset_input::vrax) g_channels[6].delay = g_channels[7].delay = g_presets[p].delay;
        bool ok = send_preset_configuration(p) == accepted;
        if (!ok && g_editor->k5400) tell_input_mismatch();
        g_editor->modified[p] = !ok;
        all_accepted = all_accepted && ok;
    }
    return all_accepted;
}

void send_what_follows_the_presets() {
    if (g_firmware_number < 240)
        for (word channel : {word{6}, word{7}})
            main_link(SET_CHANNEL_DELAY, channel, g_active_preset, g_channels[channel].delay);
    main_link(SET_MICROPHONE_SPEAKER_CONFIG, g_system_options->microphone_routing);
    if (g_firmware_number < 252 && oscillator_running()) {
        main_link(SET_OSCILLATOR_CONTROL, all_channels, g_oscillator->signal_type, g_oscillator->level);
        resend_channel_mutes();
    }
}

}  // namespace

void send_edited_presets() {
    std::string fault = g_editor->k5400 ? std::string() : check_aux_fallbacks(g_presets, g_firmware_number);
    if (!fault.empty()) {
        win::message_box(g_editor->dialog, fault.c_str(), "Invalid Fallback Preset", win::MB_OK);
        return;
    }
    bool all_accepted = true;
    if (editor_connected()) {
        all_accepted = send_marked_presets();
        if (!g_editor->k5400) send_what_follows_the_presets();
        g_editor->sent = true;
    }
    if (g_editor->k5400) label_k5400_preset_buttons(g_main_dialog);
    close_popup();
    show_active_preset(g_main_dialog);
    std::string line = " Preset: " + std::to_string(g_active_preset + 1) + " - " +
                       std::string(text_view(g_presets[g_active_preset].name));
    win::set_dlg_item_text(g_editor->dialog, active_line, line.c_str());
    g_modified = 1;
    g_editor->pending = editor_connected() && !all_accepted;
}

void undo_last_change() {
    restore_preset_undo(g_editor->last_change);
    g_editor->last_changed = 0;
    load_working_copies();
    win::send_message(g_editor->dialog, win::WM_COMMAND, refresh_command, 0);
}

// After a Send the processor holds the sent presets: the restored ones are
// marked so that the session's Send puts them back there too (the two of the
// two-preset editor: the processor has no others).
void undo_edit_session() {
    restore_preset_undo(g_editor->opening);
    g_editor->last_changed = 0;
    load_working_copies();
    if (g_editor->sent) {
        std::fill_n(g_editor->modified.begin(), g_editor->k5400 ? 2 : edited_presets, true);
        send_edited_presets();
        g_editor->sent = false;
    }
    win::send_message(g_editor->dialog, win::WM_COMMAND, refresh_command, 1);
}
