// The colour chooser, as ChooseColor was: a modal dialog of the layer's own
// with the 48 basic colours, the 16 custom colours and, when opened fully,
// the chosen colour's sample, its red, green and blue values and "Add to
// Custom Colors". Each use is journaled as "common_dialog" with the fields
// "color", the caption, the result (1 or 0) and the colour chosen.
#pragma once

#include "platform/types.h"

namespace win {

constexpr DWORD CC_RGBINIT = 0x0001, CC_FULLOPEN = 0x0002, CC_PREVENTFULLOPEN = 0x0004;

struct CHOOSECOLOR {
    DWORD lStructSize = 0;
    HWND hwndOwner = 0;
    HINSTANCE hInstance = 0;
    COLORREF rgbResult = 0;              // in with CC_RGBINIT, out on OK
    COLORREF* lpCustColors = nullptr;  // 16 colours, in and (on OK only) out
    DWORD Flags = 0;
    LPARAM lCustData = 0;
};

// TRUE with rgbResult (and the custom colours) set when the person chose a
// colour with OK; FALSE, changing nothing, on Cancel.
BOOL choose_color(CHOOSECOLOR* cc);

}  // namespace win

namespace win::detail {

// The chooser's own controls, for tests and the scripted answers.
constexpr int color_basic_first = 0x0100;   // the 48 basic colours, row by row
constexpr int color_custom_first = 0x0140;  // the 16 custom colours
constexpr int color_sample = 0x0160;
constexpr int color_red = 0x0161, color_green = 0x0162, color_blue = 0x0163;
constexpr int color_add_custom = 0x0164;
constexpr int color_define_custom = 0x0165;  // "Define Custom Colors >>"
constexpr int color_basic_count = 48, color_custom_count = 16;

// The basic colour of each swatch.
COLORREF basic_color(int index);

// The next colour dialog's answer: that colour, typed into its red, green and
// blue boxes (opening the dialog fully first), then OK; or Cancel.
void script_color_answer(COLORREF color, DWORD after_ms = 10);
void script_color_cancel(DWORD after_ms = 10);

}  // namespace win::detail
