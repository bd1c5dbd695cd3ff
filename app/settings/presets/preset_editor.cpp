// The preset editors' procedures: opening, the refresh of every control from
// the edited preset, the preset chooser, closing, the timers and the colours,
// shared by the ZVR-K7100's editor and the two-preset one of the other models.
#include "app/settings/presets/preset_editor.h"

#include <cstdio>
#include <memory>

#include "app/settings/presets/active_preset.h"
#include "app/settings/presets/preset_editor_state.h"
#include "app/shell/link/main_link.h"
#include "app/shell/main_window/busy_guard.h"
#include "app/shell/main_window/main_display.h"
#include "app/shell/messages/message_colours.h"
#include "app/shell/messages/window_placement.h"
#include "app/shell/records/globals.h"
#include "app/shell/records/tables.h"
#include "app/shell/startup.h"
#include "app/shell/strip/subwoofer.h"
#include "app/tests/signals/test_signal_routing.h"
#include "platform/gdi/gdi.h"
#include "platform/help/win_help.h"
#include "platform/user/constants.h"
#include "platform/user/controls/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

using namespace preset_editor_id;

// Each flag is 1 from open_editor to close_editor for its own editor; open_flag picks between the
// two.
word g_preset_editor_open = 0;
word g_k5400_preset_editor_open = 0;
// Borrowed from g_state and null whenever no editor is open. The message procedure tests it
// because a dialog can receive messages before WM_INITDIALOG and after close_editor has dropped
// the state.
preset_editor_state* g_editor = nullptr;

