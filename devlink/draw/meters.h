// Level and error meter drawing: the needle level meter of the PEC level
// calibration, and the performance data dialog's error meters, DCM/ACM
// indicator and its whole panel of texts, check boxes and pictures.
//
// Error levels are two arrays of four words, the two groups of counters of
// the extended error data: entries 1, 2 and 3 mark error classes of rising
// severity (non-zero: present); entry 0 is not used. Levels A show in the
// meter's right column, levels B in its left one. The colour table holds
// eleven colours, one per meter row from the bottom.
#pragma once

#include <cstdint>

#include "platform/export.h"
#include "platform/types.h"

// The needle meter in rect of hdc. type 2 and 3: value 0..127 on a
// logarithmic scale; other types: value in tenths of a dB, -40.0 to +20.0.
// The needle's position 31 is the calibration point, shown as "Calibrated".
ZVR_EXPORT void DRAW_LEVEL_METER(std::uint16_t hdc, win::RECT rect, std::int16_t type, std::int16_t ignored,
                                 std::int16_t value);

// One meter in rect of hdc: eleven rows (full) or four (reduced); nothing but
// the bottom row lit unless show is non-zero. The DCM and ACM flags do not
// change it.
ZVR_EXPORT void UPDATE_LINEAR_ERROR_METER(std::uint16_t hdc, const win::COLORREF* colours, win::RECT rect,
                                          std::int16_t show, const std::int16_t* levels_a, std::int16_t acm,
                                          const std::int16_t* levels_b, std::int16_t dcm);
ZVR_EXPORT void NON_PRIV_UPDATE_LINEAR_ERROR_METER(std::uint16_t hdc, const win::COLORREF* colours, win::RECT rect,
                                                   std::int16_t show, const std::int16_t* levels_a,
                                                   std::int16_t acm, const std::int16_t* levels_b, std::int16_t dcm);

// The DCM and ACM marks, over the film strip picture, in rect of hdc.
ZVR_EXPORT void UPDATE_LINEAR_DCM_ACM(std::uint16_t hdc, win::RECT rect, std::int16_t dcm, std::int16_t acm);

// The performance data panel of dialog: the reel ("%02d"), the film position
// ("%04d:%02d" of feet and frames) and the two counts ("%04d") into their
// controls, the DCM and ACM check boxes; the meter (reduced when reduced is
// non-zero) stretched into meter_id on the ZVR-K7100, and on the ZVR-K5400
// only when full (on older models no meter); and whenever the meter would be
// full, on every model, the DCM/ACM picture copied into dcm_acm_id.
ZVR_EXPORT void UPDATE_ERROR_METER_DISPLAYS(
    std::uint16_t dialog, std::int16_t reduced, const win::COLORREF* colours, std::int16_t reel, std::int16_t feet,
    std::int16_t frames, std::int16_t dcm, std::int16_t acm, std::int16_t first_count, std::int16_t second_count,
    std::int16_t show, const std::int16_t* levels_b, const std::int16_t* levels_a, std::int16_t reel_id,
    std::int16_t position_id, std::int16_t dcm_check_id, std::int16_t acm_check_id, std::int16_t ignored_id,
    std::int16_t first_count_id, std::int16_t second_count_id, std::int16_t meter_id, std::int16_t dcm_acm_id,
    std::int16_t last_ignored_id);
