// The response graph of the Subwoofer's parametric equaliser: where a
// frequency and a gain sit on it, the bump each band draws, and the drawing
// itself, into a memory bitmap that is then copied onto the graph panel.
#pragma once

#include <array>
#include <vector>

#include "app/shell/records/records.h"
#include "platform/types.h"

// The graph is laid out in units of its own, 0..1000 on both axes, and
// scaled onto whatever rectangle it is drawn in.
constexpr int peq_graph_units = 1000;

// The frequency axis, logarithmic: 1 Hz at 100, 1 kHz at 949.
double peq_graph_x(double frequency_hz);
// The gain axis, in tenths of a dB: -10 dB at 775, +10 dB at 75.
double peq_graph_y(double gain);
// Half the width of a band's bump, in hundredths of a decade: 20, 15 or 10
// for Q index 0, 1 or 2 (Q 0.5, 3.0, 6.0); 0 for any other index.
int peq_bump_half_width(int q_index);
// The centre frequency of a parametric frequency index (10 .. 200 Hz); 0
// outside the table.
double peq_centre_frequency(int frequency_index);

struct peq_graph_point {
    double x = 0;
    double y = 0;
};

// The line one band draws, in graph units: from 0 dB at the left edge of the
// plot over its bump to 0 dB at the right edge. Empty for a band whose
// frequency or Q index names nothing, which is then not drawn.
std::vector<peq_graph_point> peq_band_line(int frequency_index, int gain, int q_index);

// What the graph shows.
struct peq_graph_setting {
    struct band {
        int frequency_index = 0;
        int gain = 0;  // tenths of a dB
        int q_index = 0;
    };
    std::array<band, peq_band_count> bands{};
    int selected_band = 0;  // drawn last, and labelled
    int lpf_index = 0;      // sub_lpf_frequency_table; no marker outside it
};

// The setting of the live records: the Subwoofer's bands, g_selected_peq_band
// and the active preset's subwoofer low-pass index.
peq_graph_setting live_peq_graph_setting();

// Draws the graph of a setting over rect of dc.
void draw_peq_graph(win::HDC dc, const win::RECT& rect, const peq_graph_setting& setting);
// The same for the live records.
void draw_subwoofer_peq_graph(win::HDC dc, const win::RECT& rect);
