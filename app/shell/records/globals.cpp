// The process-wide words and record pointers, and their start values.
#include "app/shell/records/globals.h"

#include "app/shell/records/tables.h"
#include "devlink/devlink.h"

// Holds the state the whole process shares: record pointers, plain words and a few fixed text
// buffers. The pointers start null and must be given storage before use; set_process_words does
// not touch them. It puts the words and buffers back to their start values group by group, and
// ends by rebuilding the low-pass frequency table from the model and firmware number it has just
// set.
port_state_record* g_port = nullptr;
comm_settings_record* g_comm_settings = nullptr;
master_record* g_master = nullptr;
master_record* g_master_staging = nullptr;
system_setup_record* g_system_setup = nullptr;
system_setup_record* g_system_setup_staging = nullptr;
system_info_record* g_system_info = nullptr;
system_info_record* g_system_info_staging = nullptr;
oscillator_record* g_oscillator = nullptr;
oscillator_record* g_oscillator_staging = nullptr;
project_header_record* g_project_header = nullptr;
project_header_record* g_project_header_copy = nullptr;
channel_record* g_channels = nullptr;
channel_record* g_channels_staging = nullptr;
preset_record* g_presets = nullptr;
preset_record* g_presets_staging = nullptr;
fader_automation_table* g_fader_automation = nullptr;
fader_automation_table* g_fader_automation_staging = nullptr;
input_calibration_record* g_input_calibration = nullptr;
input_calibration_record* g_input_calibration_staging = nullptr;
system_options_record* g_system_options = nullptr;
system_options_record* g_system_options_staging = nullptr;
headphone_monitor_record* g_headphone_monitor = nullptr;
headphone_monitor_record* g_headphone_monitor_staging = nullptr;
channel_option_record* g_copy_options = nullptr;
channel_option_record* g_reset_options = nullptr;
command_buffer_record* g_command_buffer = nullptr;
rta_levels_record* g_rta_levels = nullptr;
win::COLORREF* g_colours = nullptr;
float* g_level_db = nullptr;
brush_table g_brushes{};

// The start values from here to g_spare_word_2 appear again in the functions below that
// set_process_words calls. Change a value in both places, or it will differ before and after that
// call.
word g_model = model_k7100;
word g_firmware_number = 297;
word g_connection_status = 1;
word g_connection_lost = 0;
word g_connect_state = 0;
word g_status_index = 1;
word g_idle = 1;
word g_modified = 0;
word g_system_privilege = 0;
word g_oscope_privilege = 0;
word g_rs422_mode = 0;
word g_selected_channel = 0;
word g_selected_band = 0;
word g_selected_peq_band = 0;
// The single 1 sets the first entry and leaves the rest 0, matching the selected band 0.
std::array<word, geq_band_count> g_band_highlight{1};
word g_link_mute = 0;
word g_keyboard_scroll = 0;
word g_mute_right_click = 0;
word g_cycling = 0;
word g_cycle_period = 500;
word g_active_preset = 0;
word g_last_vrax_preset = 0;
word g_last_analog_preset = 4;
// All eleven ones are written out because a single one would leave the other entries 0.
std::array<std::uint16_t, 11> g_marquee_position{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
word g_fader_automation_enabled = 0;
word g_remote_fader_control = 0;
word g_automation_delay = 15;
word g_non_sync_fade_time = 0;
word g_remote_fader_switch = 0;
word g_hard_bypass = 0;
word g_status_flag_word = 0;
word g_spare_word_1 = 255;
word g_spare_word_2 = 0;

// These buffers stay empty until set_process_words has run.
std::array<char, 8> g_start_message{};
std::array<char, 13> g_unlock_frame{};
text<identity_line_size> g_settings_identity_line{};
text<processor_password_size> g_projectionist_password{};
text<processor_password_size> g_maintenance_password{};

namespace {

constexpr char start_message[] = "\x1bVRAXB7";
// The unlock frame for serial number 00000; the connect sequence puts the
// processor's own serial number and check digits in.
constexpr char unlock_frame[] = "\x02"
                                "0C 100000"
                                "4A";
// Both counts include the closing null: 1 + 6 + 1 = 8 and 1 + 9 + 2 + 1 = 13. They equal the sizes
// of the target arrays, so the copies below fill them exactly. The frame's literal is split after
// its first byte because the hex escape would otherwise take in the digits that follow.
static_assert(sizeof start_message == 8 && sizeof unlock_frame == 13);

void set_fixed_buffers() {
    std::copy_n(start_message, sizeof start_message, g_start_message.begin());
    std::copy_n(unlock_frame, sizeof unlock_frame, g_unlock_frame.begin());
    set_text(g_settings_identity_line, "ZVR");
    set_text(g_projectionist_password, "KWOD");
    set_text(g_maintenance_password, "ZIRF");
}

void set_selections() {
    g_selected_channel = 0;
    g_selected_band = 0;
    g_selected_peq_band = 0;
    // Exactly one band is highlighted, the selected one, so the old mark is cleared first and
    // g_selected_band must already be set.
    g_band_highlight.fill(0);
    g_band_highlight[g_selected_band] = 1;
    g_keyboard_scroll = 0;
    g_mute_right_click = 0;
}

void set_service_and_link_words() {
    g_model = model_k7100;
    g_firmware_number = 297;
    g_connection_status = 1;
    g_connection_lost = 0;
    g_connect_state = 0;
    g_idle = 1;
    g_modified = 0;
    g_system_privilege = 0;
    g_oscope_privilege = 0;
    g_rs422_mode = 0;
    g_link_mute = 0;
    g_status_index = 1;
    // Passes on the same number as g_status_index above, so the two start out equal.
    SET_STATUS_POINTER(1);
}

void set_preset_and_automation_words() {
    g_cycling = 0;
    g_cycle_period = 500;
    g_active_preset = 0;
    g_last_vrax_preset = 0;
    g_last_analog_preset = 4;
    // Every position starts at 1, not 0, as in the initializer above.
    g_marquee_position.fill(1);
    g_fader_automation_enabled = 0;
    g_remote_fader_control = 0;
    g_automation_delay = 15;
    g_non_sync_fade_time = 0;
    g_remote_fader_switch = 0;
    g_hard_bypass = 0;
    g_status_flag_word = 0;
    g_spare_word_1 = 255;
    g_spare_word_2 = 0;
}

}  // namespace

void set_process_words() {
    set_service_and_link_words();
    set_selections();
    set_preset_and_automation_words();
    set_fixed_buffers();
    // Must come last, or at least after set_service_and_link_words: the table is built from these
    // two words, and an earlier call would use the values from before the reset.
    reset_lpf_frequency_table(g_model, g_firmware_number);
}
