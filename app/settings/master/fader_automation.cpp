// VRAX_FADER_AUTOMATION_PROC: the three lists and their common top line, the
// offset bar, Delete, Clear List, Send List, the Enable box and Exit.
//
// An empty list is always shown the same way, whether it opened empty, was
// cleared or lost its last entry: the no-entries line, and Delete, Clear List,
// Send List and the bar disabled, so no index of a missing entry is used.
#include "app/settings/master/fader_automation.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/resources/resources.h"
#include "app/settings/master/fader_list.h"
#include "app/settings/master/master_dialog_parts.h"
#include "app/shell/link/main_link.h"
#include "app/shell/main_window/busy_guard.h"
#include "app/shell/messages/message_colours.h"
#include "app/shell/records/globals.h"
#include "app/shell/records/processor_features.h"
#include "app/shell/startup.h"
#include "platform/help/win_help.h"
#include "platform/user/constants.h"
#include "platform/user/controls/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/resources.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

using namespace fader_id;

namespace {

// Shows the shared fader automation table in three list boxes and lets the user change offsets,
// delete entries, clear the list and send it. Opening creates g_fader, fills the boxes and starts
// a short timer that keeps their top lines equal. Edits go straight into the table, and the boxes
// are updated to match, so a row number is also a table index. While a send runs, the sending flag
// holds back commands and scrolling. Closing stops the timer and destroys g_fader, after which the
// procedure handles no message until the next opening.
constexpr win::UINT sync_timer = 1;
constexpr win::UINT sync_ms = 10;
constexpr int help_context = 26;
constexpr word accepted = 3;
constexpr int enable_box_after = 252, zero_reels_allowed_from = 210;  // firmware text as a number
constexpr int list_brush = 8, dialog_brush = 7;
// The bar runs against the offset: thumb 0 stands for +10 dB and thumb 45 for -35 dB.
constexpr inverted_bar offset_bar_range{fader_offset_lowest, fader_offset_highest, fader_offset_highest};
constexpr std::array<int, 3> lists{title_list, reel_list, offset_list};
constexpr char list_caption[] = "VRAX Fader Automation List";
constexpr char no_entries[] = " No entries in the VRAX fader automation list";
constexpr char clear_refused_text[] = "Not able to clear the VRAX Fader Automation List";
constexpr char clear_refused_caption[] = "Error Clearing the Fader Automation List";

// Lives exactly as long as the dialog is open. The entries themselves are not here but in the
// table, which outlasts the dialog.
struct fader_automation_state {
    win::HWND dialog = 0;
    std::array<std::string, 4> texts;  // by string table entry 4..7
    // The top line the lists were last brought to; a list whose top differs from it has been
    // scrolled since.
    int common_top = 0;
    int selected = 0;
    int offset = 0;        // of the selected entry
    bool sending = false;  // the list is going out: the dialog stays open
};

// Null while no dialog is open. The helpers below use it without a test, so they may run only
// between open_dialog and close_dialog.
std::unique_ptr<fader_automation_state> g_fader;

fader_automation_table& table() { return *g_fader_automation; }
win::HWND item(int id) { return win::get_dlg_item(g_fader->dialog, id); }
win::LRESULT to_list(int id, win::UINT msg, win::WPARAM wParam = 0, win::LPARAM lParam = 0) {
    return win::send_message(item(id), msg, wParam, lParam);
}
bool list_empty() { return table().count <= 0; }

// Takes the string table number, not the array index: entry 7 is held in texts[3].
void show_text(win::UINT entry) { set_item_text(g_fader->dialog, explanation, g_fader->texts[entry - fader_text::no_table]); }

void load_texts(win::HINSTANCE module) {
    // Each lookup has two steps: the string table gives the name of a TEXT resource, and that
    // resource gives the words. If the resource is not found, the slot stays an empty string.
    for (win::UINT entry = fader_text::no_table; entry <= fader_text::zero_reel; ++entry) {
        char name[301] = "";
        win::load_string(module, entry, name, sizeof name);
        const std::string* text = win::find_text_resource(module, name);
        if (text) g_fader->texts[entry - fader_text::no_table] = *text;
    }
}

// atoi reads the leading digits only and gives 0 for text that does not begin with a number, which
// then counts as below both firmware limits.
int firmware_text_number() { return std::atoi(std::string(text_view(g_system_info->firmware)).c_str()); }

void enable_list_controls(bool enabled) {
    for (int id : {send_list, clear_list, delete_entry}) win::enable_window(item(id), enabled);
    win::enable_scroll_bar(item(offset_bar), win::SB_CTL, enabled ? win::ESB_ENABLE_BOTH : win::ESB_DISABLE_BOTH);
}

void show_offset() {
    win::set_scroll_pos(item(offset_bar), win::SB_CTL, offset_bar_range.position(g_fader->offset), win::TRUE);
    set_item_text(g_fader->dialog, offset_readout, formatted("%3d", g_fader->offset));
}

// Makes one entry current in the state, in all three boxes and on the bar. The entry must be a
// valid table index, since its offset is read without a check. LB_SETCURSEL sends no selection
// notice, so this does not lead back into choose_line.
void select_entry(int entry) {
    g_fader->selected = entry;
    g_fader->offset = table().offsets[entry];
    for (int id : lists) to_list(id, win::LB_SETCURSEL, static_cast<win::WPARAM>(entry));
    show_offset();
}

// The no-entries line is a real row in the title box, so that box holds one row while the table
// holds none. Code that reacts to a row therefore has to test list_empty first.
void show_empty_list() {
    for (int id : lists) to_list(id, win::LB_RESETCONTENT);
    to_list(title_list, win::LB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(no_entries));
    set_item_text(g_fader->dialog, status, no_entries);
    enable_list_controls(false);
    show_text(fader_text::no_table);
    g_fader->selected = 0;
    g_fader->offset = 0;
}

void add_line(int id, const std::string& line) {
    to_list(id, win::LB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(line.c_str()));
}

void show_list() {
    if (list_empty()) return show_empty_list();
    // The boxes are emptied first because LB_ADDSTRING adds to what is already there, and rows
    // must match table indexes.
    for (int id : lists) to_list(id, win::LB_RESETCONTENT);
    set_item_text(g_fader->dialog, status, formatted(" There are %d entries in the fader automation list", table().count));
    for (int i = 0; i < table().count; ++i) {
        add_line(title_list, fader_title_line(table(), i));
        add_line(reel_list, fader_reel_line(table(), i));
        add_line(offset_list, fader_offset_line(table(), i));
    }
    // A changed mark left from an earlier opening brings back the text saying that the lists
    // differ.
    show_text(table().changed ? fader_text::differ : fader_text::instruction);
    select_entry(0);
}

void open_dialog(win::HWND dialog) {
    g_fader = std::make_unique<fader_automation_state>();
    // Must be set before anything else, because item() and the text helpers find their controls
    // through this handle.
    g_fader->dialog = dialog;
    load_texts(g_instance);
    // Demonstration entries are added only off line and only to an empty table, so existing
    // entries are not overwritten.
    if (!processor_connected() && list_empty()) add_demonstration_entries(table());
    // The range, 0 to 45, has to be in place before show_list positions the thumb, because a
    // position is limited to the current range.
    win::set_scroll_range(item(offset_bar), win::SB_CTL, 0, offset_bar_range.top - offset_bar_range.bottom, win::FALSE);
    show_list();
    // Connected, the Enable box needs firmware above 252, so 253 shows it and 252 hides it. Off
    // line it is shown for any firmware.
    bool enable_shown = firmware_text_number() > enable_box_after || !processor_connected();
    if (enable_shown)
        win::check_dlg_button(dialog, enable, g_fader_automation_enabled ? win::BST_CHECKED : win::BST_UNCHECKED);
    else
        win::show_window(item(enable), win::SW_HIDE);
    win::set_timer(dialog, sync_timer, sync_ms, nullptr);
}

// Scrolling any of the lists scrolls the other two with it.
void keep_lists_in_step() {
    // The timer is stopped during the pass and started again at its end, so the next pass comes a
    // full interval after this one has finished.
    win::kill_timer(g_fader->dialog, sync_timer);
    std::array<int, 3> tops{};
    for (std::size_t i = 0; i < lists.size(); ++i) tops[i] = static_cast<int>(to_list(lists[i], win::LB_GETTOPINDEX));
    int common = g_fader->common_top;
    if (tops[0] != common || tops[1] != common || tops[2] != common) {
        // The list that moved away from the common line leads. With common 0 and tops 0, 5, 0 the
        // reel list gives 5 and all three go there. If several moved, the reel list wins, then the
        // offset list, then the title list.
        int top = tops[1] != common ? tops[1] : tops[2] != common ? tops[2] : tops[0];
        for (int id : lists) to_list(id, win::LB_SETTOPINDEX, static_cast<win::WPARAM>(top));
        g_fader->common_top = top;
    }
    if (!list_empty()) show_offset();
    win::set_timer(g_fader->dialog, sync_timer, sync_ms, nullptr);
}

void choose_line(int list) {
    if (list_empty()) return;
    auto line = static_cast<int>(to_list(list, win::LB_GETCURSEL));
    // LB_GETCURSEL gives -1 when no row is selected, and such a value must not reach select_entry.
    if (line < 0 || line >= table().count) return;
    select_entry(line);
}

void mark_changed() {
    table().changed = 1;
    show_text(fader_text::differ);
    g_modified = 1;
}

void scroll_offset(win::WPARAM code, int thumb) {
    // During a send the table is being read entry by entry, so its offsets must not change.
    if (list_empty() || g_fader->sending) return;
    // scrolled_value does not limit its result, so the clamp keeps the stored offset within -35 to
    // 10. A thumb at 13 gives 10 - 13 = -3.
    int offset = std::clamp(scrolled_value(offset_bar_range, g_fader->offset, code, thumb), fader_offset_lowest,
                            fader_offset_highest);
    g_fader->offset = offset;
    show_offset();
    int entry = g_fader->selected;
    table().offsets[entry] = static_cast<word>(offset);
    std::string line = fader_offset_line(table(), entry);
    // A list box has no message to replace a row's text, so the row is deleted and inserted at the
    // same index. Deleting the selected row drops the selection, which is why it is set again.
    to_list(offset_list, win::LB_DELETESTRING, static_cast<win::WPARAM>(entry));
    to_list(offset_list, win::LB_INSERTSTRING, static_cast<win::WPARAM>(entry), reinterpret_cast<win::LPARAM>(line.c_str()));
    to_list(offset_list, win::LB_SETCURSEL, static_cast<win::WPARAM>(entry));
    mark_changed();
}

bool asked_yes(const char* text, const char* caption) {
    return win::message_box(g_fader->dialog, text, caption, win::MB_YESNO | win::MB_ICONQUESTION) == win::IDYES;
}

void delete_selected() {
    if (list_empty() || !asked_yes("Do you really want to remove this entry?", list_caption)) return;
    int entry = g_fader->selected;
    // The table loses the entry first, then the same row leaves each box, so rows and indexes
    // agree again before a new entry is selected.
    int next = remove_fader_entry(table(), entry);
    for (int id : lists) to_list(id, win::LB_DELETESTRING, static_cast<win::WPARAM>(entry));
    // Comes before the empty-list case because both write the explanation: after the last entry
    // goes, the no-table text must be the one left showing.
    mark_changed();
    if (next < 0) return show_empty_list();
    set_item_text(g_fader->dialog, status, formatted(" There are %d entries in the fader automation list", table().count));
    select_entry(next);
}

void clear_entries() {
    if (!asked_yes("Do you really want to erase all entries in list?", list_caption)) return;
    // The processor is asked first. If it refuses, the table here stays as it was and the two do
    // not drift apart.
    if (processor_connected() && main_link(CLEAR_FADER_AUTOMATION) != accepted) {
        win::message_box(g_fader->dialog, clear_refused_text, clear_refused_caption, win::MB_OK | win::MB_ICONEXCLAMATION);
        return;
    }
    // Nothing is left to send after a clear, so the mark is dropped; deleting the last entry by
    // hand leaves it set.
    table().changed = 0;
    table().count = 0;
    show_empty_list();
    g_modified = 1;
}

void send_entries() {
    bool skip_zero_reels = false;
    // Firmware below 210 gets a list without reel 0 entries. Yes sends the others, No gives up the
    // whole send.
    if (firmware_text_number() < zero_reels_allowed_from && has_zero_reel(table())) {
        const std::string& question = g_fader->texts[fader_text::zero_reel - fader_text::no_table];
        if (!asked_yes(question.c_str(), "Sending new VRAX Fader Automation list to ZVR Processor")) return;
        skip_zero_reels = true;
    }
    bool all_sent = true;
    if (processor_connected()) {
        // Set for the whole transfer so that messages handled meanwhile can neither edit the table
        // nor destroy g_fader, which is used again after the call returns.
        g_fader->sending = true;
        for (int id : {exit_button, help}) win::enable_window(item(id), win::FALSE);
        enable_list_controls(false);
        fader_send_result result = send_fader_list(table(), skip_zero_reels);
        for (int id : {exit_button, help}) win::enable_window(item(id), win::TRUE);
        enable_list_controls(!list_empty());
        g_fader->sending = false;
        if (result == fader_send_result::clear_refused) {
            win::message_box(g_fader->dialog, clear_refused_text, clear_refused_caption, win::MB_OK | win::MB_ICONEXCLAMATION);
            // Nothing was sent, so the explanation, the changed mark and g_modified stay as they
            // were.
            return;
        }
        // When single entries were refused, send_fader_list leaves the changed mark set, and the
        // text below says that the lists still differ.
        all_sent = result == fader_send_result::sent;
    } else {
        // Off line there is no processor list to differ from, so sending only drops the mark.
        table().changed = 0;
    }
    g_modified = 1;
    show_text(all_sent ? fader_text::instruction : fader_text::differ);
}

void toggle_enable() {
    // Subtracting from 1 swaps 0 and 1, which relies on the flag holding only those two values.
    g_fader_automation_enabled = static_cast<word>(1 - g_fader_automation_enabled);
    win::check_dlg_button(g_fader->dialog, enable, g_fader_automation_enabled ? win::BST_CHECKED : win::BST_UNCHECKED);
    if (processor_connected() &&
        main_link(SET_VRAX_FADER_AUTOMATION_OPERATION, g_fader_automation_enabled) != accepted) {
        win::message_box(g_fader->dialog, "Not able to enable/disable VRAX Fader Automation",
                         "Error Enabling/Disabling Fader Automation", win::MB_OK | win::MB_ICONEXCLAMATION);
        return;
    }
    g_modified = 1;
}

// g_fader is gone once this returns, so callers must not use item() or the text helpers
// afterwards.
void close_dialog(win::HWND dialog, int result) {
    win::kill_timer(dialog, sync_timer);
    g_fader.reset();
    win::end_dialog(dialog, result);
}

void exit_dialog(win::HWND dialog) {
    // Answering No still closes the dialog and keeps the edits, since they were written to the
    // table as they were made. The changed mark stays set with them.
    if (table().changed && asked_yes("Do you want to update the ZVR processor with the new list? ", list_caption))
        send_entries();
    close_dialog(dialog, 1);
}

win::BOOL dialog_command(win::HWND dialog, int id) {
    // A closing command is posted again each time it arrives until the send is over; any other
    // command is dropped.
    if (g_fader->sending) {
        // Closing waits for the end of the send; nothing else runs meanwhile.
        if (id == exit_button || id == win::IDCANCEL) win::post_message(dialog, win::WM_COMMAND, static_cast<win::WPARAM>(id), 0);
        return win::TRUE;
    }
    if (id == title_list || id == reel_list || id == offset_list) choose_line(id);
    else if (id == delete_entry) delete_selected();
    else if (id == clear_list) clear_entries();
    else if (id == send_list) send_entries();
    else if (id == enable) toggle_enable();
    else if (id == exit_button) exit_dialog(dialog);
    else if (id == win::IDCANCEL) close_dialog(dialog, 0);
    else if (id == help) win::win_help(dialog, g_help_file, win::HELP_CONTEXT, help_context);
    else return win::FALSE;
    return win::TRUE;
}

win::BOOL dialog_colours(win::WPARAM hdc, win::LPARAM lParam) {
    // WM_CTLCOLOR here packs the kind of control into the high word of lParam and its window into
    // the low word.
    int kind = win::HIWORD(lParam);
    int id = win::get_dlg_ctrl_id(static_cast<win::HWND>(win::LOWORD(lParam)));
    if (kind == win::CTLCOLOR_LISTBOX) return colour_answer(hdc, white_colour, black_colour, g_brushes[list_brush]);
    if (kind != win::CTLCOLOR_BTN && kind != win::CTLCOLOR_DLG && kind != win::CTLCOLOR_STATIC) return win::FALSE;
    // The explanation is picked out by its id because its kind alone does not tell it from the
    // other texts.
    if (id == explanation) return colour_answer(hdc, yellow_colour, black_colour, g_brushes[list_brush]);
    return colour_answer(hdc, black_colour, light_grey_colour, g_brushes[dialog_brush]);
}

}  // namespace

