// Where the surround delay of channels 6 and 7 is kept. A ZVR-K7100 below
// firmware 2.40 (and the older models) holds one delay per surround channel,
// in the channel's own record; every later processor holds it per preset, in
// the active preset. The strip's bar, its read-out, the display refresh, the
// project file and the send and retrieve sequences all go through here, so
// that what is edited is what is shown and sent.
#pragma once

#include "app/shell/records/records.h"

// The two surround channels.
constexpr word surround_channels[] = {6, 7};

// True when the processor keeps the delay per channel (see above).
bool surround_delay_kept_per_channel();
// True on the older models (ZVR-K4200, WCN-6200), where one delay serves
// both surround channels: a change is written to both (the processor takes
// it for the active preset, whichever channel the command names).
bool surround_delay_for_both_channels();
// The surround delay (ms) that applies to a channel now.
word surround_delay_of(word channel);
// Stores a new surround delay where surround_delay_of reads it.
void store_surround_delay(word channel, word delay);
// The surround channel whose delay the presets take when the processor keeps
// the delay per channel (retrieve and send both copy this one's).
constexpr word preset_delay_source_channel = 6;
