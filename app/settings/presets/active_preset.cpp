// Making another preset active. While the test oscillator runs the test
// routing moves with it, and on the ZVR-K7100 the VRAX subwoofer offset is
// lifted while a VRAX preset hands over to another input (the offset belongs
// to VRAX presets only), with a master mute blip around each offset change.
#include "app/settings/presets/active_preset.h"

#include "app/shell/link/main_link.h"
#include "app/shell/main_window/main_display.h"
#include "app/shell/records/globals.h"
#include "app/shell/startup.h"
#include "app/shell/strip/mutes.h"
#include "app/shell/strip/subwoofer.h"
#include "app/tests/signals/test_signal_routing.h"
#include "platform/user/constants.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"

namespace {

constexpr word vrax_input = 0;
constexpr word all_channels = 8;
constexpr word accepted = 3;
constexpr word first_shared_firmware = 252;

bool oscillator_running() { return g_oscillator->level != oscillator_level_off; }
bool connected() { return g_port->port_id != -1; }

void blip_master_mute() {
    toggle_master_mute(g_main_dialog);
    toggle_master_mute(g_main_dialog);
}

void send_vrax_sub_offset(word offset) {
    main_link(SET_VRAX_SUB_WOOFER_OFFSET, offset);
    blip_master_mute();
}

void make_current_on_processor() {
    if (main_link(SET_CURRENT_PRESET, g_active_preset) != accepted)
        win::message_box(win::get_focus(), "Not able to set active preset in ZVR-K7100", "Error Setting Active Preset",
                         win::MB_OK);
}

// Below 2.52 the oscillator is routed through a chosen preset; when that is
// not a VRAX preset the processor needs the oscillator and the mutes again.
void restart_oscillator_on_aux() {
    if (g_model != model_k7100 || g_firmware_number >= first_shared_firmware) return;
    if (g_presets[g_active_preset].input == vrax_input) return;
    main_link(SET_OSCILLATOR_CONTROL, all_channels, g_oscillator->signal_type, g_oscillator->level);
    resend_channel_mutes();
}

void show_new_preset(win::HWND main) {
    show_active_preset(main);
    if (g_selected_channel == subwoofer_channel) {
        show_subwoofer_offset_controls(main, 0, 0);
        update_main_display(main);
    } else if (g_selected_channel == 6 || g_selected_channel == 7) {
        show_surround_delay(main, g_selected_channel);
    }
}

}  // namespace

void set_active_preset(word linked, word id, word base) {
    word old_preset = g_active_preset;
    word new_preset = static_cast<word>(id - base);
    bool running = oscillator_running();
    bool leaves_vrax = g_model == model_k7100 && connected() && running &&
                       g_presets[old_preset].input == vrax_input && g_presets[new_preset].input != vrax_input;
    if (leaves_vrax) send_vrax_sub_offset(0);
    if (!linked && running) restore_test_signal_routing(g_firmware_number, g_model);
    g_active_preset = new_preset;
    if (linked) route_test_signal(g_firmware_number);
    if (connected()) {
        make_current_on_processor();
        if (leaves_vrax) send_vrax_sub_offset(g_input_calibration->vrax_sub_offset);
    }
    if (!linked && running) {
        route_test_signal(g_firmware_number);
        restart_oscillator_on_aux();
    }
    show_new_preset(g_main_dialog);
    g_modified = 1;
}
