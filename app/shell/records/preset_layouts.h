// The two preset layouts: eight presets on the ZVR-K7100, two on the
// ZVR-K5400 (a VRAX and an AUX preset). Switching models, connecting to the
// other model and loading the other model's file all fold one layout into
// the other the same way.
#pragma once

#include "app/shell/records/records.h"
#include "platform/types.h"

// Which preset of an input the folded preset takes its settings from.
enum class preset_pick { first, last };

// Presets 1 and 2 become the VRAX and AUX presets, each taking name, matrix,
// switches, trim, surround delay and subwoofer low-pass index from the first
// (or last) of the eight presets at `from` with its input, else the defaults.
void fold_into_two_presets(const preset_record* from, preset_pick pick);

// Presets 3 to 8 become PEC "  NR 2" presets (delay and low-pass kept).
void make_nr2_presets();

// The ZVR-K5400's preset buttons show "1 - name" and "2 - name".
void label_k5400_preset_buttons(win::HWND hwnd);
