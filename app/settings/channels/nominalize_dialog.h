// The nominalize dialog NOMALIZE_DIALOG (main dialog command 6556, key N):
// all 28 equaliser bands of the selected channel moved by one offset in
// 0.5 dB steps, so that the curve keeps its shape while its level moves.
#pragma once

#include "app/shell/records/records.h"
#include "platform/types.h"

inline constexpr char nominalize_dialog_name[] = "NOMALIZE_DIALOG";

namespace nominalize_id {
inline constexpr int execute = 1;
inline constexpr int exit_button = 2;
inline constexpr int help = 998;
inline constexpr int channel_text = 3000;
inline constexpr int offset_readout = 3001;
inline constexpr int bar = 3002;
inline constexpr int upper_text = 3003;
inline constexpr int lower_text = 3004;
}  // namespace nominalize_id

// The offsets (tenths of a dB) that keep every band of gains within
// +-band_limit, capped at +-cap. They cross (upper below lower) when the
// bands already lie further apart than the band range allows.
struct nominalize_limits {
    int upper;
    int lower;
    bool crossed() const { return upper < lower; }
};
nominalize_limits nominalize_limits_for(const channel_record& channel, int cap);

// The offset a scroll code of the bar asks for (the thumb cut toward zero to
// a 0.5 dB step), kept within the limits; crossed limits keep it at 0. False
// for the codes that change nothing.
bool nominalize_offset_for(win::WPARAM code, int thumb, const nominalize_limits& limits, int& offset);

win::BOOL NOMALIZE_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
