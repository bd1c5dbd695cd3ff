// The later rows of retrieve-all: the preset configurations, the microphone
// routing and the active preset, the fader automation and its delay (both
// switched off where the processor must not run them), the output level and
// subwoofer offset, the calibrations of the ZVR-K7100's inputs, the
// headphone and test-mode settings, and what only later firmware keeps.
#include <algorithm>
#include <cstdio>

#include "app/resources/resources.h"
#include "app/shell/link/device_frames.h"
#include "app/shell/link/main_link.h"
#include "app/shell/records/globals.h"
#include "app/shell/records/surround_delay.h"
#include "app/shell/startup.h"
#include "app/shell/transfer/retrieve_rows.h"
#include "platform/user/dialog.h"

using namespace win;

namespace retrieve {

namespace {

// The rows below ask the processor for settings and let the replies fill the live records
// directly. Where a result is tested, a bad one either ends the dialog through stop, which returns
// false and halts the sequence, or leaves a notice in the status line and lets the sequence go on.
// Order counts: the presets borrow a surround delay that an earlier row read, and the calibration
// reads share one kind and sub-index in g_input_calibration. The success code depends on the
// command, 2 for some reads and 3 for others, so swapping the two constants would turn good
// answers into failures.
constexpr word read_answered = 2;
constexpr word write_accepted = 3;
constexpr word not_in_service = 17;
constexpr word not_implemented = 9;

// ---- Presets -------------------------------------------------------------------

constexpr int k7100_presets = 8;
constexpr int k5400_presets = 2;

// The optical (PEC) inputs of a ZVR-K7100 preset.
bool is_pec_input(word input) { return input == 3 || input == 4 || input == 5 || input == 8; }

// What the main program remembers of a preset it has just read.
void note_preset(word k) {
    // Presets are noted in ascending order, so the highest matching one is remembered: if presets
    // 0 and 3 both have input 0, g_last_vrax_preset ends as 3.
    preset_record& p = g_presets[k];
    if (is_k5400()) {
        char label[32];
        // Presets count from 0 in the records and from 1 on the button, so k = 0 gives "1 - " and
        // the name. A long name is cut to fit the 32 bytes, terminator included.
        std::snprintf(label, sizeof label, "%1d - %s", k + 1, p.name.data());
        set_dlg_item_text(g_main_dialog, eq_id::preset_button_54k_first + k, label);
    }
    // Input 0 is the VRAX case on every model. A ZVR-K5400 counts any other input as analog, a
    // ZVR-K7100 only its optical ones; otherwise neither remembered preset changes.
    if (p.input == 0)
        g_last_vrax_preset = k;
    else if (is_k5400() || (is_k7100() && is_pec_input(p.input)))
        g_last_analog_preset = k;
    // Where the processor keeps one delay per surround channel, the presets show that one.
    if (surround_delay_kept_per_channel()) p.delay = g_channels[preset_delay_source_channel].delay;
}

bool read_preset(run& r, word k) {
    show_step_text(r, "Determining configuration for preset: %d", k + 1);
    preset_record& p = g_presets[k];
    if (main_link(SENSE_PRESET_CONFIGURATION, k, p.name.data(), &p.input, &p.fallback[0], &p.fallback[1],
                  &p.fallback[2], &p.eq_on, &p.delay_on, &p.trim, &p.matrix, &p.sub_lpf_index,
                  &p.delay) != read_answered)
        return stop(r, "Not able to determine Preset Configuration...");
    // Must follow the successful read, since it works from the name and input just received and
    // may replace the delay that came with them.
    note_preset(k);
    return true;
}

// ---- Fader automation -------------------------------------------------------------

word read_fader_entry(word index) {
    // The call gets the start of each table and the entry's index separately. The count is passed
    // as well with every entry, not just the first.
    fader_automation_table& f = *g_fader_automation;
    word result = main_link(SENSE_VRAX_FADER_AUTOMATION, &f.count, f.titles[0].data(), f.reels.data(), f.offsets.data(),
                            index);
    // Not fatal here: the caller gets the result and decides whether to go on.
    if (result != read_answered) show_status_notice("Not able to determine current VRAX Fader Automation List");
    return result;
}

// ---- Calibrations (ZVR-K7100) ---------------------------------------------------------

constexpr word kind_aux_1 = 0;
constexpr word kind_pec_1 = 2;
constexpr word kind_non_sync = 4;
constexpr word kind_microphone_1 = 5;
constexpr word aux_line_sub_index = 3;

// Reads the calibration value that kind and sub-index name; a notice when it fails.
void read_input_calibration(word kind, word sub_index, const char* failure) {
    // sense_input_calibration takes no arguments, so the value wanted is chosen through these two
    // shared fields, which must be set before the call.
    g_input_calibration->kind = kind;
    g_input_calibration->sub_index = sub_index;
    if (sense_input_calibration() != write_accepted) show_status_notice(failure);
}

void read_achain_tolerances() {
    for (word k = 0; k < 2; ++k) {
        // Selects kinds 2 and 3, one for each PEC block; sub_index is not set for this read.
        g_input_calibration->kind = static_cast<word>(kind_pec_1 + k);
        if (sense_achain_tolerances() != read_answered)
            show_status_notice("Not able to retrieve A-chain Self-test Parameters");
    }
}

// The two commands number the same block differently: slit loss takes k itself, the calibration
// gain takes kind 2 + k. The gains are therefore read as (2,0), (2,1), (3,0) and (3,1). A failed
// read leaves its notice and the loops go on.
void read_pec_parameters() {
    for (word k = 0; k < 2; ++k) {
        pec_calibration_block& pec = g_input_calibration->pec[k];
        for (word c = 0; c < 2; ++c) {
            if (main_link(SENSE_SLIT_LOSS_EQ, k, c, &pec.slit_loss[c]) != write_accepted)
                show_status_notice("Not able to retrieve slit-loss EQ");
            read_input_calibration(static_cast<word>(kind_pec_1 + k), c,
                                   "Not able to retrieve PEC input calibration gain");
        }
    }
}

// The microphone's mode decides which of its values the calibration read fills.
void read_microphones() {
    for (word k = 0; k < 2; ++k) {
        microphone_calibration_block& m = g_input_calibration->microphone[k];
        if (main_link(SENSE_MICROPHONE_INPUT, k, &m.mode, &m.phantom_power) == not_in_service)
            show_status_notice("Not able to retrieve Microphone operational mode");
        // Kinds 5 and 6, asked for only after the mode has been read. Only kind is set here; in
        // read_calibrations the non-sync read just before has set sub_index to 0.
        g_input_calibration->kind = static_cast<word>(kind_microphone_1 + k);
        if (sense_input_calibration() != write_accepted)
            show_status_notice("Not able to retrieve Microphone input calibration gain");
    }
}

// ---- Settings of later firmware -----------------------------------------------------

bool has_later_settings() { return is_k5400() || firmware() >= 252; }

}  // namespace

// ---- Rows 18 to 20 -------------------------------------------------------------------

bool read_presets(run& r) {
    show_step_text(r, "Determining Preset Configurations");
    // Every model but the ZVR-K5400 is asked for eight presets. The first failure has already
    // ended the dialog, so the loop just passes false on.
    int count = is_k5400() ? k5400_presets : k7100_presets;
    for (word k = 0; k < count; ++k)
        if (!read_preset(r, k)) return false;
    return true;
}

bool read_microphone_routing(run& r) {
    show_step_text(r, "Determining microphone speaker routing");
    if (main_link(SENSE_MICROPHONE_SPEAKER_CONFIG, &g_system_options->microphone_routing) == -1)
        return stop(r, "Not able to determine microphone speaker route...");
    return true;
}

bool read_active_preset(run& r) {
    show_step_text(r, "Determining currently active preset");
    if (main_link(SENSE_CURRENT_PRESET, &g_active_preset) != read_answered)
        return stop(r, "Not able to determine currently active preset...");
    return true;
}

// ---- Rows 21 to 25 ---------------------------------------------------------------------

// A ZVR-K5400 is left with its fader automation off.
bool read_fader_automation(run& r) {
    if (has_fader_switches()) {
        show_step_text(r, "Determining VRAX Fader Automation Operation");
        if (main_link(SENSE_VRAX_FADER_AUTOMATION_OPERATION, &g_fader_automation_enabled) != write_accepted)
            show_status_notice("Not able to determine Enable/Disable status of VRAX fader automation");
        // The flag is cleared before the command is sent and stays 0 even if the processor does
        // not accept it; that brings only a notice.
        if (is_k5400() && g_fader_automation_enabled != 0) {
            g_fader_automation_enabled = 0;
            if (main_link(SET_VRAX_FADER_AUTOMATION_OPERATION, 0) != write_accepted)
                show_status_notice("Not able to Set Enable/Disable status of VRAX fader automation");
        }
    }
    // The list is read on every model, whether or not the automation is switched on.
    show_step_text(r, "Determining VRAX Fader Automation List");
    // Without the first entry the count is not known, and the rest is not asked for.
    if (read_fader_entry(0) != read_answered) return true;
    // Copied and capped before the loop because each further read passes f.count again, and the
    // indexes must stay inside the tables. A count of 5 reads entries 1 to 4 after entry 0; a
    // count of 0 or 1 reads no more.
    int count = std::min<int>(g_fader_automation->count, fader_entry_count);
    // Results are ignored, so one failed entry leaves its notice and the later ones are still
    // read.
    for (word i = 1; i < count; ++i) read_fader_entry(i);
    return true;
}

// The ZVR-K5400 and later ZVR-K7100 firmware must not delay the automation.
bool read_automation_delay(run& r) {
    show_step_text(r, "Determining ZVR-K7100 Automation Delay");
    if (main_link(SENSE_AUTOMATION_DELAY, &g_automation_delay) != read_answered)
        return stop(r, "Not able to determine automation delay");
    // On a ZVR-K7100, firmware 210 keeps its delay and 211 has it cleared. A delay already 0 needs
    // no command, and a ZVR-K4200 keeps what it reported.
    if (g_automation_delay != 0 && (is_k5400() || (is_k7100() && firmware() > 210))) {
        g_automation_delay = 0;
        main_link(SET_AUTOMATION_DELAY, 0);
    }
    return true;
}

bool read_output_level(run& r) {
    show_step_text(r, "Determining ZVR-K7100 Output Level");
    if (main_link(SENSE_MASTER_OUTPUT_LEVEL, &g_system_options->output_level) != read_answered)
        return stop(r, "Not able to determine outout level");
    return true;
}

bool read_sub_woofer_offset(run& r) {
    show_step_text(r, "Determining VRAX Sub-woofer Gain Offset");
    // A failure here only warns, unlike the output level before it, which is fatal.
    if (main_link(SENSE_VRAX_SUB_WOOFER_OFFSET, &g_input_calibration->vrax_sub_offset) != write_accepted)
        notice_with_beeps("Not able to determine VRAX sub-woofer gain offset");
    return true;
}

// ---- Rows 26 to 30: calibrations; only the AUX inputs on every model ------------------------

bool read_calibrations(run& r) {
    // These groups run one after another because each sets the shared kind before it reads. None
    // of their failures is fatal.
    if (is_k7100()) {
        show_step_text(r, "Determining A-chain Self-test Tolerances");
        read_achain_tolerances();
        show_step_text(r, "Determining PEC parameters");
        read_pec_parameters();
        show_step_text(r, "Determining Non-sync input calibration gain");
        read_input_calibration(kind_non_sync, 0, "Not able to retrieve Non-sync input calibration gain");
        show_step_text(r, "Determining Microphone input calibration gains");
        read_microphones();
    }
    show_step_text(r, "Determining AUX input calibration gains");
    // Kinds 0 and 1 are the two AUX inputs, both read with sub-index 3.
    for (word kind = kind_aux_1; kind <= kind_aux_1 + 1; ++kind)
        read_input_calibration(kind, aux_line_sub_index, "Not able to retrieve AUX input calibration gains");
    return true;
}

// ---- Rows 31 to 34 -----------------------------------------------------------------------

bool read_headphone_settings(run& r) {
    show_step_text(r, "Determining Headphone Position");
    if (main_link(SENSE_HEADPHONE_POSITION, &g_system_options->headphone_position) != read_answered)
        return stop(r, "Not able to retrieve headphone position");
    show_step_text(r, "Determining Test Mode");
    // This and the monitor channels succeed with 3, while the headphone position above succeeds
    // with 2; all three are fatal otherwise.
    if (main_link(SENSE_TEST_MODE, &g_system_options->test_mode) != write_accepted)
        return stop(r, "Not able to retrieve test mode");
    show_step_text(r, "Determining Headphone Monitor Channels");
    if (main_link(SENSE_HEADPHONE_MONITOR_CONFIGURATION, g_headphone_monitor->routes.data()) != write_accepted)
        return stop(r, "Not able to retrieve headphone channels being monitored");
    if (is_k7100()) {
        show_step_text(r, "Determining current ZVR-K7100 PEC Input");
        // Not fatal: the sequence goes on with a notice.
        if (main_link(SENSE_PEC_INPUT, &g_input_calibration->selected_projector) != write_accepted)
            show_status_notice("Not able to detect active PEC input");
    }
    return true;
}

// ---- Rows 35 to 39 --------------------------------------------------------------------------

bool read_change_over_triggers(run& r) {
    // Having nothing to read counts as success; false would end the sequence.
    if (!has_change_over_triggers()) return true;
    show_step_text(r, "Determining current change-over trigger delays");
    // Only result 9 brings the warning and beeps.
    if (main_link(SENSE_CHANGE_OVER_TRIGGER, g_system_options->change_over_delay.data()) == not_implemented)
        notice_with_beeps(" Change-Over Triggers are not implemented - default is 7 seconds");
    return true;
}

// Results are not tested: older units of these firmware versions may not
// know every one of them.
bool read_later_firmware_settings(run& r) {
    // A ZVR-K5400 passes with any firmware, other models from 252 on; a ZVR-K7100 with 251 is
    // asked for nothing here.
    if (!has_later_settings()) return true;
    show_step_text(r, "Determining current passwords");
    main_link(SENSE_PASSWORDS, g_projectionist_password.data(), g_maintenance_password.data());
    if (is_k7100()) {
        show_step_text(r, "Determining Non-sync fade In/Out time");
        main_link(SENSE_NON_SYNC_FADE_IN_OUT, &g_non_sync_fade_time);
    }
    show_step_text(r, "Determining Remote Fader On/Off Status");
    main_link(SENSE_REMOTE_FADER_ON_OFF, &g_remote_fader_switch);
    if (is_k5400()) {
        show_step_text(r, "Determining Hard By-pass On/Off Status");
        main_link(SENSE_HARD_BYPASS_ON_OFF, &g_hard_bypass);
    }
    return true;
}

}  // namespace retrieve
