// Send-all rows for the system options that follow the presets: microphone
// routing, the output reference level, the change-over triggers, VRAX fader
// automation (its switch and, if the person wants it, its list), the
// non-sync fade time, and the remote fader and hard bypass switches.
#include <algorithm>

#include "app/shell/link/main_link.h"
#include "app/shell/records/globals.h"
#include "app/shell/transfer/send_all_rows.h"
#include "platform/user/constants.h"
#include "platform/user/message_box.h"

using namespace win;

namespace send_all {

namespace {

constexpr word output_minus_10_dbu = 1;
constexpr word output_minus_8_2_dbu = 3;

// Any reply but 3 gives a status notice and nothing more. The callers ignore the outcome, so a
// refused option does not keep the later ones from being sent.
void notice_unless_accepted(word result, const char* text) {
    if (result != 3) show_status_notice(text);
}

}  // namespace

// The rows from here on all return true, so none of them ends the run, and none calls send_step:
// they change the step text but do not advance the progress bar.
bool send_microphone_routing(send_run& run) {
    if (!is_k7100()) return true;
    show_step_text(run, "Setting microphone routing matrix...");
    main_link(SET_MICROPHONE_SPEAKER_CONFIG, g_system_options->microphone_routing);
    return true;
}

bool send_output_level(send_run& run) {
    show_step_text(run, "Setting master output reference level...");
    // The ZVR-K7100 has no -8.2 dBu reference.
    if (is_k7100() && g_system_options->output_level == output_minus_8_2_dbu) {
        // The replacement is written to the live record, 3 becoming 1, and g_modified is set
        // because the record has changed. The link call below then sends the new value.
        g_system_options->output_level = output_minus_10_dbu;
        g_modified = 1;
        show_step_text(run, "Output reference change from -8.2 dBu to -10 dBu");
        // Holds the text about the change on display for a while before the row goes on.
        wait_with_beeps(2000, 200, 2, false);
    }
    main_link(SET_MASTER_OUTPUT_LEVEL, g_system_options->output_level);
    return true;
}

bool send_change_over_triggers(send_run& run) {
    if (!has_change_over_triggers()) return true;
    show_step_text(run, "Setting change-over trigger delays...");
    main_link(SET_CHANGE_OVER_TRIGGER, g_system_options->change_over_delay.data());
    return true;
}

bool send_fader_automation(send_run& run) {
    if (has_fader_switches()) {
        show_step_text(run, "Setting VRAX Fader Automation Operation");
        // The ZVR-K5400 has no fader automation list to follow.
        if (is_k5400()) g_fader_automation_enabled = 0;
        // Sent after the ZVR-K5400 case has cleared the switch, so that model is always told 0.
        notice_unless_accepted(main_link(SET_VRAX_FADER_AUTOMATION_OPERATION, g_fader_automation_enabled),
                               "Not able to Set Enable/Disable status of VRAX fader automation");
    }
    if (!is_k7100()) return true;
    show_step_text(run, "Setting VRAX Fader Automation Table...");
    // Any answer but Yes skips the table only; the row still returns true and the sending
    // continues.
    if (message_box(run.dialog, "Download the VRAX Fader Automation Table? ", "Downloading VRAX Fader Automation Table",
                    MB_YESNO) != IDYES)
        return true;
    fader_automation_table& table = *g_fader_automation;
    // Keeps the loop inside the table whatever count the record holds: a negative count sends
    // nothing, and one above fader_entry_count is cut to it.
    word count = std::clamp<word>(table.count, 0, fader_entry_count);
    // Entries go out one per call. The same three arrays are passed each time and only index
    // changes.
    for (word index = 0; index < count; ++index)
        main_link(SET_VRAX_FADER_AUTOMATION, table.titles[0].data(), table.reels.data(), table.offsets.data(), index);
    return true;
}

bool send_non_sync_fade(send_run& run) {
    // 252 is version 2.52, so firmware 2.51 skips this row.
    if (!is_k7100() || firmware() < 252) return true;
    show_step_text(run, "Setting Non-sync Fade In/Out Time");
    notice_unless_accepted(main_link(SET_NON_SYNC_FADE_IN_OUT, g_non_sync_fade_time),
                           "Not able to Set Non-sync Fade In/Out Time");
    return true;
}

bool send_remote_fader_and_bypass(send_run&) {
    if (!has_fader_switches()) return true;
    // The switch still holds what send_master_gain sensed and restored, unless it was changed
    // since.
    notice_unless_accepted(main_link(SET_REMOTE_FADER_ON_OFF, g_remote_fader_switch),
                           "Not able to Set Remote Fader On/Off Switch");
    // Reached only when has_fader_switches() is true, because of the return at the top.
    if (is_k5400())
        notice_unless_accepted(main_link(SET_HARD_BYPASS_ON_OFF, g_hard_bypass),
                               "Not able to set hard by-pass On/Off switch");
    return true;
}

}  // namespace send_all
