// The slit-loss frequency table, shared by the focus/azimuth dialog and the
// E-Z adjustment.
#include "app/tests/calibration/slit_loss_table.h"

#include <algorithm>
#include <cstdio>

const std::array<float, slit_loss_steps> slit_loss_khz = {
    8.0f,  8.2f,  8.4f,  8.6f,  8.8f,  9.0f,  9.2f,  9.4f,  9.6f,  9.8f,  10.1f, 10.3f, 10.5f, 10.8f,
    11.0f, 11.3f, 11.5f, 11.8f, 12.1f, 12.4f, 12.6f, 12.9f, 13.2f, 13.5f, 13.9f, 14.2f, 14.5f, 14.8f,
    15.2f, 15.5f, 15.9f, 16.3f, 16.7f, 17.0f, 17.4f, 17.8f, 18.2f, 18.7f, 19.1f, 19.5f, 20.0f};

void format_slit_loss(char* text, int size, int index) {
    std::snprintf(text, static_cast<std::size_t>(size), "%5.1f", slit_loss_khz[std::clamp(index, 0, slit_loss_top)]);
}
