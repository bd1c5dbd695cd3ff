// The XY scope: the left PEC total against the right one, so that the
// technician adjusting azimuth sees the phase of the two channels. It reads
// one waveform block a second from the processor and adds its points; it
// needs a processor, and without one Start returns at once.
#pragma once

#include <cstdint>

#include "platform/types.h"

inline constexpr char xy_chart_dialog_name[] = "XY_CHART";

namespace xy_id {
enum : int {
    start = 1,
    exit = 2,
    help = 998,
    pec_1 = 105,
    pec_2 = 106,
    status = 107,
    display = 108,
    redraw = 500,
    loop = 102,
};
}  // namespace xy_id

// The working record, zero filled at opening and freed at Exit.
struct xy_dialog_record {
    std::int16_t polling;
    std::int16_t loop_ended;  // no polling loop runs (Exit is refused otherwise)
    std::int16_t busy;
    std::int16_t last_result;
    std::int16_t full_redraw;
    std::int16_t pec_switch_pending;
    std::int16_t bell;
    win::DWORD t_poll;
    float frequency[2];
};

win::BOOL XY_CHART_PROC(win::HWND dialog, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);
// The dialog's record while it is open, else null.
const xy_dialog_record* xy_scope();
