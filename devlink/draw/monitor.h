// Headphone monitor and microphone speaker drawing. The headphone panel shows
// the 24 sources that can go to the processor's headphone output as labelled
// boxes in two columns around a headphone symbol (0-7 digital left, 8-15
// digital right, 16-19 analogue left, 20-23 analogue right), with a line from
// each routed source to the symbol; it hands back each box's rectangle so
// that the dialog can tell which one a click hit. The knob shows the front
// panel's headphone selector (positions 0 to 5). The microphone picture shows
// the auditorium's speakers with sound-wave arcs from those that carry the
// microphone.
#pragma once

#include <cstdint>

#include "platform/export.h"
#include "platform/types.h"

// The panel over the library's black field in a memory DC, copied at the
// field's size into control id of dialog; boxes gets the 24 rectangles in the
// control's client coordinates. routes: 24 words, non-zero routed; selected:
// the source under the mouse, or any other value for none.
ZVR_EXPORT void DRAW_MONITOR_HEADPHONE_SIGNAL_ROUTES(std::uint16_t dialog, std::int16_t id, win::RECT* boxes,
                                                     std::int16_t selected, const std::int16_t* routes);
// The panel into rect of hdc.
ZVR_EXPORT void DRAW_MONITOR_HEADPHONE_SELECTION(std::uint16_t hdc, const win::RECT* rect, win::RECT* boxes,
                                                 std::int16_t selected, const std::int16_t* routes);

// The knob over its face, stretched onto the client area of control id.
ZVR_EXPORT void DRAW_MONITOR_HEADPHONE_KNOB_POSITION(std::uint16_t dialog, std::int16_t id, std::int16_t position);
// The knob's pointer into rect of hdc: position 0 points up-left, each step
// turns it 30 degrees clockwise.
ZVR_EXPORT void DRAW_HEADPHONE_KNOB_POSITION(std::uint16_t hdc, const win::RECT* rect, std::int16_t position);

// The speakers into rect of hdc. type: which carry the microphone (0 the
// surrounds, 1 left and right, 2 centre, 3 the five screen speakers, 4 all);
// their labels red when highlight is set, yellow otherwise, with *arcs + 1
// arcs each.
ZVR_EXPORT void DRAW_MICROPHONE_SPEAKER(std::int16_t type, std::uint16_t hdc, const win::RECT* rect,
                                        std::int16_t highlight, const std::int16_t* arcs);
