// The preset editor's edits: the name, the two switches, the value bars and
// the input, matrix and fallback pop-ups (their rules: preset_rules.h).
#include <algorithm>
#include <cstring>
#include <string>

#include "app/settings/monitor/microphone_speakers.h"
#include "app/settings/presets/preset_editor_state.h"
#include "app/settings/presets/preset_send.h"
#include "app/shell/startup.h"
#include "app/shell/records/globals.h"
#include "app/shell/records/tables.h"
#include "platform/user/constants.h"
#include "platform/user/controls/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/menus/menu.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"

using namespace preset_editor_id;

namespace {

// Applies each edit to the live preset table and lets the dialog's refresh command redraw the
// controls from it. An edit typically checks a guard, saves an undo copy, writes the record, marks
// the preset and refreshes. Pop-ups take two steps: open_popup builds and shows a menu, and the
// chosen command comes back through choose_from_popup, which finds the menu's purpose in the
// shared g_editor state. The two guards there keep messages caused by one edit from starting
// another.
constexpr int name_length = 12;
// Firmware numbers are held times a hundred, so 252 stands for 2.52.
constexpr int immediate_low_pass_from = 252;
// The one result of send_preset_configuration that counts as success; anything else is treated as
// a refusal.
constexpr word accepted = 3;

preset_record& edited() { return g_presets[g_editor->edited]; }

// Sent, not posted: the dialog has handled the refresh when this returns, so a guard held by the
// caller covers the whole of it.
void refresh() { win::send_message(g_editor->dialog, win::WM_COMMAND, refresh_command, 0); }

// Compares with the names at the session's opening, not with the last change, so typing a name
// back to its original does not count as a change.
bool names_changed() {
    for (int k = 0; k < edited_presets; ++k)
        if (text_view(g_presets[k].name) != text_view(g_editor->opening.presets[k].name)) return true;
    return false;
}

struct bar_range {
    int id, minimum, maximum;
};
constexpr bar_range bar_ranges[] = {{trim_bar, -35, 10}, {delay_bar, 0, 99}, {low_pass_bar, 0, 6}};

// The bars run upside down: the top is the maximum, so "up" adds and a thumb position is mirrored.
// On the trim bar (-35..10) a thumb at -35 gives 10 + (-35) - (-35) = 10, and a thumb at 0 gives
// -25. The result may be one step out of range, which scroll_value clamps; other codes, such as
// the end of a scroll, leave the value alone.
int stepped(const bar_range& r, int value, win::WPARAM code, int thumb) {
    switch (code) {
    case win::SB_LINEUP:
    case win::SB_PAGEUP: return value + 1;
    case win::SB_LINEDOWN:
    case win::SB_PAGEDOWN: return value - 1;
    case win::SB_TOP: return r.maximum;
    case win::SB_BOTTOM: return r.minimum;
    case win::SB_THUMBPOSITION:
    case win::SB_THUMBTRACK: return r.maximum + r.minimum - thumb;
    default: return value;
    }
}

void store_delay(word delay) {
    g_editor->delay = delay;
    // Where the delay belongs to the channels, all presets must carry the same one, so each is
    // rewritten and marked along with channels 6 and 7.
    if (per_channel_delay()) {
        for (int k = 0; k < edited_presets; ++k) {
            g_presets[k].delay = delay;
            g_editor->modified[k] = true;
        }
        g_channels[6].delay = g_channels[7].delay = delay;
    } else {
        edited().delay = delay;
    }
    // A delay above zero also switches the delay on; zero leaves the switch as it is.
    if (delay > 0) edited().delay_on = 1;
}

// From 2.52 the processor filters the Subwoofer by the preset: the new
// low-pass is sent at once when the bar is let go, and the preset stays
// marked for Send. The ZVR-K5400's editor sends it on every step it takes,
// and an accepted send takes the mark off; a refused one keeps it.
void send_low_pass_now(win::WPARAM code) {
    if (!editor_connected() || g_editor->edit_guard) return;
    if (!g_editor->k5400 && (code != win::SB_ENDSCROLL || g_firmware_number < immediate_low_pass_from)) return;
    g_editor->edit_guard = true;
    bool sent = send_preset_configuration(g_editor->edited) == accepted;
    // Works only because scroll_value marks the preset before it calls this; marking afterwards
    // would set the mark again after an accepted send.
    if (g_editor->k5400 && sent) g_editor->modified[g_editor->edited] = false;
    g_editor->edit_guard = false;
}

popup_kind kind_of(int button) {
    switch (button) {
    case input: return popup_kind::input;
    case matrix: return popup_kind::matrix;
    case fallback_1: return popup_kind::fallback_1;
    case fallback_2: return popup_kind::fallback_2;
    default: return popup_kind::fallback_3;
    }
}

// Expects one of the three fallback kinds: anything else, popup_kind::none included, gives 2.
int fallback_index(popup_kind kind) {
    return kind == popup_kind::fallback_1 ? 0 : kind == popup_kind::fallback_2 ? 1 : 2;
}

// The entries of a pop-up; empty when it does not open.
win::HMENU build_popup(popup_kind kind) {
    win::HMENU menu = win::create_popup_menu();
    auto add = [&](word id, const char* text, bool greyed) {
        win::append_menu(menu, win::MF_STRING | (greyed ? win::MF_GRAYED : 0u), id, text);
    };
    // Counts the entries before "Exit", so that a menu with nothing to choose is destroyed instead
    // of shown. The input list always has entries, so there 1 is enough.
    int count = 0;
    if (kind == popup_kind::input) {
        for (const menu_entry& e : input_menu(g_firmware_number))
            add(static_cast<word>(input_choice_first + e.value), preset_input_name(e.value, g_firmware_number),
                e.greyed);
        count = 1;
    } else if (kind == popup_kind::matrix) {
        word in = edited().input;
        for (word m : g_editor->k5400 ? matrix_menu_54k(in) : matrix_menu(in))
            add(static_cast<word>(matrix_choice_first + m), matrix_name_table[m], false), ++count;
    } else {
        const int which = fallback_index(kind);
        for (const menu_entry& e : g_editor->k5400 ? fallback_menu_54k(g_presets, g_editor->edited)
                                                   : fallback_menu(g_presets, g_editor->edited, which, g_firmware_number)) {
            // The label at index 8 reads "Not Selected", so the menu gives its own text for that
            // entry.
            const char* text = e.value == no_fallback ? "No Fallback" : g_editor->labels[e.value].c_str();
            add(static_cast<word>(fallback_choice_first + e.value), text, e.greyed);
            ++count;
        }
    }
    if (count == 0) {
        win::destroy_menu(menu);
        return 0;
    }
    add(menu_exit, "Exit", false);
    return menu;
}

void track_popup(int button) {
    win::RECT r{};
    win::HWND control = win::get_dlg_item(g_editor->dialog, button);
    // The menu opens at the button's upper right corner, converted because track_popup_menu takes
    // screen coordinates.
    win::get_client_rect(control, &r);
    win::POINT corner{r.right, r.top};
    win::client_to_screen(control, &corner);
    win::track_popup_menu(g_editor->popup, win::TPM_LEFTALIGN | win::TPM_LEFTBUTTON, corner.x, corner.y, 0,
                          g_editor->dialog, nullptr);
}

void apply_input(word input_code) {
    mark_edited_changed();
    // May also rewrite and mark other presets that fell back to this one; the text lists them and
    // is empty when none changed.
    std::string text = choose_preset_input(g_presets, g_editor->edited, input_code, g_editor->modified);
    show_non_sync_warning(non_sync_warning_applies(input_code, g_firmware_number));
    // Closed before the message box, which runs its own message loop.
    close_popup();
    if (!text.empty()) {
        for (int i = 0; i < 3; ++i) win::message_beep(static_cast<win::UINT>(-1));
        win::message_box(g_editor->dialog, text.c_str(), "Fallback Preset Modifications", win::MB_OK);
    }
    refresh();
}

void apply_fallback(word preset) {
    g_editor->edit_guard = true;
    // popup_open must be read before close_popup resets it; afterwards fallback_index would give 2
    // and the choice would land in the third fallback.
    choose_preset_fallback(g_presets, g_editor->edited, fallback_index(g_editor->popup_open), preset,
                           g_firmware_number);
    mark_edited_changed();
    refresh();
    close_popup();
    g_editor->edit_guard = false;
}

}  // namespace

