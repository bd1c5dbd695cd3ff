// Send-all rows for the eight output channels, one channel at a time: trim,
// surround delay (where the processor keeps it per channel), mute, equaliser
// switch, filters (older firmware), and the graphic-equaliser bands or, on
// the Subwoofer, its parametric bands. The strip's selection is the loop
// variable, as it is for the retrieve, and is put back afterwards.
#include "app/shell/link/main_link.h"
#include "app/shell/records/globals.h"
#include "app/shell/records/surround_delay.h"
#include "app/shell/transfer/send_all_rows.h"
#include "platform/user/constants.h"
#include "platform/user/message_box.h"

using namespace win;

namespace send_all {

namespace {

// The strip's selection, kept while the loop moves it.
class saved_selection {
public:
    saved_selection() : channel_(g_selected_channel), band_(g_selected_band), peq_band_(g_selected_peq_band) {}
    ~saved_selection() {
        g_selected_channel = channel_;
        g_selected_band = band_;
        g_selected_peq_band = peq_band_;
    }
    saved_selection(const saved_selection&) = delete;
    saved_selection& operator=(const saved_selection&) = delete;

private:
    word channel_, band_, peq_band_;
};

bool older_filter_firmware() { return is_k7100() && firmware() < 230; }

int parametric_bands_sent() { return older_filter_firmware() ? 3 : 2; }

// The presets take the delay of the surround channel the whole program
// copies into them when the processor keeps the delay per channel.
void copy_surround_delay_into_presets(const send_run& run, word channel) {
    if (channel != preset_delay_source_channel) return;
    bool changed = false;
    for (int k = 0; k < preset_count; ++k) {
        if (g_presets[k].delay == g_channels[channel].delay) continue;
        g_presets[k].delay = g_channels[channel].delay;
        changed = true;
    }
    if (changed) message_box(run.dialog, "Reset Surround Delays using Preset Config", "Surround Delays", MB_OK);
}

bool send_surround_delay(send_run& run, word channel) {
    if (is_k7100() && firmware() < 240) {
        show_step_text(run, "Setting surround channel delay....");
        copy_surround_delay_into_presets(run, channel);
        word result = main_link(SET_CHANNEL_DELAY, channel, g_active_preset, g_channels[channel].delay);
        if (!require(run, result, "Error setting surround channel delays")) return false;
    }
    send_step(run);
    return true;
}

bool send_filters(send_run& run, word channel) {
    if (!older_filter_firmware()) return true;
    show_step_text(run, "Setting high and low pass filters...");
    const channel_record& c = g_channels[channel];
    if (!require(run, main_link(SET_CHANNEL_FILTERS, channel, c.hpf_index, c.lpf_index),
                 "Error setting high and low pass filters"))
        return false;
    send_step(run);
    return true;
}

bool send_parametric_bands(send_run& run) {
    show_step_text(run, "Setting Subwoofer parametric EQ levels...");
    const channel_record& c = g_channels[subwoofer_channel];
    for (word k = 0; k < parametric_bands_sent(); ++k) {
        g_selected_peq_band = k;
        word result = main_link(SET_GEQ_GAIN, word{subwoofer_channel}, k, k, word{0}, c.peq_frequency[k], c.peq_gain[k],
                                c.peq_q[k]);
        if (!require(run, result, "Error setting parametric EQ")) return false;
        send_step(run);
    }
    return true;
}

bool send_graphic_bands(send_run& run, word channel) {
    show_step_text(run, "Setting GEQ levels...");
    const channel_record& c = g_channels[channel];
    for (word band = 0; band < geq_band_count; ++band) {
        g_selected_band = band;
        word result = main_link(SET_GEQ_GAIN, channel, band, word{0}, c.geq_gain[band], word{0}, word{0}, word{0});
        if (!require(run, result, "Error setting GEQ bands")) return false;
        send_step(run);
    }
    return true;
}

bool send_channel(send_run& run, word channel) {
    const channel_record& c = g_channels[channel];
    show_step_text(run, "Setting channel level gain...");
    if (!require(run, main_link(SET_CHANNEL_GAIN, channel, c.trim), "Error setting channel level gain")) return false;
    send_step(run);

    if (!send_surround_delay(run, channel)) return false;

    show_step_text(run, "Setting channel mute...");
    if (!require(run, main_link(SET_CHANNEL_MUTE, channel, c.mute), "Error setting channel mute status")) return false;
    send_step(run);

    show_step_text(run, "Setting GEQ On/Off Switch...");
    if (!require(run, main_link(SET_GEQ_SWITCH, channel, c.geq_switch), "Error setting channel EQ On/Off"))
        return false;
    send_step(run);

    if (!send_filters(run, channel)) return false;
    return channel == subwoofer_channel ? send_parametric_bands(run) : send_graphic_bands(run, channel);
}

}  // namespace

bool send_channels(send_run& run) {
    saved_selection selection;
    for (word channel = 0; channel < channel_count; ++channel) {
        g_selected_channel = channel;
        if (!send_channel(run, channel)) return false;
    }
    return true;
}

}  // namespace send_all
