// The test signal's routing and its undoing: the values a routing changed are
// kept here until the restore puts them back.
#include "app/tests/signals/test_signal_routing.h"

#include <cstdio>
#include <array>
#include <string>

#include "app/settings/presets/preset_send.h"
#include "app/shell/link/main_link.h"
#include "app/shell/main_window/hardware_model.h"
#include "app/shell/records/globals.h"
#include "app/shell/startup.h"
#include "platform/user/constants.h"
#include "platform/user/message_box.h"

namespace {

// Rearranges preset records so that the test oscillator is heard, and puts them back later. Two
// separate saved states exist: one for switching to a chosen preset, one for altering the active
// preset in place. Model and firmware select the way in; on the way back a saved in-place change
// takes precedence. Each state is filled only when empty, so routing twice does not overwrite the
// original values with test values.
constexpr word vrax_input = 0;
constexpr word aux_1_input = 1;
constexpr word vrax_8_channel_matrix = 0;
// Counted from 0; the user sees it as preset 6.
constexpr word default_routing_preset = 5;
constexpr word first_shared_firmware = 252;  // from here on the active preset itself carries the signal
constexpr int routed_presets = 8;

// What a routing of a chosen preset (below 2.52) changed.
struct chosen_preset_routing {
    word preset = -1;        // the preset made active for the test
    // Doubles as the in-force mark, so it must return to -1 once the values are put back.
    word saved_active = -1;  // the active preset before it; -1: no routing in force
    word saved_matrix = -1;
    word saved_trim = 0;
};

// What a routing of the active preset itself changed.
struct active_preset_routing {
    bool in_force = false;
    // True only for a VRAX preset, the one kind whose fallbacks are cleared; for other inputs the
    // restore leaves them alone.
    bool fallbacks_saved = false;
    word preset = 0;
    word saved_trim = 0;
    std::array<word, 3> saved_fallbacks{no_fallback, no_fallback, no_fallback};
};

chosen_preset_routing g_chosen;
active_preset_routing g_shared;

bool port_open() { return g_port->port_id != -1; }

// On this model firmware 251 switches to a chosen preset, while 252 and above, or another model,
// alters the active preset.
bool routes_a_chosen_preset(word model, word firmware) {
    return model == model_k7100 && firmware < first_shared_firmware;
}

word pick_routing_preset() {
    // Searches downwards, so the highest match wins: with AUX 1 on presets 2 and 4, index 4 is
    // returned.
    for (int k = routed_presets - 1; k >= 0; --k)
        if (g_presets[k].input == aux_1_input) return static_cast<word>(k);
    return default_routing_preset;
}

void tell_of_routing_preset(word preset) {
    std::string name(text_view(g_presets[preset].name));
    char text[600];
    std::snprintf(text, sizeof text,
                  " To route signal to all eight channels, the current preset"
                  " is TEMPORARILY set to %s (preset %d) and the output"
                  " matrix is TEMPORARILY set to VRAX 8 channels (i.e., mode 1)"
                  " if not already configured for VRAX 8 channel output."
                  " These changes are only in effect until the test signal"
                  " oscillator is terminated or the setup software is"
                  " disconnected from the ZVR-K7100.",
                  name.c_str(), preset + 1);
    win::message_box(g_main_dialog, text, "Information", win::MB_OK);
}

void make_current_preset_known() {
    main_link(SET_CURRENT_PRESET, g_active_preset);
    show_active_preset_lines(g_main_dialog);
}

// Needs an open port, which route_test_signal checks. The user is told only if the active preset
// is about to change.
void route_chosen_preset() {
    word preset = pick_routing_preset();
    if (preset != g_active_preset) tell_of_routing_preset(preset);
    preset_record& p = g_presets[preset];
    // On a second routing the record already holds matrix mode 1 and trim 0; saving again would
    // lose the user's values.
    if (g_chosen.saved_active == -1) {
        g_chosen.saved_active = g_active_preset;
        g_chosen.saved_matrix = p.matrix;
        g_chosen.saved_trim = p.trim;
    }
    g_chosen.preset = preset;
    g_active_preset = preset;
    p.matrix = vrax_8_channel_matrix;
    p.trim = 0;
    // The rearranged preset is sent before it is made current, so the processor does not switch to
    // its old settings first.
    send_preset_configuration(preset);
    make_current_preset_known();
}

void route_active_preset() {
    preset_record& p = g_presets[g_active_preset];
    if (!g_shared.in_force) {
        // Saved before the lines below alter the record. The fallbacks are copied in any case, but
        // marked for restoring only if the input is VRAX.
        g_shared = {true, p.input == vrax_input, static_cast<word>(g_active_preset), p.trim, p.fallback};
    }
    if (p.input == vrax_input) p.fallback.fill(no_fallback);
    p.trim = 0;
    if (port_open()) send_preset_configuration(g_active_preset);
}

void restore_subwoofer_path() {
    const channel_record& sub = g_channels[subwoofer_channel];
    main_link(SET_VRAX_SUB_WOOFER_OFFSET, g_input_calibration->vrax_sub_offset);
    main_link(SET_CHANNEL_GAIN, word{subwoofer_channel}, sub.trim);
    // The offset and gain above are sent even if no routing is in force; the preset is put back
    // only if one is.
    if (g_chosen.saved_active != -1) {
        preset_record& p = g_presets[g_chosen.preset];
        // Set before make_current_preset_known, which sends whatever g_active_preset holds.
        g_active_preset = g_chosen.saved_active;
        g_chosen.saved_active = -1;
        p.matrix = g_chosen.saved_matrix;
        p.trim = g_chosen.saved_trim;
        send_preset_configuration(g_chosen.preset);
    }
    make_current_preset_known();
    main_link(SET_CHANNEL_FILTERS, word{subwoofer_channel}, sub.hpf_index, sub.lpf_index);
}

void restore_active_preset() {
    // Uses the preset noted when routing, since the active one may have changed in the meantime.
    preset_record& p = g_presets[g_shared.preset];
    if (g_shared.fallbacks_saved) p.fallback = g_shared.saved_fallbacks;
    p.trim = g_shared.saved_trim;
    g_shared = {};
    // Clearing g_shared has reset its preset number to 0, so the index is recovered from the
    // record's position in g_presets.
    if (port_open()) send_preset_configuration(static_cast<int>(&p - g_presets));
}

}  // namespace

// A chosen preset is routed only with a port open; without one that branch does nothing.
void route_test_signal(word firmware) {
    if (!routes_a_chosen_preset(g_model, firmware))
        route_active_preset();
    else if (port_open())
        route_chosen_preset();
}

// The in-place state is tested first, so its restore does not depend on the firmware passed. For a
// chosen preset with the port closed nothing is done, and the saved values stay held.
void restore_test_signal_routing(word firmware, word model) {
    if (g_shared.in_force)
        restore_active_preset();
    else if (routes_a_chosen_preset(model, firmware) && port_open())
        restore_subwoofer_path();
}

void resend_channel_mutes() {
    for (word channel = 0; channel < channel_count; ++channel) {
        word mute = g_channels[channel].mute;
        // A muted channel gets 0 and then 1, an open one 1 and then 0, so each ends as its record
        // says. The record itself is not touched.
        main_link(SET_CHANNEL_MUTE, channel, static_cast<word>(mute ? 0 : 1));
        main_link(SET_CHANNEL_MUTE, channel, mute);
    }
}

// Forgets the saved values without putting them back in the presets, so after a routing the
// restore must come first if they are still wanted.
void reset_test_signal_routing() {
    g_chosen = {};
    g_shared = {};
}
