// ZVR7100's resources: the names of its templates, menus, accelerators,
// icon and bitmaps, the ids of the main dialog's controls and of the
// commands its menus and keys send, and the one call that registers them
// all in the program's module.
#pragma once

#include "platform/types.h"

// The module the program's resources live in.
inline constexpr char zvr7100_module_name[] = "ZVR7100";

// Registers every resource below in the given module (the program passes the
// handle of "ZVR7100" at start, before it creates a window).
void register_zvr7100_resources(win::HINSTANCE module);
void register_send_dialog(win::HINSTANCE module);  // send_dialog.cpp: INIT_FIRMWARE_DIALOG
void register_firmware_dialogs(win::HINSTANCE module);  // firmware_dialogs.cpp: DOWNLOAD_DIALOG and its two
void register_progress_dialogs(win::HINSTANCE module);  // progress_dialogs.cpp: INIT_DIALOG, RESTORE_DIALOG

namespace resource_name {
inline constexpr char main_dialog[] = "EQ";
inline constexpr char about_box[] = "ABOUTDLG";
inline constexpr char menu_k7100[] = "ZVR";
inline constexpr char menu_k5400[] = "ZVR_54K";
inline constexpr char accelerators[] = "ZVR";
inline constexpr char program_icon[] = "ZVRPgmIcon";
inline constexpr char black_bitmap[] = "BLACK_BITMAP";
inline constexpr char black_oscope_bitmap[] = "BLACK_OSCOPE_BITMAP";
inline constexpr char black_rta_bitmap[] = "BLACK_RTA_BITMAP";
inline constexpr char black_mic_speaker_bitmap[] = "BLACK_MIC_SPEAKER_BITMAP";
}  // namespace resource_name

// Controls of the main dialog "EQ". A "first" id starts a run of
// consecutive ids, one per channel, band or button.
namespace eq_id {
inline constexpr int channel_count = 8;
inline constexpr int band_count = 28;

// The channel strip.
inline constexpr int channel_mute_first = 139;  // 139..146, "ON" / "MUTING"
inline constexpr int master_mute = 147;
inline constexpr int master_group = 6678;
inline constexpr int noise_tone_label_first = 1220;  // 1220..1227, "Noise" / "Tone"
inline constexpr int previous_channel = 170;
inline constexpr int next_channel = 171;
inline constexpr int channel_title = 293;

// Level trim, surround delay and the subwoofer offset (which lies on top of the delay).
inline constexpr int trim_label = 4003;
inline constexpr int trim_bar = 181;
inline constexpr int trim_readout = 109;
inline constexpr int clipping_warning = 1230;
inline constexpr int surround_delay_bar = 182;
inline constexpr int surround_delay_label = 404;
inline constexpr int surround_delay_frame = 405;
inline constexpr int surround_delay_readout = 110;
inline constexpr int sub_offset_bar = 400;
inline constexpr int sub_offset_readout = 401;
inline constexpr int sub_offset_frame = 402;
inline constexpr int sub_offset_spare = 403;
inline constexpr int sub_offset_label = 4004;

// The band read-out line and the scrolling subwoofer note that takes its place.
inline constexpr int status_text = 103;
inline constexpr int sub_offset_note = 5432;

// The graphic equaliser.
inline constexpr int band_bar_first = 304;        // 304..331, vertical
inline constexpr int band_readout_first = 337;    // 337..364
inline constexpr int band_label_first = 8200;     // 8200..8227, the band's frequency
inline constexpr int band_number_first = 8240;    // 8240..8267, the band's number

// Filters and the channel's equaliser switch.
inline constexpr int high_pass_bar = 302;
inline constexpr int high_pass_readout = 334;
inline constexpr int high_pass_label = 8280;
inline constexpr int high_pass_frame = 8282;
inline constexpr int low_pass_bar = 303;
inline constexpr int low_pass_readout = 335;
inline constexpr int low_pass_label = 8281;
inline constexpr int low_pass_frame = 8283;
inline constexpr int preset_lpf_label = 4007;
inline constexpr int channel_eq_switch = 336;
inline constexpr int channel_eq_group = 6677;

// Presets and the active PEC projector.
inline constexpr int preset_group = 2120;
inline constexpr int preset_button_first = 2112;      // 2112..2119, ZVR-K7100
inline constexpr int preset_button_54k_first = 2126;  // 2126, 2127, ZVR-K5400
inline constexpr int active_pec_label = 2121;
inline constexpr int active_projector = 2122;
inline constexpr int active_projector_frame = 2123;

// The service rights' hidden spots: owner-drawn buttons nobody draws.
inline constexpr int system_privilege_spot = 2124;
inline constexpr int oscope_privilege_spot = 2125;
inline constexpr int rs422_spot = 2128;

// The subwoofer's parametric equaliser view, 7020..7046, in place of the bands.
inline constexpr int peq_first = 7020;
inline constexpr int peq_title = 7020;
inline constexpr int peq_graph_frame = 7021;
inline constexpr int peq_graph = 7022;
inline constexpr int peq_q_button_first = 7023;     // 7023..7025, "0.5" "3.0" "6.0"
inline constexpr int peq_band_button_first = 7026;  // 7026..7028, "1" "2" "3"
inline constexpr int peq_frequency_bar = 7029;
inline constexpr int peq_gain_bar = 7030;
inline constexpr int peq_frequency_readout = 7031;
inline constexpr int peq_gain_readout = 7032;
inline constexpr int peq_q_frame = 7033;
inline constexpr int peq_frequency_caption = 7034;
inline constexpr int peq_gain_caption = 7035;
inline constexpr int peq_q_caption = 7036;
inline constexpr int peq_band_caption = 7037;
inline constexpr int peq_frequency_unit = 7038;
inline constexpr int peq_gain_unit = 7039;
inline constexpr int peq_band_frame = 7040;
inline constexpr int peq_frequency_readout_frame = 7041;
inline constexpr int peq_gain_readout_frame = 7042;
inline constexpr int peq_frequency_top = 7043;
inline constexpr int peq_frequency_bottom = 7044;
inline constexpr int peq_gain_top = 7045;
inline constexpr int peq_gain_bottom = 7046;
inline constexpr int peq_last = 7046;

// The status lines along the bottom.
inline constexpr int connection_field = 1600;
inline constexpr int status_line = 1601;
inline constexpr int test_signal_field = 1602;
inline constexpr int master_gain = 1603;
inline constexpr int matrix_line = 1604;
inline constexpr int preset_line = 1605;
inline constexpr int link_field = 104;
}  // namespace eq_id

