// The PEC input gain limits, in tenths of a dB: +-15.0 dB, or +-5.0 dB below
// firmware 2.30 (the bars still span +-15.0 dB).
#pragma once

constexpr int pec_gain_bar_limit = 150;

inline int pec_gain_limit(int firmware) { return firmware < 230 ? 50 : 150; }
