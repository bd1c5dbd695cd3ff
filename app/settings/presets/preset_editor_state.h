// What the open preset editor keeps, shared by its files and by both models'
// editors: the edited preset, the marks, the guards, the open pop-up and the
// two undo copies.
#pragma once

#include <array>
#include <string>

#include "app/settings/presets/preset_editor.h"
#include "app/settings/presets/preset_rules.h"
#include "platform/types.h"

enum class popup_kind { none, input, matrix, fallback_1, fallback_2, fallback_3 };

struct preset_editor_state {
    win::HWND dialog = 0;
    bool k5400 = false;  // the two-preset editor of the other models
    win::HMENU popup = 0;
    popup_kind popup_open = popup_kind::none;
    int edited = 0;
    preset_marks modified{};
    preset_marks highlighted{};
    word blink_phase = 0;
    std::array<std::string, 9> labels;  // "%1d name" per preset, then "Not Selected"
    word trim = 0, delay = 0, low_pass = 0;  // what the bars show
    int last_changed = 0;
    bool sent = false, pending = false;
    bool selection_guard = false, edit_guard = false;
    preset_undo_copy opening{}, last_change{};
};

extern preset_editor_state* g_editor;

// preset_editor.cpp
void refresh_editor(bool relabel_radios);
void load_working_copies();  // the bars' values from the edited preset
void rebuild_preset_labels();
bool oscillator_running();
bool editor_connected();
void mark_edited_changed();  // modified mark, g_modified, pending
void save_last_change(int control);  // once per run of changes on one control
void show_non_sync_warning(bool shown);
bool per_channel_delay();  // the ZVR-K7100 below 2.40 keeps the delay on the surround channels

// preset_editor_edits.cpp
void edit_name();
void toggle_switch(int id);
void scroll_value(int bar, win::WPARAM code, int thumb);
void open_popup(int button);
void choose_from_popup(int id);
void close_popup();

// preset_editor_54k.cpp: what the ZVR-K5400's editor does otherwise; false
// for a command it leaves to the shared handling.
bool k5400_editor_command(int id, int notification);
void k5400_scroll_value(int bar, win::WPARAM code, int thumb);

// preset_editor_send.cpp
void send_edited_presets();
void undo_last_change();
void undo_edit_session();
