// The slit-loss equaliser's frequencies: the index 0..40 the processor
// stores, 40 equal ratio steps from 8 kHz to 20 kHz (8.0 x 2.5^(index/40),
// to one decimal), as the read-outs show them.
#pragma once

#include <array>

constexpr int slit_loss_steps = 41;
constexpr int slit_loss_top = slit_loss_steps - 1;

extern const std::array<float, slit_loss_steps> slit_loss_khz;

// "%5.1f" of the frequency of an index, clamped to 0..40.
void format_slit_loss(char* text, int size, int index);
