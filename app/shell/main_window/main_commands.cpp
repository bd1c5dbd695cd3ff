// The main dialog's command table. Each row names a run of command ids, the
// form of the busy guard they run under, and the handler that gets the id.
#include "app/shell/main_window/main_commands.h"

#include <array>

#include "app/project/compare/compare_dialog.h"
#include "app/project/file_menu/file_commands.h"
#include "app/project/file_menu/project_info.h"
#include "app/resources/resources.h"
#include "app/settings/channels/copy_channel_dialog.h"
#include "app/settings/channels/nominalize_dialog.h"
#include "app/settings/channels/reset_channel_dialog.h"
#include "app/settings/master/fader_automation.h"
#include "app/settings/master/master_settings.h"
#include "app/settings/master/vrax_master.h"
#include "app/settings/monitor/headphone_monitor.h"
#include "app/settings/presets/active_preset.h"
#include "app/settings/presets/active_preset_dialog.h"
#include "app/settings/presets/preset_editor.h"
#include "app/settings/processor/clock_dialog.h"
#include "app/settings/processor/processor_passwords_dialog.h"
#include "app/settings/processor/serial_number_dialog.h"
#include "app/settings/processor/setup_times_dialog.h"
#include "app/settings/processor/single_setting_dialogs.h"
#include "app/shell/link/connection.h"
#include "app/shell/main_window/busy_guard.h"
#include "app/shell/main_window/colour_commands.h"
#include "app/shell/main_window/hardware_model.h"
#include "app/shell/main_window/main_dialog.h"
#include "app/shell/main_window/main_display.h"
#include "app/shell/records/globals.h"
#include "app/shell/service/service_rights.h"
#include "app/shell/startup.h"
#include "app/shell/strip/channel_select.h"
#include "app/shell/strip/channel_values.h"
#include "app/shell/strip/mutes.h"
#include "app/shell/strip/subwoofer.h"
#include "app/shell/transfer/firmware_checks.h"
#include "app/shell/transfer/restore_dialog.h"
#include "app/tests/calibration/input_calibration.h"
#include "app/tests/chains/achain_tests.h"
#include "app/tests/chains/bchain_self_test.h"
#include "app/tests/calibration/easy_achain.h"
#include "app/tests/calibration/pec_menu.h"
#include "app/tests/firmware/firmware_upload.h"
#include "app/tests/performance/performance_dialog.h"
#include "app/tests/performance/system_status.h"
#include "app/tests/signals/signal_generation.h"
#include "platform/help/win_help.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/message_queue.h"
#include "platform/user/timer.h"

