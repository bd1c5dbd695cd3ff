// The Subwoofer's own controls on the main dialog: the VRAX subwoofer offset
// with its note and warning, the three-band parametric equaliser with its
// bars and buttons, and its response graph.
#pragma once

#include "app/shell/records.h"
#include "platform/types.h"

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
