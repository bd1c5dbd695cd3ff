// Channel and master mutes, muting the other channels, link-mute mode (the
// channel select also selects the only unmuted channel) and the cycling of
// the test signal from channel to channel.
#pragma once

#include "app/shell/records/records.h"
#include "platform/types.h"

// Commands 139..146 and 1111..1118 (the latter set g_mute_right_click first).
word toggle_channel_mute(win::HWND hwnd, word channel);
// Command 147. Returns 1.
word toggle_master_mute(win::HWND hwnd);
// Mutes every channel but `kept` (-1: every channel); command 148.
word mute_other_channels(win::HWND hwnd, word kept);
// Shows one channel's mute state on its button.
void show_channel_mute(win::HWND hwnd, word channel);
// Command 4 (Alt+L).
word toggle_link_mute_to_channel_select(win::HWND hwnd);
// One cycling step (timer 55). Returns 1.
word cycle_channel_step(win::HWND hwnd);
