// The mute buttons of the eight channels and of the master, F10's "mute every
// channel", link-mute mode (the mute buttons select the one channel that
// sounds) and the cycling step that walks a test signal through the channels.
#include "app/shell/strip/mutes.h"

#include "app/resources/resources.h"
#include "app/shell/link/main_link.h"
#include "app/shell/main_window/main_dialog.h"
#include "app/shell/records/globals.h"
#include "app/shell/records/tables.h"
#include "app/shell/strip/channel_select.h"
#include "app/shell/strip/strip_scroll.h"
#include "app/shell/strip/subwoofer.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/menus/menu.h"
#include "platform/user/message_queue.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

namespace {

constexpr word accepted = 3;
constexpr win::WPARAM refresh_command = 500;
constexpr word last_channel = eq_id::channel_count - 1;
constexpr win::DWORD cycling_unmute_pause_ms = 1000;

constexpr int surround_delay_group[] = {eq_id::surround_delay_bar, eq_id::surround_delay_label,
                                        eq_id::surround_delay_frame, eq_id::surround_delay_readout};

bool is_channel(int channel) { return channel >= 0 && channel <= last_channel; }
bool is_surround(int channel) { return channel == 6 || channel == 7; }

const char* mute_text(word mute) { return mute ? "MUTING" : "ON"; }

void show_surround_delay_group(win::HWND hwnd, bool visible) {
    for (int id : surround_delay_group) strip::show(hwnd, id, visible);
}

// Every channel has its own low-pass only on a ZVR-K7100 below firmware 2.40;
// otherwise the low-pass group belongs to the Subwoofer alone. At exactly 2.40
// the preset's subwoofer low-pass is in use, so the group goes with the
// Subwoofer there too.
bool low_pass_on_every_channel() { return g_model != model_k5400 && g_firmware_number < 240; }

void show_low_pass_group_for(win::HWND hwnd, word channel) {
    show_low_pass_group(hwnd, channel == subwoofer_channel || low_pass_on_every_channel());
}

// SET_CHANNEL_MUTE with the channel's own mute word, the channel selected for
// the call as the link expects; the selection is put back afterwards.
word send_channel_mute(word channel) {
    word selected = g_selected_channel;
    g_selected_channel = channel;
    word result = main_link(SET_CHANNEL_MUTE, channel, g_channels[channel].mute);
    g_selected_channel = selected;
    return result;
}

// Sends a channel's new mute; a refusal puts the old one back on the button.
void send_or_revert_channel_mute(win::HWND hwnd, word channel) {
    if (!strip::port_open()) return;
    if (send_channel_mute(channel) != accepted) {
        g_channels[channel].mute = !g_channels[channel].mute;
        show_channel_mute(hwnd, channel);
    }
}

// Link-mute mode: the channel whose button was pressed becomes the selected
// one, with the controls that only it has.
void move_selection_to(win::HWND hwnd, word channel) {
    word old = g_selected_channel;
    if (old == subwoofer_channel && channel != subwoofer_channel) {
        show_subwoofer_offset_controls(hwnd, 1, 0);
        show_low_pass_group_for(hwnd, channel);
    }
    if (is_surround(old)) show_surround_delay_group(hwnd, false);
    g_selected_channel = channel;
    if (channel == subwoofer_channel) show_subwoofer_offset_controls(hwnd, 0, 0);
    if (is_surround(channel)) show_surround_delay_group(hwnd, true);
}

const char* link_field_text() {
    if (!g_link_mute) return "Unlinked";
    return g_cycling ? "Cycled" : "Linked";
}

void set_link_mute_menu_text(win::HWND hwnd) {
    const char* text = g_link_mute ? "&Unlink Mute Channels to Channel Select" : "&Link Mute Channels to Channel Select";
    win::modify_menu(win::get_menu(hwnd), cmd::link_mute, win::MF_BYCOMMAND | win::MF_STRING, cmd::link_mute, text);
}

}  // namespace

