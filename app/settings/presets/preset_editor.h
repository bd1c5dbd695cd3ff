// The preset editors of main dialog command 3500: the ZVR-K7100's
// PRESET_CONFIGURATION, and PRESET_CONFIGURATION_ZVR_54K for the two presets
// of the other models. The presets are edited in place in the live table,
// each change marking its preset for the next Send, with an undo of the last
// change and of the whole session. While the test oscillator runs the name,
// input, matrix, fallbacks and trim are locked; choosing a preset then also
// makes it active ("Linked"; on the ZVR-K7100 from firmware 2.52 on).
#pragma once

#include <array>

#include "app/shell/records/records.h"
#include "platform/types.h"

inline constexpr char preset_editor_dialog_name[] = "PRESET_CONFIGURATION";
// The two-preset editor of the ZVR-K5400 (and the older models), whose
// processor fixes each preset's input.
inline constexpr char preset_editor_54k_dialog_name[] = "PRESET_CONFIGURATION_ZVR_54K";

namespace preset_editor_id {
inline constexpr int send = 779;
inline constexpr int exit_button = 2;
inline constexpr int help = 998;
inline constexpr int undo_last = 777;
inline constexpr int undo_session = 778;
inline constexpr int name = 470;
inline constexpr int input = 4350;
inline constexpr int matrix = 4360;
inline constexpr int fallback_1 = 4370;
inline constexpr int fallback_2 = 445;
inline constexpr int fallback_3 = 446;
inline constexpr int eq_on = 480;
inline constexpr int delay_on = 490;
inline constexpr int trim_bar = 440;
inline constexpr int trim_readout = 450;
inline constexpr int delay_bar = 442;
inline constexpr int delay_readout = 441;
inline constexpr int low_pass_bar = 443;
inline constexpr int low_pass_readout = 444;
inline constexpr int preset_first = 4000;  // 4000..4007
inline constexpr int edited_line = 1000;
inline constexpr int active_line = 9876;
inline constexpr int linked_note_first = 9871;  // 9871..9875
inline constexpr int highlight_note = 9999;
inline constexpr int non_sync_warning = 9877;
inline constexpr int non_sync_frame = 9878;
inline constexpr int status = 501;
inline constexpr int master_gain = 500;
inline constexpr int refresh_command = 500;  // the dialog's own refresh
// Pop-up menu commands.
inline constexpr int input_choice_first = 4400;     // 4400..4411
inline constexpr int matrix_choice_first = 4460;    // 4460..4475
inline constexpr int fallback_choice_first = 5000;  // 5000..5008
inline constexpr int menu_exit = 6001;
}  // namespace preset_editor_id

// The eight presets and the microphone speaker routing, as one undo step keeps them.
struct preset_undo_copy {
    std::array<preset_record, 8> presets;
    word microphone_routing;
};

void save_preset_undo(preset_undo_copy& copy);
void restore_preset_undo(const preset_undo_copy& copy);

win::BOOL PRESET_CONFIGURATION_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
win::BOOL PRESET_CONFIGURATION_ZVR_54K_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);

// Command 3500: the editor of the model through run_modal_dialog.
void open_preset_editor(win::HWND main);

extern word g_preset_editor_open;        // 1 while the ZVR-K7100's editor exists
extern word g_k5400_preset_editor_open;  // 1 while the two-preset editor exists