namespace {

// Turns a command id into a call by trying three places in turn. main_command first takes the
// preset buttons, which have their own guard, then the ids in modal_table, and last the ranges in
// command_table; an id found in none of them gets FALSE. Rows of command_table run through
// run_guarded with the guard they name, while modal rows go to run_modal_dialog. Most handlers are
// thin adapters of one signature that pass the work on. The preset path clears g_idle while it
// runs, and the main dialog's scroll handler reads the same flag.
constexpr word subwoofer = 5;
constexpr word vrax_input = 0;

using handler = void (*)(win::HWND hwnd, win::WPARAM id);

// first and last are both included, and a single command has the same id in both. run gets the id
// that arrived, so a handler serving a range can work out its offset.
struct command_row {
    win::WPARAM first, last;
    guard_kind guard;
    handler run;
};

bool subwoofer_selected() { return g_selected_channel == subwoofer; }

// Holds the channel number in g_mute_in_progress for the length of the toggle and then puts back
// -1, no channel; mute_all passes on the same global. The id's distance from the first is the
// channel, so channel_mute_first + 3 toggles channel 3.
void channel_mute(win::HWND hwnd, win::WPARAM id) {
    g_mute_in_progress = static_cast<word>(id - cmd::channel_mute_first);
    toggle_channel_mute(hwnd, g_mute_in_progress);
    g_mute_in_progress = -1;
}

// Alt+F1..F8: that channel alone, also in link-mute mode.
void solo_channel_mute(win::HWND hwnd, win::WPARAM id) {
    // Set before the call, since toggle_channel_mute gets only the window and the channel and has
    // no argument for a solo request.
    g_mute_right_click = 1;
    toggle_channel_mute(hwnd, static_cast<word>(id - cmd::solo_mute_first));
}

// The clipping timer is off while the mute toggles and then starts afresh with the 1000 ms that
// init_main_dialog gave it, so its next period is counted from the end of the toggle.
void master_mute(win::HWND hwnd, win::WPARAM) {
    win::kill_timer(hwnd, clipping_timer);
    toggle_master_mute(hwnd);
    win::set_timer(hwnd, clipping_timer, 1000, nullptr);
}

// Channel 5, the Subwoofer, steps through its parametric bars; the other channels step through
// their bands.
void next_band(win::HWND hwnd, win::WPARAM) {
    if (subwoofer_selected())
        select_next_sub_peq_bar(hwnd);
    else
        select_next_band(hwnd);
}

void previous_band(win::HWND hwnd, win::WPARAM) {
    if (subwoofer_selected())
        select_previous_sub_peq_bar(hwnd);
    else
        select_previous_band(hwnd);
}

// Does nothing on another channel, or when the active preset's input is not vrax_input, so the key
// is then silently ignored.
void delay_key(win::HWND hwnd, win::WPARAM) {
    if (subwoofer_selected() && g_presets[g_active_preset].input == vrax_input) select_sub_offset_control(hwnd);
}

void preset_button(win::HWND hwnd, win::WPARAM id) {
    // The base must belong to the row of buttons the model shows: id minus base is the zero-based
    // preset. With preset_button_first + 2 on a K7100 that is 2, the third preset.
    word base = g_model == model_k7100 ? eq_id::preset_button_first : eq_id::preset_button_54k_first;
    set_active_preset(0, static_cast<word>(id), base);
    (void)hwnd;
}

void exit_program(win::HWND hwnd, win::WPARAM) {
    // Polling and cycling stop before the close begins, so they do not go on working against a
    // dialog that is being taken down.
    stop_poll_and_cycling(hwnd);
    close_application(hwnd);
}

void keyboard_help(win::HWND hwnd, win::WPARAM) { win::win_help(hwnd, g_help_file, win::HELP_CONTEXT, 18); }

void getting_started_help(win::HWND hwnd, win::WPARAM) {
    win::win_help(hwnd, g_help_file, win::HELP_CONTEXT, subwoofer_selected() ? 41 : 2);
}

void about_box(win::HWND hwnd, win::WPARAM) { win::dialog_box(g_instance, resource_name::about_box, hwnd, ABOUT_PROC); }

// Rows whose handler only needs the window.
template <auto function>
void window_only(win::HWND hwnd, win::WPARAM) {
    // The function is a template argument, so each use in command_table becomes its own plain
    // function with the handler signature, and the unused id is dropped here.
    function(hwnd);
}

template <auto function>
void with_id(win::HWND hwnd, win::WPARAM id) {
    function(hwnd, id);
}

void mute_all(win::HWND hwnd, win::WPARAM) { mute_other_channels(hwnd, g_mute_in_progress); }

// The dialogs opened through run_modal_dialog, which is its own guard.
struct modal_row {
    win::WPARAM id;
    const char* template_name;
    win::DLGPROC procedure;
};

// Searched before command_table, so an id entered in both would open the dialog here and never
// reach its other row. The four A-chain tests take consecutive ids from achain_test_first.
const modal_row modal_table[] = {
    {cmd::restore, restore_dialog_name, RESTORE_PROC},
    {cmd::upload_firmware, download_dialog_name, FIRMWARE_UPLOAD_PROC},
    {cmd::system_status, system_status_dialog_name, SYSTEM_STATUS_PROC},
    {cmd::achain_test_first, achain_level_test_name, ACHAIN_LEVEL_TEST_PROC},
    {cmd::achain_test_first + 1, achain_phase_test_name, ACHAIN_PHASE_TEST_PROC},
    {cmd::achain_test_first + 2, achain_cross_test_name, ACHAIN_CROSS_TEST_PROC},
    {cmd::achain_test_first + 3, achain_slit_loss_test_name, ACHAIN_SLIT_LOSS_TEST_PROC},
    {cmd::bchain_self_test, bchain_self_test_name, BCHAIN_SELF_TEST_PROC},
    {cmd::non_sync_inputs, non_sync_calibration_name, NON_SYNC_INPUT_CALIBRATION_PROC},
    {cmd::microphone_inputs, microphone_calibration_name, MICROPHONE_INPUT_CALIBRATION_PROC},
    {cmd::compare_project, compare_dialog_name, COMPARE_PROC},
    {cmd::copy_channel, copy_channel_dialog_name, COPY_CHANNEL_PROC},
    {cmd::reset_channel, reset_channel_dialog_name, RESET_CHANNELS_PROC},
    {cmd::nominalize, nominalize_dialog_name, NOMALIZE_PROC},
    {cmd::set_date_time, clock_dialog_name, ZVR_SYSTEM_DATE_PROC},
    {automation_delay_item, automation_delay_dialog_name, ZVR_CONFIGURATION_PROC},
    {cmd::set_passwords, processor_passwords_dialog_name, SET_PASSWORD_PROC},
    {pec_menu_id::easy, easy_achain_dialog_name, EASY_ACHAIN_PROC},
};

// True means that the id belongs to the table, not that the dialog opened: the outcome of
// run_modal_dialog is not looked at.
bool run_modal_command(win::HWND hwnd, win::WPARAM id) {
    for (const modal_row& row : modal_table) {
        if (row.id != id) continue;
        run_modal_dialog(g_idle, row.procedure, row.template_name, hwnd, win::WM_COMMAND, id);
        return true;
    }
    return false;
}

// find_row takes the first range that holds the id, so where ranges overlap the earlier row wins.
// A range takes in every id between its ends: the row from peq_q_button_first to
// peq_band_button_first + 2 covers the Q and band buttons in one run. The preset buttons have no
// row, because main_command handles them before it searches here.
const command_row command_table[] = {
    {cmd::link_mute, cmd::link_mute, guard_kind::full, window_only<toggle_link_mute_to_channel_select>},
    {cmd::colour_first, cmd::colour_first + 5, guard_kind::check, change_display_colour},
    {cmd::channel_mute_first, cmd::channel_mute_first + 7, guard_kind::full, channel_mute},
    {cmd::master_mute, cmd::master_mute, guard_kind::full, master_mute},
    {cmd::mute_all, cmd::mute_all, guard_kind::full, mute_all},
    {cmd::previous_channel, cmd::previous_channel, guard_kind::plain, window_only<select_previous_channel>},
    {cmd::next_channel, cmd::next_channel, guard_kind::plain, window_only<select_next_channel>},
    {cmd::next_band, cmd::next_band, guard_kind::none, next_band},
    {cmd::previous_band, cmd::previous_band, guard_kind::none, previous_band},
    {cmd::key_up, cmd::key_down, guard_kind::none, with_id<keyboard_scroll>},
    {cmd::select_trim, cmd::select_trim, guard_kind::plain, window_only<select_trim_control>},
    {cmd::select_delay, cmd::select_delay, guard_kind::plain, delay_key},
    {cmd::channel_eq, cmd::channel_eq, guard_kind::full, window_only<toggle_channel_eq>},
    {cmd::refresh_display, cmd::refresh_display, guard_kind::none, window_only<update_main_display>},
    {cmd::new_project, cmd::new_project, guard_kind::full, window_only<create_new_project>},
    {cmd::open_project, cmd::open_project, guard_kind::full, window_only<open_project_file>},
    {cmd::solo_mute_first, cmd::solo_mute_first + 7, guard_kind::full, solo_channel_mute},
    {cmd::close_project, cmd::close_project, guard_kind::full, window_only<close_project_file>},
    {cmd::save_project, cmd::save_project, guard_kind::full, window_only<save_project_file>},
    {cmd::save_project_as, cmd::save_project_as, guard_kind::full, window_only<save_project_as>},
    {cmd::project_info, cmd::project_info, guard_kind::full, window_only<edit_project_info>},
    {cmd::exit, cmd::exit, guard_kind::plain, exit_program},
    {cmd::connect, cmd::connect, guard_kind::full, window_only<connect_or_disconnect>},
    {eq_id::peq_q_button_first, eq_id::peq_band_button_first + 2, guard_kind::full, with_id<select_peq_band_or_q>},
    {eq_id::system_privilege_spot, eq_id::system_privilege_spot, guard_kind::none, window_only<toggle_system_privilege>},
    {eq_id::oscope_privilege_spot, eq_id::oscope_privilege_spot, guard_kind::none, window_only<toggle_oscope_privilege>},
    {eq_id::rs422_spot, eq_id::rs422_spot, guard_kind::none, window_only<toggle_rs422_mode>},
    {cmd::keyboard_help, cmd::keyboard_help, guard_kind::none, keyboard_help},
    {cmd::getting_started, cmd::getting_started, guard_kind::none, getting_started_help},
    {cmd::about, cmd::about, guard_kind::none, about_box},
    {cmd::change_model, cmd::change_model, guard_kind::none, window_only<switch_hardware_model>},
    {cmd::active_preset, cmd::active_preset, guard_kind::none, window_only<open_active_preset_dialog>},
    {cmd::signal_generation, cmd::signal_generation, guard_kind::none, window_only<run_signal_generation>},
    {cmd::preset_configuration, cmd::preset_configuration, guard_kind::none, window_only<open_preset_editor>},
    {cmd::vrax_status, cmd::vrax_status, guard_kind::none, window_only<run_performance_dialog>},
    {cmd::aux_inputs, cmd::aux_inputs, guard_kind::none, window_only<open_aux_calibration>},
    {cmd::master_model, cmd::master_model, guard_kind::none, window_only<open_master_dialog>},
    {cmd::master_vrax, cmd::master_vrax, guard_kind::none, window_only<open_vrax_master_dialog>},
    {cmd::fader_automation, cmd::fader_automation, guard_kind::none, window_only<open_fader_automation_dialog>},
    {cmd::non_sync_fade, cmd::non_sync_fade, guard_kind::none, window_only<open_non_sync_fade_dialog>},
    {setup_times_command, setup_times_command, guard_kind::none, window_only<open_setup_times_dialog>},
    {serial_number_item, serial_number_item, guard_kind::full, window_only<set_serial_number>},
    {cmd::monitor_control, cmd::monitor_control, guard_kind::none, window_only<open_monitor_control>},
    {cmd::pec_inputs, cmd::pec_inputs, guard_kind::none, window_only<open_pec_adjustments>},
};

// Returns a pointer into the constant table, which stays valid for the whole run, or null when no
// range holds the id.
const command_row* find_row(win::WPARAM id) {
    for (const command_row& row : command_table)
        if (id >= row.first && id <= row.last) return &row;
    return nullptr;
}

// Accepts the buttons of both models, eight ids and two, whatever g_model is; preset_button then
// picks the base that fits the model.
bool is_preset_button(win::WPARAM id) {
    return (id >= eq_id::preset_button_first && id < eq_id::preset_button_first + 8) ||
           id == eq_id::preset_button_54k_first || id == eq_id::preset_button_54k_first + 1;
}

// The preset buttons run as a full guard, but start the timers only once the
// command is no longer busy, so the poll's first tick finds it idle.
void run_preset_button(win::HWND hwnd, win::WPARAM id) {
    if (!g_idle) {
        // A press that finds a command running is posted again with the same id and tried when it
        // comes round, so it is delayed and not dropped.
        win::post_message(hwnd, win::WM_COMMAND, id, 0);
        return;
    }
    // Cleared before anything else, so that if messages are handled while the preset changes,
    // main_scroll drops bar movements and a second preset press is posted again.
    g_idle = 0;
    stop_poll_and_cycling(hwnd);
    preset_button(hwnd, id);
    g_idle = 1;
    restart_poll_and_cycling(hwnd);
}

}  // namespace

win::BOOL main_command(win::HWND hwnd, win::WPARAM id) {
    if (is_preset_button(id)) {
        run_preset_button(hwnd, id);
        return win::TRUE;
    }
    if (run_modal_command(hwnd, id)) return win::TRUE;
    const command_row* row = find_row(id);
    if (!row) return win::FALSE;
    // The lambda refers to row, hwnd and id on this stack frame, so it can only be run before
    // main_command returns. The id is passed beside it, as the guard cannot get it out of the
    // lambda.
    run_guarded(hwnd, id, row->guard, [&] { row->run(hwnd, id); });
    return win::TRUE;
}
