// What the processor's firmware version decides when every setting is
// retrieved from it or sent to it: the questions about firmware this program
// was not written for, and the main window's filter and projector controls,
// low-pass table and Config menu. Where the retrieve and the send differ, the
// difference is the caller's argument.
#pragma once

#include <initializer_list>

#include "platform/types.h"

// Firmware thresholds both sequences go by.
inline constexpr int projector_choice_above = 282;  // the active projector controls
inline constexpr int later_menu_from = 252;         // the later Config menu items

// Config menu items that depend on the firmware (besides cmd::non_sync_fade).
inline constexpr win::UINT automation_delay_item = 3512;
// Deleted with the fade-time item on older firmware; the menus carry no item
// of this id, so deleting it changes nothing.
inline constexpr win::UINT unlisted_config_item = 9876;

// The number a text starts with, as "%<digits>ld" reads it; when_none when
// it starts with none.
long leading_number(const char* text, int digits, long when_none);

// Firmware newer than this program was written for: asks the person whether
// to go on, unless the Yes for key has been given already. key is what the
// caller remembers a Yes by; a Yes makes it last_confirmed. True to go on.
bool confirm_newer_firmware(win::HWND owner, int fw, long key, long& last_confirmed);

// VRAX firmware older than this program takes: asks whether to go on. The
// caller decides which models are asked. True to go on.
bool confirm_old_vrax_firmware(win::HWND owner, int fw);

// Below 2.40 a ZVR-K7100 filters every channel itself, so the strip shows
// both filter bars and hides the preset low-pass label; later processors keep
// the low-pass filter in the presets, so the high-pass bar goes, and the
// preset label is shown when label_without_bars. Then the low-pass table is
// set for the model and fw.
void show_filter_controls(int fw, bool label_without_bars);

// The active projector label, buttons and frame.
void show_projector_choice(bool show);

// The main dialog's Config pop-up menu.
win::HMENU config_menu();

// Deletes items (by command) from the Config menu.
void delete_config_items(std::initializer_list<win::UINT> items);
