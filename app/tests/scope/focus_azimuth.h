// The focus/azimuth and slit-loss dialog: the processor's real-time analyser
// of the left and right PEC totals while the technician adjusts the optical
// sound head, the slit-loss equaliser of each PEC channel on two bars, and
// the XY scope. The processor runs a test preset with a PEC input while the
// dialog is open. Without a processor a training simulator fills the
// analyser with random levels.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/tests/calibration/slit_loss_table.h"
#include "app/tests/scope/level_window.h"
#include "platform/types.h"

// FOCUS_AZIMUTH3 from firmware 2.97, FOCUS_AZIMUTH2 before.
inline constexpr char focus_azimuth_2_name[] = "FOCUS_AZIMUTH2";
inline constexpr char focus_azimuth_3_name[] = "FOCUS_AZIMUTH3";
const char* focus_azimuth_template(int firmware);

namespace focus_id {
enum : int {
    start = 1,
    exit = 2,
    help = 998,
    display = 100,
    lt_channel = 103,
    rt_channel = 104,
    both_channels = 112,
    pec_1 = 105,
    pec_2 = 106,
    status = 107,
    zoom_in = 109,
    zoom_out = 110,
    bell = 111,
    xy_chart = 118,
    level_bar = 119,
    notice = 120,  // also the Up button of FOCUS_AZIMUTH3, after the notice in the template
    notice_frame = 121,  // also its Down button
    left_slit_bar = 1190,
    right_slit_bar = 1191,
    left_slit_read_out = 1200,
    right_slit_read_out = 1201,
    redraw = 500,
    loop = 102,
    send_slit_loss = 1300,
};
}  // namespace focus_id

// The working record, allocated zero filled at opening and freed at Exit.
struct rta_dialog_record {
    std::int16_t polling;
    std::int16_t loop_ended;  // no polling loop runs; Exit is refused and slit-loss sends wait otherwise
    std::int16_t busy;        // an exchange, or the settling after a slit-loss send
    std::int16_t last_result;
    std::int16_t rta_channel;  // 0 Lt, 1 Rt: the set drawn alone
    std::int16_t both_channels;
    level_window window;
    std::int16_t slit_side;
    std::int16_t slit_pending;
    std::int16_t pec_switch_pending;
    std::int16_t bell;
    std::int16_t blink;
    std::int16_t rta_phase;  // simulator: 0 analyser levels next, 1 a waveform block
    std::int16_t saved_preset;
    std::array<float, 2> display_value;
    std::array<float, 2> frequency;
    win::DWORD t_settle, t_dots;
    std::string status_text;
};

win::BOOL FOCUS_AZIMUTH_PROC(win::HWND dialog, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);
// The dialog's record while it is open, else null.
rta_dialog_record* focus_azimuth();

// What the polling loops use of the dialog (focus_azimuth.cpp).
namespace focus_azimuth_parts {
void show_status(win::HWND dialog, const std::string& text);
void update_analyser(win::HWND dialog);
void show_slit_loss(win::HWND dialog);
// END_RTA_MODE from firmware 2.97, with the "Stopping RTA" box when refused.
void end_analyser_mode();
void run_polling_loop(win::HWND dialog);  // focus_azimuth_loop.cpp
}  // namespace focus_azimuth_parts
