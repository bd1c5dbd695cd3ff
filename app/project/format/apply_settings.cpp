// Copying the staging records into the live ones after a project load, a
// restore, a reset to defaults or a channel copy or reset, then sending the
// result to a connected processor and refreshing the main dialog.
#include "app/project/format/apply_settings.h"


#include "app/resources/resources.h"
#include "app/settings/channels/channel_send.h"
#include "app/shell/records/globals.h"
#include "app/shell/startup.h"
#include "app/shell/transfer/send_all.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/message_queue.h"

namespace {

bool channels_only(word mode) { return mode == apply_channel_copy || mode == apply_channel_reset; }

// The oscillator level that means "no test signal" on the current model.
word oscillator_off_code() {
    return g_model == model_k7100 || g_model == model_k5400 ? oscillator_level_off : word{3};
}

// Master, lip sync, oscillator and headphone routes. The file's oscillator
// level is never applied: loading a project must not start a test signal.
void copy_system_values() {
    const master_record& m = *g_master_staging;
    g_master->gain = m.gain;
    g_master->fine_lip_sync_1 = m.fine_lip_sync_1;
    g_master->fine_lip_sync_2 = m.fine_lip_sync_2;
    g_master->legacy_change_over = m.legacy_change_over;
    g_master->legacy_word_8 = m.legacy_word_8;
    g_master->mute = m.mute;
    g_system_setup->coarse_lip_sync = g_system_setup_staging->coarse_lip_sync;

    const oscillator_record& o = *g_oscillator_staging;
    if (o.level != oscillator_off_code()) g_oscillator->level = oscillator_off_code();
    g_oscillator->signal_type = o.signal_type;
    g_oscillator->routing = o.routing;
    g_oscillator->all_channels = o.all_channels;
    g_oscillator->monitor = o.monitor;

    g_headphone_monitor->routes = g_headphone_monitor_staging->routes;
}

// After Close's reset to defaults the change-over delays return to the
// staged default (7.0 s). After a load they keep what the reader loaded
// from the file, already range-checked; the staged legacy word would only
// overwrite them with 70.
void copy_change_over_delays(word mode) {
    if (mode != apply_defaults_after_close) return;
    if (g_model != model_k7100 && g_model != model_k5400) return;
    g_system_options->change_over_delay.fill(g_master_staging->legacy_change_over);
}

// The subwoofer keeps its graphic-equaliser gains (it uses the parametric
// bands instead); every other channel keeps its parametric words.
void copy_channels() {
    for (int c = 0; c < channel_count; ++c) {
        const channel_record& from = g_channels_staging[c];
        channel_record& to = g_channels[c];
        to.trim = from.trim;
        to.delay = from.delay;
        to.mute = from.mute;
        to.geq_switch = from.geq_switch;
        to.hpf_index = from.hpf_index;
        to.lpf_index = from.lpf_index;
        if (c == subwoofer_channel) {
            to.peq_frequency = from.peq_frequency;
            to.peq_gain = from.peq_gain;
            to.peq_q = from.peq_q;
        } else {
            to.geq_gain = from.geq_gain;
        }
    }
}

void send_to_processor(word mode) {
    if (g_port->port_id == -1) return;
    if (channels_only(mode)) {
        win::HCURSOR previous = win::set_cursor(win::load_cursor(0, win::IDC_WAIT));
        send_channel_parameters();
        win::set_cursor(previous);
    } else {
        win::dialog_box(g_instance, init_firmware_dialog_name, g_main_dialog, INIT_FIRMWARE_PROC);
    }
}

}  // namespace

void apply_loaded_settings(word mode) {
    if (!channels_only(mode)) {
        copy_system_values();
        copy_change_over_delays(mode);
    }
    copy_channels();
    send_to_processor(mode);
    // Sent, not posted: the second refresh runs after the first has finished.
    win::send_message(g_main_dialog, win::WM_COMMAND, cmd::refresh_display, 0);
    win::send_message(g_main_dialog, win::WM_COMMAND, cmd::refresh_display, 0);
}