win::BOOL VRAX_FADER_AUTOMATION_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    if (msg == win::WM_INITDIALOG) {
        open_dialog(dialog);
        return win::TRUE;
    }
    // Messages can arrive before WM_INITDIALOG or after close_dialog, when there is no state to
    // work on.
    if (!g_fader) return win::FALSE;
    switch (msg) {
    case win::WM_COMMAND: return dialog_command(dialog, static_cast<int>(wParam));
    case win::WM_VSCROLL:
        if (win::get_dlg_ctrl_id(win::scroll_bar_of(lParam)) == offset_bar) scroll_offset(wParam, win::scroll_thumb_of(lParam));
        return win::TRUE;
    case win::WM_TIMER:
        if (wParam == sync_timer) keep_lists_in_step();
        return win::TRUE;
    case win::WM_CTLCOLOR: return dialog_colours(wParam, lParam);
    // Posted as a command so that closing during a send is deferred in the same way as Cancel.
    case win::WM_CLOSE: win::post_message(dialog, win::WM_COMMAND, win::IDCANCEL, 0); return win::TRUE;
    }
    return win::FALSE;
}

void open_fader_automation_dialog(win::HWND main) {
    // Both templates are served by the same procedure, so they have to use the same control ids.
    const char* name = is_k7100() ? fader_automation_dialog_name : fader_automation_54k_dialog_name;
    run_modal_dialog(g_idle, VRAX_FADER_AUTOMATION_PROC, name, main, win::WM_COMMAND, cmd::fader_automation);
}
