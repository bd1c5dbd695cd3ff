// The working record of the PEC level calibration dialog, allocated zero
// filled when the dialog opens and freed when it ends. The capture steps and
// the oscilloscope drawing read and write it as well.
#pragma once

#include <array>
#include <cstdint>

#include "platform/types.h"

struct pec_calibration_record {
    std::int16_t polling;
    std::int16_t loop_ended;  // no polling loop runs
    std::int16_t auto_channel;
    std::int16_t display_mode;  // 0 left, 1 right, 2 both
    std::int16_t overlay;
    std::int16_t kind;  // 2 or 3, the record's calibration kind
    std::int16_t scroll_gain;
    std::int16_t pec_switch_pending, mute_pending;
    std::int16_t mute_at_open;
    std::int16_t send_busy;  // a gain send or a capture exchange is running
    std::int16_t in_poll;    // a capture step is running
    std::int16_t saved_preset;
    std::int16_t full_redraw;
    std::int16_t send_pending;
    std::array<std::int16_t, 2> shown_peak, pending_peak, new_peak;
    std::int16_t gain_max, gain_min;
    std::int16_t packet_start;  // where the newest capture begins
    std::array<std::int16_t, 2> upper_bound, lower_bound;
    std::int16_t sim_upper, sim_lower;
    std::int16_t sim_level, sim_channels_done;
    std::array<std::int16_t, 4> beeped;
    std::int16_t zoom_pending;
    std::int16_t auto_running, auto_first_pass;
    std::array<float, 2> frequency;
    std::array<std::array<char, 10>, 2> mute_texts;
    win::DWORD t_poll, t_send, t_step;
};

// Controls and commands of the PEC level calibration dialog.
namespace pec_level {
enum id : int {
    start = 1,
    exit = 2,
    help = 998,
    lt_channel = 103,
    overlay_channels = 106,
    pec_1 = 107,
    pec_2 = 108,
    left_label = 114,
    lower_label = 115,
    upper_label = 116,
    mute_button = 122,
    auto_calibrate = 126,
    left_gain_bar = 1192,
    right_gain_bar = 1193,
    left_gain_read_out = 1253,
    right_gain_read_out = 1254,
    refresh_command = 500,
    send_gain_command = 1601,
    scope = 100,
    status_line = 109,
    vertical_zoom_bar = 110,
    horizontal_zoom_bar = 111,
    left_frequency = 124,
    right_frequency = 125,
    test_tone_loop = 130,
    cross_talk_loop = 131,
    left_level = 1203,
    right_level = 1204,
    left_meter = 1206,
    right_meter = 1207,
    draw_command = 101,
    loop_command = 102,
};
// The zoom bars' positions: 128 - vertical zoom and 100 - horizontal zoom.
constexpr int vertical_zoom_base = 128, horizontal_zoom_base = 100;
}  // namespace pec_level