namespace {

constexpr win::UINT master_gain_timer = 10;
constexpr win::UINT blink_timer = 99;
constexpr int delay_per_channel_until = 240;  // below 2.40 the surround channels keep the delay
constexpr int linked_from = 252;
constexpr int help_context = 24;
constexpr word read_answered = 2;

std::unique_ptr<preset_editor_state> g_state;

// This is the live record in g_presets, not a copy, so a write through it takes effect at once.
// Going back depends on the undo copies taken beforehand.
preset_record& edited() { return g_presets[g_editor->edited]; }
std::string name_of(const preset_record& p) { return std::string(text_view(p.name)); }
win::HWND item(int id) { return win::get_dlg_item(g_editor->dialog, id); }

void set_text(int id, const std::string& text) { win::set_dlg_item_text(g_editor->dialog, id, text.c_str()); }

// The format must take an int and then a string, in that order. The result is cut at 79
// characters.
std::string formatted(const char* format, int number, const std::string& text) {
    char line[80];
    std::snprintf(line, sizeof line, format, number, text.c_str());
    return line;
}

std::string active_preset_line() {
    return formatted(" Preset: %1d - %s", g_active_preset + 1, name_of(g_presets[g_active_preset]));
}

void label_radio(int k) { set_text(preset_first + k, formatted("Preset %d: %s", k + 1, name_of(g_presets[k]))); }

// Flags each preset that names the given one among its three fallbacks; editor_colours then paints
// that preset's radio red. With preset = 2, a preset whose fallbacks are 1, 2 and 8 is flagged.
void mark_highlights(int preset) {
    for (int i = 0; i < edited_presets; ++i) {
        const auto& f = g_presets[i].fallback;
        g_editor->highlighted[i] = f[0] == preset || f[1] == preset || f[2] == preset;
    }
}

void show_fallback_buttons() {
    const preset_record& p = edited();
    const char* not_allowed = "Not Allowed";
    // Fallbacks 0..7 pick a preset's label and anything from 8 up is capped to the "Not Selected"
    // entry: 3 gives the label of preset 4, 12 gives labels[8]. The labels must have been rebuilt
    // before this runs.
    auto label = [&](int k) { return g_editor->labels[std::min<int>(p.fallback[k], 8)]; };
    bool aux = p.input == preset_input::aux_1 || p.input == preset_input::aux_2;
    // A VRAX preset may use all three fallbacks. An AUX preset has the first one on any firmware
    // and the other two only from 2.80. Other inputs have none.
    set_text(fallback_1, p.input == preset_input::vrax || aux ? label(0) : not_allowed);
    bool later = p.input == preset_input::vrax || (aux && g_firmware_number >= 280);
    set_text(fallback_2, later ? label(1) : not_allowed);
    set_text(fallback_3, later ? label(2) : not_allowed);
}

void set_bar(int id, int position) { win::set_scroll_pos(item(id), win::SB_CTL, position, win::TRUE); }

void show_values() {
    char text[16];
    // A vertical bar's positions grow downwards, so the value is mirrored to put the larger trim
    // at the top: trim 10 gives -35, the top of the range, and trim -35 gives 10, the bottom. The
    // cast restores the sign of a trim held in an unsigned word.
    set_bar(trim_bar, -25 - static_cast<std::int16_t>(g_editor->trim));
    std::snprintf(text, sizeof text, "%3d", static_cast<std::int16_t>(g_editor->trim));
    set_text(trim_readout, text);
    // Mirrored in the same way over 0..99: delay 0 sits at the bottom and 99 at the top.
    set_bar(delay_bar, 99 - g_editor->delay);
    std::snprintf(text, sizeof text, "%3d", g_editor->delay);
    set_text(delay_readout, text);
    // In this mode open_editor has disabled the low-pass bar, so its position and read-out are
    // left alone.
    if (per_channel_delay()) return;
    set_bar(low_pass_bar, 6 - g_editor->low_pass);
    std::snprintf(text, sizeof text, "%3d", sub_lpf_frequency(g_editor->low_pass));
    set_text(low_pass_readout, text);
}

word& open_flag(bool k5400) { return k5400 ? g_k5400_preset_editor_open : g_preset_editor_open; }

// Linked preset buttons while a test signal runs: on the ZVR-K7100 from 2.52.
bool linked_mode() { return oscillator_running() && (g_editor->k5400 || g_firmware_number >= linked_from); }

void open_editor(win::HWND dialog, bool k5400) {
    // The state has to exist before anything else here, since item() and set_text() reach the
    // dialog through g_editor.
    g_state = std::make_unique<preset_editor_state>();
    g_editor = g_state.get();
    g_editor->dialog = dialog;
    g_editor->k5400 = k5400;
    open_flag(k5400) = 1;
    // Two copies start out equal: one stays as the state at opening, the other is replaced by
    // save_last_change as different controls are changed.
    save_preset_undo(g_editor->opening);
    save_preset_undo(g_editor->last_change);
    mark_highlights(g_active_preset);
    // The copy just taken already serves a first change to the input, so save_last_change takes no
    // new one for it; a first change to another control does.
    g_editor->last_changed = input;
    center_window(win::get_parent(dialog), dialog, 0);
    // Must come before refresh_editor, whose fallback buttons take their text from these labels.
    rebuild_preset_labels();
    for (int k = 0; k < edited_presets; ++k) label_radio(k);
    g_editor->edited = g_active_preset;
    set_text(active_line, active_preset_line());
    win::check_dlg_button(dialog, preset_first + g_editor->edited, win::BST_CHECKED);
    // The ranges are set before refresh_editor places the thumbs, because a position has to lie
    // within its bar's range.
    win::set_scroll_range(item(trim_bar), win::SB_CTL, -35, 10, win::FALSE);
    win::set_scroll_range(item(delay_bar), win::SB_CTL, 0, 99, win::FALSE);
    win::set_scroll_range(item(low_pass_bar), win::SB_CTL, 0, 6, win::FALSE);
    load_working_copies();
    refresh_editor(false);
    bool linked = linked_mode();
    for (int id = linked_note_first; id < linked_note_first + 5; ++id)
        win::show_window(item(id), linked ? win::SW_SHOW : win::SW_HIDE);
    // The name and the trim are locked as well, beyond the three things the status text lists.
    if (oscillator_running()) {
        for (int id : {name, input, matrix, fallback_1, fallback_2, fallback_3}) win::enable_window(item(id), win::FALSE);
        win::enable_scroll_bar(item(trim_bar), win::SB_CTL, win::ESB_DISABLE_BOTH);
        set_text(status, " Changes to inputs, matrix, and fallbacks not allowed while signal oscillator is running");
    }
    if (per_channel_delay()) {
        win::enable_window(item(low_pass_bar), win::FALSE);
        win::enable_scroll_bar(item(low_pass_bar), win::SB_CTL, win::ESB_DISABLE_BOTH);
    }
    // This limit holds only with a processor connected; off line the third fallback's button stays
    // enabled.
    if (g_firmware_number <= 274 && editor_connected()) win::enable_window(item(fallback_3), win::FALSE);
    // The ZVR-K5400's editor has no non-sync warning.
    if (!k5400) show_non_sync_warning(non_sync_warning_applies(edited().input, g_firmware_number));
    // Cleared after the controls are filled, so that opening the editor by itself leaves nothing
    // to be sent on Exit.
    g_editor->modified = {};
    g_editor->pending = false;
    // Asks for a single reading: read_master_gain kills the timer and starts it again only when it
    // has to wait for the edit guard.
    win::set_timer(dialog, master_gain_timer, 100, nullptr);
}

void choose_preset(int id) {
    // The exchange with the processor can let further commands in. The guard turns away a second
    // preset choice, Send and Help, and makes Exit wait, until this change is complete.
    if (g_editor->selection_guard) return;
    g_editor->selection_guard = true;
    g_editor->edited = id - preset_first;
    if (!g_editor->k5400) show_non_sync_warning(non_sync_warning_applies(edited().input, g_firmware_number));
    if (linked_mode()) {
        // The test routing must come off while g_active_preset still names the old preset. Passing
        // linked = 1 below then tells set_active_preset that this is done, so it only applies the
        // routing to the new preset.
        restore_test_signal_routing(g_firmware_number, g_model);
        // The routing's values are the active preset's own again: the session's undo keeps them.
        preset_record& kept = g_editor->opening.presets[g_active_preset];
        kept.trim = g_presets[g_active_preset].trim;
        kept.fallback = g_presets[g_active_preset].fallback;
        set_active_preset(1, static_cast<word>(id), preset_first);
        set_text(active_line, active_preset_line());
        // In linked mode the click has also moved the processor's active preset, not just the one
        // being edited; the beeps mark that.
        for (int i = 0; i < 4; ++i) win::message_beep(static_cast<win::UINT>(-1));
    }
    // Loaded only now, because in linked mode the routing applied by set_active_preset can have
    // changed the new preset's trim.
    load_working_copies();
    mark_highlights(g_editor->edited);
    // The highlight colours are picked in editor_colours while painting, so new flags show only
    // once the radios are repainted.
    win::invalidate_rect(g_editor->dialog, nullptr, win::TRUE);
    refresh_editor(false);
    g_editor->selection_guard = false;
}

// The main dialog shows what the active preset now holds.
void show_on_main_dialog() {
    win::HWND main = g_main_dialog;
    const preset_record& p = g_presets[g_active_preset];
    if (g_selected_channel == subwoofer_channel) {
        paint_subwoofer_peq_panel(main);
        // The main dialog's bars take the index or delay as it is, without the mirroring the
        // editor's bars use.
        win::set_scroll_pos(win::get_dlg_item(main, eq_id::low_pass_bar), win::SB_CTL, p.sub_lpf_index, win::TRUE);
        char text[16];
        std::snprintf(text, sizeof text, "%3d Hz", sub_lpf_frequency(p.sub_lpf_index));
        win::set_dlg_item_text(main, eq_id::low_pass_readout, text);
    } else if (g_selected_channel == 6 || g_selected_channel == 7) {
        win::set_scroll_pos(win::get_dlg_item(main, eq_id::surround_delay_bar), win::SB_CTL, p.delay, win::TRUE);
        char text[16];
        std::snprintf(text, sizeof text, "%4d ms", p.delay);
        win::set_dlg_item_text(main, eq_id::surround_delay_readout, text);
    }
}

// While the editor waits on the processor its state must stay: Exit comes back once the exchange is over.
// The ZVR-K5400's Send also runs off line, where it relabels the main dialog's preset buttons.
void close_editor() {
    if (g_editor->selection_guard || g_editor->edit_guard) {
        // Posted, not sent: a sent command would come straight back here with the guard still set
        // and recurse without end.
        win::post_message(g_editor->dialog, win::WM_COMMAND, exit_button, 0);
        return;
    }
    close_popup();
    if ((editor_connected() || g_editor->k5400) && g_editor->pending) {
        // send_edited_presets waits on the processor with g_editor in use. With the guard up, a
        // second Exit posts itself again instead of destroying the state under that call.
        g_editor->selection_guard = true;
        send_edited_presets();
        g_editor->selection_guard = false;
    }
    show_on_main_dialog();
    // Kept in a local because g_editor is gone by the time end_dialog needs the handle. The
    // pointer is cleared before the state is destroyed, so messages that arrive while the dialog
    // ends find null and not a dangling pointer.
    win::HWND dialog = g_editor->dialog;
    win::kill_timer(dialog, master_gain_timer);
    win::kill_timer(dialog, blink_timer);
    open_flag(g_editor->k5400) = 0;
    g_editor = nullptr;
    g_state.reset();
    win::end_dialog(dialog, 0);
}

// The master gain read-out; the stored gain stays unless the read succeeds.
// The ZVR-K5400's editor reads without waiting for the edit guard.
void read_master_gain() {
    win::kill_timer(g_editor->dialog, master_gain_timer);
    // Another exchange holds the guard, so the read is put off by 100 ms and tried again.
    if (g_editor->edit_guard && !g_editor->k5400) {
        win::set_timer(g_editor->dialog, master_gain_timer, 100, nullptr);
        return;
    }
    // The earlier value is put back at the end, not plain false, because the ZVR-K5400's editor
    // can get here with the guard already set by someone else.
    bool guard = g_editor->edit_guard;
    g_editor->edit_guard = true;
    if (editor_connected()) {
        // The read is handed the address of the stored gain itself, so the old value is set aside
        // first and put back on any answer but read_answered. Off line the read-out shows the
        // stored gain.
        word kept = g_master->gain;
        if (main_link(SENSE_MASTER_GAIN, &g_master->gain) != read_answered) g_master->gain = kept;
    }
    set_text(master_gain, level_db_text(static_cast<std::int16_t>(g_master->gain)));
    g_editor->edit_guard = guard;
}

void blink_warning() {
    // The phase alternates between 1 and 0 on each tick. Nothing is drawn here: the repaint asks
    // editor_colours again, which answers white on red for phase 1 and the ordinary colours for 0.
    g_editor->blink_phase ^= 1;
    win::invalidate_rect(item(non_sync_warning), nullptr, win::TRUE);
    win::invalidate_rect(item(non_sync_frame), nullptr, win::TRUE);
}

win::BOOL editor_command(win::HWND dialog, int id, int notification) {
    // The two-preset editor gets first refusal on every command; what it does not take falls
    // through to the handling both editors share.
    if (g_editor->k5400 && k5400_editor_command(id, notification)) return win::TRUE;
    if (id >= preset_first && id < preset_first + edited_presets) {
        choose_preset(id);
    } else if (id == name) {
        // Only a changed text: focus notifications must not take the last change's undo copy.
        if (win::HIWORD(notification) == win::EN_CHANGE) edit_name();
    } else if (id == refresh_command) {
        // Only an lParam of 1 has all the preset radios relabelled; otherwise just the edited
        // preset's radio is.
        refresh_editor(notification == 1);
    } else if (id == eq_on || id == delay_on) {
        toggle_switch(id);
    } else if (id == input || id == matrix || id == fallback_1 || id == fallback_2 || id == fallback_3) {
        open_popup(id);
    } else if ((id >= input_choice_first && id < input_choice_first + preset_input::count) ||
               (id >= matrix_choice_first && id < matrix_choice_first + 16) ||
               (id >= fallback_choice_first && id <= fallback_choice_first + 8) || id == menu_exit) {
        // The pop-up's choices come back as ordinary commands in three id ranges. The fallback
        // range includes its last id, giving nine choices: eight presets and "Not Selected".
        choose_from_popup(id);
    } else if (id == undo_last) {
        undo_last_change();
    } else if (id == undo_session) {
        undo_edit_session();
    } else if (id == send) {
        if (g_editor->selection_guard) return win::TRUE;
        g_editor->selection_guard = true;  // no Exit while the presets go out
        send_edited_presets();
        g_editor->selection_guard = false;
    } else if (id == exit_button) {
        close_editor();
    } else if (id == help) {
        if (!g_editor->selection_guard) win::win_help(dialog, g_help_file, win::HELP_CONTEXT, help_context);
    } else {
        return win::FALSE;
    }
    return win::TRUE;
}

win::BOOL colour_answer(win::HDC hdc, win::COLORREF text, win::COLORREF background, int brush) {
    win::set_text_color(hdc, text);
    win::set_bk_color(hdc, background);
    // The answer to WM_CTLCOLOR is the handle of the brush that fills the control's background,
    // passed back as the procedure's result.
    return static_cast<win::BOOL>(g_brushes[brush]);
}

win::BOOL editor_colours(win::WPARAM wParam, win::LPARAM lParam) {
    auto hdc = static_cast<win::HDC>(wParam);
    // The low word of lParam is the control and the high word its kind, as 16-bit Windows packs
    // WM_CTLCOLOR.
    auto control = static_cast<win::HWND>(win::LOWORD(lParam));
    int kind = win::HIWORD(lParam);
    int id = win::get_dlg_ctrl_id(control);
    const win::COLORREF red = win::RGB(255, 0, 0);
    if (kind == win::CTLCOLOR_EDIT) return colour_answer(hdc, white_colour, black_colour, 3);
    if (kind == win::CTLCOLOR_SCROLLBAR) return colour_answer(hdc, black_colour, g_colours[8], 3);
    if (kind != win::CTLCOLOR_BTN && kind != win::CTLCOLOR_STATIC && kind != win::CTLCOLOR_DLG) return win::FALSE;
    // The order matters: a highlighted radio must be caught before the general answer at the end.
    // g_editor is tested because colours can be asked for while no editor state exists.
    if (g_editor && id >= preset_first && id < preset_first + edited_presets &&
        g_editor->highlighted[id - preset_first])
        return colour_answer(hdc, black_colour, red, 1);
    if (id == highlight_note) return colour_answer(hdc, yellow_colour, black_colour, 8);
    if (g_editor && id == non_sync_warning && g_editor->blink_phase) return colour_answer(hdc, white_colour, red, 1);
    return colour_answer(hdc, black_colour, light_grey_colour, 7);
}

}  // namespace

