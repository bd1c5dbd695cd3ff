// Where the surround delay lives, decided once for the whole program.
#include "app/shell/records/surround_delay.h"

#include "app/shell/records/globals.h"

namespace {

// Chooses between the channel records and the active preset as the home of the surround delay.
// Reading and storing rest on the same two model and firmware tests, so both reach the same place.
constexpr word per_preset_from_firmware = 240;

preset_record& active_preset() {
    // An index outside 0..9 falls back to preset 0, keeping the access inside the table.
    word index = g_active_preset >= 0 && g_active_preset < preset_count ? g_active_preset : 0;
    return g_presets[index];
}

}  // namespace

bool surround_delay_kept_per_channel() {
    if (surround_delay_for_both_channels()) return true;
    // Firmware 239 still keeps it per channel; 240 uses the preset.
    return g_model == model_k7100 && g_firmware_number < per_preset_from_firmware;
}

bool surround_delay_for_both_channels() { return g_model == model_k4200 || g_model == model_wcn6200; }

word surround_delay_of(word channel) {
    if (surround_delay_kept_per_channel()) return g_channels[channel].delay;
    return active_preset().delay;
}

void store_surround_delay(word channel, word delay) {
    // Must be tested first, because the per-channel test is also true for these models.
    if (surround_delay_for_both_channels()) {
        for (word surround : surround_channels) g_channels[surround].delay = delay;
    } else if (surround_delay_kept_per_channel()) {
        g_channels[channel].delay = delay;
    } else {
        active_preset().delay = delay;
    }
}
