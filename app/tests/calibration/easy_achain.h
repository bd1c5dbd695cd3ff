// The E-Z PEC adjustment: the input gain and the slit-loss equaliser of each
// PEC channel on four scroll bars, watched on external instruments at the
// processor's headphone jack. Every movement goes to the processor at once;
// the processor runs a test preset with an optical input meanwhile. And the
// main program's pause box, which holds off mouse and keyboard for a second
// when scroll messages arrive that nobody drives any more.
#pragma once

#include "platform/types.h"

inline constexpr char easy_achain_dialog_name[] = "EASY_ACHAIN";
inline constexpr char please_wait_dialog_name[] = "WARNING_BOX";

namespace easy_id {
enum : int {
    exit = 2,
    help = 998,
    pec_1 = 105,
    pec_2 = 106,
    status = 107,
    left_slit_bar = 1190,
    right_slit_bar = 1191,
    left_gain_bar = 1192,
    right_gain_bar = 1193,
    left_slit_read_out = 1200,
    right_slit_read_out = 1201,
    left_gain_read_out = 1253,
    right_gain_read_out = 1254,
    refresh = 500,
    send_slit_loss = 1300,
};
}  // namespace easy_id

win::BOOL EASY_ACHAIN_PROC(win::HWND dialog, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);
win::BOOL PLEASE_WAIT_PROC(win::HWND dialog, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);