void save_preset_undo(preset_undo_copy& copy) {
    std::copy(g_presets, g_presets + edited_presets, copy.presets.begin());
    // The microphone routing lives in the system options, not in a preset, yet a microphone
    // preset's Matrix button changes it, so it has to be undone together with the presets.
    copy.microphone_routing = g_system_options->microphone_routing;
}

void restore_preset_undo(const preset_undo_copy& copy) {
    // Only the records go back. The working copies and the controls still show the old values
    // until load_working_copies and refresh_editor run.
    std::copy(copy.presets.begin(), copy.presets.end(), g_presets);
    g_system_options->microphone_routing = copy.microphone_routing;
}

bool oscillator_running() { return g_oscillator->level != oscillator_level_off; }
bool editor_connected() { return g_port->port_id != -1; }
// Reads g_editor, so it may be called only while an editor is open.
bool per_channel_delay() { return !g_editor->k5400 && g_firmware_number < delay_per_channel_until; }

void load_working_copies() {
    g_editor->trim = edited().trim;
    // Without a delay of its own in the preset, the value comes from channel 6 and is the same
    // whichever preset is edited.
    g_editor->delay = per_channel_delay() ? g_channels[6].delay : edited().delay;
    g_editor->low_pass = edited().sub_lpf_index;
}

