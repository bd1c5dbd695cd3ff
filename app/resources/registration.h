// The pieces register_zvr7100_resources puts together, one per kind of
// resource, each in the file named after it.
#pragma once

#include "platform/types.h"
#include "platform/user/dialog.h"

void register_main_dialog(win::HINSTANCE module);         // main_dialog.cpp
void register_main_menus(win::HINSTANCE module);          // menus.cpp
void register_main_accelerators(win::HINSTANCE module);   // accelerators.cpp
void register_about_box(win::HINSTANCE module);           // about_box.cpp
void register_artwork(win::HINSTANCE module);             // artwork.cpp
void register_password_dialog(win::HINSTANCE module);       // password_dialog.cpp
void register_connect_dialogs(win::HINSTANCE module);       // connect_dialogs.cpp
void register_project_dialogs(win::HINSTANCE module);       // project_dialogs.cpp
void register_preset_dialogs(win::HINSTANCE module);        // preset_dialogs.cpp
void register_signal_dialog(win::HINSTANCE module);         // signal_dialog.cpp
void register_performance_dialogs(win::HINSTANCE module);   // performance_dialogs.cpp
void register_chain_dialogs(win::HINSTANCE module);         // chain_dialogs.cpp
void register_calibration_dialogs(win::HINSTANCE module);   // calibration_dialogs.cpp
void register_master_dialogs(win::HINSTANCE module);        // master_dialogs.cpp
void register_compare_dialog(win::HINSTANCE module);        // compare_dialog.cpp
void register_channel_dialogs(win::HINSTANCE module);       // channel_dialogs.cpp
void register_processor_dialogs(win::HINSTANCE module);     // processor_dialogs.cpp
void register_monitor_dialogs(win::HINSTANCE module);       // monitor_dialogs.cpp
void register_pec_level_dialog(win::HINSTANCE module);      // pec_level_dialog.cpp
void register_scope_dialogs(win::HINSTANCE module);         // scope_dialogs.cpp
void register_pec_adjustment_dialogs(win::HINSTANCE module);  // pec_adjustment_dialogs.cpp

// A modal dialog's template (pop-up, caption, system menu, modal frame) of
// cx by cy dialog units; the caller adds the position, font and controls.
win::dialog_template modal_dialog(const char* name, const char* caption, int cx, int cy);

// The progress dialogs of the retrieve and the send: a heading, the step
// text 501, the percent bar 503 and Help 998 (progress_dialogs.cpp).
win::dialog_template progress_dialog(const char* name, const char* caption, const char* heading, int heading_id);

// A group box `caption` with a column of count radio buttons from first_id,
// 11 dialog units apart, cx wide (radio_groups.cpp).
void add_radio_column(win::dialog_template& t, const char* caption, const char* const* texts, int count,
                      int first_id, int x, int y, int cx);
