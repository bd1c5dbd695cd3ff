// Send-all rows for the master section: master gain (with the remote fader
// switch held off around it), fine lip sync, the system setup with its
// coarse lip sync, the test signal, the headphone monitor and the master mute.
#include <array>

#include "app/shell/link/main_link.h"
#include "app/shell/records/globals.h"
#include "app/shell/transfer/send_all_rows.h"
#include "platform/user/constants.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"

using namespace win;

namespace send_all {

namespace {

constexpr word all_channels = 8;
constexpr word shortest_coarse_lip_sync = 32;  // frames
// send_monitor_control lets this reply pass without a box, as the feature being absent is no
// reason to stop.
constexpr word monitor_not_implemented = 9;

void lengthen_coarse_lip_sync(send_run& run) {
    // A reference to the live setup, so raised values remain in the record and are what
    // send_system_setup sends next.
    auto& lip = g_system_setup->coarse_lip_sync;
    if (!needs_long_coarse_lip_sync() || (lip[0] >= shortest_coarse_lip_sync && lip[1] >= shortest_coarse_lip_sync))
        return;
    for (int i = 0; i < 3; ++i) message_beep(static_cast<UINT>(-1));
    show_step_text(run, "Coarse lip-sync is below 32 frames - setting to 32 frames");
    wait_with_beeps(3000, 300, 1, true);
    // Each value is raised on its own: 20 and 40 become 32 and 40.
    for (word& frames : lip)
        if (frames < shortest_coarse_lip_sync) frames = shortest_coarse_lip_sync;
}

}  // namespace

bool send_master_gain(send_run& run) {
    if (has_fader_switches()) {
        show_step_text(run, "Determining Remote Fader On/Off Status");
        // Fills the global with the processor's present switch state. That value is put back after
        // the gain is set, and send_remote_fader_and_bypass sends it again in the last row.
        main_link(SENSE_REMOTE_FADER_ON_OFF, &g_remote_fader_switch);
    }
    show_step_text(run, "Setting Master Gain...");
    // A remote fader that is switched on would override the gain being set.
    word remote_fader = g_remote_fader_switch;
    if (has_fader_switches()) {
        g_remote_fader_switch = 0;
        main_link(SET_REMOTE_FADER_ON_OFF, g_remote_fader_switch);
    }
    // The result is kept and not tested yet: returning here on a failure would leave the remote
    // fader switched off, both in the global and on the processor.
    word result = main_link(SET_MASTER_GAIN, g_master->gain);
    if (has_fader_switches()) {
        g_remote_fader_switch = remote_fader;
        main_link(SET_REMOTE_FADER_ON_OFF, g_remote_fader_switch);
    }
    // Comes before the test of the result, so the gain display is refreshed even when the row then
    // stops the sending.
    show_master_gain();
    if (!require(run, result, "Error setting remote fader switch or master gain")) return false;
    send_step(run);
    return true;
}

bool send_master_lip_sync(send_run& run) {
    show_step_text(run, "Setting Master Lip Sync...");
    // The record keeps the two values as separate fields, while the link call takes a pointer to
    // consecutive words.
    std::array<word, 2> lip{g_master->fine_lip_sync_1, g_master->fine_lip_sync_2};
    if (!require(run, main_link(SET_MASTER_LIP, lip.data()), "Error setting fine lip-sync")) return false;
    send_step(run);
    return true;
}

bool send_system_setup(send_run& run) {
    show_step_text(run, "Setting system parameters...");
    // Must come before the link call, so that the setup goes out with coarse lip sync values
    // already long enough for this processor.
    lengthen_coarse_lip_sync(run);
    const system_setup_record& s = *g_system_setup;
    word result = main_link(SET_SYSTEM_SETUP, s.coarse_lip_sync.data(), s.main_hold, s.da_hold, s.dcm_crossfade,
                            s.acm_crossfade, s.tbc_window);
    // A failure here only shows a box. The step is still counted and the row returns true, so the
    // remaining settings are sent.
    if (!answered(result))
        message_box(get_focus(), "Not able to set course lip sync, crossfade times, TBC windows, etc.",
                    "Error in Setting System Parameters", MB_OK);
    send_step(run);
    return true;
}

bool route_test_signal_to_all_channels(send_run& run) {
    show_step_text(run, "Routing test signal to all channels...");
    // The level is set to off in the live record before the routing call, so the routing goes out
    // with the level off and the record matches what was sent.
    g_oscillator->level = oscillator_level_off;
    word result = main_link(SET_OSCILLATOR_CONTROL, all_channels, g_oscillator->signal_type, g_oscillator->level);
    if (!require(run, result, "Error setting test signal channels")) return false;
    send_step(run);
    return true;
}

bool send_monitor_control(send_run& run) {
    if (g_model != model_k4200) return true;
    show_step_text(run, "Setting Headphone Monitor Configuration");
    word result = main_link(SET_MONITOR_CONTROL, g_oscillator->monitor[0], g_oscillator->monitor[1]);
    // The order of the two tests matters: for the not-implemented reply, require is never called,
    // so it neither shows its box nor posts the end of the dialog.
    if (result != monitor_not_implemented && !require(run, result, "Error setting headphone monitor configuration"))
        return false;
    send_step(run);
    return true;
}

bool send_headphone_routes(send_run& run) {
    show_step_text(run, "Setting headphone monitoring configuration...");
    // The reply is not looked at, so this row cannot stop the sending.
    main_link(SET_HEADPHONE_MONITOR_CONFIGURATION, g_headphone_monitor->routes.data());
    send_step(run);
    return true;
}

bool send_master_mute(send_run& run) {
    show_step_text(run, "Setting Master Mute....");
    if (!require(run, main_link(SET_MASTER_MUTE, g_master->mute), "Error setting master mute")) return false;
    send_step(run);
    return true;
}

}  // namespace send_all