void rebuild_preset_labels() {
    for (int k = 0; k < edited_presets; ++k) g_editor->labels[k] = formatted("%1d %s", k + 1, name_of(g_presets[k]));
    // Entry 8 is the one show_fallback_buttons falls back to for a fallback that names no preset.
    g_editor->labels[8] = "Not Selected";
}

void mark_edited_changed() {
    // The flag marks this one preset as changed, while pending tells close_editor that something
    // is still to be sent.
    g_editor->modified[g_editor->edited] = true;
    g_modified = 1;
    g_editor->pending = true;
}

void save_last_change(int control) {
    // Call this before the change is made. Repeated changes to one control share a single copy:
    // moving the trim from 0 to -5 in five steps leaves the copy holding 0. Turning to another
    // control takes a new one.
    if (g_editor->last_changed != control) save_preset_undo(g_editor->last_change);
    g_editor->last_changed = control;
}

void show_non_sync_warning(bool shown) {
    win::show_window(item(non_sync_warning), shown ? win::SW_SHOW : win::SW_HIDE);
    win::show_window(item(non_sync_frame), shown ? win::SW_SHOW : win::SW_HIDE);
    if (shown) {
        // Starting at 1 shows the warning in red straight away, not after the first second.
        g_editor->blink_phase = 1;
        win::set_timer(g_editor->dialog, blink_timer, 1000, nullptr);
    } else {
        win::kill_timer(g_editor->dialog, blink_timer);
    }
}

