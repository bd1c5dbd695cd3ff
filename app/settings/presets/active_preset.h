// The processor's current preset, chosen from the main dialog's preset
// buttons, the Active Preset dialog, the preset editors and the strip.
#pragma once

#include "app/shell/records/records.h"
#include "platform/types.h"

// Makes preset id - base active; linked = 1 when the caller has already undone
// the test-signal routing and wants it applied to the new preset.
void set_active_preset(word linked, word id, word base);
