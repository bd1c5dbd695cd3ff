// Send-all rows for the presets: the active preset (while no film runs), the
// preset configurations in two passes, and the Subwoofer's low-pass filter
// again for firmware that resets it with the presets.
//
// A preset's fallbacks can name presets that come later, which the processor
// would refuse while those are not configured; so every preset goes first
// with no fallbacks, then all again with their own.
#include <cstdio>

#include "app/shell/link/main_link.h"
#include "app/shell/records/globals.h"
#include "app/shell/records/tables.h"
#include "app/shell/transfer/send_all_rows.h"
#include "platform/user/constants.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"

using namespace win;

namespace send_all {

namespace {

constexpr word film_not_running = 0;

// Preset input codes the firmware may not know.
constexpr word pec_mono = 3;
constexpr word non_sync_mono = 6;
constexpr word pec_mono_academy = 8;
constexpr word first_non_sync_variant = 9;  // 9..11: Academy and NR non-sync
constexpr word last_non_sync_variant = 11;

int presets_sent() { return is_k7100() ? 8 : 2; }

// Replaces an input older firmware cannot take, telling the person so.
void adapt_preset_input(send_run& run, int index) {
    preset_record& p = g_presets[index];
    char* text = run.work->scratch.data();
    std::size_t size = run.work->scratch.size();
    if (is_k7100() && firmware() <= 282 && p.input == pec_mono_academy) {
        p.input = pec_mono;
        std::snprintf(text, size,
                      "In preset %d, input: PEC - MONO Academy ON\n"
                      "is being replaced with PEC - Academy (Mono)\n\n"
                      "Current firmware only supports one type of Academy Filter",
                      index + 1);
        message_box(get_focus(), text, "Preset Modification", MB_OK);
    }
    if (is_k7100() && firmware() < 297 && p.input >= first_non_sync_variant && p.input <= last_non_sync_variant) {
        std::snprintf(text, size,
                      "In preset %d, input: %s\n"
                      "is being replaced with Non-sync\n\n"
                      "Current firmware only supports one non Academy/NR non-sync",
                      index + 1, run.work->input_names[static_cast<std::size_t>(p.input)].data());
        p.input = non_sync_mono;
        message_box(get_focus(), text, "Preset Modification", MB_OK);
    }
}

word send_preset(int index, bool with_fallbacks) {
    preset_record& p = g_presets[index];
    word f1 = with_fallbacks ? p.fallback[0] : no_fallback;
    word f2 = with_fallbacks ? p.fallback[1] : no_fallback;
    word f3 = with_fallbacks ? p.fallback[2] : no_fallback;
    return main_link(SET_PRESET_CONFIGURATION, static_cast<word>(index), p.name.data(), p.input, f1, f2, f3, p.eq_on,
                     p.delay_on, p.trim, p.matrix, p.sub_lpf_index, p.delay);
}

}  // namespace

bool send_active_preset(send_run& run) {
    if (g_system_info->film_state != film_not_running) return true;
    show_step_text(run, "Setting active preset...");
    main_link(SET_CURRENT_PRESET, g_active_preset);
    send_step(run);
    return true;
}

bool send_presets(send_run& run) {
    show_step_text(run, "Setting preset configurations...");
    for (int k = 0; k < presets_sent(); ++k) {
        adapt_preset_input(run, k);
        send_preset(k, false);
    }
    // The second pass is the one that leaves each preset as it stands.
    for (int k = 0; k < presets_sent(); ++k) {
        if (send_preset(k, true) != 3) {
            std::snprintf(run.work->scratch.data(), run.work->scratch.size(),
                          "Not able to configure Preset %d due to compatibility problems", k + 1);
            message_box(run.dialog, run.work->scratch.data(), "Preset Config Error", MB_OK);
        }
        send_step(run);
    }
    return true;
}

bool resend_subwoofer_filter(send_run& run) {
    if (!is_k7100() || firmware() >= 260) return true;
    show_step_text(run, "Setting Subwoofer Low Pass Filter...");
    channel_record& sub = g_channels[subwoofer_channel];
    if (main_link(SET_CHANNEL_FILTERS, word{subwoofer_channel}, sub.hpf_index, sub.lpf_index) == 3) return true;
    // The Subwoofer's own low-pass index is a position of the table, as its bar's.
    char text[100];
    std::snprintf(text, sizeof text, "Error setting Subwoofer LPF to %dHz.  System default of 80Hz used",
                  sub_lpf_frequency(sub.lpf_index));
    message_box(get_focus(), text, "Subwoofer Low Pass Filter", MB_OK);
    sub.lpf_index = sub_lpf_80_hz;
    refresh_main_dialog();
    return true;
}

}  // namespace send_all
