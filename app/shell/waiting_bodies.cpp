// Handlers the main dialog already calls whose work is still to be written:
// each does nothing yet and reports what a finished handler reports when it
// had nothing to do. A handler's own file replaces its line here.
#include "app/project/file_commands.h"
#include "app/settings/active_preset.h"
#include "app/shell/channel_select.h"
#include "app/shell/channel_values.h"
#include "app/shell/connection.h"
#include "app/shell/main_display.h"
#include "app/shell/mutes.h"
#include "app/shell/subwoofer.h"
#include "app/tests/test_signal_routing.h"

// Channel selection.
word select_previous_channel(win::HWND) { return 1; }
word select_next_channel(win::HWND) { return 1; }
word select_previous_band(win::HWND) { return 1; }
word select_next_band(win::HWND) { return 1; }
word keyboard_scroll(win::HWND, win::WPARAM) { return 1; }
word select_trim_control(win::HWND) { return 1; }
word main_hscroll(win::HWND, win::WPARAM, win::LPARAM, word&) { return 1; }
void show_channel_level_trim(win::HWND) {}

// Channel values.
word g_scroll_state = 0;
word geq_band_scroll(win::HWND, win::WPARAM, win::LPARAM, word&) { return 1; }
word toggle_channel_eq(win::HWND) { return 1; }

// Mutes and cycling.
word toggle_channel_mute(win::HWND, word) { return 1; }
word toggle_master_mute(win::HWND) { return 1; }
word mute_other_channels(win::HWND, word) { return 1; }
void show_channel_mute(win::HWND, word) {}
word toggle_link_mute_to_channel_select(win::HWND) { return 1; }
word cycle_channel_step(win::HWND) { return 1; }

// The subwoofer panel.
word select_previous_sub_peq_bar(win::HWND) { return 1; }
word select_next_sub_peq_bar(win::HWND) { return 1; }
word select_sub_offset_control(win::HWND) { return 1; }
word select_peq_band_or_q(win::HWND, win::WPARAM) { return 1; }
void paint_subwoofer_peq_panel(win::HWND) {}
void show_subwoofer_offset_controls(win::HWND, word, word) {}
void highlight_sub_offset_control(win::HWND) {}
word scroll_sub_offset(win::HWND, win::WPARAM, int, win::HWND, word&) { return 1; }
word scroll_subwoofer_peq(win::HWND, win::WPARAM, int, win::HWND, word&) { return 1; }

// The display.
void update_main_display(win::HWND) {}
win::HBRUSH main_ctlcolor(win::HWND, win::HDC, win::LPARAM, const main_dialog_brush_pair&) { return 0; }

// The connection.
word connect_or_disconnect(win::HWND) { return 1; }

// Presets, test signal routing, project files.
void set_active_preset(word, word, word) {}
void restore_test_signal_routing(word, word) {}
void create_new_project(win::HWND) {}
void open_project_file(win::HWND) {}
void close_project_file(win::HWND) {}
void save_project_file(win::HWND) {}
void save_project_as(win::HWND) {}
