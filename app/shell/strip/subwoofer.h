// The Subwoofer's own controls on the main dialog: the VRAX subwoofer offset
// with its note and warning, the three-band parametric equaliser with its
// bars and buttons, and its response graph.
#pragma once

#include <string>

#include "app/shell/records/records.h"
#include "platform/types.h"

// The parametric bar the Up and Down keys drive: 0 frequency (7029), 1 gain (7030).
extern word g_peq_keyboard_bar;
// Set while a parametric band is being sent (the wait lets messages through).
extern word g_peq_send_busy;

// Commands 173 and 172 (Left, Right) while the Subwoofer is selected. Return 1.
word select_previous_sub_peq_bar(win::HWND hwnd);
word select_next_sub_peq_bar(win::HWND hwnd);
// Command 182 (key D).
word select_sub_offset_control(win::HWND hwnd);
// Commands 7023..7028: the parametric Q and band buttons.
word select_peq_band_or_q(win::HWND hwnd, win::WPARAM id);
// Timer 1000: draws the parametric graph into its panel.
void paint_subwoofer_peq_panel(win::HWND hwnd);
// Shows (hide 0) or hides the offset group and starts or stops its note.
void show_subwoofer_offset_controls(win::HWND hwnd, word hide, word keep);
// Makes the offset bar the keyboard-selected bar.
void highlight_sub_offset_control(win::HWND hwnd);
// Bar 400 (through main_hscroll) and the parametric bars 7029/7030 (through
// geq_band_scroll): 1 at the end of a gesture, else 0.
word scroll_sub_offset(win::HWND hwnd, win::WPARAM code, int thumb, win::HWND control, word& state);
word scroll_subwoofer_peq(win::HWND hwnd, win::WPARAM code, int thumb, win::HWND control, word& state);
// Sends the VRAX subwoofer offset when a port is open, so that the processor
// applies it (see subwoofer.cpp for what goes with it).
void send_sub_offset(win::HWND hwnd);

// The highest VRAX subwoofer offset the processor takes: 20 dB on the
// ZVR-K5400 and above firmware 2.61, else 10 dB.
word max_sub_offset();
// The note under the channel strip, "Subwoofer output is .. dB lower ...", for an offset.
std::string sub_offset_note_text(word offset);
// One step of that note's scrolling, shown in 5432 (the marquee of slot 1).
void advance_sub_offset_note(win::HWND hwnd);
// The message of the subwoofer warning window (slot 1) for an offset.
std::string sub_offset_warning_message(word offset);
// Inverts a channel's equaliser switch and sends it (SET_GEQ_SWITCH), twice:
// the switch ends as it was, and the processor takes up the channel's new
// equaliser settings. Needs an open port.
void toggle_eq_switch_twice(word channel);
// The low-pass group (8281, 8283, 335, 303).
void show_low_pass_group(win::HWND hwnd, bool visible);