void edit_name() {
    if (g_editor->edit_guard) return;
    g_editor->edit_guard = true;
    // Saved once per run of changes, so undo takes back the whole typed name and not just its last
    // character.
    save_last_change(name);
    char typed[301] = "";
    win::get_dlg_item_text(g_editor->dialog, name, typed, sizeof typed);
    std::string text = typed;
    // With only blanks, or nothing, find_first_not_of returns npos; the min turns that into the
    // full length and the name becomes empty.
    text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
    if (std::strlen(typed) > name_length)
        win::set_dlg_item_text(g_editor->dialog, status, "Number of characters in preset name exceeds 12");
    set_text(edited().name, text.substr(0, name_length));
    // The fallback pop-ups show these labels, so they must follow the new name.
    rebuild_preset_labels();
    // Set directly instead of through mark_edited_changed, because g_modified and pending are to
    // be raised only if a name really differs.
    g_editor->modified[g_editor->edited] = true;
    if (names_changed()) {
        g_modified = 1;
        g_editor->pending = true;
    }
    g_editor->edit_guard = false;
    win::set_dlg_item_text(g_editor->dialog, preset_first + g_editor->edited,
                           ("Preset " + std::to_string(g_editor->edited + 1) + ": " +
                            std::string(text_view(edited().name)))
                               .c_str());
}

