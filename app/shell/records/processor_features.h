// What the connected processor has, by its model and firmware version: the
// tests that retrieving and sending every setting make alike.
#pragma once

#include "app/shell/records/globals.h"

inline int firmware() { return g_firmware_number; }
inline bool is_k4200() { return g_model == model_k4200; }
inline bool is_k7100() { return g_model == model_k7100; }
inline bool is_k5400() { return g_model == model_k5400; }

// The fader automation switch and the remote fader switch: the ZVR-K5400,
// and the ZVR-K7100 from firmware 2.52 on.
inline bool has_fader_switches() { return is_k5400() || (is_k7100() && firmware() >= 252); }

// The change-over trigger delays: the ZVR-K5400, and any model from 2.50 on.
inline bool has_change_over_triggers() { return is_k5400() || firmware() >= 250; }

// Processors that take no coarse lip sync below 32 frames: the ZVR-K5400, and
// the ZVR-K7100 above firmware 2.82 apart from 2.84.
inline bool needs_long_coarse_lip_sync() { return is_k5400() || (is_k7100() && firmware() > 282 && firmware() != 284); }