// Trim, delay and low-pass are shown from the working copies and the rest from the preset record,
// so after a change to the record load_working_copies has to run first.
void refresh_editor(bool relabel_radios) {
    const preset_record& p = edited();
    set_text(edited_line, formatted("Preset Selected: Preset %d %s", g_editor->edited + 1, name_of(p)));
    // Setting the field runs the name handling; the guard keeps the name as it is.
    bool guard = g_editor->edit_guard;
    g_editor->edit_guard = true;
    set_text(name, name_of(p));
    g_editor->edit_guard = guard;
    label_radio(g_editor->edited);
    set_text(input, g_editor->k5400 ? preset_input_name_54k(p.input, g_firmware_number)
                                    : preset_input_name(p.input, g_firmware_number));
    // For a microphone preset the Matrix field shows the system-wide speaker routing in place of
    // the preset's own matrix.
    set_text(matrix, p.input == preset_input::microphone
                         ? mic_route_name_table[g_system_options->microphone_routing]
                         : matrix_name_table[p.matrix]);
    show_fallback_buttons();
    win::check_dlg_button(g_editor->dialog, eq_on, p.eq_on ? win::BST_CHECKED : win::BST_UNCHECKED);
    win::check_dlg_button(g_editor->dialog, delay_on, p.delay_on ? win::BST_CHECKED : win::BST_UNCHECKED);
    show_values();
    if (relabel_radios)
        for (int k = 0; k < edited_presets; ++k) label_radio(k);
}