void toggle_switch(int id) {
    if (g_editor->edit_guard) return;
    g_editor->edit_guard = true;
    save_last_change(id);
    preset_record& p = edited();
    word& value = id == eq_on ? p.eq_on : p.delay_on;
    value = value ? 0 : 1;
    // Switching the delay off discards its value. The working copy must be cleared too, since
    // scroll_value starts from it and would bring the old delay back.
    if (id == delay_on && !value) {
        p.delay = 0;
        g_editor->delay = 0;
    }
    mark_edited_changed();
    g_editor->edit_guard = false;
    refresh();  // a plain check box shows only what the record holds
}

void scroll_value(int bar, win::WPARAM code, int thumb) {
    const bar_range* r = std::find_if(std::begin(bar_ranges), std::end(bar_ranges),
                                      [bar](const bar_range& b) { return b.id == bar; });
    if (r == std::end(bar_ranges) || (bar == trim_bar && oscillator_running())) return;
    save_last_change(bar);
    preset_record& p = edited();
    // Trim is kept as two's complement in an unsigned word: -5 is stored as 65531, and without the
    // cast it would clamp to 10.
    int value = bar == trim_bar ? static_cast<std::int16_t>(p.trim) : bar == delay_bar ? g_editor->delay : p.sub_lpf_index;
    value = std::clamp(stepped(*r, value, code, thumb), r->minimum, r->maximum);
    auto v = static_cast<word>(value);
    if (bar == trim_bar) p.trim = g_editor->trim = v;
    if (bar == low_pass_bar) p.sub_lpf_index = g_editor->low_pass = v;
    if (bar == delay_bar) store_delay(v);
    mark_edited_changed();
    if (bar == low_pass_bar) send_low_pass_now(code);
    refresh();
}

void open_popup(int button) {
    bool fallback = button != input && button != matrix;
    if (fallback ? g_editor->edit_guard : g_editor->selection_guard) return;
    close_popup();
    // Saved at each opening, not once per run of changes, so two choices from the same button are
    // two undo steps.
    save_preset_undo(g_editor->last_change);
    g_editor->last_changed = button;
    if (!fallback) g_editor->selection_guard = true;
    if (button == matrix && edited().input == preset_input::microphone) {
        // A microphone preset's matrix is the speakers the microphone is heard on.
        win::dialog_box(g_instance, microphone_speaker_dialog_name, g_editor->dialog, MICROPHONE_SPEAKER_CONFIG_PROC);
        refresh();
    } else if ((g_editor->popup = build_popup(kind_of(button)))) {
        g_editor->popup_open = kind_of(button);
        track_popup(button);
    }
    if (!fallback) g_editor->selection_guard = false;
}

void choose_from_popup(int id) {
    // Tested first because 6001 also lies above the fallback base. The ranges are then tried from
    // the highest base down: 5008 is no fallback, 4462 is matrix 2, 4401 is input 1.
    if (id == menu_exit) return close_popup();
    if (oscillator_running()) return;
    if (id >= fallback_choice_first) {
        if (!g_editor->edit_guard) apply_fallback(static_cast<word>(id - fallback_choice_first));
        return;
    }
    if (g_editor->selection_guard) return;
    g_editor->selection_guard = true;
    if (id >= matrix_choice_first) {
        edited().matrix = static_cast<word>(id - matrix_choice_first);
        mark_edited_changed();
        close_popup();
        refresh();
    } else {
        apply_input(static_cast<word>(id - input_choice_first));
    }
    g_editor->selection_guard = false;
}

// With no menu open this only resets the fields, so callers need not check first.
void close_popup() {
    if (g_editor->popup) win::destroy_menu(g_editor->popup);
    g_editor->popup = 0;
    g_editor->popup_open = popup_kind::none;
}
