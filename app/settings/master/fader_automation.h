// "VRAX Fader Automation " (main dialog command 3511): the film elements the
// processor changes the master volume for, each with its title, reel and
// volume offset in three lists kept in step. Offsets are changed and entries
// deleted here; Send List writes the whole list to the processor.
#pragma once

#include "platform/types.h"

inline constexpr char fader_automation_dialog_name[] = "VRAX_FADER_AUTOMATION";
inline constexpr char fader_automation_54k_dialog_name[] = "VRAX_FADER_AUTOMATION_54K";

namespace fader_id {
inline constexpr int title_list = 1115;
inline constexpr int reel_list = 1116;
inline constexpr int offset_list = 1117;
inline constexpr int offset_bar = 1119;
inline constexpr int offset_readout = 1118;
inline constexpr int send_list = 1113;
inline constexpr int delete_entry = 1122;
inline constexpr int clear_list = 1123;
inline constexpr int enable = 1114;
inline constexpr int explanation = 1120;  // one of the TEXT resources
inline constexpr int status = 1112;
inline constexpr int exit_button = 1;
inline constexpr int help = 998;
}  // namespace fader_id

// String table entries 4 to 7 name the TEXT resources the dialog shows.
namespace fader_text {
inline constexpr win::UINT no_table = 4;     // "nofadertable"
inline constexpr win::UINT differ = 5;       // "faderdiffer"
inline constexpr win::UINT instruction = 6;  // "faderinstruction"
inline constexpr win::UINT zero_reel = 7;    // "zeroreelnum"
}  // namespace fader_text

win::BOOL VRAX_FADER_AUTOMATION_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);

// Command 3511: the model's template through run_modal_dialog.
void open_fader_automation_dialog(win::HWND main);