namespace {

// Both editors' procedure; k5400 picks the editor when it opens.
win::BOOL preset_editor_message(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam,
                                bool k5400) {
    switch (msg) {
    case win::WM_INITDIALOG:
        open_editor(dialog, k5400);
        return win::TRUE;
    case win::WM_COMMAND:
        if (!g_editor) return win::FALSE;
        return editor_command(dialog, static_cast<int>(wParam), static_cast<int>(lParam));
    case win::WM_VSCROLL: {
        if (!g_editor) return win::TRUE;
        // The high word of lParam is the bar and the low word the thumb position. The position is
        // read as signed because the trim bar runs below zero: 0xFFE7 is -25, which stands for
        // trim 0.
        int bar = win::get_dlg_ctrl_id(static_cast<win::HWND>(win::HIWORD(lParam)));
        int thumb = static_cast<std::int16_t>(win::LOWORD(lParam));
        if (g_editor->k5400)
            k5400_scroll_value(bar, wParam, thumb);
        else
            scroll_value(bar, wParam, thumb);
        return win::TRUE;
    }
    case win::WM_TIMER:
        if (!g_editor) return win::TRUE;
        if (wParam == master_gain_timer) read_master_gain();
        if (wParam == blink_timer) blink_warning();
        return win::TRUE;
    case win::WM_CTLCOLOR:
        return editor_colours(wParam, lParam);
    case win::WM_CLOSE:
        win::post_message(dialog, win::WM_COMMAND, win::IDCANCEL, 0);
        return win::TRUE;
    }
    return win::FALSE;
}

}  // namespace

win::BOOL PRESET_CONFIGURATION_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    return preset_editor_message(dialog, msg, wParam, lParam, false);
}

win::BOOL PRESET_CONFIGURATION_ZVR_54K_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    return preset_editor_message(dialog, msg, wParam, lParam, true);
}

// Every model but the ZVR-K7100 (the ZVR-K4200 too) has the two-preset editor.
void open_preset_editor(win::HWND main) {
    bool k7100 = g_model == model_k7100;
    run_modal_dialog(g_idle, k7100 ? PRESET_CONFIGURATION_PROC : PRESET_CONFIGURATION_ZVR_54K_PROC,
                     k7100 ? preset_editor_dialog_name : preset_editor_54k_dialog_name, main, win::WM_COMMAND,
                     cmd::preset_configuration);
}