void show_channel_mute(win::HWND hwnd, word channel) {
    if (!is_channel(channel)) return;
    const channel_record& c = g_channels[channel];
    win::set_dlg_item_text(hwnd, eq_id::channel_mute_first + channel, mute_text(c.mute));
    win::HWND label = win::get_dlg_item(hwnd, eq_id::noise_tone_label_first + channel);
    if (c.mute) {
        win::show_window(label, win::SW_HIDE);
        return;
    }
    if (strip::test_signal_running() && (g_oscillator->all_channels || g_oscillator->routing[channel]))
        win::show_window(label, win::SW_SHOW);
}

word toggle_channel_mute(win::HWND hwnd, word channel) {
    if (!is_channel(channel)) return 0;
    channel_record& c = g_channels[channel];
    c.mute = !c.mute;
    show_channel_mute(hwnd, channel);
    if (g_link_mute && !g_mute_right_click) {
        mute_other_channels(hwnd, channel);
        move_selection_to(hwnd, channel);
        send_or_revert_channel_mute(hwnd, channel);
        show_channel_level_trim(hwnd);
        win::send_message(hwnd, win::WM_COMMAND, refresh_command, 0);
    } else {
        send_or_revert_channel_mute(hwnd, channel);
    }
    g_mute_right_click = 0;
    return 1;
}

word mute_other_channels(win::HWND hwnd, word kept) {
    for (word channel = 0; channel <= last_channel; ++channel) {
        if (channel == kept || g_channels[channel].mute == 1) continue;
        g_channels[channel].mute = 1;
        show_channel_mute(hwnd, channel);
        send_or_revert_channel_mute(hwnd, channel);
    }
    g_mute_right_click = 0;
    return 1;
}

word toggle_master_mute(win::HWND hwnd) {
    g_master->mute = !g_master->mute;
    if (strip::port_open() && main_link(SET_MASTER_MUTE, g_master->mute) != accepted) g_master->mute = !g_master->mute;
    win::set_dlg_item_text(hwnd, eq_id::master_mute, mute_text(g_master->mute));
    g_mute_right_click = 0;
    return 1;
}

word toggle_link_mute_to_channel_select(win::HWND hwnd) {
    g_link_mute = !g_link_mute;
    set_link_mute_menu_text(hwnd);
    if (g_link_mute) {
        // Next from the channel before the selected one lands on it again and
        // applies the link there.
        word selected = g_selected_channel;
        g_selected_channel = selected == 0 ? last_channel : static_cast<word>(selected - 1);
        select_next_channel(hwnd);
        g_selected_channel = selected;
        win::set_dlg_item_text(hwnd, eq_id::status_line, " Use right mouse button or ALT F1...F8 to mute channels ON/OFF");
    } else {
        if (g_cycling) {
            win::kill_timer(hwnd, cycling_timer);
            g_cycling = 0;
        }
        win::set_dlg_item_text(hwnd, eq_id::status_line, status_text_table[g_status_index]);
    }
    win::set_dlg_item_text(hwnd, eq_id::link_field, link_field_text());
    return 1;
}

word cycle_channel_step(win::HWND hwnd) {
    word old = g_selected_channel;
    if (old == subwoofer_channel) show_subwoofer_offset_controls(hwnd, 1, 0);
    if (old == last_channel) show_surround_delay_group(hwnd, false);
    word channel = old >= last_channel || old < 0 ? 0 : static_cast<word>(old + 1);
    g_selected_channel = channel;
    if (channel == subwoofer_channel) show_subwoofer_offset_controls(hwnd, 0, 0);
    show_low_pass_group_for(hwnd, channel);
    if (channel == 6) show_surround_delay_group(hwnd, true);
    if (g_link_mute) link_mute_selected_channel(hwnd, cycling_unmute_pause_ms, true);
    win::send_message(hwnd, win::WM_COMMAND, refresh_command, 0);
    return 1;
}