// Controls of the About box.
namespace about_id {
inline constexpr int title = 99;
inline constexpr int version = 100;
inline constexpr int build_number = 101;
inline constexpr int build_date = 103;
inline constexpr int icon = 157;  // a command from it ends the box as OK does
}  // namespace about_id

// Commands of the main dialog's menus and accelerator keys.
namespace cmd {
inline constexpr win::UINT link_mute = 4;
inline constexpr win::UINT project_info = 5;
inline constexpr win::UINT signal_generation = 101;
inline constexpr win::UINT monitor_control = 102;
inline constexpr win::UINT vrax_status = 103;
inline constexpr win::UINT upload_firmware = 104;
inline constexpr win::UINT restore = 105;
inline constexpr win::UINT colour_first = 106;  // 106..111, the display colours
inline constexpr win::UINT channel_mute_first = 139;  // 139..146, F1..F8
inline constexpr win::UINT master_mute = 147;          // F9
inline constexpr win::UINT mute_all = 148;             // F10
inline constexpr win::UINT previous_channel = 170;     // PageUp
inline constexpr win::UINT next_channel = 171;         // PageDown
inline constexpr win::UINT next_band = 172;            // Right
inline constexpr win::UINT previous_band = 173;        // Left
inline constexpr win::UINT key_up = 174;
inline constexpr win::UINT key_down = 175;
inline constexpr win::UINT shift_key = 176;            // does nothing
inline constexpr win::UINT select_trim = 181;          // L
inline constexpr win::UINT select_delay = 182;         // D
inline constexpr win::UINT channel_eq = 336;           // F12
inline constexpr win::UINT refresh_display = 500;      // posted by many: redraw from the live records
inline constexpr win::UINT new_project = 1050;
inline constexpr win::UINT open_project = 1100;
inline constexpr win::UINT solo_mute_first = 1111;     // 1111..1118, Alt+F1..F8
inline constexpr win::UINT close_project = 1150;
inline constexpr win::UINT save_project = 1250;
inline constexpr win::UINT save_project_as = 1300;
inline constexpr win::UINT exit = 1400;
inline constexpr win::UINT copy_channel = 2050;
inline constexpr win::UINT reset_channel = 2100;
inline constexpr win::UINT master_model = 3000;
inline constexpr win::UINT master_vrax = 3001;
inline constexpr win::UINT preset_configuration = 3500;
inline constexpr win::UINT active_preset = 3510;
inline constexpr win::UINT fader_automation = 3511;
inline constexpr win::UINT bchain_self_test = 3520;
inline constexpr win::UINT achain_test_first = 3550;  // 3550..3553
inline constexpr win::UINT aux_inputs = 3570;
inline constexpr win::UINT pec_inputs = 3571;
inline constexpr win::UINT non_sync_inputs = 3572;
inline constexpr win::UINT microphone_inputs = 3573;
inline constexpr win::UINT system_status = 4000;
inline constexpr win::UINT connect = 5100;
inline constexpr win::UINT set_date_time = 5105;
inline constexpr win::UINT compare_project = 6555;
inline constexpr win::UINT nominalize = 6556;          // N
inline constexpr win::UINT keyboard_help = 7100;
inline constexpr win::UINT getting_started = 7150;
inline constexpr win::UINT about = 7250;
inline constexpr win::UINT set_passwords = 7654;
inline constexpr win::UINT change_model = 7655;
inline constexpr win::UINT non_sync_fade = 8765;
}  // namespace cmd
