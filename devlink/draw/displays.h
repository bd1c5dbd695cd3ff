// Drawing exports: the XY (phase) display and the real-time analyser display.
// Both draw over a black bitmap of the library, in a logical space of 1000 x
// 1000 units laid over the target rectangle, inside the same bevelled frame.
//
// The XY display plots channel 0 of a capture (amplitude words 0..1999)
// against channel 1 (words 2000..3999); the library remembers how many
// samples it has plotted, so a redraw without the full flag adds only the new
// dots. The analyser draws the 30 band levels of one or two analyser frames
// as bars over a dB scale: firmware 2.97 and later report each band as its
// attenuation below full scale (0 = loudest), earlier firmware as a level
// (255 = loudest), and the scale and the bars follow the firmware.
#pragma once

#include <cstdint>

#include "platform/export.h"
#include "platform/types.h"

// Redraws the XY display into control control_id of dialog: in full over a
// fresh black bitmap when *reset is non-zero (and clears it), else only the
// dots added since the last call, straight onto the control.
ZVR_EXPORT void UPDATE_XY_DISPLAY(std::uint16_t dialog, std::int16_t control_id, std::int16_t* reset,
                                  std::int16_t count, const std::int16_t* amplitudes);
// The XY display into rect of hdc; full draws the frame and graticule and
// plots from the first sample.
ZVR_EXPORT void DRAW_XY(std::uint16_t hdc, const win::RECT* rect, std::int16_t full, std::int16_t count,
                        const std::int16_t* amplitudes);

// Draws the analyser over the library's black bitmap and stretches it onto
// control control_id of dialog. value does not change the drawing.
ZVR_EXPORT void UPDATE_RTA_DISPLAY(std::uint16_t dialog, std::int16_t control_id, std::int16_t second_set,
                                   std::int16_t both_sets, float value, std::int16_t top, std::int16_t bottom,
                                   const std::uint8_t* first, const std::uint8_t* second);
// The analyser into rect of hdc; the unused pointer and window are ignored.
// With both_sets the first set is drawn in red and the second in green beside
// it; with one set, the second (green) when second_set is non-zero, else the
// first (red). top and bottom give the level window.
ZVR_EXPORT void DRAW_RTA(std::uint16_t hdc, const win::RECT* rect, const void* unused, std::uint16_t unused_window,
                         std::int16_t second_set, std::int16_t both_sets, float value, std::int16_t top,
                         std::int16_t bottom, const std::uint8_t* first, const std::uint8_t* second);
